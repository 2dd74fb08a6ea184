// The game's sounds and the sound switch.
#include "game/play/game_sound.h"

#include <cstdint>
#include <random>

#include "platform/services.h"
#include "platform/text.h"

namespace velmora {

namespace {

// Plays wave files by name while one switch allows it. The switch and the generator behind the
// random pair sounds share one state, so a reset replaces both together.
struct State {
  bool sound_on = true;
  std::minstd_rand pair_draw{std::random_device{}()};
};

State state;

}  // namespace

void PlayGameSound(const std::string& file_name) {
  if (state.sound_on) tavixunit::PlaySoundFile(kSoundFolder + file_name);
}

void PlayPairSound() {
  std::uniform_int_distribution<int32_t> pick(1, kPairSounds);
  // The number is drawn before the switch is checked, so the generator moves on even while the
  // sound is off.
  PlayGameSound("pop" + tavixunit::NumberText(pick(state.pair_draw)) + ".wav");
}

bool SoundOn() { return state.sound_on; }
void SetSoundOn(bool on) { state.sound_on = on; }

void ResetGameSound() { state = State{}; }

}  // namespace velmora
