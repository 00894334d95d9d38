#pragma once
// The PC speaker through SDL audio: a square wave at the tone's frequency.
#include <SDL_audio.h>  // for SDL_AudioDeviceID

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace qb::window {

// Fills `out` with a square wave of `amplitude` starting at the rising edge. A frequency the
// sample rate cannot carry (half of it or more) holds the level for the whole tone, as the
// speaker cone does: the listener hears the click at its start and end. 0 or less is silence.
void squareWave(int frequencyHz, int sampleRate, std::int16_t amplitude,
                std::span<std::int16_t> out);

// The sound system is up and the default audio device open only while tones sound: an open
// device's thread wakes some fifty times a second, even to play silence, and ALSA's watch for
// new devices ten times a second.
class Speaker {
 public:
  Speaker() = default;
  ~Speaker();
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  // Starts the tone, opening the device when it is closed; false when there is no device (then
  // the speaker stays silent).
  bool play(int frequencyHz, int durationMs);
  // When (SDL ticks) the open device will have played its tones and may close; none when closed.
  std::optional<std::uint32_t> doneAtMs() const;
  // Closes the device once its tones have been played.
  void closeIfDone(std::uint32_t nowMs);

 private:
  bool open();
  void close();

  bool available_ = true;  // false once the sound system or its device failed to open
  SDL_AudioDeviceID device_ = 0;
  int sampleRate_ = 0;
  std::uint32_t bufferMs_ = 0;  // the device's own buffer, played after the queue empties
  std::uint32_t doneAtMs_ = 0;
  std::vector<std::int16_t> samples_;
};

}  // namespace qb::window
