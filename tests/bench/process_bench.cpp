// Whole runs of the program as a user starts them (spawn, run, exit), each timed once per
// iteration and reported as the median of its repetitions, beside its ratio to a run of
// `quillbrook --version` (the cost of starting any process of ours) made just before it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Args = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

constexpr int repetitions = 21;

// The scratch folder the runs write their files in, made once and removed at exit.
const std::string& scratch() {
  static const std::string dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "qb_bench.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    std::atexit([] { std::filesystem::remove_all(scratch()); });
    // The runs' home is the scratch folder too: every run reads the same (no) profile, never
    // the developer's.
    setenv("HOME", pattern.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    return pattern;
  }();
  return dir;
}

// The environment of the runs: the benchmark's own, or with 150 more variables, as a
// desktop session has them, which a run's cost must not depend on.
char** environment(bool crowded) {
  static std::vector<std::string> extra;
  static std::vector<char*> crowdedEnvironment;
  if (!crowded) return environ;
  if (crowdedEnvironment.empty()) {
    for (int i = 0; i < 150; ++i)
      extra.push_back("QB_BENCH_VARIABLE_" + std::to_string(i) + "=" + std::string(40, 'x'));
    for (char** e = environ; *e; ++e) crowdedEnvironment.push_back(*e);
    for (std::string& e : extra) crowdedEnvironment.push_back(e.data());
    crowdedEnvironment.push_back(nullptr);
  }
  return crowdedEnvironment.data();
}

// Runs the program once with standard output and error to /dev/null, in the scratch folder;
// the seconds it took, or a negative number when it failed.
double runOnce(const Args& args, bool crowded = false) {
  std::vector<char*> argv{const_cast<char*>(QB_PROGRAM)};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawn_file_actions_addchdir_np(&actions, scratch().c_str());
  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  int status = 0;
  const bool ran =
      posix_spawn(&pid, QB_PROGRAM, &actions, nullptr, argv.data(), environment(crowded)) == 0 &&
      waitpid(pid, &status, 0) == pid;
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  return ran && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1.0;
}

struct Case {
  const char* name;
  Args args;
  bool crowded = false;  // with 150 more environment variables
  // The run the case is compared with, its ratio reported as x_ and the baseline's name.
  Args baseline = {"--version"};
  const char* baselineName = "version";
};

// Each iteration runs the baseline (--version unless the case names another) and then the
// case, back to back, so that the ratio compares runs made under the same load of the machine.
// The case writes new files: replacing one costs about a millisecond more on ext4, which writes
// the new file out when a rename replaces the old.
void wholeRun(benchmark::State& state, const Case& c) {
  for (auto _ : state) {
    for (const auto& file : std::filesystem::directory_iterator(scratch()))
      std::filesystem::remove(file.path());
    const double baseline = runOnce(c.baseline);
    const double seconds = runOnce(c.args, c.crowded);
    if (baseline < 0 || seconds < 0) {
      state.SkipWithError("the program failed");
      return;
    }
    state.SetIterationTime(seconds);
    state.counters[std::string("x_") + c.baselineName] = seconds / baseline;
  }
}

const Case cases[] = {
    {"version", {"--version"}},
    {"events_one_date", {"events", "--place", "Montpelier", "--date", "05-21"}},
    {"events_year", {"events", "--place", "Montpelier", "--from", "01-01", "--to", "12-31"}},
    {"tides_year",
     {"tides", "--edition", "ri", "--place", "Newport", "--from", "01-01", "--to", "12-31"}},
    {"tides_year_subordinate",
     {"tides", "--edition", "nh", "--place", "Portsmouth", "--from", "01-01", "--to", "12-31"}},
    {"best_month", {"best", "--place", "Montpelier", "--from", "05-01", "--to", "05-31"}},
    {"best_month_ics",
     {"best", "--place", "Montpelier", "--from", "05-01", "--to", "05-31", "--ics"}},
    {"best_year", {"best", "--place", "Montpelier", "--from", "01-01", "--to", "12-31"}},
    {"best_year_crowded_environment",
     {"best", "--place", "Montpelier", "--from", "01-01", "--to", "12-31"},
     true},
    {"events_1990_2100",
     {"events", "--place", "Montpelier", "--from", "1990-01-01", "--to", "2100-12-31"}},
    {"best_1990_2100",
     {"best", "--place", "Montpelier", "--from", "1990-01-01", "--to", "2100-12-31"}},
    {"best_1990_2100_ics",
     {"best", "--place", "Montpelier", "--from", "1990-01-01", "--to", "2100-12-31", "--ics"}},
    {"chart_png", {"chart", "--place", "Montpelier", "--date", "05-21", "--png", "chart.png"}},
    {"print_model_46",
     {"print", "--place", "Montpelier", "--date", "05-21", "--printer", "46", "--out", "p46.prn"}},
    {"print_model_56",
     {"print", "--place", "Montpelier", "--date", "05-21", "--printer", "56", "--out", "p56.prn"}},
    {"print_model_100",
     {"print", "--place", "Montpelier", "--date", "05-21", "--printer", "100", "--out",
      "p100.prn"}},
    // The month against the commands it should cost about as much as: its text against
    // starting the program, its sheet against the chart's picture and print job.
    {"month_text", {"month", "--place", "Montpelier", "--month", "05"}},
    {"month_png",
     {"month", "--place", "Montpelier", "--month", "05", "--png", "month.png"},
     false,
     {"chart", "--place", "Montpelier", "--date", "05-21", "--png", "chart.png"},
     "chart_png"},
    {"month_print_model_46",
     {"month", "--place", "Montpelier", "--month", "05", "--printer", "46", "--out", "m46.prn"},
     false,
     {"print", "--place", "Montpelier", "--date", "05-21", "--printer", "46", "--out", "p46.prn"},
     "print_model_46"},
    {"month_print_model_100",
     {"month", "--place", "Montpelier", "--month", "05", "--printer", "100", "--out", "m100.prn"},
     false,
     {"print", "--place", "Montpelier", "--date", "05-21", "--printer", "100", "--out", "p100.prn"},
     "print_model_100"},
    {"chart_best_png",
     {"chart", "--place", "Montpelier", "--date", "05-21", "--best", "--png", "best.png"},
     false,
     {"chart", "--place", "Montpelier", "--date", "05-21", "--png", "chart.png"},
     "chart_png"},
};

const bool registered = [] {
  for (const Case& c : cases) {
    benchmark::RegisterBenchmark((std::string("process/") + c.name).c_str(), wholeRun, c)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly(true);
  }
  return true;
}();

}  // namespace
