// The JPEG path: the frame-header walk, names, loading into the store with the capture's
// coordinate rule, the partial load, and drawing files straight onto the window. Test pictures
// are made here with the encoder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "picture/jpeg.h"
#include "picture/jpeg_decoder.h"
#include "picture/picture_load.h"
#include "picture/state.h"
#include "picture/store.h"
#include "platform/draw.h"
#include "platform/state.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "support/reset_all.h"
#include "support/scratch_folder.h"

namespace qim {
namespace {

using tavixunit::kInvalidColour;
using tavixunit::testing::MessageBoxesShown;
using tavixunit::testing::SurfacePixel;

// A picture with smooth colours, so that the decoded pixels differ from place to place.
Bitmap Gradient(int32_t w, int32_t h) {
  // Pixels go in row by row, so pixel (x, y) sits at index y * w + x. The drawing tests index
  // decoded pictures by the same formula.
  Bitmap bitmap;
  bitmap.width = w;
  bitmap.height = h;
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      // The column sets bits 16 to 23, the row bits 8 to 15, and the low byte stays at 90, so no
      // pixel is 0 and a written cell can be told from an untouched one. The division keeps each
      // part below 255: with w = 300, x = 299 gives 299 * 255 / 300 = 254.
      bitmap.pixels.push_back(static_cast<uint32_t>(((x * 255 / w) << 16) | ((y * 255 / h) << 8) | 90));
    }
  }
  return bitmap;
}

// Replaces an existing file. The stream is a temporary that closes at the end of the statement, so
// the bytes are on file before a test loads it. An empty vector leaves an empty file.
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Returns the very bytes it wrote, so that a test can patch or cut them and write a damaged
// variant under another name.
std::vector<uint8_t> MakeJpeg(const std::string& path, int32_t w, int32_t h) {
  const std::vector<uint8_t> bytes = EncodeJpeg(Gradient(w, h), 90);
  WriteBytes(path, bytes);
  return bytes;
}

// The tests lean on the window size set here: its last pixel is (999, 759), and a 300 x 200
// picture is centred at ((1000 - 300) / 2, (760 - 200) / 2) = (350, 280).
class QimJpegTest : public ::testing::Test {
 protected:
  void SetUp() override {
    velmora_test::ResetAll<velmora_test::Layer::kPicture>();
    folder_.emplace("qim-jpeg");
    tavixunit::CreateMainWindow("t", 1000, 760, 0);
  }
  void TearDown() override { folder_.reset(); }

  // Held in an optional so that the folder is made in SetUp, after the reset, and given up in
  // TearDown instead of living as long as the fixture object.
  std::optional<velmora_test::ScratchFolder> folder_;
};

// ---- Header walk ---------------------------------------------------------------------------------

struct SizeCase {
  const char* what;
  std::vector<uint8_t> bytes;
  // The expected result; 0 x 0 stands for no frame found.
  int32_t width;
  int32_t height;
};

// Ten bytes of lead-in, then the rest; the frame fields say 200 high, 300 wide.
std::vector<uint8_t> Header(std::vector<uint8_t> rest) {
  // The zeros hold no 0xFF, so nothing in the lead-in can match, and the first byte of rest lands
  // on offset 10, the first pair the walk looks at.
  std::vector<uint8_t> bytes(10, 0);
  bytes.insert(bytes.end(), rest.begin(), rest.end());
  return bytes;
}

