// Fonts: fontconfig finds the face file, FreeType renders it in black and white at the window
// system's cell height, and each opened font keeps its rendered glyphs for the next frame.

#include "platform/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/errors.h"
#include "platform/raster.h"
#include "platform/services.h"
#include "platform/text.h"

namespace tavixunit::font {
namespace {

// Must stay at 2 or more: when the cache is full, Select evicts the first entry that is not the
// selected font, and with a single slot there might be no such entry to erase.
constexpr size_t kCachedFonts = 24;        // the game uses three; a few more for the GUI's
constexpr int32_t kMapperCellHeight = 16;  // height 0: the mapper's usual choice
constexpr double kLargestHeight = 2000.0;
constexpr int32_t kUnloaded = -1;
constexpr double kPi = 3.14159265358979323846;

// The FreeType library, kept alive by every face opened from it.
struct Library {
  FT_Library handle = nullptr;
  ~Library() {
    if (handle != nullptr) FT_Done_FreeType(handle);
  }
};

// A default Glyph is a valid result, not an error: no ink and no advance, so it draws nothing and
// adds nothing to a width.
struct Glyph {
  int32_t left = 0;  // bitmap offset from the pen, pixels (top counts upwards)
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  FT_Pos advance_x = 0;  // 26.6, turned with the font's escapement
  FT_Pos advance_y = 0;
  // Length of the advance vector, so text measures the same whatever its angle.
  int32_t plain_advance = 0;  // pixels along the baseline
  std::vector<uint8_t> mask;  // width * height, 1 = ink
};

// Owns its face, hence no copying. The destructor body runs before the members are destroyed, so
// FT_Done_Face still finds the library alive even when this font holds the last reference to it.
struct Font {
  Description description;
  std::shared_ptr<Library> library;
  FT_Face face = nullptr;
  int32_t ascent = 0;
  int32_t descent = 0;
  bool synthetic_bold = false;
  bool synthetic_italic = false;
  bool rotated = false;
  double cos_a = 1.0;
  double sin_a = 0.0;
  // Position in glyphs of each byte's rendered shape. The constructor fills it with kUnloaded
  // because 0 is a valid position.
  std::array<int32_t, 256> slot_of_byte{};
  std::vector<Glyph> glyphs;

