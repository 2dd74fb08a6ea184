// The files of the game folder: names, sizes and headers as the game's readers expect them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "game_folder_fixture.h"
#include "platform/internal.h"

namespace gd = gamedata;
using gd::testing::GameFileBytes;
using gd::testing::GameFolder;
using gd::testing::Le16;
using gd::testing::Le32;

namespace {

// Base names only: the folder test below adds "Resources/", the skin's folder and ".qim". A
// picture added to or dropped from the skins must change here too, or the exact comparison of
// paths fails.
const char* const kSkinParts[] = {
    "guiuppercase",  "guilowercase",   "guicontrol",   "wnddn", "wndup",    "wndlt",     "wndrt",
    "guishift",      "guialt",         "guiplus",      "btns1", "btns2",    "btns3",     "chks1",
    "chks2",         "chks3",          "gr",           "uk",    "btncleft", "btncright", "btncmain",
    "btncleftlight", "btncrightlight", "btncmainlight"};
// Kept apart from kSkinParts because these pictures lie one folder deeper, in each skin's
// "Window/".
const char* const kWindowParts[] = {"downleft",       "downmiddle",  "downright", "middleleft", "middleright",
                                    "upleft",         "upmiddle2",   "upmiddle",  "upright",    "uptransection",
                                    "btnminimize",    "btnmaximize", "btnexit",   "up2middle",  "middle2left",
                                    "up2transection", "down2left",   "up2left"};
const char* const kCursors[] = {"Arrow",  "Wait", "Forward",   "Right", "Left", "Down", "Up",
                                "Select", "Type", "Magnifier", "Use",   "Pick", "Ring"};

}  // namespace

// Builds the full list of paths and compares it as a set, so a missing file and an extra one both
// fail. The count is 9 named files, 7 pops, 2 x 44 skin files and 13 cursors, 117 in all.
// "highscores.ini" is not among them: WriteGameFolder puts it on disk, but the generated list does
// not hold it.
TEST(GameFolder, HoldsExactlyTheFilesTheGameOpens) {
  std::set<std::string> expected = {"ancient",           "bold",
                                    "velmora",           "velmorawin",
                                    "instructions.jpg",  "Resources/qmell.qim",
                                    "Sounds/gong.wav",   "Sounds/multipop.wav",
                                    "Sounds/reville.wav"};
  for (int k = 1; k <= 7; ++k) expected.insert("Sounds/pop" + std::to_string(k) + ".wav");
  // Both skins must have the same 44 files: 2 data files, 24 control pictures and 18 window
  // pictures.
  for (const char* skin : {"skin1", "skin2"}) {
    const std::string folder = std::string("Resources/") + skin + "/";
    expected.insert(folder + "colours.dat");
    expected.insert(folder + "metrics.dat");
    for (const char* part : kSkinParts) expected.insert(folder + part + ".qim");
    for (const char* part : kWindowParts) expected.insert(folder + "Window/" + part + ".qim");
  }
  for (const char* cursor : kCursors) expected.insert(std::string("Resources/Pointers/") + cursor + ".cur");
  std::set<std::string> made;
  for (const auto& [path, bytes] : GameFolder()) {
    made.insert(path);
    EXPECT_FALSE(bytes.empty()) << path;
  }
  EXPECT_EQ(made, expected);
}

// Generates the folder a second time and compares it with the copy GameFolder() keeps for the
// whole program, so anything in the generator that varies between two calls shows up here.
TEST(GameFolder, IsTheSameByteForByteOnEveryRun) {
  const std::vector<gd::GameFile> again = gd::MakeGameFolder();
  // GameFolder() is a map and keeps one entry per path, so a path generated twice makes the list
  // longer than the map and fails here.
  ASSERT_EQ(again.size(), GameFolder().size());
  // Comparing inside EXPECT_TRUE keeps the failure message to the path instead of printing file
  // bytes. A path the map lacks reads as empty bytes.
  for (const gd::GameFile& file : again) EXPECT_TRUE(file.bytes == GameFileBytes(file.path)) << file.path;
}

TEST(GameFolder, WritesEveryFileUnderTheFolder) {
  // The process number in the name keeps test programs running at the same time out of each
  // other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("velmora_game_folder_test_" + std::to_string(::getpid()));
  // Clears what a run that ended early under the same process number may have left; the writer
  // then has to create the folder itself.
  std::filesystem::remove_all(folder);
  // The returned list names the files left unwritten, so an empty list means that nothing was held
  // back.
  EXPECT_TRUE(gd::WriteGameFolder(folder.string()).empty());
  for (const auto& [path, bytes] : GameFolder()) EXPECT_TRUE(gd::ReadFile((folder / path).string()) == bytes) << path;
  std::filesystem::remove_all(folder);
}

