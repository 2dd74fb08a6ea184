// The game's sounds: wave files from the "Sounds/" folder of the game folder, played while the
// sound is on. A new sound cuts the one playing.
#pragma once

#include <cstdint>
#include <string>

namespace velmora {

// ---- Sounds ----------------------------------------------------------------------------------------
constexpr char kSoundFolder[] = "Sounds/";
constexpr int32_t kPairSounds = 7;  // "pop1.wav" .. "pop7.wav"

void PlayGameSound(const std::string& file_name);  // "Sounds/" + file name, only while the sound is on
void PlayPairSound();                              // one of the seven pair sounds, chosen uniformly
bool SoundOn();                                    // on at start
void SetSoundOn(bool on);

// ---- Module --------------------------------------------------------------------------------------
void ResetGameSound();  // sound on, the pair sounds' generator seeded afresh

}  // namespace velmora
