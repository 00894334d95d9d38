#include "frontend/terminal/private/tmux_client.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "scratch_directory.h"

namespace qb::terminal {
namespace {

TEST(TmuxClient, KittyPicturesOnlyWithPassthroughToATerminalThatDrawsPlaceholders) {
  struct Case {
    std::string_view answer;
    bool read, kitty;
  };
  const Case cases[] = {
      {"1\txterm-kitty\t\n", true, true},
      {"on\txterm-kitty\t", true, true},
      {"2\txterm-ghostty\t\n", true, true},  // all panes
      {"0\txterm-kitty\t\n", true, false},   // passthrough off
      {"off\txterm-kitty\t\n", true, false},
      {"1\txterm-256color\t\n", true, false},              // no kitty outside
      {"1\ttmux-256color\t\n", true, false},               // tmux in tmux
      {"1\txterm-256color\tkitty(0.32.2)\n", true, true},  // what it says of itself counts
      {"1\txterm-kitty\tkitty(0.26.5)\n", true, false},    // before placeholder cells
      {"1\txterm-kitty\tkitty(1.0)\n", true, true},
      {"1\txterm-kitty\tWezTerm 20240203\n", true, false},  // TERM copied to another terminal
      {"1\txterm-kitty\n", false, false},                   // not our format
      {"", false, false},
  };
  for (const Case& c : cases) {
    std::optional<TmuxClient> client = parseTmuxClient(c.answer);
    std::string shown = ::testing::PrintToString(std::string(c.answer));
    EXPECT_EQ(client.has_value(), c.read) << shown;
    EXPECT_EQ(client && showsKittyThroughTmux(*client), c.kitty) << shown;
  }
}

// askTmux runs the `tmux` it finds in PATH: here a script that stands for it.
class AskTmux : public qb::testing::ScratchDirectory {
 protected:
  void fakeTmux(const std::string& body) {
    std::ofstream(dir_ / "tmux") << "#!/bin/sh\n" << body << "\n";
    ::chmod((dir_ / "tmux").c_str(), 0755);
    setEnv("PATH", dir_.string());
    setEnv("TMUX", "/tmp/tmux-0/default,1,0");
    setEnv("TMUX_PANE", "%3");
  }
};

TEST_F(AskTmux, ReadsTheAnswerOfTheServerAboutOurPane) {
  fakeTmux("printf '%s\\n' \"$@\" > args; printf '1\\txterm-kitty\\t\\n'");
  std::optional<TmuxClient> client = askTmux(2000);
  ASSERT_TRUE(client);
  EXPECT_TRUE(client->passthrough);
  EXPECT_EQ(client->termName, "xterm-kitty");
  // Each word its own argument, as no shell would leave it.
  EXPECT_EQ(readFile("args"),
            "display-message\n-p\n-t\n%3\n" + std::string(tmuxClientFormat) + "\n");
}

TEST_F(AskTmux, NoAnswerWhenTmuxFailsIsSlowOrIsNotThere) {
  fakeTmux("printf '1\\txterm-kitty\\t\\n'; exit 1");
  EXPECT_FALSE(askTmux(2000));
  fakeTmux("printf '1\\txterm-kitty\\t\\n'; exec /bin/sleep 30");  // output open, never ends
  EXPECT_FALSE(askTmux(100));
  setEnv("PATH", (dir_ / "nowhere").string());
  EXPECT_FALSE(askTmux(2000));
  fakeTmux("printf '1\\txterm-kitty\\t\\n'");
  ::unsetenv("TMUX");  // not inside tmux: nothing is run
  EXPECT_FALSE(askTmux(2000));
}

}  // namespace
}  // namespace qb::terminal
