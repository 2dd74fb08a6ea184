// The pictures as the game will show them: tiles after the game's crop, frames tiled by its rules.
#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <map>

#include "game_folder_fixture.h"
#include "gamedata/skin_theme.h"

namespace gd = gamedata;

namespace {

bool IsDealt(int32_t kind) { return kind != 36 && kind != 44 && kind != 45; }

// Pixels where the motif changed the tile, compared with the same tile without a motif.
std::vector<bool> MotifMask(int32_t kind) {
  const gd::Image with = gd::MakeTile(kind, true), without = gd::MakeTile(kind, false);
  std::vector<bool> mask(with.pixels.size());
  for (size_t i = 0; i < mask.size(); ++i) {
    const gd::Colour a = with.pixels[i], b = without.pixels[i];
    mask[i] = std::abs(gd::RedOf(a) - gd::RedOf(b)) + std::abs(gd::GreenOf(a) - gd::GreenOf(b)) +
                  std::abs(gd::BlueOf(a) - gd::BlueOf(b)) >
              60;
  }
  return mask;
}

struct DecodedPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // 3 bytes a pixel, row by row
};

// Decodes a JPEG file as the game's picture loader sees it; a broken file gives a 0 x 0 picture.
DecodedPicture DecodeJpeg(const gd::Bytes& jpeg) {
  DecodedPicture picture;
  tjhandle handle = tjInitDecompress();
  int subsampling = 0, colourspace = 0;
  if (tjDecompressHeader3(handle, jpeg.data(), jpeg.size(), &picture.width, &picture.height, &subsampling,
                          &colourspace) == 0) {
    picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height * 3);
    if (tjDecompress2(handle, jpeg.data(), jpeg.size(), picture.rgb.data(), picture.width, 0, picture.height, TJPF_RGB,
                      0) != 0)
      picture = DecodedPicture{};
  }
  tjDestroy(handle);
  return picture;
}

// A tile as the eye resolves it at a glance: luminance averaged over 4 x 4 blocks (18 x 23 blocks).
constexpr int32_t kGlanceBlock = 4;
std::vector<double> GlanceOf(const DecodedPicture& sheet, int32_t kind) {
  const int32_t left = (kind - 1) % gd::kSheetColumns * gd::kTileWidth;
  const int32_t top = (kind - 1) / gd::kSheetColumns * gd::kTileHeight;
  std::vector<double> blocks;
  for (int32_t by = 0; by < gd::kTileHeight / kGlanceBlock; ++by)
    for (int32_t bx = 0; bx < gd::kTileWidth / kGlanceBlock; ++bx) {
      double sum = 0;
      for (int32_t j = 0; j < kGlanceBlock; ++j)
        for (int32_t i = 0; i < kGlanceBlock; ++i) {
          const size_t at =
              (static_cast<size_t>(top + by * kGlanceBlock + j) * sheet.width + left + bx * kGlanceBlock + i) * 3;
          sum += 0.299 * sheet.rgb[at] + 0.587 * sheet.rgb[at + 1] + 0.114 * sheet.rgb[at + 2];
        }
      blocks.push_back(sum / (kGlanceBlock * kGlanceBlock));
    }
  return blocks;
}

double GlanceDifference(const std::vector<double>& a, const std::vector<double>& b) {
  double total = 0;
  for (size_t i = 0; i < a.size(); ++i) total += std::abs(a[i] - b[i]);
  return total / static_cast<double>(a.size());
}

}  // namespace

TEST(Tiles, MotifsStayThreePixelsInsideTheShownTile) {
  for (int32_t kind = 1; kind <= gd::kTileKinds; ++kind) {
    const gd::Image with = gd::MakeTile(kind, true), without = gd::MakeTile(kind, false);
    int32_t x0 = gd::kTileWidth, y0 = gd::kTileHeight, x1 = -1, y1 = -1;
    for (int32_t y = 0; y < gd::kTileHeight; ++y)
      for (int32_t x = 0; x < gd::kTileWidth; ++x)
        if (with.At(x, y) != without.At(x, y))
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    SCOPED_TRACE("kind " + std::to_string(kind) + " " + gd::TileMotifName(kind));
    ASSERT_GE(x1, 0) << "no motif";
    EXPECT_GE(x0, gd::kTileShownX0 + gd::kMotifMargin);
    EXPECT_GE(y0, gd::kTileShownY0 + gd::kMotifMargin);
    EXPECT_LE(x1, gd::kTileShownX1 - gd::kMotifMargin);
    EXPECT_LE(y1, gd::kTileShownY1 - gd::kMotifMargin);
    EXPECT_GT(x1 - x0, 15);  // big enough to read at a glance
    EXPECT_GT(y1 - y0, 20);
  }
}

