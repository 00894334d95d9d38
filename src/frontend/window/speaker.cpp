#include "frontend/window/private/speaker.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstring>

namespace qb::window {

void squareWave(int frequencyHz, int sampleRate, std::int16_t amplitude,
                std::span<std::int16_t> out) {
  if (frequencyHz <= 0 || sampleRate <= 0) {
    std::fill(out.begin(), out.end(), std::int16_t{0});
    return;
  }
  if (frequencyHz * 2 >= sampleRate) {
    std::fill(out.begin(), out.end(), amplitude);
    return;
  }
  // Phase in units of 1/sampleRate of a period, so that no rounding drifts the pitch.
  long phase = 0;
  for (std::int16_t& sample : out) {
    sample = phase * 2 < sampleRate ? amplitude : static_cast<std::int16_t>(-amplitude);
    phase = (phase + frequencyHz) % sampleRate;
  }
}

namespace {

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card ALSA reports each failed look-up of its configuration on stderr before
// SDL learns that there is no device; for the program a missing device is no error. SDL has
// loaded the library by now, so its error handler can be set without linking it.
void quietAlsa() {
  const char* driver = SDL_GetCurrentAudioDriver();
  if (!driver || std::strcmp(driver, "alsa") != 0) return;
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
  if (!alsa) return;
  using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
  if (auto setHandler =
          reinterpret_cast<int (*)(ErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler")))
    setHandler(ignoreAlsaError);
  dlclose(alsa);
}

}  // namespace

Speaker::~Speaker() { close(); }

bool Speaker::open() {
  if (device_ != 0) return true;
  if (!available_ || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    available_ = false;
    return false;
  }
  quietAlsa();
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    // No device now means none later: the sound system is given up.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    available_ = false;
    return false;
  }
  sampleRate_ = have.freq;
  bufferMs_ = 2 * 1000u * have.samples / static_cast<std::uint32_t>(have.freq);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void Speaker::close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
}

std::optional<std::uint32_t> Speaker::doneAtMs() const {
  if (device_ == 0) return std::nullopt;
  return doneAtMs_;
}

void Speaker::closeIfDone(std::uint32_t nowMs) {
  if (device_ == 0 || static_cast<std::int32_t>(doneAtMs_ - nowMs) > 0) return;
  if (SDL_GetQueuedAudioSize(device_) > 0) {
    doneAtMs_ = nowMs + bufferMs_;  // late: look again after another buffer
    return;
  }
  close();
}

bool Speaker::play(int frequencyHz, int durationMs) {
  if (!open()) return false;
  samples_.resize(static_cast<std::size_t>(std::max(0, durationMs)) * sampleRate_ / 1000);
  squareWave(frequencyHz, sampleRate_, 6000, samples_);
  // A tone replaces whatever is still sounding, as a new speaker frequency would.
  SDL_ClearQueuedAudio(device_);
  SDL_QueueAudio(device_, samples_.data(),
                 static_cast<Uint32>(samples_.size() * sizeof(std::int16_t)));
  doneAtMs_ = SDL_GetTicks() + static_cast<std::uint32_t>(std::max(0, durationMs)) + bufferMs_;
  return true;
}

}  // namespace qb::window
