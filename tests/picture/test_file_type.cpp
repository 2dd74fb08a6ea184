// The loader chosen by a file name's extension: which file is read and which name is registered.
#include <filesystem>
#include <string>
#include <vector>

#include "picture/file_type.h"
#include "picture/icon.h"
#include "picture/jpeg.h"
#include "picture/jpeg_decoder.h"
#include "picture_files.h"
#include "platform/draw.h"
#include "test_store_support.h"

namespace qim {
namespace {

using tavixunit::testing::MessageBoxesShown;
using testing::WriteWholeFile;

class FileTypeTest : public testing::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    ResetIconState();
    ResetJpegState();
    // One small picture of each kind under the names the loaders add.
    const std::string logo = "*x=qim*[BK(1,2,3)][LENGTH(3)][WIDTH(2)]}";
    for (const char* name : {"logo.Qim", "logo.QIM"}) WriteWholeFile(name, logo);
    const std::string bmp =
        testing::BmpFile{2, 2, 24, 0, 40, {}, {}, -1, {{1, 1, 1, 2, 2, 2}, {3, 3, 3, 4, 4, 4}}}.Build();
    WriteWholeFile("pic.bmp", bmp);
    const testing::IconFile icon{2, 2, 1, 24, 0, -1, {}, {{1, 1, 1, 2, 2, 2}, {3, 3, 3, 4, 4, 4}}};
    WriteWholeFile("star.ico", icon.Build());
    WriteWholeFile("hand.Cur", icon.Build());
    WriteWholeFile("X.BMP", bmp);
    WriteWholeFile("x.qimraw", "1\r\n1\r\n3\r\n9 9 9 9 9 9 9 9 9 9 9 9\r\n");
    Bitmap sheet;
    sheet.width = 8;
    sheet.height = 8;
    sheet.pixels.assign(64, 0x808080);
    const std::vector<uint8_t> jpeg = EncodeJpeg(sheet, 90);
    WriteWholeFile("sheet.jpeg", std::string(jpeg.begin(), jpeg.end()));
    WriteWholeFile("photo.JPG", std::string(jpeg.begin(), jpeg.end()));
  }
};

// Each name registers one picture under the name the loader was given (or no box at all).
TEST_F(FileTypeTest, ExtensionsChooseTheirLoader) {
  struct Case {
    const char* file_name;
    const char* registered;
  };
  const std::vector<Case> cases = {
      {"logo.Qim", "LOGO"}, {"logo.QIM", "LOGO"}, {"pic.bmp", "PIC"},      {"pic.RLE", "PIC"},     {"star.ico", "STAR"},
      {"hand.Cur", "HAND"}, {"x.qimraw", "X"},    {"sheet.jpeg", "SHEET"}, {"photo.JPG", "PHOTO"}, {"X.BMP", "X"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file_name);
    ResetPictureStore();
    tavixunit::testing::ResetHeadless();
    LoadPictureFile(c.file_name);
    EXPECT_TRUE(MessageBoxesShown().empty()) << MessageBoxesShown()[0].text;
    ASSERT_EQ(PictureCount(), 1);
    EXPECT_EQ(PictureRecord(1).name, c.registered);
  }
}

// Unknown extensions name themselves, in the letter case given, between double quotes.
TEST_F(FileTypeTest, UnknownExtensionsShowTheErrorBox) {
  for (const auto& [file_name, text] : std::vector<std::pair<std::string, std::string>>{
           {"notes.txt", " Cannot open files of filetype \"txt\""},
           {"archive.tar.GZ", " Cannot open files of filetype \"GZ\""},
           {"noextension", " Cannot open files of filetype \"\""},
           {"logo.qim.", " Cannot open files of filetype \"\""},
       }) {
    SCOPED_TRACE(file_name);
    tavixunit::testing::ResetHeadless();
    LoadPictureFile(file_name);
    ASSERT_EQ(MessageBoxesShown().size(), 1u);
    EXPECT_EQ(MessageBoxesShown()[0].caption, "Error");
    EXPECT_EQ(MessageBoxesShown()[0].text, text);
    EXPECT_EQ(MessageBoxesShown()[0].icon, "!");
    EXPECT_EQ(PictureCount(), 0);
  }
}

// The capitals of the extension only choose the loader: the file opened is the one named, so a
// name whose letter case differs from the file's finds nothing.
TEST_F(FileTypeTest, TheFileOpenedKeepsTheLetterCaseOfItsName) {
  for (const char* file_name : {"pic.BMP", "star.ICO", "hand.cur", "logo.qim"}) {
    SCOPED_TRACE(file_name);
    ResetPictureStore();
    tavixunit::testing::ResetHeadless();
    LoadPictureFile(file_name);
    EXPECT_EQ(LocatePicture("pic") + LocatePicture("star") + LocatePicture("hand"), 0);
  }
  ASSERT_EQ(MessageBoxesShown().size(), 1u);  // the .qim reader names the file it looked for
  EXPECT_EQ(MessageBoxesShown()[0].text, "Could not open file logo.qim");
}

// "QIMRAW" reads the file by its whole name: a file named after the base alone is not the one read.
TEST_F(FileTypeTest, QimRawReadsTheWholeNameAndRegistersTheBase) {
  WriteWholeFile("x", "1\r\n1\r\n3\r\n1 1 1 1 1 1 1 1 1 1 1 1\r\n");
  SetLoadPosition(5, 5);
  LoadPictureFile("x.qimraw");
  EXPECT_EQ(GetStorePixel(5, 5), tavixunit::MakeColour(9, 9, 9));
  EXPECT_NE(LocatePicture("X"), 0);
}

}  // namespace
}  // namespace qim
