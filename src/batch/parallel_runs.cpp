#include "batch/private/parallel_runs.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace qb::batch {

void inParallelRuns(std::size_t count, std::size_t minPerThread,
                    const std::function<void(std::size_t from, std::size_t to)>& work) {
  constexpr std::size_t maxThreads = 8;
  const std::size_t threads = std::clamp<std::size_t>(
      count / minPerThread, 1,
      std::min<std::size_t>(maxThreads, std::max(1u, std::thread::hardware_concurrency())));
  const std::size_t run = (count + threads - 1) / threads;
  std::vector<std::thread> workers;
  for (std::size_t from = run; from < count; from += run) {
    const std::size_t to = std::min(count, from + run);
    try {
      workers.emplace_back(work, from, to);
    } catch (const std::system_error&) {
      work(from, to);
    }
  }
  work(0, std::min(count, run));
  for (std::thread& worker : workers) worker.join();
}

}  // namespace qb::batch