TEST(GameFolder, NeverOverwritesAProgramWithAPicture) {
  // The game's executable and its splash picture share the name "velmora" in the game folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("velmora_program_kept_test_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  // Begins with the ELF mark, 0x7F and the letters E, L, F, which is how a Linux program file
  // starts.
  const gd::Bytes program = {0x7F, 'E', 'L', 'F', 2, 1, 1, 0};
  gd::WriteFile((folder / "velmora").string(), program);
  // Keeping the program is not an error: its path comes back in the result, and the other files
  // are still written, as the check of "velmorawin" shows.
  EXPECT_EQ(gd::WriteGameFolder(folder.string()), std::vector<std::string>{"velmora"});
  EXPECT_EQ(gd::ReadFile((folder / "velmora").string()), program);
  EXPECT_EQ(gd::ReadFile((folder / "velmorawin").string()), GameFileBytes("velmorawin"));
  std::filesystem::remove_all(folder);
}

// A fresh game folder starts with an empty Hall of Fame (no message at the first start); the
// next run of the generator leaves the player's one alone.
TEST(GameFolder, StartsWithAnEmptyHallOfFameAndKeepsThePlayers) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("velmora_fame_kept_test_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  const std::string file = (folder / "highscores.ini").string();
  gd::WriteGameFolder(folder.string());
  const gd::Bytes read = gd::ReadFile(file);
  // The fresh file holds two text lines with Windows line ends and no data(...) line, unlike the
  // player's file written next.
  EXPECT_EQ(std::string(read.begin(), read.end()), "Zorvahen\r\nUse the force..\r\n");
  const std::string players = "ann\r\nwords\r\ndata(1,ann,words,61000,0,0)\r\n";
  gd::WriteFile(file, players);
  // The second run meets a folder where the files already exist; the player's text must come
  // through it unchanged, line ends included.
  gd::WriteGameFolder(folder.string());
  const gd::Bytes kept = gd::ReadFile(file);
  EXPECT_EQ(std::string(kept.begin(), kept.end()), players);
  std::filesystem::remove_all(folder);
}

TEST(Jpegs, HaveTheSizesTheGameFindsInTheirHeaders) {
  // The game walks the header two bytes at a time from offset 10; a size of 0 would draw nothing.
  const struct {
    const char* file;
    int32_t width, height;
  } cases[] = {{"ancient", 666, 465}, {"velmora", 667, 658}, {"velmorawin", 600, 480}, {"instructions.jpg", 999, 759}};
  for (const auto& c : cases)
    EXPECT_EQ(gd::JpegSizeAsTheGameReadsIt(GameFileBytes(c.file)), std::make_pair(c.width, c.height)) << c.file;
}

// A walk from offset 10 in steps of two visits only even offsets (10, 12, 14 and so on), so it
// would step over a frame marker at an odd one. The sizes read back show that EncodeJpeg leaves
// the marker where the walk finds it.
TEST(Jpegs, EncoderMovesAFrameMarkerOffAnOddOffset) {
  // Whatever TurboJPEG gives for a picture, the result must stay readable by the game's walk.
  for (int32_t w : {1, 7, 33, 64, 255}) {
    gd::Image image(w, 3, gd::Rgb(10, 200, 30));
    EXPECT_EQ(gd::JpegSizeAsTheGameReadsIt(gd::EncodeJpeg(image, 90)), std::make_pair(w, 3)) << w;
  }
  // Nine bytes end before offset 10, where the walk starts, so the answer must be 0 x 0.
  EXPECT_EQ(gd::JpegSizeAsTheGameReadsIt(gd::Bytes(9, 0xFF)), std::make_pair(0, 0));
}

