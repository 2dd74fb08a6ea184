// QIM effects: pictures dissolved, closed like blinds, melted down the window, drawn turned by an
// angle, and played as animations of numbered frames ("walk_1", "walk_2", ...). "SCREEN" in place
// of a picture name works on the window itself. An unknown picture name does nothing.
#pragma once

#include <cstdint>
#include <string>

namespace qim {

inline constexpr int32_t kEffectFrameMs = 10;  // pause between the passes of an effect on the window
inline constexpr int32_t kMaxRotationQuality = 3;

// ---- Effects -------------------------------------------------------------------------------------
// Each pixel turns black when a random number in (0, 1] exceeds (100 - percent) / 100.
void DissolveEffect(const std::string& name, int32_t percent);
// Closes black blinds over the picture's cells (or the whole window) in bands of `step` rows: pass k
// blackens the first k rows of every band, until the bands meet. A step below 1 draws nothing.
// The line width is 1 afterwards.
void BlindsEffect(const std::string& name, int32_t step);
// Draws the picture fast at (x, y) with an opaque background, then runs its columns down the window,
// each by 1 to speed - 1 pixels a pass (at least 1), the rows they leave black, until every column
// has left the window's bottom; the background mode is transparent afterwards.
void MeltEffect(const std::string& name, int32_t x, int32_t y, int32_t speed);
void SeedPictureEffects(uint32_t seed);  // the random numbers of the effects start again from the seed

// ---- Turned pictures --------------------------------------------------------------------------------
// Below 0: a message, the gap filling off; above 3: a message and 3.
void SetRotationQuality(int32_t quality);
int32_t RotationQuality();  // 2 at start
// Draws each cell turned by the angle (degrees, clockwise on the window) about the cell (SIZEX div 2,
// SIZEY div 2) of the picture; unturned, cell (x1 + i, y1 + j) lands at (x + i, y + j) as DrawPicture
// puts it. Quality 1 and up fills the holes the turn leaves (2 and 3 with block averages); every
// pixel is drawn, transparent or not. An unknown name draws the picture selected before.
void DrawRotated(const std::string& name, int32_t x, int32_t y, double angle);

// ---- Animations ----------------------------------------------------------------------------------
// Draws base_1, base_2, ... base_count, base_1, ... fast at (x, y), pausing delay ms after each,
// until a key is pressed.
void PlayAnimation(const std::string& base_name, int32_t x, int32_t y, int32_t delay, int32_t count);
// Draws base_frame fast at (x, y), pauses delay ms and gives the next frame: frame + 1, or 1 when
// that reaches count (so frames 1 to count - 1 take turns).
int32_t AnimationStep(const std::string& base_name, int32_t x, int32_t y, int32_t delay, int32_t frame, int32_t count);

void ResetEffectsState();  // rotation quality 2, the random numbers from their first seed

}  // namespace qim
