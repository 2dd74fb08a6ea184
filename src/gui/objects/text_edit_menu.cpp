// The text box's context menu and the display of latched modifier keys.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "gui/environment/controls.h"
#include "gui/environment/cursors.h"
#include "gui/objects/text_edit.h"
#include "gui/objects/text_edit_internal.h"
#include "gui/text/keyboard.h"
#include "picture/draw.h"
#include "picture/store.h"
#include "platform/draw.h"
#include "platform/language.h"
#include "platform/services.h"
#include "platform/text.h"
#include "platform/window.h"

namespace tavixgui {

namespace {

constexpr uint32_t kBlack = tavixunit::MakeColour(0, 0, 0);
constexpr int32_t kIndicatorRight = 50;        // the display ends this far left of the window's right edge
constexpr int32_t kIndicatorHeight = 17;       // and stands this high above its bottom
constexpr int32_t kIndicatorErasedRight = 10;  // its erase reaches this far right of where it ends
enum MenuChoice : int32_t { kCut = 1, kCopy, kPaste, kDelete, kUpcase, kLowercase, kFlip, kMultiple, kQmell };
// The entries of a text field's menu, translated where the menu shows them; "Q-MELL" is the
// makers' name.
constexpr std::array<const char*, 9> kMenuEntries = {
    // TRANSLATORS: an entry of a text field's menu, in small letters as the others.
    tavixunit::TextNoop("cut"),
    // TRANSLATORS: an entry of a text field's menu, in small letters as the others.
    tavixunit::TextNoop("copy"),
    // TRANSLATORS: an entry of a text field's menu, in small letters as the others.
    tavixunit::TextNoop("paste"),
    // TRANSLATORS: an entry of a text field's menu: the field's text is deleted.
    tavixunit::TextNoop("delete"),
    // TRANSLATORS: an entry of a text field's menu: the text is put in capitals.
    tavixunit::TextNoop("upcase"),
    // TRANSLATORS: an entry of a text field's menu: the text in small letters.
    tavixunit::TextNoop("lowercase"),
    // TRANSLATORS: an entry of a text field's menu: the text is turned back to front.
    tavixunit::TextNoop("flip"),
    // TRANSLATORS: an entry of a text field's menu: several, an entry that does nothing yet.
    tavixunit::TextNoop("multiple"),
    "Q-MELL",
};
static_assert(kMenuEntries.size() == kQmell, "one entry for each choice, in the order of MenuChoice");

// The width the display gives a skin picture: its SIZEX, 0 when the skin lacks it.
int32_t PartWidth(const std::string& picture) {
  return qim::LocatePicture(picture) == 0 ? 0 : qim::PictureProperty(picture, "SIZEX");
}

int32_t Saturate(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

// Keeps the window's pixels of the box that are not kept yet, before the display draws over them.
void KeepUnder(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  const tavixunit::Canvas canvas = tavixunit::DrawingSurface();
  if (canvas.pixels == nullptr) return;
  KeptArea& kept = CurrentEditor().under_display;
  if (kept.kept) {
    left = std::min(left, kept.left);
    top = std::min(top, kept.top);
    right = std::max(right, kept.right);
    bottom = std::max(bottom, kept.bottom);
  }
  left = std::clamp(left, 0, canvas.width);
  right = std::clamp(right, left, canvas.width);
  top = std::clamp(top, 0, canvas.height);
  bottom = std::clamp(bottom, top, canvas.height);
  KeptArea grown{true, left, top, right, bottom, {}};
  grown.pixels.resize(static_cast<size_t>(right - left) * static_cast<size_t>(bottom - top));
  size_t at = 0;
  for (int32_t y = top; y < bottom; ++y) {
    for (int32_t x = left; x < right; ++x) {
      // What is already kept is what lay there before the display: the screen now shows the display.
      const bool old = kept.kept && x >= kept.left && x < kept.right && y >= kept.top && y < kept.bottom;
      grown.pixels[at++] =
          old ? kept.pixels[static_cast<size_t>(y - kept.top) * static_cast<size_t>(kept.right - kept.left) +
                            static_cast<size_t>(x - kept.left)]
              : canvas.pixels[static_cast<size_t>(y) * static_cast<size_t>(canvas.pitch) + static_cast<size_t>(x)];
    }
  }
  kept = std::move(grown);
}

// Draws "+" and the key's picture leftwards from x.
void DrawKeyPair(int32_t& x, int32_t y, const std::string& picture) {
  x = Saturate(int64_t{x} - PartWidth("guiplus") - 3);
  if (qim::LocatePicture("guiplus") != 0) qim::DrawPicture("guiplus", x, y);
  x = Saturate(int64_t{x} - PartWidth(picture));
  if (qim::LocatePicture(picture) != 0) qim::DrawPicture(picture, x, y);
}

}  // namespace

void ModifierIndicator(int32_t mode, bool shift, bool control, bool alt, const std::string& key) {
  if (!shift && !control && !alt) return;
  using tavixunit::EqualsIgnoreCase;
  const bool modifier =
      EqualsIgnoreCase(key, "CONTROL") || EqualsIgnoreCase(key, "SHIFT") || EqualsIgnoreCase(key, "ALT");
  const std::string shown = modifier ? std::string() : key;
  const int32_t width = tavixunit::WindowWidth();
  const int32_t height = tavixunit::WindowHeight();
  const int32_t y = height - kIndicatorHeight;
  // The box the erase has always covered: room for every key, its "+" and the key text.
  const int32_t left =
      Saturate(int64_t{width} - kIndicatorRight - 4 * int64_t{PartWidth("guiplus")} - PartWidth("guicontrol") -
               PartWidth("guishift") - PartWidth("guialt") - 10 - tavixunit::TextWidth(shown));
  const int32_t right = width - kIndicatorRight + kIndicatorErasedRight;
  if (mode == -1) {
    // What lay under the display comes back; a display of nobody's keeping is painted out as before.
    if (CurrentEditor().under_display.kept) {
      TakeAwayModifierDisplay();
    } else {
      tavixunit::FillBox(left, y, right, height, kBlack, kBlack);
    }
  } else if (mode == 1) {
    KeepUnder(left, y, right, height);
    int32_t x = width - kIndicatorRight;
    if (!shown.empty()) {
      const int32_t text_width = tavixunit::TextWidth(shown);
      const int32_t kept_mode = tavixunit::BackgroundMode();
      tavixunit::SetBackgroundMode("OPAQUE");
      tavixunit::WriteAt(Saturate(int64_t{x} - text_width - 3 + 2), y, shown);
      tavixunit::SetBackgroundMode(kept_mode == 1 ? "TRANSPARENT" : "OPAQUE");
      x = Saturate(int64_t{x} - text_width - 3);
    }
    if (shift) DrawKeyPair(x, y, "guishift");
    if (alt) DrawKeyPair(x, y, "guialt");
    if (control) DrawKeyPair(x, y, "guicontrol");
  }
}

void TakeAwayModifierDisplay() {
  KeptArea& kept = CurrentEditor().under_display;
  if (!kept.kept) return;
  const tavixunit::Canvas canvas = tavixunit::DrawingSurface();
  // A window that changed its size meanwhile keeps only what still fits.
  if (canvas.pixels != nullptr && kept.right <= canvas.width && kept.bottom <= canvas.height) {
    size_t at = 0;
    for (int32_t y = kept.top; y < kept.bottom; ++y) {
      for (int32_t x = kept.left; x < kept.right; ++x) {
        canvas.pixels[static_cast<size_t>(y) * static_cast<size_t>(canvas.pitch) + static_cast<size_t>(x)] =
            kept.pixels[at++];
      }
    }
    tavixunit::SurfaceChanged();
  }
  kept = KeptArea{};
}

std::string TextBoxMenu(int32_t x, int32_t y, const std::string& text) {
  // A password never leaves its box: cut and copy do nothing there.
  const bool password = CurrentEditor().password;
  std::string result = text;
  std::vector<std::string> entries;
  for (const char* entry : kMenuEntries) entries.emplace_back(tavixunit::LibraryText(entry));
  const int32_t choice = PopupList(x, y, static_cast<int32_t>(entries.size()), entries);
  switch (choice) {
    case kCut:
    case kCopy:
      if (password) break;
      SetEditorClipboard(text);
      tavixunit::PutClipboardText(text);
      if (choice == kCut) result.clear();
      break;
    case kPaste: result = OneLineText(EditorClipboard()).substr(0, kTextBoxTextLimit); break;
    case kDelete: result.clear(); break;
    case kUpcase: result = GreekUpper(text); break;
    case kFlip: std::reverse(result.begin(), result.end()); break;
    case kLowercase:
    case kMultiple:
    case kQmell:
    default: break;
  }
  SetGuiCursor(CursorFile("TYPE"));
  return result;
}

}  // namespace tavixgui
