#include "frontend/window/private/speaker.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace qb::window {
namespace {

TEST(WindowSpeaker, SquareWaveHasTheTonesPeriod) {
  std::vector<std::int16_t> out(96);
  squareWave(1000, 48000, 100, out);
  for (int i = 0; i < 96; ++i) EXPECT_EQ(out[i], (i % 48) < 24 ? 100 : -100) << "sample " << i;
  // A pitch that does not divide the rate keeps its average period.
  std::vector<std::int16_t> odd(44100);
  squareWave(440, 44100, 1, odd);
  int rises = 0;
  for (std::size_t i = 1; i < odd.size(); ++i) rises += odd[i - 1] < 0 && odd[i] > 0;
  EXPECT_EQ(rises + 1, 440);
}

TEST(WindowSpeaker, UncarriableOrNoFrequency) {
  std::vector<std::int16_t> out(8, 7);
  squareWave(33000, 48000, 100, out);  // the program's warning tone: held, heard as clicks
  EXPECT_EQ(out, std::vector<std::int16_t>(8, 100));
  squareWave(0, 48000, 100, out);
  EXPECT_EQ(out, std::vector<std::int16_t>(8, 0));
}

// Where ALSA finds no sound card (as here, and on many servers) the speaker is silent, and says
// nothing either: ALSA's complaints on stderr would land in the user's terminal.
TEST(WindowSpeaker, NoSoundCardWritesNothingOnStderr) {
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  testing::internal::CaptureStderr();
  {
    Speaker speaker;
    speaker.play(440, 10);
  }
  SDL_Quit();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace qb::window
