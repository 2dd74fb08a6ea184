// Sound through SDL's audio queue: each new sound clears what is queued, so it cuts the one
// playing. A machine without an audio device stays silent; nothing is ever reported.

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace tavixunit::backend {
namespace {

struct State {
  bool tried = false;
  SDL_AudioDeviceID device = 0;
  SDL_AudioSpec device_format{};
};

State state;

bool OpenDevice() {
  if (state.tried) return state.device != 0;
  state.tried = true;
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 2048;
  state.device = SDL_OpenAudioDevice(nullptr, 0, &want, &state.device_format, SDL_AUDIO_ALLOW_ANY_CHANGE);
  if (state.device == 0) return false;
  SDL_PauseAudioDevice(state.device, 0);
  return true;
}

}  // namespace

void PlaySoundFile(const std::string& path) {
  if (!OpenDevice()) return;
  SDL_AudioSpec file_format;
  uint8_t* data = nullptr;
  uint32_t length = 0;
  if (SDL_LoadWAV(path.c_str(), &file_format, &data, &length) == nullptr) return;
  SDL_AudioCVT cvt;
  const int built =
      SDL_BuildAudioCVT(&cvt, file_format.format, file_format.channels, file_format.freq, state.device_format.format,
                        state.device_format.channels, state.device_format.freq);
  if (built < 0) {
    SDL_FreeWAV(data);
    return;
  }
  std::vector<uint8_t> buffer(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1));
  std::copy(data, data + length, buffer.begin());
  SDL_FreeWAV(data);
  uint32_t out_length = length;
  if (built == 1) {
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) != 0) return;
    out_length = static_cast<uint32_t>(cvt.len_cvt);
  }
  SDL_ClearQueuedAudio(state.device);
  SDL_QueueAudio(state.device, buffer.data(), out_length);
}

void StopSound() {
  if (state.device != 0) SDL_ClearQueuedAudio(state.device);
}

int32_t QueuedSoundMs() {
  if (state.device == 0) return -1;
  const SDL_AudioSpec& f = state.device_format;
  const int64_t bytes_per_second = int64_t{f.freq} * f.channels * (SDL_AUDIO_BITSIZE(f.format) / 8);
  if (bytes_per_second <= 0) return 0;
  return static_cast<int32_t>(int64_t{SDL_GetQueuedAudioSize(state.device)} * 1000 / bytes_per_second);
}

void ReleaseDrainedSound() {
  if (state.device == 0 || SDL_GetQueuedAudioSize(state.device) != 0) return;
  SDL_CloseAudioDevice(state.device);
  state = State{};
}

}  // namespace tavixunit::backend