  Font() { slot_of_byte.fill(kUnloaded); }
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  ~Font() {
    if (face != nullptr) FT_Done_Face(face);
  }
};

// selected points into cache without owning; the fonts sit behind unique_ptr, so they keep their
// addresses when the vector grows or closes a gap. description is the last one asked for, which
// differs from the selected font's own after a failed Select.
struct State {
  std::shared_ptr<Library> library;
  bool library_failed = false;
  bool warned = false;
  std::vector<std::unique_ptr<Font>> cache;
  Font* selected = nullptr;
  Description description;
};

State state;
// Kept outside State, so Reset leaves the observer in place.
DrawnTextObserver drawn_text_observer = nullptr;

// Once per window: text without any font is a machine problem the player should hear about,
// but the game goes on without its texts.
void WarnNoFonts(const std::string& face) {
  // The flag is set before the report goes out: an error hook that comes back here to draw or
  // measure text finds it set, and Current does not try the font again.
  if (state.warned) return;
  state.warned = true;
  ReportError({"tavixunit", "",
               "tavixunit: no font could be loaded (asked for \"" + face + "\"); texts will not be drawn", "", ""});
}

// Returns the shared library, or null after a failed start. The failure is remembered, so later
// calls do not try again until Reset.
std::shared_ptr<Library> OpenLibrary() {
  if (state.library != nullptr || state.library_failed) return state.library;
  auto library = std::make_shared<Library>();
  if (FT_Init_FreeType(&library->handle) != 0) {
    // Cleared so that the Library destructor does not hand a failed handle to FT_Done_FreeType.
    library->handle = nullptr;
    state.library_failed = true;
    return nullptr;
  }
  // The older TrueType interpreter hints glyphs to the widths the window system gives them.
  FT_UInt version = TT_INTERPRETER_VERSION_35;
  FT_Property_Set(library->handle, "truetype", "interpreter-version", &version);
  state.library = library;
  return library;
}

// Null means that Locate adds no language to its request.
const char* LanguageOf(int32_t charset) {
  switch (charset) {
    case kGreekCharset: return "el";
    case kRussianCharset: return "ru";
    case kArabicCharset: return "ar";
    default: return nullptr;
  }
}

// Weight and slant are on fontconfig's scales, not the 1 to 1000 scale of Description. The
// defaults stand when the match does not state a value.
struct Located {
  std::string file;
  int32_t index = 0;
  int32_t weight = FC_WEIGHT_REGULAR;
  int32_t slant = FC_SLANT_ROMAN;
};

// fontconfig keeps its configuration for the whole run; it is handed back at exit so that
// leak checkers see a clean end.
bool InitFontconfig() {
  // A static initialiser runs once, so FcFini is registered a single time and a failed FcInit is
  // not repeated.
  static const bool ready = [] {
    if (FcInit() == FcFalse) return false;
    std::atexit(FcFini);
    return true;
  }();
  return ready;
}

// Asks fontconfig for the nearest outline font. The match can be of another family, weight or
// slant than requested, so what was really found is passed back in out for Open to compare.
bool Locate(const Description& d, Located& out) {
  if (!InitFontconfig()) return false;
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return false;
  const std::string family = Cp1253ToUtf8(d.face);
  if (!family.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  // Zero or a negative weight means normal; values above 1000 are cut to the top of the OpenType
  // scale before conversion.
  const int32_t weight = d.weight <= 0 ? 400 : std::min(d.weight, 1000);
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(pattern, FC_SLANT, d.italic == 1 ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  if (const char* lang = LanguageOf(d.charset)) {
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
  }
  // Both substitutions have to come before FcFontMatch: the first applies the user's
  // configuration, the second fills in what the pattern still leaves open.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return false;
  FcChar8* file = nullptr;
  const bool found = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr;
  if (found) {
    // The string belongs to match, so it is copied before match is destroyed.
    out.file = reinterpret_cast<const char*>(file);
    int value = 0;
    if (FcPatternGetInteger(match, FC_INDEX, 0, &value) == FcResultMatch) out.index = value;
    if (FcPatternGetInteger(match, FC_WEIGHT, 0, &value) == FcResultMatch) out.weight = value;
    if (FcPatternGetInteger(match, FC_SLANT, 0, &value) == FcResultMatch) out.slant = value;
  }
  FcPatternDestroy(match);
  return found;
}

// Sizes the face the way the window system maps a logical height: a positive height is the
// cell (ascent + descent from the Windows metrics), a negative one the em.
bool SizeFont(Font& font) {
  FT_Face face = font.face;
  const double upem = face->units_per_EM > 0 ? face->units_per_EM : 2048.0;
  double win_ascent = face->ascender;
  // FreeType counts the descender as negative below the baseline, while the Windows metric is
  // positive, so the sign is turned here.
  double win_descent = -face->descender;
  if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))) {
    if (os2->usWinAscent + os2->usWinDescent > 0) {
      win_ascent = os2->usWinAscent;
      win_descent = os2->usWinDescent;
    }
  }
  if (win_ascent + win_descent <= 0) {
    win_ascent = upem * 0.8;
    win_descent = upem * 0.2;
  }
  const int32_t height = font.description.height == 0 ? kMapperCellHeight : font.description.height;
  // Very large heights are cut to a size whose glyphs still fit comfortably in memory.
  const double cell = std::min(std::abs(static_cast<double>(height)), kLargestHeight);
  // With 2048 units per em, ascent 1854 and descent 434, height 16 gives 16 * 2048 / 2288 = 14.32
  // pixels per em, then ascent 13 and descent 3, a cell of 16. Height -16 gives an em of 16,
  // ascent 14 and descent 3, a cell of 17.
  const double ppem = height > 0 ? cell * upem / (win_ascent + win_descent) : cell;
  if (ppem < 1.0 / 64) return false;
  // At 72 dpi one point is one pixel, so ppem goes in directly as 26.6 fixed point: 14.32 becomes
  // 917.
  if (FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(ppem * 64)), 72, 72) != 0) return false;
  // Ascent and descent are rounded separately, so their sum can differ by a pixel from the height
  // asked for.
  font.ascent = static_cast<int32_t>(std::lround(win_ascent * ppem / upem));
  font.descent = static_cast<int32_t>(std::lround(win_descent * ppem / upem));
  return true;
}

