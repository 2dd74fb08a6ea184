// Picture code export, line for line in the two source forms.

#include "picture/export.h"

#include "picture/store.h"
#include "platform/services.h"

namespace qim {
namespace {

// Turns a stored picture into source text that declares an array, fills it with a default colour
// and then sets the cells that differ. The text is Pascal or C++ depending on the form, and the
// C++ form also wraps it in a function that draws the array. Everything is gathered in one string
// and written in a single call at the end.
constexpr const char* kLineEnd = "\r\n";

std::string Number(int64_t value) { return std::to_string(value); }
// Written as a signed number to suit the integer arrays of the generated code: 0xFFFFFFFF becomes
// -1.
std::string Colour(uint32_t colour) { return std::to_string(static_cast<int32_t>(colour)); }

}  // namespace

bool ExportPictureCode(const std::string& picture, const std::string& file_name, const std::string& array_name,
                       uint32_t default_colour, int32_t form) {
  // Both checks come before the file is touched: a failed export leaves no file and keeps an old one.
  if (form != kExportPascal && form != kExportCpp) return false;
  // Must succeed before CurrentSelection is read, or an unknown name would export whatever was
  // selected before.
  if (SelectPicture(picture) < 1) return false;
  const PictureSelection s = CurrentSelection();
  // Both ends count, so left 10 and right 14 give a width of 5; 64 bits keep the subtraction from
  // overflowing.
  const int64_t w = int64_t{s.right} - s.left + 1;
  const int64_t h = int64_t{s.bottom} - s.top + 1;
  if (w < 1 || h < 1 || w > kMemoryWidth || h > kMemoryHeight) return false;

  const std::string& a = array_name;
  const std::string fill = Colour(default_colour);
  std::string out;
  const auto line = [&out](const std::string& text) { out += text + kLineEnd; };
  if (form == kExportPascal) {
    line("var");
    line(a + ":array[1.." + Number(w) + ",1.." + Number(h) + "] of integer;");
    line("for x:=1 to " + Number(w) + " do ");
    line(" for y:=1 to " + Number(h) + " do " + a + "[x,y]:=" + fill + ";");
  } else {
    line("//using namespace std;");
    line("void draw_logo(int xdraw,int ydraw) {");
    line("int " + a + "[" + Number(w + 1) + "][" + Number(h + 1) + "];");
    line("int i=0;");
    line("for (int x=0; x<" + Number(w) + "; x++) { ");
    line(" for (int y=0; y<" + Number(h) + "; y++) { " + a + "[x][y]=" + fill + "; }");
    line(std::string(34, ' ') + "}  ");
  }
  // Index i, j from 0: form 1 counts from 1, form 2 from 0.
  const int64_t base = form == kExportPascal ? 1 : 0;
  // The last cell of a 3 by 2 picture is written as [3,2] in Pascal and [2][1] in C++.
  for (int64_t i = 0; i < w; ++i) {
    for (int64_t j = 0; j < h; ++j) {
      const uint32_t colour = GetStorePixel(static_cast<int32_t>(s.left + 1 + i), static_cast<int32_t>(s.top + 1 + j));
      // The fill loop written above already gives the cell this value, so leaving it out only
      // shortens the text.
      if (colour == default_colour) continue;
      if (form == kExportPascal) {
        line(a + "[" + Number(i + base) + "," + Number(j + base) + "]:=" + Colour(colour) + ";");
      } else {
        line(a + "[" + Number(i + base) + "][" + Number(j + base) + "]=" + Colour(colour) + ";");
      }
    }
  }
  if (form == kExportCpp) {
    line("for (int x=xdraw; x<xdraw+" + Number(w) + "; x++) { ");
    line(" for (int y=ydraw; y<ydraw+" + Number(h) + "; y++) { PutPixel(x,y," + a + "[x-xdraw][y-ydraw]); }");
    line(std::string(46, ' ') + "}  ");
    line("}");
  }
  return tavixunit::ReplaceFileContents(file_name, out);
}

}  // namespace qim
