// Tile sets read from disk and measured.
#include "game/settings/tile_sets.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <utility>

#include "game/engine/rules.h"
#include "game/text.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/language.h"
#include "platform/text.h"

namespace velmora {

namespace tu = tavixunit;

namespace {

// Side of the square block GlanceOf averages. 74 / 4 gives 18 and 93 / 4 gives 23, so the last two
// columns and the last row of a tile belong to no block and are not measured.
constexpr int32_t kGlanceBlock = 4;
// The inner area where a symbol stands, and the bands above and below it that are face on every
// sensible tile (inside the ancient set's engraved frame, clear of any symbol).
constexpr int32_t kInnerX0 = 9, kInnerX1 = 61, kInnerY0 = 9, kInnerY1 = 80;
// Rows in each of the two bands: y 9 to 12 at the top and 77 to 80 at the bottom, 53 pixels wide,
// which gives SymbolContrast 2 x 4 x 53 = 424 face samples.
constexpr int32_t kBandHeight = 4;
// SymbolContrast reads the middle of this share, so the few most extreme pixels, such as JPEG
// noise, do not set the result.
constexpr double kSymbolShare = 0.025;  // the symbol's colour: the pixels that stand out most, this share
constexpr size_t kShownPairs = 5;

std::string SizeText(int32_t width, int32_t height) { return tu::NumberText(width) + " x " + tu::NumberText(height); }

// Faults are stored in English and translated only here, when shown, so code can still compare the
// stored text.
const char* Worded(Wording wording, const char* text) { return wording == Wording::kPlayers ? Tr(text) : text; }

// What is wrong with a file, in the form a TileSheet keeps it.
struct Fault {
  std::string problem;  // "" when nothing is
  std::vector<std::string> values;
};

// Shared by the test on the reported size and the test on the bytes really read, so both give the
// same text: "4096" for a sheet, "256" for a single tile.
Fault TooLarge(size_t limit) {
  // TRANSLATORS: follows a file's name; {0} is a number of KiB.
  return {tu::TextNoop("is larger than {0} KiB"), {tu::NumberText(static_cast<int32_t>(limit / 1024))}};
}

// A JPEG file of the given picture size into the sheet's pixels at (x, y); what is wrong, if anything.
Fault DecodeInto(const std::string& file, size_t limit, int32_t width, int32_t height, std::vector<uint32_t>& pixels,
                 int32_t x, int32_t y) {
  // Every return before the decoder handle exists can leave directly; once it exists, faults go
  // into `fault` so that the one tjDestroy at the end is reached.
  tu::FileReader reader(file);
  // TRANSLATORS: follows a file's name: "sheet.jpg is missing".
  if (reader.Status() == tu::FileStatus::kMissing) return {tu::TextNoop("is missing"), {}};
  // TRANSLATORS: follows a file's name.
  if (!reader.IsOpen()) return {tu::TextNoop("cannot be read"), {}};
  // A cheap early refusal by the reported size; the loop below repeats the test on the bytes it
  // has really read.
  if (reader.Size() > static_cast<int64_t>(limit)) return TooLarge(limit);
  // Read to its end, not to the size it had when it opened: a file that grows, or one whose size
  // says nothing, is still read no further than the limit.
  std::vector<unsigned char> bytes;
  constexpr size_t kChunk = 64 * 1024;
  for (;;) {
    // The buffer grows by a whole chunk, then shrinks to what arrived, so its size is the exact
    // byte count and never passes the limit by more than one chunk.
    const size_t had = bytes.size();
    bytes.resize(had + kChunk);
    const size_t got = reader.ReadBlock(reinterpret_cast<char*>(bytes.data() + had), kChunk);
    bytes.resize(had + got);
    if (reader.Status() != tu::FileStatus::kGood) return {tu::TextNoop("cannot be read"), {}};
    if (bytes.size() > limit) return TooLarge(limit);
    // A short block with a good status is the end of the file. A file of exactly 128 KiB takes a
    // third read, which brings nothing.
    if (got < kChunk) break;
  }
  tjhandle handle = tjInitDecompress();
  // TRANSLATORS: follows a file's name.
  if (handle == nullptr) return {tu::TextNoop("cannot be decoded"), {}};
  int file_width = 0, file_height = 0, subsampling = 0, colourspace = 0;
  Fault fault;
  // The empty test comes first so that the decoder is never given an empty buffer; only the header
  // is parsed here, for the size.
  if (bytes.empty() || tjDecompressHeader3(handle, bytes.data(), bytes.size(), &file_width, &file_height, &subsampling,
                                           &colourspace) != 0) {
    // TRANSLATORS: follows a file's name.
    fault = {tu::TextNoop("is no JPEG picture"), {}};
  } else if (file_width != width || file_height != height) {
    // Refused before decoding: a huge picture never takes its memory.
    // TRANSLATORS: follows a file's name; {0} x {1} is the picture's size, {2} x {3} the size it must have.
    fault = {tu::TextNoop("is {0} x {1} pixels, not {2} x {3}"),
             {tu::NumberText(file_width), tu::NumberText(file_height), tu::NumberText(width), tu::NumberText(height)}};
  } else {
    // Three bytes a pixel, with no padding between rows: 666 x 465 x 3 = 929,070 for a sheet. The
    // decoder's pitch of 0 below asks for the same packing.
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
    if (tjDecompress2(handle, bytes.data(), bytes.size(), rgb.data(), width, 0, height, TJPF_RGB, 0) != 0) {
      // TRANSLATORS: follows a file's name.
      fault = {tu::TextNoop("is truncated or damaged"), {}};
    } else {
      // Pixels are copied only after the whole picture has decoded, so a damaged file leaves the
      // sheet as it was.
      for (int32_t j = 0; j < height; ++j)
        for (int32_t i = 0; i < width; ++i) {
          const size_t at = (static_cast<size_t>(j) * width + i) * 3;
          // The target row is always kSheetWidth long, even for a single tile, which is how a tile
          // lands in its cell. Red 255, green 128, blue 0 is stored as 0x00FF8000.
          pixels[static_cast<size_t>(y + j) * kSheetWidth + x + i] =
              (uint32_t{rgb[at]} << 16) | (uint32_t{rgb[at + 1]} << 8) | rgb[at + 2];
        }
    }
  }
  tjDestroy(handle);
  return fault;
}

// An empty fault clears the problem, which makes Read() true. The sheet's file name is left alone;
// the callers set it.
void Take(TileSheet& sheet, Fault fault) {
  sheet.problem = std::move(fault.problem);
  sheet.values = std::move(fault.values);
}

int32_t Red(uint32_t pixel) { return static_cast<int32_t>((pixel >> 16) & 0xFF); }
int32_t Green(uint32_t pixel) { return static_cast<int32_t>((pixel >> 8) & 0xFF); }
int32_t Blue(uint32_t pixel) { return static_cast<int32_t>(pixel & 0xFF); }

// Weights the stored channel values directly, so the result stays on the 0..255 scale of
// kTellApartAtAGlance. RelativeLuminance linearises them first; the two scales must not be mixed.
double GlanceLuminance(uint32_t pixel) { return 0.299 * Red(pixel) + 0.587 * Green(pixel) + 0.114 * Blue(pixel); }

// Relative luminance of an sRGB colour, 0..1, as contrast ratios take it.
double RelativeLuminance(uint32_t pixel) {
  const auto linear = [](int32_t channel) {
    const double c = channel / 255.0;
    // The sRGB curve is a straight line near black and a power above it: channel 10 (0.0392) takes
    // the first branch, 11 (0.0431) the second.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(Red(pixel)) + 0.7152 * linear(Green(pixel)) + 0.0722 * linear(Blue(pixel));
}

// The order of the arguments does not matter, so a symbol darker or lighter than its face counts
// alike. Equal luminances give 1; black and white give 1.05 / 0.05 = 21.
double ContrastRatio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// Takes a copy because nth_element reorders it. An even count yields the upper of the two middle
// values, not their mean: 1, 2, 3, 4 gives 3.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  const size_t middle = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle), values.end());
  return values[middle];
}

std::string Fixed(double value, int32_t decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Kinds below 10 get an extra space so that the table's columns line up.
std::string KindText(int32_t kind) { return "kind " + std::string(kind < 10 ? " " : "") + tu::NumberText(kind); }

}  // namespace

// ============================================================================================
// Reading
// ============================================================================================
TileSheet ReadSheetFile(const std::string& file) {
  TileSheet sheet;
  sheet.file = file;
  sheet.pixels.assign(static_cast<size_t>(kSheetWidth) * kSheetHeight, 0);
  Take(sheet, DecodeInto(file, kLargestSheetFile, kSheetWidth, kSheetHeight, sheet.pixels, 0, 0));
  // A sheet that is not read has no pixels, so a caller must test Read() before it calls
  // SheetPixel.
  if (!sheet.Read()) sheet.pixels.clear();
  return sheet;
}

TileSheet ReadSetFolder(const std::string& folder) {
  const std::string sheet_file = folder + "/" + kSetSheetFile;
  // Any sheet.jpg that is not missing decides the result: a damaged one is reported, and the 45
  // pictures are not tried in its place.
  if (tu::FileReader(sheet_file).Status() != tu::FileStatus::kMissing) return ReadSheetFile(sheet_file);
  TileSheet sheet;
  sheet.file = folder;
  sheet.pixels.assign(static_cast<size_t>(kSheetWidth) * kSheetHeight, 0);
  // Stops at the first picture at fault. The test of Read() passes at the start because a new
  // sheet has no problem.
  for (int32_t kind = 1; kind <= kSetKinds && sheet.Read(); ++kind) {
    const std::string file = folder + "/" + (kind < 10 ? "0" : "") + tu::NumberText(kind) + ".jpg";
    // Kinds fill the sheet row by row from 1: kind 10 goes to x 0, y 93, and kind 45 to x 592, y
    // 372.
    Take(sheet, DecodeInto(file, kLargestTileFile, kSetTileWidth, kSetTileHeight, sheet.pixels,
                           (kind - 1) % kSetColumns * kSetTileWidth, (kind - 1) / kSetColumns * kSetTileHeight));
    if (!sheet.Read()) {
      // The comparison needs the exact English text DecodeInto returns, so the two must change
      // together. A missing first picture means the folder holds no set at all; a missing 12.jpg
      // is reported under its own name.
      if (kind == 1 && sheet.problem == "is missing") {
        sheet.file = folder;
        // TRANSLATORS: follows a folder's name; {0} is the name of a file.
        Take(sheet, {tu::TextNoop("holds neither {0} nor the pictures 01.jpg to 45.jpg"), {kSetSheetFile}});
      } else {
        sheet.file = file;
      }
    }
  }
  // Also drops the tiles already pasted before the fault, so no half-filled sheet is handed on.
  if (!sheet.Read()) sheet.pixels.clear();
  return sheet;
}

// A path that does not exist is no folder, so it goes to ReadSheetFile and comes back as a missing
// file.
TileSheet ReadTileSetAt(const std::string& path) {
  return tu::IsFolder(path) ? ReadSetFolder(path) : ReadSheetFile(path);
}

// Nothing is checked here: the sheet must be read, kind 1 to 45, x 0 to 73 and y 0 to 92. Kind 11
// at (3, 2) is sheet pixel (77, 95), index 95 x 666 + 77 = 63347.
uint32_t SheetPixel(const TileSheet& sheet, int32_t kind, int32_t x, int32_t y) {
  const int32_t left = (kind - 1) % kSetColumns * kSetTileWidth;
  const int32_t top = (kind - 1) / kSetColumns * kSetTileHeight;
  return sheet.pixels[static_cast<size_t>(top + y) * kSheetWidth + left + x];
}

// ============================================================================================
// Measuring
// ============================================================================================

std::vector<double> GlanceOf(const TileSheet& sheet, int32_t kind) {
  // Blocks are stored row after row, 18 x 23 = 414 of them, so equal indexes in two results mean
  // the same place on the tile.
  std::vector<double> blocks;
  for (int32_t by = 0; by < kSetTileHeight / kGlanceBlock; ++by)
    for (int32_t bx = 0; bx < kSetTileWidth / kGlanceBlock; ++bx) {
      double sum = 0;
      for (int32_t j = 0; j < kGlanceBlock; ++j)
        for (int32_t i = 0; i < kGlanceBlock; ++i)
          sum += GlanceLuminance(SheetPixel(sheet, kind, bx * kGlanceBlock + i, by * kGlanceBlock + j));
      blocks.push_back(sum / (kGlanceBlock * kGlanceBlock));
    }
  return blocks;
}

// Both lists must come from GlanceOf for dealt kinds: `b` is read at every index of `a`. Two empty
// lists give 0.
double GlanceDifference(const std::vector<double>& a, const std::vector<double>& b) {
  double total = 0;
  for (size_t i = 0; i < a.size(); ++i) total += std::abs(a[i] - b[i]);
  return a.empty() ? 0 : total / static_cast<double>(a.size());
}

double SymbolContrast(const TileSheet& sheet, int32_t kind) {
  std::vector<double> band;
  for (int32_t x = kInnerX0; x <= kInnerX1; ++x)
    for (int32_t k = 0; k < kBandHeight; ++k) {
      band.push_back(RelativeLuminance(SheetPixel(sheet, kind, x, kInnerY0 + k)));
      band.push_back(RelativeLuminance(SheetPixel(sheet, kind, x, kInnerY1 - k)));
    }
  // The median keeps the face's value steady when a few band pixels belong to a frame or a symbol.
  const double face = Median(band);
  std::vector<double> ratios;
  for (int32_t y = kInnerY0; y <= kInnerY1; ++y)
    for (int32_t x = kInnerX0; x <= kInnerX1; ++x)
      ratios.push_back(ContrastRatio(face, RelativeLuminance(SheetPixel(sheet, kind, x, y))));
  // The inner area has 53 x 72 = 3816 pixels. Half of the 2.5% share is 47 after truncation, so
  // `at` is 3768 and 47 pixels rank above the chosen one, near the middle of the share.
  const size_t at = ratios.size() - 1 - static_cast<size_t>(static_cast<double>(ratios.size()) * kSymbolShare / 2);
  std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(at), ratios.end());
  return ratios[at];
}

SetMeasure MeasureSet(const TileSheet& sheet) {
  SetMeasure measure;
  // Indexed by kind, so slot 0 stays empty, as do the slots of kinds that are not dealt.
  std::vector<std::vector<double>> glances(kSetKinds + 1);
  std::vector<double> contrasts;
  for (int32_t kind = 1; kind <= kSetKinds; ++kind) {
    if (!IsDealtKind(kind)) continue;
    glances[static_cast<size_t>(kind)] = GlanceOf(sheet, kind);
    const double contrast = SymbolContrast(sheet, kind);
    contrasts.push_back(contrast);
    // Kind 0 means none measured yet. Without that test the initial 0 would stand, since a
    // contrast ratio is never below 1. On a tie the lower kind is kept.
    if (measure.lowest_contrast_kind == 0 || contrast < measure.lowest_contrast) {
      measure.lowest_contrast = contrast;
      measure.lowest_contrast_kind = kind;
    }
  }
  for (int32_t a = 1; a <= kSetKinds; ++a)
    for (int32_t b = a + 1; b <= kSetKinds; ++b)
      if (IsDealtKind(a) && IsDealtKind(b))
        measure.pairs.push_back(
            {a, b, GlanceDifference(glances[static_cast<size_t>(a)], glances[static_cast<size_t>(b)])});
  // Stable, so pairs with equal differences stay in order of their kinds and the same set gives
  // the same report.
  std::stable_sort(measure.pairs.begin(), measure.pairs.end(),
                   [](const KindPair& x, const KindPair& y) { return x.difference < y.difference; });
  measure.median_contrast = Median(contrasts);
  return measure;
}

// ============================================================================================
// The check
// ============================================================================================
SetCheck CheckTileSet(const std::string& path) {
  SetCheck check;
  check.sheet = ReadTileSetAt(path);
  // The verdict is still kNotASet from its initial value, and the measure stays empty.
  if (!check.sheet.Read()) return check;
  check.measure = MeasureSet(check.sheet);
  // The pairs are sorted, so if the closest passes, all do. A difference of exactly 8 passes.
  // Contrast plays no part in the verdict.
  const bool apart = check.measure.pairs.front().difference >= kTellApartAtAGlance;
  check.verdict = apart ? SetVerdict::kGood : SetVerdict::kTooAlike;
  return check;
}

std::string ProblemText(const TileSheet& sheet, Wording wording) {
  constexpr size_t kMostValues = 4;  // "is {0} x {1} pixels, not {2} x {3}"
  assert(sheet.values.size() <= kMostValues && "a tile sheet's problem with more values than its text takes");
  std::vector<std::string> values = sheet.values;
  // FillIn below is given four values whatever the problem needs; the missing ones are empty
  // strings.
  values.resize(kMostValues);
  return tu::FillIn(Worded(wording, sheet.problem.c_str()), {values[0], values[1], values[2], values[3]});
}

std::string SetCheckNote(const SetCheck& check, Wording wording) {
  switch (check.verdict) {
    case SetVerdict::kGood: return "";
    case SetVerdict::kNotASet:
      // TRANSLATORS: {0} is a file's name, {1} what is wrong with it ("is missing").
      return tu::FillIn(Worded(wording, tu::TextNoop("not a set: {0} {1}")),
                        {check.sheet.file, ProblemText(check.sheet, wording)});
    case SetVerdict::kTooAlike: {
      const KindPair& closest = check.measure.pairs.front();
      // TRANSLATORS: {0} and {1} are the numbers of two kinds of tile, {2} how far apart they are
      // ("3.25"), {3} how far apart two kinds must be ("8").
      return tu::FillIn(Worded(wording, tu::TextNoop("too alike: kinds {0} and {1} ({2} apart, {3} needed)")),
                        {tu::NumberText(closest.first), tu::NumberText(closest.second), Fixed(closest.difference, 2),
                         Fixed(kTellApartAtAGlance, 0)});
    }
  }
  return "";
}

// Always in English, whatever the player's language. The exit codes written in the verdict lines
// must match the values of SetVerdict, which RunCheckTiles returns.
std::string SetCheckTable(const std::string& path, const SetCheck& check) {
  std::string text = "Tile set " + path + "\n";
  if (check.verdict == SetVerdict::kNotASet) {
    text += "  " + check.sheet.file + " " + ProblemText(check.sheet, Wording::kEnglish) + "\n";
    text += "  A set is one sheet of " + SizeText(kSheetWidth, kSheetHeight) + " pixels (" +
            SizeText(kSetColumns, kSetRows) + " tiles of " + SizeText(kSetTileWidth, kSetTileHeight) +
            "), as a JPEG file or a folder's " + kSetSheetFile + ", or a folder of 45 tiles 01.jpg to 45.jpg.\n";
    return text + "Verdict: not a set (exit 2)\n";
  }
  text += "  Sheet: " + SizeText(kSheetWidth, kSheetHeight) + " pixels, " + SizeText(kSetColumns, kSetRows) +
          " tiles of " + SizeText(kSetTileWidth, kSetTileHeight) + "\n";
  text += "  At a glance: mean difference of 4 x 4 block luminance (0..255), " + Fixed(kTellApartAtAGlance, 0) +
          " or more tells two kinds apart;\n  the closest of the " +
          tu::NumberText(static_cast<int32_t>(check.measure.pairs.size())) + " pairs of the 42 dealt kinds:\n";
  for (size_t k = 0; k < std::min(kShownPairs, check.measure.pairs.size()); ++k) {
    const KindPair& pair = check.measure.pairs[k];
    const std::string value = Fixed(pair.difference, 2);
    // Right-aligns the value in ten columns: "3.25" gets six spaces. The longest possible value,
    // "255.00", has six characters, so the unsigned subtraction cannot wrap.
    text += "    " + KindText(pair.first) + " and " + KindText(pair.second) + std::string(10 - value.size(), ' ') +
            value + (pair.difference < kTellApartAtAGlance ? "  too alike\n" : "\n");
  }
  text += "  Symbol on face (contrast ratio; " + Fixed(kHighContrast, 0) + ":1 or more is high contrast):\n";
  text += "    lowest, " + KindText(check.measure.lowest_contrast_kind) + "  " +
          Fixed(check.measure.lowest_contrast, 1) + ":1\n";
  text += "    median          " + Fixed(check.measure.median_contrast, 1) + ":1\n";
  if (check.verdict == SetVerdict::kTooAlike) return text + "Verdict: " + SetCheckNote(check) + " (exit 1)\n";
  // High contrast is judged by the weakest kind, not the median, so one faint symbol is enough to
  // lose the mention.
  return text + "Verdict: good" + (check.measure.lowest_contrast >= kHighContrast ? ", and high contrast" : "") +
         " (exit 0)\n";
}

int32_t RunCheckTiles(const std::string& path) {
  const SetCheck check = CheckTileSet(path);
  std::fputs(SetCheckTable(path, check).c_str(), stdout);
  // The cast verdict is the exit code: 0 for good, 1 for too alike, 2 for not a set.
  return static_cast<int32_t>(check.verdict);
}

}  // namespace velmora
