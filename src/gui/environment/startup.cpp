// The environment file, the search for the resources folder and the start-up sequence.
#include "gui/environment/startup.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "gui/environment/config_lines.h"
#include "gui/environment/environment.h"
#include "gui/environment/environment_internal.h"
#include "gui/environment/frame.h"
#include "gui/environment/skin.h"
#include "gui/text/splitters.h"
#include "picture/draw.h"
#include "picture/jpeg.h"
#include "picture/store.h"
#include "platform/draw.h"
#include "platform/errors.h"
#include "platform/folders.h"
#include "platform/language.h"
#include "platform/services.h"
#include "platform/text.h"
#include "platform/window.h"

namespace tavixgui {

namespace {

using tavixunit::EqualsIgnoreCase;

// TRANSLATORS: the caption of the boxes when the program cannot start for want of its
// resources; TavixGUI is the name of the library of windows and buttons.
constexpr const char* kNotFoundCaption = tavixunit::TextNoop("TavixGUI Could not initialize");
constexpr int32_t kNotFoundWait = 3000;
constexpr int32_t kNotFoundExit = 1;  // a failure must not look like success to whoever started us
constexpr uint32_t kMsPerMinute = 60000;

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder.push_back('/');
  return folder;
}

// Minutes to milliseconds without wrapping: 0 or less is 0 (no screen saver), very large values
// saturate at the longest delay the clock can count.
uint32_t ScreensaverMs(int32_t minutes) {
  if (minutes <= 0) return 0;
  return static_cast<uint32_t>(std::min<uint64_t>(uint64_t{static_cast<uint32_t>(minutes)} * kMsPerMinute, UINT32_MAX));
}

// One line of the environment file; false ends the reading (an unknown key, an empty line).
bool TakeEnvironmentLine(const std::string& line, std::string& first_candidate) {
  SplitLine(line);
  const std::string key = Token(1);
  if (EqualsIgnoreCase(key, "old_style_buttons")) {
    internal::SetOldStyleButtons(true);
  } else if (EqualsIgnoreCase(key, "transparent_window_regions")) {
    internal::SetTransparentRegionsOn();
  } else if (EqualsIgnoreCase(key, "screensaver_time")) {
    internal::SetScreensaverTime(ScreensaverMs(TokenValue(2)));
  } else if (EqualsIgnoreCase(key, "skin")) {
    internal::SetEnvironmentSkin(Token(2));
  } else if (EqualsIgnoreCase(key, "enviroment_path")) {
    first_candidate = Token(2);
  } else {
    return false;
  }
  return true;
}

// ---- The skin entered ---------------------------------------------------------------------------

bool Present(const std::string& skin) { return tavixunit::IsFolder(ResourcesPath() + skin + "/"); }

// Why a skin cannot be used, as a line of its message.
std::string WhyNotWhole(const std::string& skin) {
  // TRANSLATORS: {0} is the name of a skin, the look of the windows and buttons, such as skin1.
  if (!Present(skin)) return tavixunit::FillIn(tavixunit::LibraryText("Could not find {0} skin.. \n"), {skin});
  std::string missing;
  IsWholeSkin(ResourcesPath() + skin + "/", &missing);
  // TRANSLATORS: {0} is the name of a skin; {1} the file or folder it lacks, such as Window/btnexit.qim.
  return tavixunit::FillIn(tavixunit::LibraryText("The {0} folder is not a whole skin: it has no {1}.. \n"),
                           {skin, missing});
}

bool Whole(const std::string& skin) { return IsWholeSkin(ResourcesPath() + skin + "/"); }

// A skin with its Window folder can be loaded, each missing picture reported by its loader.
bool Enterable(const std::string& skin) { return tavixunit::IsFolder(ResourcesPath() + skin + "/Window/"); }

// The first whole skin of the resources folder by name, other than the two already tried.
std::string OtherWholeSkin(const std::string& skin) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(ResourcesPath(), error), end; !error && it != end; it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  const auto found = std::find_if(names.begin(), names.end(), [&](const std::string& name) {
    return name != skin && name != kDefaultSkin && Whole(name);
  });
  return found == names.end() ? std::string() : *found;
}

