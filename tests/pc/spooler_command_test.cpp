// The command a print job is handed to: its words as written, and every wait bounded, so that a
// command that stops reading or never ends cannot hang the program.
#include "pc/spooler_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pc {
namespace {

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
  const std::string job(1 << 20, 'x');  // far more than a pipe holds
  std::size_t written = 0;
  EXPECT_TRUE(command.write(job.data(), job.size(), written));
  EXPECT_EQ(written, job.size());
  EXPECT_TRUE(command.finish()) << command.problem();
}

TEST(SpoolerCommand, ACommandThatStopsReadingOrNeverEndsIsGivenUp) {
  const std::string job(1 << 20, 'x');
  std::size_t written = 0;
  {
    SpoolerCommand reader("sleep 30", 200);
    EXPECT_FALSE(reader.write(job.data(), job.size(), written));
    EXPECT_LT(written, job.size());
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
    EXPECT_FALSE(quitter.write(job.data(), job.size(), written));
  }
}

}  // namespace
}  // namespace pc
