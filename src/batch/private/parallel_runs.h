#pragma once
// Work on a long range of dates shared out among a few threads.
#include <cstddef>
#include <functional>

namespace qb::batch {

// Calls work(from, to) for runs of consecutive indexes that together make [0, count), each at
// least minPerThread long (well above what starting a thread costs), on up to eight threads,
// this one doing the first run; returns once every run is done. Without a thread to be had,
// this thread does the runs.
void inParallelRuns(std::size_t count, std::size_t minPerThread,
                    const std::function<void(std::size_t from, std::size_t to)>& work);

}  // namespace qb::batch