// Finds, opens, sizes and turns a face; null on failure. Returning early is enough to clean up,
// since the Font destructor releases a face that was already opened.
std::unique_ptr<Font> Open(const Description& d) {
  auto library = OpenLibrary();
  if (library == nullptr) return nullptr;
  Located located;
  if (!Locate(d, located)) return nullptr;
  auto font = std::make_unique<Font>();
  font->description = d;
  font->library = library;
  if (FT_New_Face(library->handle, located.file.c_str(), located.index, &font->face) != 0) {
    font->face = nullptr;
    return nullptr;
  }
  FT_Select_Charmap(font->face, FT_ENCODING_UNICODE);
  if (!SizeFont(*font)) return nullptr;
  // Bold and italic are imitated only when the face found lacks them: weight 700 answered by a
  // regular face is thickened, answered by a bold face it is left alone.
  font->synthetic_bold = d.weight >= 600 && located.weight < FC_WEIGHT_DEMIBOLD;
  font->synthetic_italic = d.italic == 1 && located.slant == FC_SLANT_ROMAN;
  // Tenths of a degree, counter-clockwise. The remainder keeps its sign, and a full turn of 3600
  // becomes 0 and takes the plain upright path.
  const int32_t escapement = d.escapement % 3600;
  if (escapement != 0) {
    font->rotated = true;
    const double angle = escapement * kPi / 1800.0;
    font->cos_a = std::cos(angle);
    font->sin_a = std::sin(angle);
    FT_Matrix matrix;
    matrix.xx = static_cast<FT_Fixed>(std::lround(font->cos_a * 65536.0));
    matrix.xy = static_cast<FT_Fixed>(std::lround(-font->sin_a * 65536.0));
    matrix.yx = static_cast<FT_Fixed>(std::lround(font->sin_a * 65536.0));
    matrix.yy = static_cast<FT_Fixed>(std::lround(font->cos_a * 65536.0));
    // FreeType applies the matrix to each glyph it loads, advance included, so Render gets shapes
    // and advances already turned.
    FT_Set_Transform(font->face, &matrix, nullptr);
  }
  return font;
}

// Expects the Unicode charmap to be active. Index 0 is the face's missing-glyph shape, which is
// what gets drawn when no lookup succeeds.
FT_UInt GlyphIndex(Font& font, uint8_t byte, char32_t code) {
  FT_UInt index = FT_Get_Char_Index(font.face, code);
  if (index == 0 && font.description.charset == kSymbolCharset &&
      FT_Select_Charmap(font.face, FT_ENCODING_MS_SYMBOL) == 0) {
    // Symbol fonts keep their shapes in the private area at 0xF000 + byte.
    index = FT_Get_Char_Index(font.face, 0xF000u | byte);
    if (index == 0) index = FT_Get_Char_Index(font.face, byte);
    // Put back so that the next byte is looked up by its Unicode value again.
    FT_Select_Charmap(font.face, FT_ENCODING_UNICODE);
  }
  return index;
}

