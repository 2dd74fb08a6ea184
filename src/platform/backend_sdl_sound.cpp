// Sound through SDL's audio queue: each new sound clears what is queued, so it cuts the one
// playing. A machine without an audio device stays silent; nothing is ever reported.
//
// SDL's audio subsystem keeps threads of its own (the device's mixer, the driver's hot-plug
// watch) that wake the process many times a second even with no device open. So the subsystem
// runs only while a sound plays: it starts with the first sound, and stops when the device is
// closed after its queue ran dry or when no device could be opened.

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/backend_sdl_window.h"
#include "platform/files.h"

namespace tavixunit::backend {
namespace {

// Far above any sound of the game; a bigger file is not read at all.
constexpr size_t kSoundFileLimit = size_t{64} << 20;
// After a device failed to open, sounds stay silent this long before the next try, so that a
// machine without sound does not probe its drivers at every click.
constexpr uint32_t kRetryMs = 30000;

struct State {
  SDL_AudioDeviceID device = 0;
  SDL_AudioSpec device_format{};
  bool failed = false;  // the last open failed, at failed_at
  uint32_t failed_at = 0;
  std::string waiting;  // a sound asked for while no device was open, played once the pixels are shown
};

State state;

void StopAudio() {
  if (state.device != 0) SDL_CloseAudioDevice(state.device);
  state.device = 0;
  if (SDL_WasInit(SDL_INIT_AUDIO) != 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Frames of the device's buffer: about a fortieth of a second (a power of two), the time a sound
// can wait for the buffer before it is heard.
uint16_t BufferFrames(int freq) {
  uint16_t frames = 256;
  while (frames < 8192 && frames * 2 <= freq / 40) frames = static_cast<uint16_t>(frames * 2);
  return frames;
}

// The device, opened paused; false (and no audio subsystem left running) when there is none. A
// device opened afresh takes the format of the sound that opens it, so that sound plays as read;
// the window system's sound server, or the driver, converts it on its way out.
bool OpenDevice(const SDL_AudioSpec& sound) {
  if (state.device != 0) return true;
  if (state.failed && SDL_GetTicks() - state.failed_at < kRetryMs) return false;
  state.failed = false;
  SDL_AudioSpec want{};
  want.freq = sound.freq;
  want.format = sound.format;
  want.channels = sound.channels;
  want.samples = BufferFrames(sound.freq);
  if (SDL_WasInit(SDL_INIT_AUDIO) != 0 || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    state.device = SDL_OpenAudioDevice(nullptr, 0, &want, &state.device_format, SDL_AUDIO_ALLOW_ANY_CHANGE);
  }
  if (state.device != 0) return true;
  StopAudio();
  state.failed = true;
  state.failed_at = SDL_GetTicks();
  return false;
}

// The wave file in the device's format; false when it cannot be read or converted. The file is
// read through the shared bounded reader: a pipe or a device in its place must not block.
bool LoadSound(const std::string& path, std::vector<uint8_t>& samples) {
  std::string bytes;
  if (!ReadFileContents(path, kSoundFileLimit, bytes)) return false;
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (source == nullptr) return false;
  SDL_AudioSpec file_format;
  uint8_t* data = nullptr;
  uint32_t length = 0;
  if (SDL_LoadWAV_RW(source, 1, &file_format, &data, &length) == nullptr) return false;
  if (!OpenDevice(file_format)) {
    SDL_FreeWAV(data);
    return false;
  }
  const SDL_AudioSpec& to = state.device_format;
  SDL_AudioCVT cvt;
  const int built = SDL_BuildAudioCVT(&cvt, file_format.format, file_format.channels, file_format.freq, to.format,
                                      to.channels, to.freq);
  if (built < 0) {
    SDL_FreeWAV(data);
    return false;
  }
  samples.assign(data, data + length);
  SDL_FreeWAV(data);
  if (built == 1) {
    samples.resize(static_cast<size_t>(length) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    cvt.buf = samples.data();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) != 0) return false;
    samples.resize(static_cast<size_t>(cvt.len_cvt));
  }
  return true;
}

}  // namespace

namespace {

void PlayNow(const std::string& path) {
  std::vector<uint8_t> samples;
  if (!LoadSound(path, samples)) return;
  SDL_ClearQueuedAudio(state.device);
  SDL_QueueAudio(state.device, samples.data(), static_cast<uint32_t>(samples.size()));
  // Started only now that the sound is queued: a fresh device's first buffer is the sound, not
  // silence.
  SDL_PauseAudioDevice(state.device, 0);
}

}  // namespace

// With a device open, or no window to show anything in, the sound starts at once; otherwise the
// device opens beside the drawing, once what the program drew up to its next wait is on the screen.
void PlaySoundFile(const std::string& path) {
  if (state.device != 0 || SdlMainWindow() == nullptr) {
    state.waiting.clear();
    PlayNow(path);
    return;
  }
  state.waiting = path;
}

void StartWaitingSound() {
  if (state.waiting.empty()) return;
  const std::string path = std::move(state.waiting);
  state.waiting.clear();
  PlayNow(path);
}

void StopSound() {
  state.waiting.clear();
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
  StopAudio();
  const std::string waiting = std::move(state.waiting);
  state = State{};
  state.waiting = waiting;
}

}  // namespace tavixunit::backend
