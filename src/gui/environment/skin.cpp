// The skin's colours and metric.
#include "gui/environment/skin.h"

#include <algorithm>
#include <array>

#include "gui/environment/config_lines.h"
#include "gui/environment/environment_internal.h"
#include "gui/text/splitters.h"
#include "picture/qim_file.h"
#include "picture/store.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/text.h"
#include "platform/window.h"

namespace tavixgui {

namespace {

using tavixunit::MakeColour;

constexpr int32_t kDefaultTextboxSize = 2;

// The slots' defaults from the list of keys; slots 17 and 18 have none and read black here.
constexpr std::array<uint32_t, kSkinColours> kColourDefaults = [] {
  std::array<uint32_t, kSkinColours> defaults{};
  for (const SkinColourKey& entry : kSkinColourKeys) {
    if (entry.has_default) {
      defaults[static_cast<size_t>(entry.slot - 1)] = MakeColour(entry.red, entry.green, entry.blue);
    }
  }
  return defaults;
}();

constexpr std::array<const char*, kSkinParts> kPartNames = {
    "guiuppercase",   "guilowercase",  "guicontrol",  "wnddn",
    "wndup",          "wndlt",         "wndrt",       "guishift",
    "guialt",         "guiplus",       "btns1",       "btns2",
    "btns3",          "chks1",         "chks2",       "chks3",
    "downleft",       "downmiddle",    "downright",   "middleleft",
    "middleright",    "upleft",        "upmiddle2",   "upmiddle",
    "upright",        "uptransection", "btnminimize", "btnmaximize",
    "btnexit",        "up2middle",     "middle2left", "up2transection",
    "down2left",      "up2left",       "gr",          "uk",
    "btncleft",       "btncright",     "btncmain",    "btncleftlight",
    "btncrightlight", "btncmainlight"};
static_assert(kPartNames.size() == 42 && kFirstWindowPart == 17 && kLastWindowPart == 34);

struct State {
  std::array<uint32_t, kSkinColours> colours = kColourDefaults;
  std::array<uint32_t, kSkinColours> file_colours = kColourDefaults;  // as read, before changes at run time
  int32_t textbox_size = kDefaultTextboxSize;
  FramePartSizes part_sizes;
};

State state;

bool IsSlot(int32_t slot) { return slot >= 1 && slot <= kSkinColours; }

bool HasDefault(int32_t slot) {
  for (const SkinColourKey& entry : kSkinColourKeys) {
    if (entry.slot == slot) return entry.has_default;
  }
  return false;
}

}  // namespace

uint32_t SkinColour(int32_t slot) { return IsSlot(slot) ? state.colours[static_cast<size_t>(slot - 1)] : 0; }

void SetSkinColour(int32_t slot, uint32_t colour) {
  if (IsSlot(slot)) state.colours[static_cast<size_t>(slot - 1)] = colour;
}

uint32_t SkinFileColour(int32_t slot) { return IsSlot(slot) ? state.file_colours[static_cast<size_t>(slot - 1)] : 0; }

int32_t TextboxSize() { return state.textbox_size; }

// ---- Reading the skin ----------------------------------------------------------------------------

namespace {

void ReadSkinFile(const char* file, const std::function<void()>& take_line) {
  const LinesRead read = ReadConfigLines(file, [&](const std::string& line) {
    SplitLine(line);
    take_line();
    return true;
  });
  // A pipe or a device in its place reads as a missing file: the defaults.
  if (read == LinesRead::kNotAFile) internal::ReportNotAFile(tavixunit::CurrentFolder() + file);
  if (read == LinesRead::kReadError) internal::FailInputOutput("cannot read", tavixunit::CurrentFolder() + file);
}

int32_t Component(int32_t token) { return std::clamp(TokenValue(token), 0, 255); }

}  // namespace

void ReadColours() {
  for (int32_t slot = 1; slot <= kSkinColours; ++slot) {
    if (HasDefault(slot)) {
      state.colours[static_cast<size_t>(slot - 1)] = kColourDefaults[static_cast<size_t>(slot - 1)];
    }
  }
  ReadSkinFile("colours.dat", [] {
    for (const SkinColourKey& key : kSkinColourKeys) {
      if (tavixunit::EqualsIgnoreCase(Token(1), key.key)) {
        SetSkinColour(key.slot, tavixunit::MakeColour(Component(2), Component(3), Component(4)));
        return;
      }
    }
  });
  state.file_colours = state.colours;
}

void ReadMetrics() {
  state.textbox_size = kDefaultTextboxSize;
  ReadSkinFile("metrics.dat", [] {
    if (tavixunit::EqualsIgnoreCase(Token(1), "Textbox_Size")) {
      state.textbox_size = std::clamp(TokenValue(2), kMinTextboxSize, kMaxTextboxSize);
    }
  });
}

// ---- Skin pictures -------------------------------------------------------------------------------

std::string SkinPartName(int32_t part) {
  return part >= 1 && part <= kSkinParts ? kPartNames[static_cast<size_t>(part - 1)] : "";
}

bool IsWholeSkin(const std::string& folder, std::string* missing) {
  const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  const auto lacks = [missing](const std::string& piece) {
    if (missing != nullptr) *missing = piece;
    return false;
  };
  if (!tavixunit::IsFolder(base)) return lacks("");
  if (!tavixunit::IsFolder(base + "Window/")) return lacks("Window/");
  for (int32_t part = 1; part <= kSkinParts; ++part) {
    const bool window = part >= kFirstWindowPart && part <= kLastWindowPart;
    const std::string piece = (window ? "Window/" : "") + SkinPartName(part) + ".qim";
    // Opened as the loader opens it: a pipe of that name must not hold the check up.
    if (tavixunit::FileReader(base + piece).Status() != tavixunit::FileStatus::kGood) return lacks(piece);
  }
  if (missing != nullptr) missing->clear();
  return true;
}

namespace {

void EnterSkinFolder(const std::string& folder) {
  if (!tavixunit::EnterFolder(folder)) internal::FailInputOutput("cannot enter the skin folder", folder);
}

}  // namespace

void LoadSkinPictures(const std::string& skin_folder) {
  // Sizes from a broken file can be anything: packing works in 64 bits on sizes bounded by the
  // pixel memory, and every step moves on by at least one cell.
  int64_t x = 1;
  int64_t y = 1;
  int64_t h = 1;
  for (int32_t part = 1; part <= kSkinParts; ++part) {
    const std::string name = SkinPartName(part);
    qim::SetLoadPosition(static_cast<int32_t>(x + 1), static_cast<int32_t>(y + 1));
    if (part == kFirstWindowPart) EnterSkinFolder(skin_folder + "Window/");
    if (part == kLastWindowPart + 1) EnterSkinFolder(skin_folder);
    qim::LoadQimPicture(name);
    const int64_t size_x = std::clamp<int64_t>(qim::PictureProperty(name, "SIZEX"), -1, qim::kMemoryWidth);
    const int64_t size_y = std::clamp<int64_t>(qim::PictureProperty(name, "SIZEY"), -1, qim::kMemoryHeight);
    h = std::max(h, size_y);
    x += std::max<int64_t>(size_x + 2, 1);
    if (x >= kPackingRowEnd) {
      x = 1;
      y += h + 2;
    }
  }
  // The next pictures start below the last row: its tallest picture's last cells are on row
  // y + h + 2, so a picture registered at y + h + 2 starts on the row after. (Registering at h + 2,
  // one row higher, would let the next picture cover the bottom row of the tallest skin part.)
  qim::SetLoadPosition(1, static_cast<int32_t>(std::min<int64_t>(y + h + 2, qim::kMemoryHeight)));
}

// ---- Frame part sizes ----------------------------------------------------------------------------

namespace {

PartSize SizeOf(const char* name) { return {qim::PictureProperty(name, "SIZEX"), qim::PictureProperty(name, "SIZEY")}; }

}  // namespace

void CachePartSizes() {
  FramePartSizes& p = state.part_sizes;
  p.btnminimize = SizeOf("btnminimize");
  p.btnmaximize = SizeOf("btnmaximize");
  p.btnexit = SizeOf("btnexit");
  p.upright = SizeOf("upright");
  p.downright = SizeOf("downright");
  p.middleright = SizeOf("middleright");
  p.middleleft = SizeOf("middleleft");
  p.downleft = SizeOf("downleft");
  p.downmiddle = SizeOf("downmiddle");
  p.upmiddle2_x = qim::PictureProperty("upmiddle2", "SIZEX");
}

const FramePartSizes& CachedPartSizes() { return state.part_sizes; }

void ResetSkin() { state = State{}; }

}  // namespace tavixgui
