/*
 * Builds the game folder in memory as a list of relative paths and bytes, and only then puts it on
 * disk. One pass makes the English pictures, sounds, skins and cursors, a second the instructions
 * pictures of the languages that have a catalogue, and WriteGameFolder joins the two lists. The
 * current language is state shared by all drawing, so the translated pass switches it for each
 * picture and sets English again when it ends.
 */
#include "gamedata/generate.h"

#include <filesystem>

#include "gamedata/font.h"
#include "gamedata/translation.h"

namespace gamedata {

namespace {
constexpr int32_t kTileQuality = 95;  // tiles are looked at closely: keep the motifs crisp
constexpr int32_t kPictureQuality = 90;
}  // namespace

// The instructions are drawn in whatever language is current but filed under the English name, so
// English must be set when this is called.
std::vector<GameFile> MakeGameFolder() {
  OpenFonts();
  std::vector<GameFile> files;
  files.push_back({"ancient", EncodeJpeg(MakeTileSheet(), kTileQuality)});
  files.push_back({"bold", EncodeJpeg(MakeBoldTileSheet(), kTileQuality)});
  files.push_back({"velmora", EncodeJpeg(MakeSplash(), kPictureQuality)});
  files.push_back({"velmorawin", EncodeJpeg(MakeWinPicture(), kPictureQuality)});
  files.push_back({InstructionsFile("en"), EncodeJpeg(MakeInstructions(), kPictureQuality)});
  for (const Sound& sound : MakeSounds())
    files.push_back({"Sounds/" + sound.file, EncodeWav(sound.samples, kSampleRate)});
  for (int32_t skin = 1; skin <= kSkinCount; ++skin) {
    const std::string folder = "Resources/" + SkinFolderName(skin) + "/";
    const std::string colours = MakeColoursFile(skin), metrics = MakeMetricsFile(skin);
    files.push_back({folder + "colours.dat", Bytes(colours.begin(), colours.end())});
    files.push_back({folder + "metrics.dat", Bytes(metrics.begin(), metrics.end())});
    for (const SkinPiece& piece : MakeSkinPieces(skin)) {
      const std::string text = EncodeQim(piece.image, piece.name);
      files.push_back(
          {folder + (piece.in_window_folder ? "Window/" : "") + piece.name + ".qim", Bytes(text.begin(), text.end())});
    }
  }
  for (const CursorPicture& cursor : MakeCursors())
    files.push_back({"Resources/Pointers/" + cursor.file, EncodeCursor(cursor.image, cursor.hot_x, cursor.hot_y)});
  const std::string logo = EncodeQim(MakeLogo(), "qmell");
  files.push_back({"Resources/qmell.qim", Bytes(logo.begin(), logo.end())});
  return files;
}

std::vector<GameFile> MakeTranslatedPictures(const std::string& locale_folder) {
  OpenFonts();
  // English again afterwards, also when a text finds no room: every other picture is English.
  struct BackToEnglish {
    ~BackToEnglish() { UseLanguage("en", ""); }
  } back_to_english;
  std::vector<GameFile> files;
  for (const char* language : kTranslatedLanguages) {
    // A language without a catalogue is skipped, so the result can be shorter than
    // kTranslatedLanguages, or empty.
    if (!std::filesystem::is_regular_file(CataloguePath(locale_folder, language))) continue;
    UseLanguage(language, locale_folder);
    files.push_back({InstructionsFile(language), EncodeJpeg(MakeInstructions(), kPictureQuality)});
  }
  return files;
}

std::string InstructionsFile(const std::string& language) {
  return language == "en" ? "instructions.jpg" : "instructions-" + language + ".jpg";
}

std::vector<std::string> WriteGameFolder(const std::string& folder) {
  std::vector<GameFile> files = MakeGameFolder();
  // Both lists are complete before anything below is removed or written: a text that finds no room
  // throws here, while the folder is still as it was.
  for (GameFile& file : MakeTranslatedPictures(folder + "/locale")) files.push_back(std::move(file));
  for (const char* language : kTranslatedLanguages) {
    if (std::filesystem::is_regular_file(CataloguePath(folder + "/locale", language))) continue;
    std::error_code error;
    // With an error code the removal does not throw; a picture that was never there is no error,
    // and a failed removal does not stop the run.
    std::filesystem::remove(folder + "/" + InstructionsFile(language), error);
  }
  std::vector<std::string> left_alone;
  for (const GameFile& file : files) {
    const std::string path = folder + "/" + file.path;
    // A missing file reads as empty, fails the length test below and is written like any other.
    // The length test also guards the four index reads; the bytes are the signature of an ELF
    // program.
    const Bytes existing = ReadFile(path);
    if (existing.size() >= 4 && existing[0] == 0x7F && existing[1] == 'E' && existing[2] == 'L' && existing[3] == 'F') {
      left_alone.push_back(file.path);
      continue;
    }
    WriteFile(path, file.bytes);
  }
  const std::string hall_of_fame = folder + "/" + kHallOfFameFile;
  // symlink_status looks at the link itself, so even a link whose target is missing counts as
  // present and is not written through.
  if (!std::filesystem::exists(std::filesystem::symlink_status(hall_of_fame)))
    WriteFile(hall_of_fame, kEmptyHallOfFame);
  return left_alone;
}

}  // namespace gamedata