// The skin to enter for the one asked for: itself when whole, else the default skin, else any
// whole skin, after one box that says why and which skin takes its place. With no whole skin at
// all, a skin that can at least be entered is loaded as it is; with none, one box names what is
// missing and the program ends with the input/output error.
std::string ChooseSkin(const std::string& skin) {
  if (Whole(skin)) return skin;
  const std::string why = WhyNotWhole(skin);
  std::string instead = skin != kDefaultSkin && Whole(kDefaultSkin) ? kDefaultSkin : OtherWholeSkin(skin);
  if (instead.empty() && skin != kDefaultSkin && Enterable(kDefaultSkin)) instead = kDefaultSkin;
  if (instead.empty() && Enterable(skin)) return skin;
  if (instead.empty()) {
    const std::string why_default = skin == kDefaultSkin ? "" : WhyNotWhole(kDefaultSkin);
    const char* pattern = tavixunit::LibraryText(
        // TRANSLATORS: follows the lines that say why no skin can be used; {0} is a folder. Q-MELL
        // is the makers' name.
        "There is no other whole skin in {0}.. \nYou could try to download the skins from the Q-MELL website..");
    tavixunit::ReportFatalError({"tavixgui", tavixunit::LibraryText(kNotFoundCaption),
                                 why + why_default + tavixunit::FillIn(pattern, {ResourcesPath()}), "!", "",
                                 tavixunit::kInputOutputErrorExit});
  }
  std::string text = why;
  // TRANSLATORS: follows "Could not find {0} skin.."; Q-MELL is the makers' name.
  if (!Present(skin)) text += tavixunit::LibraryText("You could try to download it from the Q-MELL website..\n");
  if (instead == kDefaultSkin) {
    // TRANSLATORS: the last line of the box that says a skin cannot be used.
    text += tavixunit::LibraryText("Continuing with default skin..");
  } else {
    // TRANSLATORS: the last line of the box that says a skin cannot be used; {0} is the skin used instead.
    text += tavixunit::FillIn(tavixunit::LibraryText("Continuing with {0} skin.."), {instead});
  }
  tavixunit::ReportError({"tavixgui", " ", text, "I", ""});
  return instead;
}

[[noreturn]] void ReportNoResources(const std::vector<std::string>& candidates) {
  const StartupPlaces& places = CurrentStartupPlaces();
  const std::string data_folder = places.data_folders.empty() ? std::string() : places.data_folders.front();
  const char* missing = tavixunit::LibraryText(
      // TRANSLATORS: Resources is the name of a folder, kept as it is; Q-MELL is the makers' name;
      // {0} is a folder.
      "Could not find Q-MELL Resources folder.. \nPlease download it from our website and put the Resources folder "
      "beside the game (in the folder you start it from) or in {0}\nI will now try to connect you to the Q-Mell "
      "download page\nYou will need to run this program again after you finish copying the Resources..");
  tavixunit::ReportError(
      {"tavixgui", tavixunit::LibraryText(kNotFoundCaption), tavixunit::FillIn(missing, {data_folder}), "!", ""});
  const std::string opener = tavixunit::OpenDocumentCommand(places.download_address).front();
  if (tavixunit::ProgramOnPath(opener)) {
    tavixunit::OpenDocument(places.download_address);
  } else {
    const char* no_browser = tavixunit::LibraryText(
        // TRANSLATORS: {0} is a web address; Resources is the name of a folder, kept as it is.
        "Could not find a web browser.. \nPlease visit {0} and download the Resources folder from there.");
    tavixunit::ReportError({"tavixgui", tavixunit::LibraryText(kNotFoundCaption),
                            tavixunit::FillIn(no_browser, {places.makers_address}), "!", ""});
  }
  tavixunit::Pause(kNotFoundWait);
  // The boxes have told the player; the end itself is a line for whoever started the program
  // from a terminal, naming where it looked.
  std::string searched;
  for (const std::string& candidate : candidates) searched += (searched.empty() ? "" : ", ") + candidate;
  tavixunit::ReportFatalError({"tavixgui", "", "TavixGUI: no Resources folder in " + searched, "", "", kNotFoundExit});
}

}  // namespace

// ---- Start-up ------------------------------------------------------------------------------------

std::vector<std::string> ResourcesCandidates() {
  std::string cur = tavixunit::CurrentFolder();
  if (cur.empty()) cur.push_back('/');  // not `cur = "/"`: GCC 12 warns falsely about it in optimised builds
  std::vector<std::string> candidates = {cur};
  for (const std::string& folder : CurrentStartupPlaces().data_folders) candidates.push_back(WithSlash(folder));
  for (std::string& candidate : candidates) candidate.append("Resources/");
  return candidates;
}

