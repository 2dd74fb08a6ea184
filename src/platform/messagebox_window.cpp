// The message box drawn inside the main window: a framed panel with caption, icon, text and
// buttons on the window's own pixels, so it shows at the window's scale, and a small input loop
// of its own, so the keyboard focus never leaves the game's window. Its colours are its own,
// dark on light, whatever the skin under it.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/font.h"
#include "platform/internal.h"
#include "platform/raster.h"
#include "platform/types.h"

namespace tavixunit::internal {
namespace {

// ---- Measures (canvas pixels) and colours (surface pixels, 0x00RRGGBB) ------------------------------
constexpr int32_t kMargin = 8;  // kept free at the window's edge while the box fits
constexpr int32_t kPad = 10;
constexpr int32_t kCaptionHeight = 22;
constexpr int32_t kIconSize = 32;
constexpr int32_t kButtonHeight = 24;
constexpr int32_t kButtonMinWidth = 80;
constexpr int32_t kButtonInset = 12;  // kept free each side of a button's word
constexpr int32_t kButtonGap = 10;
constexpr int32_t kTextWidthMost = 520;
constexpr int32_t kLineGap = 1;
constexpr int32_t kTextCell = 16;
constexpr int32_t kIconCell = 26;

constexpr uint32_t kFrame = 0x202020;
constexpr uint32_t kFace = 0xF0F0F0;
constexpr uint32_t kInk = 0x000000;  // 16 : 1 or more on the face and on every button face
constexpr uint32_t kCaptionFill = 0x1F3A5F;
constexpr uint32_t kCaptionInk = 0xFFFFFF;  // 11.5 : 1
constexpr uint32_t kButtonFace = 0xE1E1E1;
constexpr uint32_t kButtonHover = 0xE5F1FB;
constexpr uint32_t kButtonDown = 0xCCE4F7;
constexpr uint32_t kButtonEdge = 0x7A7A7A;
constexpr uint32_t kFocusEdge = 0x005FB8;
constexpr uint32_t kStopFill = 0xC42B1C;  // white on it: 5.7 : 1
constexpr uint32_t kBlueFill = 0x0063B1;  // white on it: 6.1 : 1
constexpr uint32_t kWarnFill = 0xFFC83D;  // black on it: 13.6 : 1

const font::Description kTextFont{"arial", font::kGreekCharset, kTextCell, 400, 0, 0, 0};
const font::Description kIconFont{"arial", font::kGreekCharset, kIconCell, 700, 0, 0, 0};

// The program's font comes back whatever way the box ends.
struct KeepFont {
  font::Description kept = font::Selected();
  ~KeepFont() { font::Select(kept); }
};

Rect Shrunk(const Rect& r, int32_t by) { return {r.left + by, r.top + by, r.right - by, r.bottom - by}; }
bool Inside(const Rect& r, int32_t x, int32_t y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

int64_t Overlap(const Rect& a, const Rect& b) {
  const int64_t w = std::min(a.right, b.right) - std::max(a.left, b.left);
  const int64_t h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return w > 0 && h > 0 ? w * h : 0;
}

// ---- Laying out -------------------------------------------------------------------------------------
// Breaks one paragraph into lines no wider than width, at blanks; a word wider than a line is
// broken where it must be.
void WrapParagraph(const std::string& paragraph, int32_t width, std::vector<std::string>& lines) {
  std::string line;
  size_t at = 0;
  while (at <= paragraph.size()) {
    size_t end = paragraph.find(' ', at);
    if (end == std::string::npos) end = paragraph.size();
    std::string word = paragraph.substr(at, end - at);
    at = end + 1;
    std::string joined = line.empty() ? word : line + " " + word;
    if (font::Advance(joined) <= width) {
      line = std::move(joined);
      continue;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    line.clear();
    while (word.size() > 1 && font::Advance(word) > width) {
      size_t fit = 1;
      while (fit < word.size() && font::Advance(word.substr(0, fit + 1)) <= width) ++fit;
      lines.push_back(word.substr(0, fit));
      word.erase(0, fit);
    }
    line = std::move(word);
  }
  lines.push_back(std::move(line));
}

std::vector<std::string> WrapText(const std::string& text, int32_t width) {
  std::vector<std::string> lines;
  std::string paragraph;
  for (char ch : text) {
    if (ch == '\r') continue;
    if (ch != '\n') {
      paragraph += ch;
      continue;
    }
    WrapParagraph(paragraph, width, lines);
    paragraph.clear();
  }
  WrapParagraph(paragraph, width, lines);
  while (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  return lines;
}

// The panel's place: the least hidden of `avoid` among the places beside it, along the window's
// edges (a margin in) and in the middle; of equal ones, the nearest the middle.
Rect Place(int32_t width, int32_t height, int32_t window_width, int32_t window_height, const Rect& avoid) {
  const int32_t max_x = std::max(0, window_width - width);
  const int32_t max_y = std::max(0, window_height - height);
  Rect best{max_x / 2, max_y / 2, max_x / 2 + width, max_y / 2 + height};
  if (avoid.right <= avoid.left || avoid.bottom <= avoid.top) return best;
  // Every place keeps the margin from the window's edge where the window has room for it.
  const int32_t margin_x = std::min(kMargin, max_x / 2);
  const int32_t margin_y = std::min(kMargin, max_y / 2);
  const int32_t xs[] = {max_x / 2, avoid.left - kMargin - width, avoid.right + kMargin, 0, max_x};
  const int32_t ys[] = {max_y / 2, avoid.top - kMargin - height, avoid.bottom + kMargin, 0, max_y};
  int64_t best_hidden = Overlap(best, avoid);
  int64_t best_distance = 0;
  for (int32_t y : ys) {
    for (int32_t x : xs) {
      const int32_t left = std::clamp(x, margin_x, max_x - margin_x);
      const int32_t top = std::clamp(y, margin_y, max_y - margin_y);
      const Rect place{left, top, left + width, top + height};
      const int64_t hidden = Overlap(place, avoid);
      const int64_t distance =
          int64_t{left - max_x / 2} * (left - max_x / 2) + int64_t{top - max_y / 2} * (top - max_y / 2);
      if (hidden < best_hidden || (hidden == best_hidden && distance < best_distance)) {
        best = place;
        best_hidden = hidden;
        best_distance = distance;
      }
    }
  }
  return best;
}

// ---- Drawing -------------------------------------------------------------------------------------
Canvas Clipped(const Canvas& canvas, const Rect& clip) {
  Canvas part = canvas;
  part.clip = {std::max(clip.left, canvas.clip.left), std::max(clip.top, canvas.clip.top),
               std::min(clip.right, canvas.clip.right), std::min(clip.bottom, canvas.clip.bottom)};
  part.clip.right = std::max(part.clip.right, part.clip.left);
  part.clip.bottom = std::max(part.clip.bottom, part.clip.top);
  return part;
}

void Fill(const Canvas& canvas, const Rect& r, uint32_t pixel) {
  raster::FillRect(canvas, r.left, r.top, r.right, r.bottom, pixel);
}

void TextCentred(const Canvas& canvas, const Rect& r, const std::string& text, uint32_t pixel) {
  const int32_t x = r.left + (r.right - r.left - font::Advance(text)) / 2;
  const int32_t y = r.top + (r.bottom - r.top - font::CellHeight()) / 2;
  font::Draw(Clipped(canvas, r), x, y, text, pixel, false, 0);
}

void DrawIcon(const Canvas& canvas, const Rect& r, int32_t style) {
  const int32_t icon = style & kBoxIconMask;
  if (icon == kBoxIconNone || r.right <= r.left) return;
  const Canvas part = Clipped(canvas, r);
  const int32_t radius = kIconSize / 2;
  const int32_t cx = r.left + radius;
  const int32_t cy = r.top + radius;
  const bool warning = icon == kBoxIconExclamation;
  const uint32_t fill = icon == kBoxIconStop ? kStopFill : warning ? kWarnFill : kBlueFill;
  for (int32_t dy = -radius; dy < radius; ++dy) {
    // A warning is a triangle standing on its base; the others are discs.
    const double half =
        warning ? (dy + radius) / 2.0 + 0.5 : std::sqrt(static_cast<double>(radius * radius) - (dy + 0.5) * (dy + 0.5));
    raster::HorizontalSpan(part, cy + dy, cx - static_cast<int32_t>(half), cx + static_cast<int32_t>(half) - 1, fill);
  }
  font::Select(kIconFont);
  const char* mark = icon == kBoxIconStop ? "X" : icon == kBoxIconQuestion ? "?" : warning ? "!" : "i";
  const Rect glyph_box = warning ? Rect{r.left, r.top + 6, r.right, r.bottom} : r;
  TextCentred(canvas, glyph_box, mark, warning ? kInk : kCaptionInk);
  font::Select(kTextFont);
}

struct Looks {
  int32_t focus = 0;
  int32_t hover = -1;
  int32_t held = -1;  // the button the left press went down on
};

void DrawButton(const Canvas& canvas, const WindowBoxPlan& plan, const MessageBoxLayout& layout, int32_t i,
                const Looks& looks) {
  const Rect& r = plan.buttons[static_cast<size_t>(i)];
  const bool focused = i == looks.focus;
  Fill(canvas, r, focused ? kFocusEdge : kButtonEdge);
  if (focused) Fill(canvas, Shrunk(r, 1), kFocusEdge);
  const uint32_t face = i == looks.held && i == looks.hover ? kButtonDown
                        : i == looks.hover                  ? kButtonHover
                                                            : kButtonFace;
  Fill(canvas, Shrunk(r, focused ? 2 : 1), face);
  TextCentred(canvas, r, ButtonWord(layout.buttons[static_cast<size_t>(i)]), kInk);
}

void DrawBox(const Canvas& canvas, const WindowBox& box, const WindowBoxPlan& plan, const Looks& looks) {
  Fill(canvas, plan.panel, kFrame);
  Fill(canvas, Shrunk(plan.panel, 1), kFace);
  Fill(canvas, plan.caption, kCaptionFill);
  font::Draw(Clipped(canvas, Shrunk(plan.caption, 1)), plan.caption.left + 8,
             plan.caption.top + (plan.caption.bottom - plan.caption.top - font::CellHeight()) / 2, box.caption,
             kCaptionInk, false, 0);
  DrawIcon(canvas, plan.icon, box.style);
  const Canvas text = Clipped(canvas, plan.text);
  const int32_t line_height = font::CellHeight() + kLineGap;
  for (size_t i = 0; i < plan.lines.size(); ++i) {
    font::Draw(text, plan.text.left, plan.text.top + static_cast<int32_t>(i) * line_height, plan.lines[i], kInk, false,
               0);
  }
  const MessageBoxLayout& layout = MessageBoxButtons(box.style);
  for (int32_t i = 0; i < plan.count; ++i) DrawButton(canvas, plan, layout, i, looks);
}

// The pixels under the box, put back whatever way the box ends.
struct KeepPixels {
  Canvas canvas;
  Rect r;
  std::vector<uint32_t> saved;
  KeepPixels(const Canvas& c, const Rect& area)
      : canvas(c),
        r{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, c.width),
          std::min(area.bottom, c.height)} {
    r.right = std::max(r.right, r.left);
    for (int32_t y = r.top; y < r.bottom; ++y) {
      const uint32_t* row = canvas.pixels + static_cast<size_t>(y) * static_cast<size_t>(canvas.pitch);
      saved.insert(saved.end(), row + r.left, row + r.right);
    }
  }
  ~KeepPixels() {
    const backend::Pixels now = backend::Surface();
    if (now.data != canvas.pixels || now.width != canvas.width || now.height != canvas.height) return;
    auto from = saved.begin();
    for (int32_t y = r.top; y < r.bottom; ++y) {
      const auto width = static_cast<std::ptrdiff_t>(r.right - r.left);
      std::copy(from, from + width,
                canvas.pixels + static_cast<size_t>(y) * static_cast<size_t>(canvas.pitch) + r.left);
      from += width;
    }
    backend::SurfaceChanged();
    backend::Present(true);
  }
};

int32_t ButtonAt(const WindowBoxPlan& plan, int32_t x, int32_t y) {
  for (int32_t i = 0; i < plan.count; ++i) {
    if (Inside(plan.buttons[static_cast<size_t>(i)], x, y)) return i;
  }
  return -1;
}

// The box's own input loop: keys move the focus and answer, the left button answers on release
// over the button it went down on. Gives the answer; closed when the window was closed meanwhile.
int32_t AnswerBox(const Canvas& canvas, const WindowBox& box, const WindowBoxPlan& plan, bool& closed) {
  const MessageBoxLayout& layout = MessageBoxButtons(box.style);
  Looks looks;
  bool shift = false;
  int32_t answer = 0;
  DrawBox(canvas, box, plan, looks);
  backend::SurfaceChanged();
  const auto step = [&](int32_t by) { looks.focus = (looks.focus + by + plan.count) % plan.count; };
  const auto button_answer = [&](int32_t i) { return layout.buttons[static_cast<size_t>(i)].answer; };
  while (answer == 0) {
    backend::Present(true);
    backend::Event event;
    backend::WaitEvent(event);
    const Looks before = looks;
    // A key or button that went down before the box and comes up on it is not held afterwards.
    NoteRelease(event);
    switch (event.kind) {
      case backend::EventKind::kKeyDown:
        if (event.vk == kVkShift) shift = true;
        if (event.vk == kVkEnter || event.vk == kVkSpace) answer = button_answer(looks.focus);
        if (event.vk == kVkEscape) answer = box.escape_answer;
        if (event.vk == kVkTab) step(shift ? -1 : 1);
        if (event.vk == kVkLeft || event.vk == kVkUp) step(-1);
        if (event.vk == kVkRight || event.vk == kVkDown) step(1);
        break;
      case backend::EventKind::kKeyUp:
        if (event.vk == kVkShift) shift = false;
        break;
      case backend::EventKind::kMotion: looks.hover = ButtonAt(plan, event.x, event.y); break;
      case backend::EventKind::kButtonDown:
        if (event.button != 1) break;
        looks.hover = ButtonAt(plan, event.x, event.y);
        looks.held = looks.hover;
        if (looks.held >= 0) looks.focus = looks.held;
        break;
      case backend::EventKind::kButtonUp:
        if (event.button != 1) break;
        looks.hover = ButtonAt(plan, event.x, event.y);
        if (looks.held >= 0 && looks.held == looks.hover) answer = button_answer(looks.held);
        looks.held = -1;
        break;
      case backend::EventKind::kExpose: WindowProcedure(event); break;  // the program draws itself anew afterwards
      case backend::EventKind::kClose:
        closed = true;
        answer = box.escape_answer != 0 ? box.escape_answer : button_answer(0);
        break;
      default: break;
    }
    if (answer == 0 && (looks.focus != before.focus || looks.hover != before.hover || looks.held != before.held)) {
      for (int32_t i = 0; i < plan.count; ++i) DrawButton(canvas, plan, layout, i, looks);
      backend::SurfaceChanged();
    }
  }
  return answer;
}

}  // namespace

WindowBoxPlan PlanWindowBox(const WindowBox& box, int32_t window_width, int32_t window_height) {
  const KeepFont keep_font;
  WindowBoxPlan plan;
  const MessageBoxLayout& layout = MessageBoxButtons(box.style);
  plan.count = layout.count;
  font::Select(kTextFont);
  const bool icon = (box.style & kBoxIconMask) != kBoxIconNone;
  const int32_t icon_part = icon ? kIconSize + kPad : 0;
  const int32_t room = std::max(0, window_width - 2 * kMargin);
  const int32_t text_most = std::clamp(room - 2 * kPad - icon_part, 40, kTextWidthMost);
  plan.lines = WrapText(box.text, text_most);
  int32_t text_width = 0;
  for (const std::string& line : plan.lines) text_width = std::max(text_width, font::Advance(line));
  std::array<int32_t, 3> button_widths{};
  int32_t buttons_width = 0;
  // A word longer than the English ones widens its own button; the others keep the common width.
  for (int32_t i = 0; i < plan.count; ++i) {
    const int32_t w =
        std::max(kButtonMinWidth, font::Advance(ButtonWord(layout.buttons[static_cast<size_t>(i)])) + 2 * kButtonInset);
    button_widths[static_cast<size_t>(i)] = w;
    buttons_width += w + (i > 0 ? kButtonGap : 0);
  }
  const int32_t line_height = std::max(1, font::CellHeight() + kLineGap);
  const int32_t body_width = std::max({icon_part + text_width, buttons_width, font::Advance(box.caption) + 16});
  const int32_t width = std::min(std::max(room, std::min(window_width, 120)), body_width + 2 * kPad + 2);
  // A text too long for the window is cut at the last line that fits.
  const int32_t fixed = 2 + kCaptionHeight + 3 * kPad + kButtonHeight;
  const auto fitting = static_cast<size_t>(std::max(1, (window_height - fixed) / line_height));
  if (plan.lines.size() > fitting) plan.lines.resize(fitting);
  const int32_t body_height = std::max(icon ? kIconSize : 0, static_cast<int32_t>(plan.lines.size()) * line_height);
  const int32_t height = std::min(window_height, fixed + body_height);

  plan.panel = Place(width, height, window_width, window_height, box.avoid);
  const Rect inner = Shrunk(plan.panel, 1);
  plan.caption = {inner.left, inner.top, inner.right, inner.top + kCaptionHeight};
  const int32_t body_top = plan.caption.bottom + kPad;
  if (icon) plan.icon = {inner.left + kPad, body_top, inner.left + kPad + kIconSize, body_top + kIconSize};
  plan.text = {inner.left + kPad + icon_part, body_top, inner.right - kPad, body_top + body_height};
  if (body_height > static_cast<int32_t>(plan.lines.size()) * line_height) {
    plan.text.top += (body_height - static_cast<int32_t>(plan.lines.size()) * line_height) / 2;
  }
  int32_t x = inner.left + (inner.right - inner.left - buttons_width) / 2;
  const int32_t button_top = inner.bottom - kPad - kButtonHeight;
  for (int32_t i = 0; i < plan.count; ++i) {
    const int32_t w = button_widths[static_cast<size_t>(i)];
    plan.buttons[static_cast<size_t>(i)] = {x, button_top, x + w, button_top + kButtonHeight};
    x += w + kButtonGap;
  }
  return plan;
}

int32_t RunWindowBox(const WindowBox& box) {
  const backend::Pixels pixels = backend::Surface();
  if (pixels.data == nullptr || pixels.width <= 0 || pixels.height <= 0) return -1;
  const Canvas canvas{pixels.data, pixels.width, pixels.height, pixels.pitch, {0, 0, pixels.width, pixels.height}};
  bool closed = false;
  int32_t answer = 0;
  {
    const KeepFont keep_font;
    const WindowBoxPlan plan = PlanWindowBox(box, pixels.width, pixels.height);
    font::Select(kTextFont);
    const KeepPixels keep_pixels(canvas, plan.panel);
    // Nothing of the box lands outside the pixels kept, however small the window.
    answer = AnswerBox(Clipped(canvas, plan.panel), box, plan, closed);
  }
  // Closing the window ends the program as it would with the box open; the box goes first.
  if (closed) WindowProcedure({backend::EventKind::kClose});
  return answer;
}

}  // namespace tavixunit::internal
