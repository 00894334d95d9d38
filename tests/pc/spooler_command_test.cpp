// The command a print job is handed to: its words as written, and every wait bounded, so that a
// command that stops reading or never ends cannot hang the program.
#include "pc/private/spooler_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "pc/stop_signals.h"
#include "scratch_directory.h"

namespace pc {
namespace {

const std::vector<std::uint8_t> job(1 << 20, 'x');  // far more than a pipe holds

TEST(SpoolerCommand, WordsAreSplitAtBlanksAsWritten) {
  const struct {
    const char* line;
    std::vector<std::string> words;
  } cases[] = {
      {"lp -d office -o raw", {"lp", "-d", "office", "-o", "raw"}},
      {" \tlp\t-d  q ", {"lp", "-d", "q"}},
      {"lp -t 'a b' $HOME;rm", {"lp", "-t", "'a", "b'", "$HOME;rm"}},  // no shell
      {"", {}},
      {"  ", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(commandWords(c.line), c.words) << c.line;
}

TEST(SpoolerCommand, ACommandThatTakesTheJobAndEndsWell) {
  SpoolerCommand command("cat");
  ASSERT_GE(command.input(), 0) << command.problem();
  EXPECT_EQ(command.write(job).written, job.size());
  EXPECT_TRUE(command.finish()) << command.problem();
}

TEST(SpoolerCommand, ACommandThatStopsReadingOrNeverEndsIsGivenUp) {
  {
    SpoolerCommand reader("sleep 30", 200);
    const WriteOutcome outcome = reader.write(job);
    EXPECT_TRUE(outcome.stalled);
    EXPECT_LT(outcome.written, job.size());
    EXPECT_FALSE(reader.finish());
    EXPECT_EQ(reader.problem(), "sleep took no more of the job in 200 ms");
  }
  {
    SpoolerCommand sleeper("sleep 30", 200);
    EXPECT_FALSE(sleeper.finish());
    EXPECT_EQ(sleeper.problem(), "sleep did not end in 200 ms");
  }
  {
    SpoolerCommand quitter("true");  // ends at once without reading: the job is not taken
    EXPECT_EQ(quitter.write(job).error, EPIPE);
  }
}

// A hang-up or termination while the command stalls ends the command at once, so that the
// program can end as Quit does instead of waiting out the patience.
TEST(SpoolerCommand, AStopSignalEndsTheCommandAtOnce) {
  const SaveUnderWay noWatchdog;  // the test ends in its own time
  catchStopSignals();
  std::thread hangUp([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::kill(::getpid(), SIGHUP);
  });
  const auto start = std::chrono::steady_clock::now();
  SpoolerCommand command("sleep 1000");
  EXPECT_TRUE(command.write(job).stopped);
  EXPECT_FALSE(command.finish());
  const auto waited = std::chrono::steady_clock::now() - start;
  hangUp.join();
  releaseStopSignals();
  EXPECT_EQ(command.problem(), "abandoned as the program ends");
  EXPECT_LT(waited, std::chrono::seconds(30));  // not the minute of patience
}

using SpoolerCommandScripts = qb::testing::ScratchDirectory;

// A script the test runs as a command, by its path.
std::string script(const std::string& name, const std::string& body) {
  std::ofstream(name) << "#!/bin/sh\n" << body << "\n";
  ::chmod(name.c_str(), 0700);
  return "./" + name;
}

// Whether process `pid` has ended (a zombie that nobody reaped yet has).
bool ended(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string pidField, name, state;
  return !(stat >> pidField >> name >> state) || state == "Z";
}

// A command given up is ended with every process it started: a wrapper script's own commands
// are not left running for ever.
TEST_F(SpoolerCommandScripts, ACommandGivenUpEndsWithWhatItStarted) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  pid_t started = 0;
  {
    SpoolerCommand command(script("wrapper",
                                  "sleep 1000 & echo $! > started.new; "
                                  "mv started.new started; wait"),
                           200);
    while (!(std::ifstream("started") >> started) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(command.finish());
  }
  ASSERT_GT(started, 0);
  while (!ended(started) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(ended(started));
  if (!ended(started)) ::kill(started, SIGKILL);
}

// The command's error output is read as it comes and only its start kept: much of it neither
// stalls the command nor fills the disk, and a command that ends well has printed.
TEST_F(SpoolerCommandScripts, MuchErrorOutputIsDrainedAndSucceeds) {
  SpoolerCommand command(script("spew", "head -c 20000000 /dev/zero >&2; cat > /dev/null"));
  EXPECT_EQ(command.write(job).written, job.size());
  EXPECT_TRUE(command.finish()) << command.problem();
}

TEST_F(SpoolerCommandScripts, AFailureShowsTheFirstLineWithoutControlCharacters) {
  SpoolerCommand command(script("fail",
                                "printf '\\033[31mlp:\\tno \\302\\205such\\007 printer "
                                "\\303\\251\\r\\nmore\\n' >&2; exit 1"));
  command.write(std::span(job).first(10));
  EXPECT_FALSE(command.finish());
  EXPECT_EQ(command.problem(), "lp: no such printer \xC3\xA9");
}

TEST(SpoolerCommand, FirstLinesAreShownWithoutControls) {
  const struct {
    std::string_view text, shown;
  } cases[] = {
      {"lp: Error - no such printer\nmore", "lp: Error - no such printer"},
      // Escape sequences go whole: control sequences, strings to their end, C1 introducers.
      {"\x1b]0;title\x07"
       "done  \r\n",
       "done"},
      {"\x1b[2J\x1b[1;31mred\x1b[m \x1b]8;;http://x\x1b\\link\x1b(B", "red link"},
      {"caf\xC3\xA9 \xC2\x9B"
       "2J!",
       "caf\xC3\xA9 !"},  // U+009B, CSI
      {"\xC2\x9D"
       "0;t\x07ok \xC2\x85"
       "x",
       "ok x"},  // U+009D, OSC; U+0085 alone
      {"cut \x1b[12", "cut"},
      {"esc\x1b", "esc"},
      {"bad \xFF byte", "bad  byte"},
      {"cut \xE2\x82", "cut"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(firstLineShown(c.text), c.shown) << c.text;
}

}  // namespace
}  // namespace pc
