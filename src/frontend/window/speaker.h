#pragma once
// The PC speaker through SDL audio: a square wave at the tone's frequency.
#include <SDL_audio.h>  // for SDL_AudioDeviceID

#include <cstdint>
#include <span>
#include <vector>

namespace qb::window {

// Fills `out` with a square wave of `amplitude` starting at the rising edge. A frequency the
// sample rate cannot carry (half of it or more) holds the level for the whole tone, as the
// speaker cone does: the listener hears the click at its start and end. 0 or less is silence.
void squareWave(int frequencyHz, int sampleRate, std::int16_t amplitude,
                std::span<std::int16_t> out);

class Speaker {
 public:
  // Opens the default audio device; without one the speaker stays silent.
  Speaker();
  ~Speaker();
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  // Starts the tone; false when there is no audio device.
  bool play(int frequencyHz, int durationMs);

 private:
  SDL_AudioDeviceID device_ = 0;
  int sampleRate_ = 0;
  std::vector<std::int16_t> samples_;
};

}  // namespace qb::window