std::string FindResourcesFolder() {
  const std::string cur = WithSlash(tavixunit::CurrentFolder());
  std::vector<std::string> candidates = ResourcesCandidates();
  internal::SetScreensaverTime(300000);
  const LinesRead read = ReadConfigLines(
      kEnvironmentFile, [&](const std::string& line) { return TakeEnvironmentLine(line, candidates.front()); });
  if (read == LinesRead::kNotAFile) internal::ReportNotAFile(cur + kEnvironmentFile);
  if (read == LinesRead::kReadError) internal::FailInputOutput("cannot read", cur + kEnvironmentFile);

  const auto found = std::find_if(candidates.begin(), candidates.end(),
                                  [](const std::string& candidate) { return tavixunit::EnterFolder(candidate); });
  if (found == candidates.end()) ReportNoResources(candidates);
  internal::SetResourcesPath(*found);
  if (!tavixunit::EnterFolder(cur)) internal::FailInputOutput("cannot enter the start folder again", cur);
  return *found;
}

std::string StartGui(const std::string& requested) {
  internal::SetStartFolder(WithSlash(tavixunit::CurrentFolder()));
  const std::string start = StartFolder();
  FindResourcesFolder();
  if (EnvironmentSkin().empty()) internal::SetEnvironmentSkin(kDefaultSkin);
  std::string skin = requested.empty() || EqualsIgnoreCase(requested, "default") ? EnvironmentSkin() : requested;

  // A folder that is not a whole skin (another resource folder, a skin without its Window folder)
  // is treated as a skin that is not there.
  skin = ChooseSkin(skin);
  const std::string skin_folder = ResourcesPath() + skin + "/";
  if (!tavixunit::EnterFolder(skin_folder)) internal::FailInputOutput("cannot enter the skin folder", skin_folder);
  ReadColours();
  ReadMetrics();
  qim::SetTransparentColour(tavixunit::MakeColour(123, 123, 0));
  LoadSkinPictures(skin_folder);
  if (!tavixunit::EnterFolder(start)) internal::FailInputOutput("cannot enter the start folder again", start);
  CachePartSizes();
  SetGuiClipboard(tavixunit::ClipboardText());
  if (TransparentRegions()) ShapeMainWindow();
  tavixunit::SetBackgroundColour(SkinColour(kColourWindowBackground));
  return skin;
}

// ---- Language indicator --------------------------------------------------------------------------

void ShowLanguage(const std::string& language) {
  const std::string upper = tavixunit::UpperCase(language);
  const char* flag = upper == "ENGLISH" ? "uk" : upper == "GREEK" ? "gr" : nullptr;
  if (flag != nullptr) qim::DrawPicture(flag, tavixunit::WindowWidth() - 40, tavixunit::WindowHeight() - 20);
}

// ---- Library operations the game does not call ---------------------------------------------------

namespace {

int32_t Share(int32_t a, int32_t size, int32_t b) {
  if (b <= 0) return 0;
  const int64_t share = int64_t{a} * (size / b);
  return static_cast<int32_t>(std::clamp<int64_t>(share, INT32_MIN, INT32_MAX));
}

}  // namespace

std::string GuiVersion() { return "0.6999.10"; }
int32_t WidthShare(int32_t a, int32_t b) { return Share(a, tavixunit::WindowWidth(), b); }
int32_t HeightShare(int32_t a, int32_t b) { return Share(a, tavixunit::WindowHeight(), b); }

void WriteGuiStatistics() {
  std::FILE* file = std::fopen("TavixGUI_stats.dat", "ab");
  if (file == nullptr) return;
  std::fputs("TavixGUI SESSION START 0.6999.10------------------\n", file);
  std::fputs("SESSION END---------------------------------\n", file);
  std::fclose(file);
}

bool CheckSoundCodec() { return true; }

void PaintBackground(int32_t mode) {
  const int32_t width = tavixunit::WindowWidth();
  const int32_t height = tavixunit::WindowHeight();
  switch (mode) {
    case 0: tavixunit::ClearScreen(); break;
    case 1: tavixunit::PaintDesktopBackground(); break;
    case 3:
      if (tavixunit::CanOpenForReading("back1.jpg") && width < 1281) {
        qim::DrawJpegFile("back1.jpg", 1, 1);
      } else {
        const int32_t band = height / 256 + 20;
        int32_t blue = 1;
        for (int32_t y = 0; y < height; y += band, blue = std::min(blue + 1, 255)) {
          const uint32_t colour = tavixunit::MakeColour(0, 0, blue);
          tavixunit::FillBox(0, y, width + 1, y + band + 1, colour, colour);
        }
      }
      break;
    case 4: qim::DrawJpegFile("back1.jpg", 1, 1); break;
    default: break;
  }
}

}  // namespace tavixgui
