// Picture code export: both forms byte for byte, the failures that must leave files alone, and the
// C++ form compiled and run to draw the picture again.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "picture/export.h"
#include "platform/draw.h"
#include "test_store_support.h"

namespace qim {
namespace {

using testing::ReadWholeFile;
using testing::WriteWholeFile;

class ExportTest : public testing::StoreTest {
 protected:
  // The 2 x 1 picture of the examples: cells (11, 21) default 0 and (12, 21) 255.
  void SetUp() override {
    StoreTest::SetUp();
    SetStorePixel(12, 21, 255);
    RegisterPicture("logo", 10, 20, 12, 21);
  }
};

TEST_F(ExportTest, BothFormsLineForLine) {
  ASSERT_TRUE(ExportPictureCode("logo", "form1.pas", "logo", 0, 1));
  EXPECT_EQ(ReadWholeFile("form1.pas"),
            "var\r\n"
            "logo:array[1..2,1..1] of integer;\r\n"
            "for x:=1 to 2 do \r\n"
            " for y:=1 to 1 do logo[x,y]:=0;\r\n"
            "logo[2,1]:=255;\r\n");
  ASSERT_TRUE(ExportPictureCode("logo", "form2.cpp", "logo", 0, 2));
  EXPECT_EQ(ReadWholeFile("form2.cpp"),
            "//using namespace std;\r\n"
            "void draw_logo(int xdraw,int ydraw) {\r\n"
            "int logo[3][2];\r\n"
            "int i=0;\r\n"
            "for (int x=0; x<2; x++) { \r\n"
            " for (int y=0; y<1; y++) { logo[x][y]=0; }\r\n"
            "                                  }  \r\n"
            "logo[1][0]=255;\r\n"
            "for (int x=xdraw; x<xdraw+2; x++) { \r\n"
            " for (int y=ydraw; y<ydraw+1; y++) { PutPixel(x,y,logo[x-xdraw][y-ydraw]); }\r\n"
            "                                              }  \r\n"
            "}\r\n");
}

// Colours are signed 32-bit numbers; cells equal to the default colour are left to the fill loop.
TEST_F(ExportTest, ColoursAreSignedAndTheDefaultIsSkipped) {
  SetStorePixel(11, 21, 0xFFFFFFFF);
  ASSERT_TRUE(ExportPictureCode("logo", "signed.pas", "a", 255, 1));
  const std::string text = ReadWholeFile("signed.pas");
  EXPECT_NE(text.find(" for y:=1 to 1 do a[x,y]:=255;\r\na[1,1]:=-1;\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("a[2,1]"), std::string::npos);
}

// An unknown picture or form touches no file: an old file keeps its text, a new one is not made.
TEST_F(ExportTest, FailuresLeaveFilesAlone) {
  SelectPicture("logo");  // the previously selected picture must not be exported under another name
  struct Case {
    const char* picture;
    int32_t form;
  };
  for (const Case& c : std::vector<Case>{{"nothing", 1}, {"logo", 0}, {"logo", 3}, {"logo", -1}}) {
    SCOPED_TRACE(std::string(c.picture) + " form " + std::to_string(c.form));
    WriteWholeFile("old.txt", "keep me");
    EXPECT_FALSE(ExportPictureCode(c.picture, "old.txt", "logo", 0, c.form));
    EXPECT_EQ(ReadWholeFile("old.txt"), "keep me");
    EXPECT_FALSE(ExportPictureCode(c.picture, "new.txt", "logo", 0, c.form));
    EXPECT_FALSE(std::filesystem::exists("new.txt"));
  }
  EXPECT_FALSE(ExportPictureCode("logo", "no/such/folder/x.cpp", "logo", 0, 1));
}

// The C++ form, compiled with a PutPixel that prints what it is given, draws every cell of the picture
// at its place.
TEST_F(ExportTest, CompiledFormTwoDrawsThePicture) {
  constexpr int32_t kW = 23;
  constexpr int32_t kH = 17;
  ResetPictureStore();
  for (int32_t x = 1; x <= kW; ++x) {
    for (int32_t y = 1; y <= kH; ++y) {
      const uint32_t colour = (x + y) % 5 == 0 ? 0x123456 : tavixunit::MakeColour(x * 9, y * 13, (x * y) & 0xFF);
      SetStorePixel(40 + x, 60 + y, colour);
    }
  }
  SetStorePixel(41, 61, 0xFFFFFFFF);
  RegisterPicture("sprite", 40, 60, 40 + kW, 60 + kH);
  ASSERT_TRUE(ExportPictureCode("sprite", "sprite.inc", "sprite_cells", 0x123456, 2));
  WriteWholeFile("main.cpp",
                 "#include <cstdio>\n"
                 "void PutPixel(int x, int y, int c) { std::printf(\"%d %d %d\\n\", x, y, c); }\n"
                 "#include \"sprite.inc\"\n"
                 "int main() { draw_logo(100, 200); }\n");
  const std::string compile = std::string(VELMORA_CXX) + " -std=c++17 -w main.cpp -o draw";
  ASSERT_EQ(std::system(compile.c_str()), 0) << compile;
  ASSERT_EQ(std::system("./draw > drawn.txt"), 0);

  std::istringstream drawn(ReadWholeFile("drawn.txt"));
  int64_t x = 0, y = 0, colour = 0;
  int32_t pixels = 0, wrong = 0;
  while (drawn >> x >> y >> colour) {
    ++pixels;
    const uint32_t cell = GetStorePixel(static_cast<int32_t>(x - 100 + 41), static_cast<int32_t>(y - 200 + 61));
    if (x < 100 || x >= 100 + kW || y < 200 || y >= 200 + kH || static_cast<int32_t>(cell) != colour) ++wrong;
  }
  EXPECT_EQ(pixels, kW * kH);
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace qim