TEST(Tiles, DealtKindsDifferInShapeNotOnlyInColour) {
  // Compared as ink masks, colour left out. The closest pair, Alpha and Lambda, differ by the
  // crossbar (about 55 pixels); a missing glyph would draw the same empty box for several kinds.
  std::map<int32_t, std::vector<bool>> masks;
  for (int32_t kind = 1; kind <= gd::kTileKinds; ++kind)
    if (IsDealt(kind)) masks[kind] = MotifMask(kind);
  ASSERT_EQ(masks.size(), 42u);
  for (const auto& [a, mask_a] : masks)
    for (const auto& [b, mask_b] : masks) {
      if (b <= a) continue;
      int32_t differ = 0;
      for (size_t i = 0; i < mask_a.size(); ++i) differ += mask_a[i] != mask_b[i];
      EXPECT_GT(differ, 40) << gd::TileMotifName(a) << " and " << gd::TileMotifName(b);
    }
}

TEST(Tiles, DealtKindsAreToldApartAtAGlance) {
  // A player scans the board for twins: on the sheet the game loads, every two dealt kinds must
  // differ by 8 or more in mean block luminance (0..255), so that like letters (Alpha, Delta and
  // Lambda; Eta and Pi; Iota and Tau; Theta and Omicron) never look alike from a distance.
  const DecodedPicture sheet = DecodeJpeg(gd::testing::GameFileBytes("ancient"));
  ASSERT_EQ(sheet.width, gd::kTileWidth * gd::kSheetColumns);
  ASSERT_EQ(sheet.height, gd::kTileHeight * gd::kSheetRows);
  std::map<int32_t, std::vector<double>> glances;
  for (int32_t kind = 1; kind <= gd::kTileKinds; ++kind)
    if (IsDealt(kind)) glances[kind] = GlanceOf(sheet, kind);
  int32_t pairs = 0;
  for (const auto& [a, glance_a] : glances)
    for (const auto& [b, glance_b] : glances) {
      if (b <= a) continue;
      ++pairs;
      EXPECT_GE(GlanceDifference(glance_a, glance_b), 8.0)
          << gd::TileMotifName(a) << " (kind " << a << ") and " << gd::TileMotifName(b) << " (kind " << b
          << ") look alike at a glance";
    }
  EXPECT_EQ(pairs, 861);
}

TEST(Tiles, SheetShowsNoSeeThroughColourWhereTilesAreShown) {
  // The game masks tiles with the skin's see-through colour: a decoded pixel of exactly that
  // colour would show the board through the tile.
  const DecodedPicture sheet = DecodeJpeg(gd::testing::GameFileBytes("ancient"));
  ASSERT_EQ(sheet.width, 666);
  ASSERT_EQ(sheet.height, 465);
  int32_t see_through = 0;
  for (size_t i = 0; i < sheet.rgb.size(); i += 3)
    see_through += sheet.rgb[i] == 123 && sheet.rgb[i + 1] == 123 && sheet.rgb[i + 2] == 0;
  EXPECT_EQ(see_through, 0);
}

TEST(SkinFrames, JoinWithoutGapsAtEveryWindowSize) {
  // Inside the window's visible pixels (columns 1..w-1, rows 1..h-1: the frame never draws row
  // and column 0, and its right and lower pieces reach two pixels past) nothing may stay undrawn
  // except outside the rounded corners, and no see-through pixel may be painted.
  const gd::Colour undrawn = gd::Rgb(255, 0, 255);
  const struct { int32_t w, h; } sizes[] = {{1000, 760}, {400, 190}, {333, 101}, {211, 77}, {150, 64}};
  for (int32_t skin = 1; skin <= gd::kSkinCount; ++skin) {
    const std::vector<gd::SkinPiece> pieces = gd::MakeSkinPieces(skin);
    for (const auto& size : sizes) {
      SCOPED_TRACE("skin " + std::to_string(skin) + " at " + std::to_string(size.w) + " x " + std::to_string(size.h));
      const gd::Image frame =
          gd::ComposeWindowFrame(pieces, size.w, size.h, gd::skin::ThemeOf(skin).background, undrawn);
      int32_t gaps = 0, see_through = 0;
      for (int32_t y = 1; y < size.h; ++y)
        for (int32_t x = 1; x < size.w; ++x) {
          const bool corner = (x < 9 || x > size.w - 9) && (y < 9 || y > size.h - 9);
          gaps += frame.At(x, y) == undrawn && !corner;
          see_through += frame.At(x, y) == gd::kSeeThrough;
        }
      EXPECT_EQ(gaps, 0);
      EXPECT_EQ(see_through, 0);
    }
  }
}