// Fills glyph as far as it gets. A failure before the advances are read leaves it empty and
// without width; one after that leaves a glyph that moves the pen but has no ink.
void Render(Font& font, uint8_t byte, Glyph& glyph) {
  const char32_t code = DecodeByte(font.description.charset, byte);
  // A byte the code page leaves undefined (and NUL) has no shape and takes no room.
  if (code == 0) return;
  FT_GlyphSlot slot = font.face->glyph;
  if (FT_Load_Glyph(font.face, GlyphIndex(font, byte, code), FT_LOAD_TARGET_MONO) != 0) return;
  // Both effects work on the outline, so they come before FT_Render_Glyph, and the advances are
  // read afterwards because thickening can widen them.
  if (font.synthetic_bold) FT_GlyphSlot_Embolden(slot);
  if (font.synthetic_italic) FT_GlyphSlot_Oblique(slot);
  glyph.advance_x = slot->advance.x;
  glyph.advance_y = slot->advance.y;
  // From 26.6 to whole pixels along the baseline: at 90 degrees an advance of (0, 640) gives 10.
  glyph.plain_advance = static_cast<int32_t>(
      std::lround(std::hypot(static_cast<double>(slot->advance.x), static_cast<double>(slot->advance.y)) / 64.0));
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO || bitmap.buffer == nullptr) return;
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  glyph.width = static_cast<int32_t>(bitmap.width);
  glyph.height = static_cast<int32_t>(bitmap.rows);
  glyph.mask.assign(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.height), 0);
  const int32_t pitch = std::abs(bitmap.pitch);
  for (int32_t row = 0; row < glyph.height; ++row) {
    const uint8_t* bits = bitmap.buffer + static_cast<ptrdiff_t>(row) * pitch;
    for (int32_t col = 0; col < glyph.width; ++col) {
      // The bitmap packs eight pixels to a byte, leftmost in the highest bit: column 10 is in byte
      // 1, shifted right by 5. It is unpacked into the mask because the face's slot is overwritten
      // by the next load.
      glyph.mask[static_cast<size_t>(row * glyph.width + col)] = (bits[col >> 3] >> (7 - (col & 7))) & 1u;
    }
  }
}

// Renders a byte on first use and keeps the result, even an empty one, so a failed glyph is not
// tried again. The reference holds only until the next call for the same font, because push_back
// may move the glyphs.
const Glyph& GlyphOf(Font& font, uint8_t byte) {
  int32_t& slot = font.slot_of_byte[byte];
  if (slot == kUnloaded) {
    Glyph glyph;
    Render(font, byte, glyph);
    font.glyphs.push_back(std::move(glyph));
    slot = static_cast<int32_t>(font.glyphs.size() - 1);
  }
  return font.glyphs[static_cast<size_t>(slot)];
}

bool SameDescription(const Description& a, const Description& b) {
  return a.face == b.face && a.charset == b.charset && a.height == b.height && a.weight == b.weight &&
         a.italic == b.italic && a.escapement == b.escapement && a.orientation == b.orientation;
}

// Text before any SelectFont uses the context's stock font: the default face at the mapper's height.
Font* Current() {
  // Once the missing-font warning is out, this stops trying, so that text calls do not repeat the
  // font search each time.
  if (state.selected == nullptr && !state.warned) Select(state.description);
  return state.selected;
}

// Fills the text cell turned about (x, y). The turned corners give a bounding box, cut to the clip
// box, and each pixel in it is tested. At 90 degrees a box 40 wide and 16 high covers x to x + 16
// and y - 40 to y.
void FillTurnedBox(const Canvas& canvas, const Font& font, int32_t x, int32_t y, int32_t width, int32_t height,
                   uint32_t pixel) {
  const double dx[2] = {font.cos_a, font.sin_a};   // along the baseline, screen y down
  const double dy[2] = {-font.sin_a, font.cos_a};  // down the cell
  double min_x = x, max_x = x, min_y = y, max_y = y;
  for (const auto& [a, b] : {std::pair<double, double>{width, 0}, {0, height}, {width, height}}) {
    const double px = x + a * dx[0] + b * dx[1];
    const double py = y + a * dy[0] + b * dy[1];
    min_x = std::min(min_x, px), max_x = std::max(max_x, px);
    min_y = std::min(min_y, py), max_y = std::max(max_y, py);
  }
  // The limits are applied while still in double, so a far-off coordinate is cut down before it
  // becomes an int32_t.
  const int32_t top = static_cast<int32_t>(std::max<double>(canvas.clip.top, std::floor(min_y)));
  const int32_t bottom = static_cast<int32_t>(std::min<double>(canvas.clip.bottom - 1, std::ceil(max_y)));
  const int32_t left = static_cast<int32_t>(std::max<double>(canvas.clip.left, std::floor(min_x)));
  const int32_t right = static_cast<int32_t>(std::min<double>(canvas.clip.right - 1, std::ceil(max_x)));
  for (int32_t py = top; py <= bottom; ++py) {
    for (int32_t px = left; px <= right; ++px) {
      const double rx = px + 0.5 - x;
      const double ry = py + 0.5 - y;
      // Turns the pixel's centre back into the upright cell, where the test is a plain range check
      // with the far edges left out.
      const double a = rx * font.cos_a - ry * font.sin_a;
      const double b = rx * font.sin_a + ry * font.cos_a;
      if (a >= 0 && a < width && b >= 0 && b < height) raster::SetPixel(canvas, px, py, pixel);
    }
  }
}