TEST(QimJpegSize, WalksEvenPairsOnly) {
  // After the marker come two length bytes and one more byte, then the height and the width, high
  // byte first: 1, 44 is 256 + 44 = 300. Only pairs at even offsets from 10 on count. With the
  // lead byte at 11 the walk sees (0, FF) and (C0, C0), and neither is a marker. Where the file
  // ends inside the fields, the absent byte counts as 0: height 1, 2 is 0x0102 and width 3 is
  // 0x0300. A lone 0xFF at the end has no partner and must not cause a read past the data.
  const std::vector<SizeCase> cases = {
      {"nine bytes", {0xFF, 0xD8, 0xFF, 0xC0, 0, 17, 8, 0, 200}, 0, 0},
      {"marker inside the skipped ten", {0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xC0, 0, 17, 8, 0, 200, 1, 44, 0, 0}, 0, 0},
      {"marker at offset 10", Header({0xFF, 0xC0, 0, 17, 8, 0, 200, 1, 44}), 300, 200},
      {"marker at an odd offset", Header({0, 0xFF, 0xC0, 0, 17, 8, 0, 200, 1, 44, 0}), 0, 0},
      {"lead byte odd, marker byte even", Header({0, 0xFF, 0xC0, 0xC0, 0, 17, 8, 0, 200, 1, 44}), 0, 0},
      {"first of two markers", Header({0xFF, 0xC0, 0, 17, 8, 0, 20, 0, 30, 0xFF, 0xC0, 0, 17, 8, 0, 200, 1, 44}), 30,
       20},
      {"progressive frame is not looked for", Header({0xFF, 0xC2, 0, 17, 8, 0, 200, 1, 44}), 0, 0},
      {"file ends inside the frame fields", Header({0xFF, 0xC0, 0, 17, 8, 1, 2, 3}), 0x0300, 0x0102},
      {"file ends on the marker lead", Header({0, 0, 0xFF}), 0, 0},
  };
  for (const SizeCase& c : cases) {
    const JpegSize size = JpegSizeOfBytes(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(size.width, c.width) << c.what;
    EXPECT_EQ(size.height, c.height) << c.what;
  }
  // No data at all is a valid call and gives the same 0 as a file without a frame.
  EXPECT_EQ(JpegSizeOfBytes(nullptr, 0).width, 0);
}

// ReadJpegSize returns nothing here; its result is read back through JpegWidth and JpegHeight,
// which hold the size of the latest call, failed calls included.
TEST_F(QimJpegTest, ReadJpegSizeOfFiles) {
  MakeJpeg("real.jpg", 300, 200);
  // One byte short of the ten the walk skips, so there is no pair to look at.
  WriteBytes("nine.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I'});
  ReadJpegSize("real.jpg");
  EXPECT_EQ(JpegWidth(), 300);
  EXPECT_EQ(JpegHeight(), 200);
  ReadJpegSize("nine.jpg");
  EXPECT_EQ(JpegWidth(), 0);
  EXPECT_EQ(JpegHeight(), 0);
  // Puts a non-zero size back first. Without this step the 0 left by nine.jpg would hide a missing
  // file that fails to clear the old size.
  ReadJpegSize("real.jpg");
  ReadJpegSize("missing.jpg");
  EXPECT_EQ(JpegWidth(), 0);
}

TEST(QimFileNames, CutsAtTheLastDot) {
  // The cut ignores folder separators, so a dot in a folder name counts too: "old.dir/file"
  // becomes "old". A name without a dot stays whole, and one that starts with its only dot becomes
  // empty.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"ancient", "ancient"},
      {"ancient.jpg", "ancient"},
      {"pics\\sheet.jpg", "pics\\sheet"},
      {"a.b.jpg", "a.b"},
      {".jpg", ""},
      {"old.dir/file", "old"},
      {"", ""},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(FileNameWithoutExtension(name), expected) << name;
}

// ---- Into the store ------------------------------------------------------------------------------

TEST_F(QimJpegTest, CaptureSkipsTheFirstColumnAndRowAndReadsInvalidPastTheLast) {
  MakeJpeg("sheet.jpg", 300, 200);
  const Bitmap decoded = LoadJPEG("sheet.jpg");
  ASSERT_EQ(decoded.width, 300);
  // With the load position at (10, 5), bitmap pixel (i, j) belongs in cell (10 + i, 5 + j), and
  // the capture runs i from 1 to 300 and j from 1 to 200. Pixel column 0 and row 0 are therefore
  // lost, while column 300 and row 200 lie past the bitmap.
  SetLoadPosition(10, 5);
  LoadJpegPicture("sheet.jpg");
  EXPECT_TRUE(MessageBoxesShown().empty());
  // A sample is enough for the inside. The steps end at i = 295 and j = 196, which is why the far
  // corner (299, 199) gets a check of its own below.
  for (int32_t i = 1; i <= 299; i += 7) {
    for (int32_t j = 1; j <= 199; j += 5) ASSERT_EQ(GetStorePixel(10 + i, 5 + j), BitmapPixel(decoded, i, j));
  }
  EXPECT_EQ(GetStorePixel(11, 6), BitmapPixel(decoded, 1, 1));
  EXPECT_EQ(GetStorePixel(309, 204), BitmapPixel(decoded, 299, 199));
  // Cell column 310 is 10 + 300 and row 205 is 5 + 200: both are written, but with the invalid
  // colour, since the bitmap has no such pixels.
  for (int32_t j = 6; j <= 205; ++j) ASSERT_EQ(GetStorePixel(310, j), kInvalidColour) << j;
  for (int32_t i = 11; i <= 310; ++i) ASSERT_EQ(GetStorePixel(i, 205), kInvalidColour) << i;
  // The cells at the load position itself and those one past the captured rectangle must stay
  // untouched.
  EXPECT_EQ(GetStorePixel(10, 6), 0u);
  EXPECT_EQ(GetStorePixel(11, 5), 0u);
  EXPECT_EQ(GetStorePixel(311, 6), 0u);
  EXPECT_EQ(GetStorePixel(11, 206), 0u);
  const QIM_INFO& record = PictureRecord(LocatePicture("sheet"));
  EXPECT_EQ(record.name, "SHEET");
  // The record covers the captured cells, from position + 1 to position + size: 11 to 310 across
  // and 6 to 205 down.
  EXPECT_EQ(record.x1, 11);
  EXPECT_EQ(record.y1, 6);
  EXPECT_EQ(record.x2, 310);
  EXPECT_EQ(record.y2, 205);
}

TEST_F(QimJpegTest, PictureStartingBeforeTheMemoryIsCapturedFromTheFirstCell) {
  MakeJpeg("early.jpg", 40, 30);
  const Bitmap decoded = LoadJPEG("early.jpg");
  // Cell (1, 1) shows pixel (1 + 5, 1 + 3) = (6, 4). The last captured cells are -5 + 40 = 35
  // across and -3 + 30 = 27 down; both read past the bitmap, where BitmapPixel gives the invalid
  // colour as well, so the loop can include them.
  SetLoadPosition(-5, -3);
  LoadJpegPicture("early.jpg");
  for (int32_t y = 1; y <= 27; ++y) {
    for (int32_t x = 1; x <= 35; ++x)
      ASSERT_EQ(GetStorePixel(x, y), BitmapPixel(decoded, x + 5, y + 3)) << x << "," << y;
  }
  EXPECT_EQ(GetStorePixel(35, 1), kInvalidColour);  // the column past the bitmap
  EXPECT_EQ(GetStorePixel(36, 1), 0u);
}

TEST_F(QimJpegTest, PictureReachingPastTheMemoryIsLoadedInPart) {
  MakeJpeg("wide.jpg", 300, 200);
  // 2200 + 300 = 2500 passes the last memory column, 2348, so only pixel columns 1 to 148 have a
  // cell.
  SetLoadPosition(2200, 0);
  LoadJpegPicture("wide.jpg");
  // An ASSERT, because the lines below index the first box.
  ASSERT_EQ(MessageBoxesShown().size(), 1u);
  EXPECT_EQ(MessageBoxesShown()[0].caption, "QimFiles");
  EXPECT_EQ(MessageBoxesShown()[0].icon, "!");
  EXPECT_EQ(MessageBoxesShown()[0].text,
            "A picture that is being load on QimFiles subsystem (300,200) is larger than current setting for memory "
            "size .. Going for partial load..");
  const Bitmap decoded = LoadJPEG("wide.jpg");
  EXPECT_EQ(GetStorePixel(2201, 1), BitmapPixel(decoded, 1, 1));
  EXPECT_EQ(GetStorePixel(2348, 50), BitmapPixel(decoded, 148, 50));
  // Nothing wraps onto the next row of the memory.
  for (int32_t i = 1; i <= 160; ++i) ASSERT_EQ(GetStorePixel(i, 2), 0u) << i;
  EXPECT_GT(LocatePicture("wide"), 0);
  // The record keeps the full width although the cells were cut: its right edge is 2200 + 300 =
  // 2500, and X2 reports one less.
  EXPECT_EQ(PictureProperty("wide", "X2"), 2499);
}

TEST_F(QimJpegTest, NamesKeepTheirFolderAndAreUpperCased) {
  MakeJpeg("pics\\sheet.jpg", 8, 8);  // a backslash is an ordinary character in a file name here
  std::filesystem::create_directory("pics");
  MakeJpeg("pics/sheet.jpg", 8, 8);
  // Separators are not unified: the two spellings open different files and end up as two records.
  LoadJpegPicture("pics\\sheet.jpg");
  LoadJpegPicture("pics/sheet.jpg");
  EXPECT_EQ(PictureRecord(LocatePicture("pics\\sheet")).name, "PICS\\SHEET");
  EXPECT_EQ(PictureRecord(LocatePicture("pics/sheet")).name, "PICS/SHEET");
}

TEST_F(QimJpegTest, SizeComesFromTheHeaderAndPixelsFromTheDecoder) {
  // An extended-sequential frame marker decodes as usual, but the header walk looks for the
  // baseline one only: the record is empty while the cells are written.
  std::vector<uint8_t> bytes = MakeJpeg("plain.jpg", 40, 30);
  // Only the first FF C0 pair is changed. The bound on k + 1 keeps the look-ahead inside the data.
  for (size_t k = 0; k + 1 < bytes.size(); ++k) {
    if (bytes[k] == 0xFF && bytes[k + 1] == 0xC0) {
      bytes[k + 1] = 0xC1;
      break;
    }
  }
  WriteBytes("extended.jpg", bytes);
  SetLoadPosition(100, 100);
  LoadJpegPicture("extended.jpg");
  const QIM_INFO& record = PictureRecord(LocatePicture("extended"));
  // The size found is 0 x 0, so the record runs from 100 + 1 to 100 + 0. A right edge left of the
  // left edge means an empty picture.
  EXPECT_EQ(record.x1, 101);
  EXPECT_EQ(record.x2, 100);
  EXPECT_EQ(record.y2, 100);
  EXPECT_NE(GetStorePixel(101, 101), 0u);
}

TEST_F(QimJpegTest, UnreadableFilesAreNamedAndNotRegistered) {
  // Starts like a JPEG but ends before the header walk can begin, while text.jpg is long enough to
  // walk and has no marker.
  WriteBytes("nine.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I'});
  WriteBytes("text.jpg", std::vector<uint8_t>(400, 'x'));
  // A real header followed by a gigantic (sparse) tail: refused before it is read whole.
  WriteBytes("huge.jpg", MakeJpeg("small.jpg", 8, 8));
  std::filesystem::resize_file("huge.jpg", std::uintmax_t{1} << 30);
  std::filesystem::create_directory("folder.jpg");
  velmora_test::MakeFailingFile("failing.jpg");
  for (const std::string file : {"missing.jpg", "nine.jpg", "text.jpg", "huge.jpg", "folder.jpg", "failing.jpg"}) {
    // Drops the boxes of the previous file, so that the count of 1 below belongs to this file
    // alone. The picture table is not reset, so a single wrong registration would show in the
    // later rounds too.
    tavixunit::testing::ResetHeadless();
    LoadJpegPicture(file);
    ASSERT_EQ(MessageBoxesShown().size(), 1u) << file;
    EXPECT_NE(MessageBoxesShown()[0].text.find(file), std::string::npos) << file;
    EXPECT_EQ(PictureCount(), 0) << file;
  }
}

// A file whose data ends early (a download or a copy cut short) is a picture that could not be
// read, like an empty one: the decoder would make up the rest in grey. Cut inside the pixel data,
// inside the header, or just before its end marker.
TEST_F(QimJpegTest, FilesCutShortAreUnreadable) {
  const std::vector<uint8_t> whole = MakeJpeg("whole.jpg", 256, 256);
  // Keeps the fixed cuts at 1024 and 300 bytes inside the file; a cut beyond the end would move
  // the iterator below out of range.
  ASSERT_GT(whole.size(), 4096u);
  struct Case {
    const char* file;
    size_t keep;
  };
  // Dropping the last two bytes removes just the end marker, so a file that still has its pixel
  // data is refused too.
  const Case cases[] = {{"half.jpg", whole.size() / 2},
                        {"kib.jpg", 1024},
                        {"marker.jpg", whole.size() - 2},
                        {"head.jpg", 300},
                        {"empty.jpg", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    WriteBytes(c.file, std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(c.keep)));
    tavixunit::testing::ResetHeadless();
    ResetPictureStore();
    LoadJpegPicture(c.file);
    ASSERT_EQ(MessageBoxesShown().size(), 1u);
    EXPECT_EQ(MessageBoxesShown()[0].text,
              std::string("The picture ") + c.file + " could not be read as a JPEG picture.");
    EXPECT_EQ(PictureCount(), 0);
    // Cleared again so that the box counted next can only come from DrawJpegFile, which must
    // report the same files as the load does.
    tavixunit::testing::ResetHeadless();
    DrawJpegFile(c.file, 0, 0);
    EXPECT_EQ(MessageBoxesShown().size(), 1u);
  }
  tavixunit::testing::ResetHeadless();
  // The counter-check: the uncut bytes load without a message, so the refusals above come from the
  // cuts and not from the picture.
  LoadJpegPicture("whole.jpg");
  EXPECT_TRUE(MessageBoxesShown().empty());
  EXPECT_EQ(PictureCount(), 1);
}

// ---- Straight onto the window --------------------------------------------------------------------

TEST_F(QimJpegTest, DrawJpegFilePutsTheOriginAtThePositionAndLeavesTheStore) {
  MakeJpeg("splash.jpg", 300, 200);
  const Bitmap decoded = LoadJPEG("splash.jpg");
  // Unlike the capture, drawing keeps pixel column 0 and row 0: pixel (0, 0) lands on (10, 20)
  // itself and the last one on (10 + 299, 20 + 199).
  DrawJpegFile("splash.jpg", 10, 20);
  EXPECT_EQ(SurfacePixel(10, 20), decoded.pixels[0]);
  EXPECT_EQ(SurfacePixel(309, 219), decoded.pixels.back());
  EXPECT_EQ(SurfacePixel(310, 220), 0u);
  EXPECT_EQ(PictureCount(), 0);
  EXPECT_EQ(GetStorePixel(1, 1), 0u);
  DrawJpegFileCentred("splash.jpg");
  EXPECT_EQ(SurfacePixel(350, 280), decoded.pixels[0]);
  DrawJpegFile("splash.jpg", 900, 700);  // clipped by the window
  // Window pixel (999, 759) shows picture pixel (999 - 900, 759 - 700) = (99, 59).
  EXPECT_EQ(SurfacePixel(999, 759), decoded.pixels[59 * 300 + 99]);
}

TEST_F(QimJpegTest, TileCoversTheWindowWithCopies) {
  MakeJpeg("back.jpg", 64, 48);
  const Bitmap decoded = LoadJPEG("back.jpg");
  TileJpegFile("back.jpg");
  EXPECT_EQ(SurfacePixel(0, 0), decoded.pixels[0]);
  // Copies start at (0, 0) and repeat every 64 columns and 48 rows. The last one starts at (960,
  // 720), so the window's corner shows its pixel (39, 39), index 39 * 64 + 39.
  EXPECT_EQ(SurfacePixel(999, 759), decoded.pixels[(759 % 48) * 64 + 999 % 64]);
  // A size of 0 gives no step from one copy to the next, so nothing may be drawn. Both calls also
  // end without a box, although LoadJpegPicture shows one for the same kinds of file.
  TileJpegFile("missing.jpg");
  WriteBytes("nine.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I'});
  TileJpegFile("nine.jpg");
  EXPECT_TRUE(MessageBoxesShown().empty()) << "a size of 0 is not tiled";
}

// ---- From the clipboard -----------------------------------------------------------------------------

TEST_F(QimJpegTest, ClipboardWithoutAPictureCapturesNothing) {
  CaptureClipboardPicture("clip");
  EXPECT_EQ(PictureCount(), 0);
  // The untouched cursor shows that the call ended before the output that a real capture begins
  // with.
  EXPECT_EQ(tavixunit::TextCursorY(), 0) << "no size line is written";
}

TEST_F(QimJpegTest, ClipboardPictureIsShownCapturedAndRegistered) {
  const Bitmap picture = Gradient(4, 3);
  SetLoadPosition(20, 30);
  // Takes the bitmap directly, so the test needs no clipboard contents.
  CaptureShownPicture(picture, "clip");
  EXPECT_GT(tavixunit::TextCursorY(), 0) << "the size line moves the text cursor down";
  EXPECT_EQ(GetStorePixel(21, 31), BitmapPixel(picture, 1, 1));
  EXPECT_EQ(GetStorePixel(23, 32), BitmapPixel(picture, 3, 2));
  // 20 + 4 = 24 and 30 + 3 = 33 are the column and the row past the bitmap, as with a loaded file.
  EXPECT_EQ(GetStorePixel(24, 31), kInvalidColour);
  EXPECT_EQ(GetStorePixel(21, 33), kInvalidColour);
  // On the window the picture starts at (0, 0), whatever the load position is; that position only
  // places the cells.
  EXPECT_EQ(SurfacePixel(1, 1), picture.pixels[1 * 4 + 1]);
  EXPECT_EQ(SurfacePixel(3, 2), picture.pixels[2 * 4 + 3]);
  const QIM_INFO& record = PictureRecord(LocatePicture("clip"));
  EXPECT_EQ(record.x1, 21);
  EXPECT_EQ(record.y1, 31);
  EXPECT_EQ(record.x2, 24);
  EXPECT_EQ(record.y2, 33);

  SetLoadPosition(2346, 0);
  CaptureShownPicture(picture, "edge");
  ASSERT_EQ(MessageBoxesShown().size(), 1u);
  EXPECT_NE(MessageBoxesShown()[0].text.find("(4,3)"), std::string::npos);
  // 2346 + 4 = 2350 is past the last column, 2348. Here the record is cut at the memory's edge, so
  // X2 is 2348 - 1, while LoadJpegPicture keeps the full rectangle.
  EXPECT_EQ(PictureProperty("edge", "X2"), 2347);
}

}  // namespace
}  // namespace qim
