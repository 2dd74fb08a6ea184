// Sound: one wave file at a time, started without waiting. The backend cuts the sound playing
// when a new one starts, and stays silent when the machine has no audio device.

#include "platform/backend.h"
#include "platform/services.h"

namespace tavixunit {

void PlaySoundFile(const std::string& path) { backend::PlaySoundFile(path); }

void StopSound() { backend::StopSound(); }

}  // namespace tavixunit