// The origin is the pen on the baseline. Clipping is worked out in glyph rows and columns: with gx
// = -3, a clip box starting at 0 and width 8, columns 3 to 7 are drawn. Only the clip box bounds
// the writes, so it must lie within the surface; pitch counts pixels, not bytes.
void BlitGlyph(const Canvas& canvas, const Glyph& glyph, int64_t origin_x, int64_t origin_y, uint32_t pixel) {
  const int64_t gx = origin_x + glyph.left;
  const int64_t gy = origin_y - glyph.top;
  const int64_t row_from = std::max<int64_t>(0, canvas.clip.top - gy);
  const int64_t row_to = std::min<int64_t>(glyph.height, canvas.clip.bottom - gy);
  const int64_t col_from = std::max<int64_t>(0, canvas.clip.left - gx);
  const int64_t col_to = std::min<int64_t>(glyph.width, canvas.clip.right - gx);
  for (int64_t row = row_from; row < row_to; ++row) {
    const uint8_t* ink = glyph.mask.data() + row * glyph.width;
    uint32_t* out = canvas.pixels + (gy + row) * canvas.pitch + gx;
    for (int64_t col = col_from; col < col_to; ++col) {
      if (ink[col] != 0) out[col] = pixel;
    }
  }
}

}  // namespace

void Select(const Description& description) {
  // Stored before anything can fail, so Selected reports the request even when the previous font
  // stays in use.
  state.description = description;
  for (auto& font : state.cache) {
    if (SameDescription(font->description, description)) {
      state.selected = font.get();
      return;
    }
  }
  std::unique_ptr<Font> font = Open(description);
  if (font == nullptr) {
    // The previous font stays selected, as when the window system cannot create a font; with
    // none at all, text is not drawn.
    if (state.selected == nullptr) WarnNoFonts(description.face);
    return;
  }
  if (state.cache.size() >= kCachedFonts) {
    // Drops the font opened longest ago, since cache hits do not reorder the list. The still
    // selected font is spared because it has not been replaced yet.
    state.cache.erase(
        std::find_if(state.cache.begin(), state.cache.end(), [](const auto& f) { return f.get() != state.selected; }));
  }
  // The pointer is taken before the move; moving the unique_ptr does not move the Font itself.
  state.selected = font.get();
  state.cache.push_back(std::move(font));
}

const Description& Selected() { return state.description; }

// Not a mere query: with nothing selected it tries to open the font, and may report that there is
// none.
bool Available() { return Current() != nullptr; }

int32_t CellHeight() {
  const Font* font = Current();
  return font == nullptr ? 0 : font->ascent + font->descent;
}

// Measuring renders glyphs not seen before. The sum is kept in 64 bits and capped at INT32_MAX.
int32_t Advance(const std::string& text) {
  Font* font = Current();
  if (font == nullptr) return 0;
  int64_t width = 0;
  for (char ch : text) width += GlyphOf(*font, static_cast<uint8_t>(ch)).plain_advance;
  return static_cast<int32_t>(std::min<int64_t>(width, INT32_MAX));
}

