// Effects on pictures and on the window, and the animations of numbered frames.

#include "picture/effects.h"

#include <algorithm>
#include <random>
#include <vector>

#include "picture/draw.h"
#include "picture/transform_area.h"
#include "platform/draw.h"
#include "platform/errors.h"
#include "platform/language.h"
#include "platform/services.h"
#include "platform/text.h"
#include "platform/window.h"

namespace qim {

// ============================================================================================
// State
// ============================================================================================
namespace {

// Changes pixels in place to dissolve, blind or melt a picture, and plays stored pictures as
// numbered frames. Dissolving and blinds work either on the window's clip box or on a picture's
// cells in the pixel memory, while melting and the animations draw on the window. An effect that
// writes straight to the canvas reports the surface as changed afterwards. Dissolving and melting
// share one random generator, so the same seed gives the same result only when the calls also come
// in the same order.
constexpr uint32_t kFirstSeed = 5489;

// Resetting assigns a fresh State, so a field added here returns to its initializer without
// further code.
struct State {
  int32_t rotation_quality = 2;
  std::mt19937 random{kFirstSeed};
};
State state;

bool IsScreen(const std::string& name) { return tavixunit::EqualsIgnoreCase(name, "SCREEN"); }

// A random number in (0, 1].
double Random() { return 1.0 - std::uniform_real_distribution<double>(0.0, 1.0)(state.random); }

// The window's pixels inside its clip box, row by row, as rows of a block.
struct WindowBlock {
  // Null when there is nothing to draw on; the height is then 0, so loops over the rows do not
  // run.
  uint32_t* first = nullptr;
  // Counted in pixels, not bytes, because it is added to a uint32_t pointer.
  int64_t pitch = 0;
  int64_t width = 0;
  int64_t height = 0;
};
WindowBlock WholeWindow() {
  const tavixunit::Canvas canvas = tavixunit::DrawingSurface();
  if (canvas.pixels == nullptr || canvas.clip.left >= canvas.clip.right || canvas.clip.top >= canvas.clip.bottom) {
    return {};
  }
  // The clip's right and bottom are exclusive, so the differences need no + 1: left 10 and right
  // 15 mean columns 10 to 14, a width of 5.
  return {canvas.pixels + int64_t{canvas.clip.top} * canvas.pitch + canvas.clip.left, canvas.pitch,
          canvas.clip.right - canvas.clip.left, canvas.clip.bottom - canvas.clip.top};
}

// Pass k (from 1) of the blinds over rows first..last: row k - 1 of every band of `step` rows,
// counted from row 0, turns black. row_at(j) gives the first of the `width` pixels of row j.
template <typename RowAt>
void BlindsPass(RowAt row_at, int64_t first, int64_t last, int64_t width, int64_t step, int64_t k) {
  for (int64_t j = first; j <= last; ++j) {
    // With step 4, pass 2 blackens rows 1, 5, 9 and so on. Each pass adds one row to a band, so
    // the passes must run from k = 1 upwards for the blinds to close evenly.
    if (j % step == k - 1) std::fill(row_at(j), row_at(j) + width, 0u);
  }
}

}  // namespace

void ResetEffectsState() { state = State{}; }
// Restarts only the generator; the rotation quality stays as it is.
void SeedPictureEffects(uint32_t seed) { state.random.seed(seed); }
int32_t RotationQuality() { return state.rotation_quality; }

void SetRotationQuality(int32_t quality) {
  if (quality < 0) {
    tavixunit::ReportError({"qim", "QimFiles",
                            tavixunit::LibraryText("Wrong Argument For Rotation Quality , Rotation Quality off!"), "I",
                            "APPLICATION"});
  } else if (quality > kMaxRotationQuality) {
    const char* text = tavixunit::LibraryText(
        // TRANSLATORS: QIMFiles is the name of the picture library.
        "A so high Rotation Quality is not supported by this version of QIMFiles , Rotation Quality set to maximum "
        "possible!");
    tavixunit::ReportError({"qim", "QimFiles", text, "I", "APPLICATION"});
    quality = kMaxRotationQuality;
  }
  // A negative quality is stored as given after its message; only a value above the maximum is
  // replaced.
  state.rotation_quality = quality;
}

// ============================================================================================
// Effects
// ============================================================================================
void DissolveEffect(const std::string& name, int32_t percent) {
  // 25 percent gives 0.75, so about a quarter of the pixels turn black. Because Random() leaves
  // out 0 and never passes 1, 0 percent changes nothing and 100 percent blackens every pixel.
  const double threshold = (100.0 - percent) / 100.0;
  const auto dissolve = [threshold](uint32_t& pixel) {
    if (Random() > threshold) pixel = 0;
  };
  if (IsScreen(name)) {
    const WindowBlock window = WholeWindow();
    for (int64_t j = 0; j < window.height; ++j) {
      for (int64_t i = 0; i < window.width; ++i) dissolve(window.first[j * window.pitch + i]);
    }
    if (window.first != nullptr) tavixunit::SurfaceChanged();
    return;
  }
  PictureArea area;
  if (!FindPicture(name, area)) return;
  ForEachCell(area, dissolve);
  ReleaseAreaImages(area);
}

void BlindsEffect(const std::string& name, int32_t step) {
  // Also keeps j % step in BlindsPass from dividing by zero.
  if (step < 1) return;
  if (IsScreen(name)) {
    const WindowBlock window = WholeWindow();
    const auto row_at = [&window](int64_t j) { return window.first + j * window.pitch; };
    // Passes beyond the height would match no row and only add pauses: step 50 on 20 rows makes 20
    // passes.
    for (int64_t k = 1; window.first != nullptr && k <= std::min<int64_t>(step, window.height); ++k) {
      BlindsPass(row_at, 0, window.height - 1, window.width, step, k);
      tavixunit::SurfaceChanged();
      tavixunit::Pause(kEffectFrameMs);
    }
    tavixunit::SetLineWidth(1);
    return;
  }
  PictureArea area;
  if (!FindPicture(name, area)) return;
  // Only the cells inside the memory are touched; the bands still count from the picture's first row.
  const int64_t i_from = std::max<int64_t>(0, 1 - area.x);
  const int64_t i_to = std::min<int64_t>(area.width - 1, kMemoryWidth - area.x);
  const int64_t j_from = std::max<int64_t>(0, 1 - area.y);
  const int64_t j_to = std::min<int64_t>(area.height - 1, kMemoryHeight - area.y);
  // Without this test the width passed on could be negative and std::fill would get a reversed
  // range. Rows need no such test, as an empty row range simply ends the loop in BlindsPass.
  if (i_from <= i_to) {
    const auto row_at = [&area, i_from](int64_t j) { return AreaCell(area, i_from, j); };
    for (int64_t k = 1; k <= std::min<int64_t>(step, area.height); ++k) {
      BlindsPass(row_at, j_from, j_to, i_to - i_from + 1, step, k);
    }
  }
  tavixunit::SetLineWidth(1);
  ReleaseAreaImages(area);
}

void MeltEffect(const std::string& name, int32_t x, int32_t y, int32_t speed) {
  PictureArea area;
  if (!FindPicture(name, area)) return;
  tavixunit::SetBackgroundMode("OPAQUE");
  DrawPictureFast(name, x, y);
  const tavixunit::Canvas canvas = tavixunit::DrawingSurface();
  if (canvas.pixels != nullptr) {
    const int64_t clip_top = canvas.clip.top;
    const int64_t clip_bottom = canvas.clip.bottom;  // exclusive
    // The picture's first pixel lands at x + 1, so x = 10 and a width of 5 cover columns 11 to 15
    // before clipping.
    const int64_t first_x = std::max<int64_t>(int64_t{x} + 1, canvas.clip.left);
    const int64_t last_x = std::min<int64_t>(int64_t{x} + area.width, int64_t{canvas.clip.right} - 1);
    // Each column's top: the first row of the picture still to run; above the window it starts at its top.
    std::vector<int64_t> tops(static_cast<size_t>(std::max<int64_t>(0, last_x - first_x + 1)),
                              std::max<int64_t>(int64_t{y} + 1, clip_top));
    // Every column moves at least one row a pass, so the effect always ends.
    const int64_t most = std::max<int64_t>(1, int64_t{speed} - 1);
    // A picture wholly beside the clip box has no columns, and the loop is skipped.
    bool running = !tops.empty();
    while (running) {
      running = false;
      for (size_t c = 0; c < tops.size(); ++c) {
        int64_t& top = tops[c];
        if (top >= clip_bottom) continue;
        // Speed 5 gives moves of 1 to 4 rows. The cap lets the last move end exactly at
        // clip_bottom.
        const int64_t move =
            std::min<int64_t>(std::uniform_int_distribution<int64_t>(1, most)(state.random), clip_bottom - top);
        uint32_t* column = canvas.pixels + first_x + static_cast<int64_t>(c);
        // Goes from the bottom up so that each source row is read before it is overwritten. With
        // top 10, clip_bottom 15 and move 2, rows 14, 13, 12 take rows 12, 11, 10; then rows 10
        // and 11 turn black and top becomes 12.
        for (int64_t row = clip_bottom - 1; row >= top + move; --row) {
          column[row * canvas.pitch] = column[(row - move) * canvas.pitch];
        }
        for (int64_t row = top; row < top + move; ++row) column[row * canvas.pitch] = 0;
        top += move;
        running = running || top < clip_bottom;
      }
      tavixunit::SurfaceChanged();
      tavixunit::Pause(kEffectFrameMs);
    }
  }
  tavixunit::SetBackgroundMode("TRANSPARENT");
}

// ============================================================================================
// Animations
// ============================================================================================
void PlayAnimation(const std::string& base_name, int32_t x, int32_t y, int32_t delay, int32_t count) {
  int32_t frame = 1;
  // The key is read after the pause, so at least one frame is drawn and a key press takes effect
  // only between frames.
  do {
    DrawPictureFast(base_name + "_" + tavixunit::NumberText(frame), x, y);
    tavixunit::Pause(delay);
    frame = frame >= count ? 1 : frame + 1;
  } while (tavixunit::ReadKey().empty());
}

int32_t AnimationStep(const std::string& base_name, int32_t x, int32_t y, int32_t delay, int32_t frame, int32_t count) {
  DrawPictureFast(base_name + "_" + tavixunit::NumberText(frame), x, y);
  // Held in 64 bits so that the largest frame number does not overflow. With count 4, frame 2
  // gives 3 and frame 3 gives 1.
  const int64_t next = int64_t{frame} + 1;
  tavixunit::Pause(delay);
  return next >= count ? 1 : static_cast<int32_t>(next);
}

}  // namespace qim