TEST(Sounds, AreMono16BitPcmOfTheRightLengths) {
  const struct {
    const char* file;
    double min_seconds, max_seconds;
  } cases[] = {{"gong.wav", 1.5, 2.5},  {"multipop.wav", 0.2, 0.8}, {"reville.wav", 2.0, 4.0}, {"pop1.wav", 0.05, 0.3},
               {"pop2.wav", 0.05, 0.3}, {"pop3.wav", 0.05, 0.3},    {"pop4.wav", 0.05, 0.3},   {"pop5.wav", 0.05, 0.3},
               {"pop6.wav", 0.05, 0.3}, {"pop7.wav", 0.05, 0.3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const gd::Bytes& wav = GameFileBytes(std::string("Sounds/") + c.file);
    // Stops this test early on a short file, because the checks below read fixed offsets up to
    // byte 43. The 44 header bytes are 12 for RIFF and WAVE, 24 for the format chunk and 8 for the
    // data chunk's name and size.
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    // The RIFF size counts what follows it, so it leaves out the 4-byte name and the size field
    // itself.
    EXPECT_EQ(Le32(wav, 4), wav.size() - 8);
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(Le16(wav, 20), 1u);  // PCM
    EXPECT_EQ(Le16(wav, 22), 1u);  // mono
    EXPECT_EQ(Le32(wav, 24), static_cast<uint32_t>(gd::kSampleRate));
    EXPECT_EQ(Le16(wav, 34), 16u);
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    // The data chunk must reach exactly to the end of the file; the length in seconds below relies
    // on it.
    ASSERT_EQ(Le32(wav, 40), wav.size() - 44);
    // One mono 16-bit sample takes 2 bytes, so bytes / 2 / samples per second gives seconds.
    const double seconds = (wav.size() - 44) / 2.0 / gd::kSampleRate;
    EXPECT_GE(seconds, c.min_seconds);
    EXPECT_LE(seconds, c.max_seconds);
    int32_t peak = 0;
    // Le16 gives an unsigned value; the cast brings back the sign, so 0xFFFF counts as -1 and not
    // as 65535.
    for (size_t i = 44; i < wav.size(); i += 2) peak = std::max(peak, std::abs(static_cast<int16_t>(Le16(wav, i))));
    EXPECT_GT(peak, 16000);  // clearly audible, not clipped silence
  }
}

TEST(Sounds, GongDiesAwayAndPopsDifferFromEachOther) {
  // Loudness of a stretch given in seconds: the root of the mean squared sample.
  const auto rms = [](const gd::Bytes& wav, double from, double to) {
    // The time is cut to a whole sample before doubling, so both bounds fall on sample starts and
    // no sample is split.
    const size_t a = 44 + 2 * static_cast<size_t>(from * gd::kSampleRate),
                 b = 44 + 2 * static_cast<size_t>(to * gd::kSampleRate);
    double sum = 0;
    for (size_t i = a; i < b; i += 2) sum += std::pow(static_cast<int16_t>(Le16(wav, i)), 2);
    return std::sqrt(sum / ((b - a) / 2));
  };
  const gd::Bytes& gong = GameFileBytes("Sounds/gong.wav");
  EXPECT_LT(rms(gong, 1.5, 1.9), rms(gong, 0.0, 0.4) * 0.2);
  // Starting j above i takes each of the 21 pairs once and never compares a pop with itself.
  for (int i = 1; i <= 7; ++i)
    for (int j = i + 1; j <= 7; ++j)
      EXPECT_NE(GameFileBytes("Sounds/pop" + std::to_string(i) + ".wav"),
                GameFileBytes("Sounds/pop" + std::to_string(j) + ".wav"));
}

TEST(Cursors, AreWindowsCursorsWithHotSpotsAtTheirTips) {
  // Each cursor is checked against its drawing: MakeCursors gives the picture and hot spot
  // intended, GameFileBytes the encoded file.
  for (const gd::CursorPicture& cursor : gd::MakeCursors()) {
    SCOPED_TRACE(cursor.file);
    const gd::Bytes& cur = GameFileBytes("Resources/Pointers/" + cursor.file);
    // 6 bytes of file header and 16 of directory entry make 22; then come a 40-byte bitmap header,
    // 4096 bytes of colour and 128 of mask, 4286 in all. The fixed offsets below depend on this
    // size.
    ASSERT_EQ(cur.size(), 22u + 40 + 32 * 32 * 4 + 32 * 4);
    EXPECT_EQ(Le16(cur, 0), 0u);
    EXPECT_EQ(Le16(cur, 2), 2u);  // a cursor, not an icon
    EXPECT_EQ(Le16(cur, 4), 1u);
    EXPECT_EQ(cur[6], 32);
    EXPECT_EQ(cur[7], 32);
    // In a cursor's directory entry these two fields hold the hot spot.
    const uint32_t hx = Le16(cur, 10), hy = Le16(cur, 12);
    EXPECT_EQ(hx, static_cast<uint32_t>(cursor.hot_x));
    EXPECT_EQ(hy, static_cast<uint32_t>(cursor.hot_y));
    // Size of the image data after the 22 bytes before it, 4264; the next check is the offset
    // where that data starts.
    EXPECT_EQ(Le32(cur, 14), cur.size() - 22);
    EXPECT_EQ(Le32(cur, 18), 22u);
    EXPECT_EQ(Le32(cur, 22), 40u);
    EXPECT_EQ(Le32(cur, 30), 64u);  // colour image and mask together
    EXPECT_EQ(Le16(cur, 36), 32u);
    // Opaque pixels from the file (bottom-up rows), and the AND mask agreeing with alpha.
    const auto alpha = [&](int32_t x, int32_t y) { return cur[62 + ((31 - y) * 32 + x) * 4 + 3]; };
    // The mask follows the colour data, one bit a pixel and 4 bytes a row, bottom row first, with
    // the leftmost pixel in the highest bit: x = 9 is bit 6 of the row's second byte.
    const auto masked = [&](int32_t x, int32_t y) {
      return (cur[62 + 4096 + (31 - y) * 4 + x / 8] >> (7 - x % 8)) & 1;
    };
    // The box starts inside out, so the first pixel found sets all four sides, and x1 stays -1
    // when there is none.
    int32_t x0 = 32, y0 = 32, x1 = -1, y1 = -1;
    for (int32_t y = 0; y < 32; ++y)
      for (int32_t x = 0; x < 32; ++x) {
        // A set mask bit means see-through, so it must be 1 exactly where alpha is 0; a faint
        // pixel still counts as drawn.
        EXPECT_EQ(masked(x, y), alpha(x, y) == 0 ? 1 : 0);
        // Only pixels more than half opaque shape the box, so soft edges do not widen it.
        if (alpha(x, y) > 128) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
    ASSERT_GE(x1, 0) << "no opaque pixel";
    const int32_t hot_x = static_cast<int32_t>(hx), hot_y = static_cast<int32_t>(hy);
    // Pointing shapes have the hot spot at the extreme of the shape in their direction; the rest
    // keep it inside the shape's box.
    const std::string name = cursor.file;
    if (name == "Arrow.cur" || name == "Select.cur") {
      EXPECT_LE(std::abs(y0 - hot_y), 1);
    }
    if (name == "Arrow.cur") {
      EXPECT_LE(std::abs(x0 - hot_x), 1);
    }
    if (name == "Right.cur" || name == "Forward.cur") {
      EXPECT_LE(std::abs(x1 - hot_x), 1);
    }
    if (name == "Left.cur") {
      EXPECT_LE(std::abs(x0 - hot_x), 1);
    }
    if (name == "Up.cur") {
      EXPECT_LE(std::abs(y0 - hot_y), 1);
    }
    if (name == "Down.cur") {
      EXPECT_LE(std::abs(y1 - hot_y), 1);
    }
    // One pixel of slack on each side, as the box leaves out the faint edge pixels.
    EXPECT_TRUE(hot_x >= x0 - 1 && hot_x <= x1 + 1 && hot_y >= y0 - 1 && hot_y <= y1 + 1);
    // The platform layer's own reader takes it as drawn.
    tavixunit::backend::CursorImage read;
    ASSERT_TRUE(tavixunit::internal::DecodeCursor(cur, read));
    EXPECT_EQ(read.width, 32);
    EXPECT_EQ(read.height, 32);
    EXPECT_EQ(read.hot_x, hot_x);
    EXPECT_EQ(read.hot_y, hot_y);
    ASSERT_EQ(read.argb.size(), cursor.image.pixels.size());
    // Only fully opaque pixels must match exactly; the colour of partly or wholly see-through ones
    // is left open.
    for (size_t i = 0; i < read.argb.size(); ++i)
      if (gd::AlphaOf(cursor.image.pixels[i]) == 255) {
        EXPECT_EQ(read.argb[i], cursor.image.pixels[i]) << i;
      }
  }
}

TEST(SkinFiles, ColoursAndMetricsAreKeyValueLines) {
  for (const char* skin : {"skin1", "skin2"}) {
    const gd::Bytes& colours = GameFileBytes(std::string("Resources/") + skin + "/colours.dat");
    const std::string text(colours.begin(), colours.end());
    int32_t lines = 0;
    for (size_t at = 0; at < text.size();) {
      const size_t end = text.find('\n', at);
      const std::string line = text.substr(at, end - at);
      // Starting at -1 makes a number that was not read fail the range check too, since 0 is a
      // valid colour value.
      int r = -1, g = -1, b = -1;
      // The 63 in the pattern leaves room for the closing zero in these 64 characters.
      char key[64] = {};
      // Four values read means the key and all three numbers; the key may hold letters and
      // underscores but no digits.
      EXPECT_EQ(std::sscanf(line.c_str(), "%63[A-Za-z_](%d,%d,%d)", key, &r, &g, &b), 4) << line;
      EXPECT_TRUE(r >= 0 && r <= 255 && g >= 0 && g <= 255 && b >= 0 && b <= 255) << line;
      ++lines;
      at = end + 1;
    }
    EXPECT_EQ(lines, 20) << skin;  // 19 slots, slot 16 under both of its names
    const gd::Bytes& metrics = GameFileBytes(std::string("Resources/") + skin + "/metrics.dat");
    EXPECT_EQ(std::string(metrics.begin(), metrics.end()), "Textbox_Size(2)\n");
  }
}