// (x, y) is the top-left corner of the cell, not the baseline. The background goes down first, so
// the ink lies over it.
void Draw(const Canvas& canvas, int32_t x, int32_t y, const std::string& text, uint32_t text_pixel, bool opaque,
          uint32_t background_pixel) {
  Font* font = Current();
  if (font == nullptr || canvas.pixels == nullptr) return;
  // Called even for text that the clip box hides completely. The font pointer is already held, so
  // the observer must not drop the fonts through Reset or ForgetGlyphs.
  if (drawn_text_observer != nullptr) drawn_text_observer(x, y, Advance(text), text);
  const int32_t cell = font->ascent + font->descent;
  if (opaque) {
    const int32_t width = Advance(text);
    if (font->rotated) {
      FillTurnedBox(canvas, *font, x, y, width, cell, background_pixel);
    } else {
      raster::FillRect(canvas, x, y, static_cast<int32_t>(std::min<int64_t>(int64_t{x} + width, INT32_MAX)),
                       static_cast<int32_t>(std::min<int64_t>(int64_t{y} + cell, INT32_MAX)), background_pixel);
    }
  }
  if (!font->rotated) {
    int64_t pen_x = x;
    const int64_t baseline = int64_t{y} + font->ascent;
    for (char ch : text) {
      const Glyph& glyph = GlyphOf(*font, static_cast<uint8_t>(ch));
      BlitGlyph(canvas, glyph, pen_x, baseline, text_pixel);
      pen_x += glyph.advance_x >> 6;
      // The rest of the line lies beyond the clip box (no glyph reaches back a whole cell).
      if (pen_x > int64_t{canvas.clip.right} + cell) break;
    }
    return;
  }
  // Turned text: the baseline starts one ascent down the turned cell; the pen moves in 26.6.
  int64_t pen_x = int64_t{x} * 64 + std::llround(font->ascent * font->sin_a * 64);
  // At 90 degrees with ascent 13 the pen starts at (x + 13, y), and an advance of 640 then moves
  // it 10 pixels up.
  int64_t pen_y = int64_t{y} * 64 + std::llround(font->ascent * font->cos_a * 64);
  for (char ch : text) {
    const Glyph& glyph = GlyphOf(*font, static_cast<uint8_t>(ch));
    // Adding half a pixel before the shift rounds to the nearest one: 100 is 1.56 pixels and gives
    // 2. The pen itself keeps its fraction, so rounding errors do not add up along the line.
    BlitGlyph(canvas, glyph, (pen_x + 32) >> 6, (pen_y + 32) >> 6, text_pixel);
    pen_x += glyph.advance_x;
    // FreeType's y grows upwards, the screen's downwards.
    pen_y -= glyph.advance_y;
  }
}

// The first family after face in upper-case order, wrapping to the start after the last; face
// itself need not be installed. With Arial, Courier and Times, "courier" gives Times and "Times"
// gives Arial.
std::string NextInstalledFace(const std::string& face) {
  if (!InitFontconfig()) return "";
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  FcFontSet* set = FcFontList(nullptr, pattern, objects);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  std::vector<std::string> families;
  if (set != nullptr) {
    for (int i = 0; i < set->nfont; ++i) {
      FcChar8* family = nullptr;
      if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch && family != nullptr) {
        // Converting makes a copy, needed because the name belongs to the set destroyed below.
        families.push_back(Utf8ToCp1253(reinterpret_cast<const char*>(family)));
      }
    }
    FcFontSetDestroy(set);
  }
  if (families.empty()) return "";
  std::sort(families.begin(), families.end(),
            [](const std::string& a, const std::string& b) { return UpperCase(a) < UpperCase(b); });
  for (const std::string& family : families) {
    // Strictly greater, so the repeated entries of a family with several styles are passed over.
    if (UpperCase(family) > UpperCase(face)) return family;
  }
  return families.front();
}

// Also clears the warning and the remembered library failure, so both are tried afresh. Each font
// holds its own reference to the library, so the order in which the members are replaced does not
// matter.
void Reset() { state = State{}; }

void ObserveDrawnText(DrawnTextObserver observer) { drawn_text_observer = observer; }

// Frees the faces along with their glyphs; selected is cleared because it would point to a freed
// font. The library and the description stay for opening the font again.
void ForgetGlyphs() {
  state.selected = nullptr;
  state.cache.clear();
}

}  // namespace tavixunit::font