TEST(SkinFrames, PiecesFitTheClickAreasAndTheCaptionButtonHeight) {
  for (int32_t skin = 1; skin <= gd::kSkinCount; ++skin) {
    std::map<std::string, gd::Image> p;
    for (gd::SkinPiece& piece : gd::MakeSkinPieces(skin)) p[piece.name] = piece.image;
    ASSERT_EQ(p.size(), static_cast<size_t>(gd::kSkinPartCount));
    const auto sizex = [&](const char* name) { return p[name].width - 1; };
    const auto sizey = [&](const char* name) { return p[name].height - 1; };
    // Tiled pieces step by their size: a size of 0 would never end the game's loops.
    for (const char* tiled :
         {"middleleft", "middleright", "downmiddle", "upmiddle", "upmiddle2", "middle2left", "up2middle"})
      EXPECT_GE(std::min(sizex(tiled), sizey(tiled)), 1) << tiled;
    // The close button's click area ends at the upper right corner, where its picture ends.
    EXPECT_EQ(sizex("upmiddle2"), sizex("upright") + 1);
    // Window buttons are drawn 2 below the top; their click area starts (SIZEY difference) div 2 below.
    EXPECT_EQ((sizey("upmiddle2") - sizey("btnexit")) / 2, 3);
    // A caption button object is 23 high; its caps and middle fill exactly that.
    for (const char* part : {"btncleft", "btncright", "btncmain", "btncleftlight", "btncrightlight", "btncmainlight"})
      EXPECT_EQ(p[part].height, 23) << part;
    EXPECT_EQ(sizex("btncleft"), sizex("btncright"));
    // The flags stand 40 from the right and 20 from the bottom: clear of the lower frame edge.
    EXPECT_LE(p["gr"].height, 13);
    EXPECT_LE(p["uk"].width, 38);
  }
}

TEST(SkinFrames, CaptionButtonsStretchWithoutSeeThroughPixels) {
  for (int32_t skin = 1; skin <= gd::kSkinCount; ++skin) {
    const std::vector<gd::SkinPiece> pieces = gd::MakeSkinPieces(skin);
    for (int32_t width : {44, 45, 73, 130})
      for (bool pressed : {false, true}) {
        const gd::Image button = gd::ComposeCaptionButton(pieces, width, pressed, gd::Rgb(1, 2, 3));
        for (const gd::Colour c : button.pixels) ASSERT_NE(c, gd::kSeeThrough) << width;
        // The middle reaches both caps: the face's centre row is not backdrop anywhere in between.
        for (int32_t x = 2; x <= width - 1; ++x) EXPECT_NE(button.At(x, 11), gd::Rgb(1, 2, 3)) << width << " " << x;
      }
  }
}

// The win message box stands a third of the way down the game window (SDL's box on X11) or in its
// middle (a window manager's choice), over the centred win picture's upper and middle rows: the
// picture's own words (gold title, ivory line) stand below those rows, none in them.
TEST(WinPicture, WordsStayClearOfTheRowsTheWinMessageCovers) {
  const gd::Image picture = gd::MakeWinPicture();
  const auto near = [](gd::Colour a, gd::Colour b) {
    return std::abs(gd::RedOf(a) - gd::RedOf(b)) + std::abs(gd::GreenOf(a) - gd::GreenOf(b)) +
               std::abs(gd::BlueOf(a) - gd::BlueOf(b)) <
           30;
  };
  const gd::Colour kTitleGold = gd::Rgb(222, 184, 96), kLineIvory = gd::Rgb(246, 238, 218);
  int32_t words_below = 0, words_covered = 0;
  // From below the row of tiles at the top, whose cream faces are no words.
  for (int32_t y = 140; y < picture.height - 40; ++y)
    for (int32_t x = 50; x < picture.width - 50; ++x) {
      const gd::Colour c = picture.At(x, y);
      if (!near(c, kTitleGold) && !near(c, kLineIvory)) continue;
      (y >= gd::kWinWordsTop ? words_below : words_covered) += 1;
    }
  EXPECT_GT(words_below, 500);
  EXPECT_EQ(words_covered, 0);
  // In the 760 rows high window the picture starts at row 140; the box of the one-line win message
  // (about 100 rows high) reaches at most row 435 when centred, above the words at row 440.
  const int32_t window = 760, top = (window - picture.height) / 2, box = 110;
  EXPECT_LE((window - box) / 2 + box, top + gd::kWinWordsTop);
  EXPECT_LE((window - box) / 3 + box, top + gd::kWinWordsTop);
}
