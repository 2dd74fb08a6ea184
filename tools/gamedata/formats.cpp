/*
 * Turns pictures and samples into the bytes of JPEG, .qim, WAV and cursor files in memory, and
 * moves whole files to and from disk. The WAV and cursor encoders append their fields in file
 * order through the little-endian Put helpers, so sizes and offsets must be known before the data
 * they describe is written. The JPEG encoder checks its own result with JpegSizeAsTheGameReadsIt
 * before returning it. Failed encoding or writing throws, while ReadFile answers a file it cannot
 * open with empty bytes.
 */
#include "gamedata/formats.h"

#include <turbojpeg.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

namespace gamedata {

namespace {

void Put16(Bytes& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
void Put32(Bytes& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
// The terminating zero is left out, as chunk names in a WAV file have none.
void PutText(Bytes& out, const char* text) {
  for (; *text; ++text) out.push_back(static_cast<uint8_t>(*text));
}

std::string ColourNumbers(Colour c) { return NumberList({RedOf(c), GreenOf(c), BlueOf(c)}); }

}  // namespace

Bytes EncodeJpeg(const Image& image, int32_t quality) {
  // TurboJPEG's BGRX in memory is our 0xAARRGGBB read as little-endian bytes.
  std::vector<uint8_t> bgrx(image.pixels.size() * 4);
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    const Colour c = image.pixels[i];
    bgrx[i * 4] = static_cast<uint8_t>(BlueOf(c));
    bgrx[i * 4 + 1] = static_cast<uint8_t>(GreenOf(c));
    bgrx[i * 4 + 2] = static_cast<uint8_t>(RedOf(c));
    bgrx[i * 4 + 3] = 0;
  }
  tjhandle handle = tjInitCompress();
  if (!handle) throw std::runtime_error("TurboJPEG did not start");
  // A null pointer lets TurboJPEG allocate the buffer, which is why tjFree releases it. The bytes
  // are copied out first, and both releases come before the throw so that a failure leaks nothing.
  unsigned char* data = nullptr;
  unsigned long size = 0;
  const int rc = tjCompress2(handle, bgrx.data(), image.width, image.width * 4, image.height, TJPF_BGRX, &data, &size,
                             TJSAMP_444, quality, TJFLAG_ACCURATEDCT);
  Bytes out;
  if (rc == 0) out.assign(data, data + size);
  tjFree(data);
  tjDestroy(handle);
  if (rc != 0) throw std::runtime_error("JPEG encoding failed");
  // The size is looked for at even offsets only. A frame header at offset 163 is missed; with the
  // 5 bytes put in it moves to 168 and is found.
  if (JpegSizeAsTheGameReadsIt(out) != std::make_pair(image.width, image.height)) {
    // A comment segment of 5 bytes right after the start marker moves everything by an odd count.
    const Bytes comment = {0xFF, 0xFE, 0x00, 0x03, 0x20};
    out.insert(out.begin() + 2, comment.begin(), comment.end());
  }
  if (JpegSizeAsTheGameReadsIt(out) != std::make_pair(image.width, image.height))
    throw std::runtime_error("the game would not find this JPEG's size");
  return out;
}

// Steps through byte pairs from offset 10 and takes the first FF C0. For the 999 x 759 picture the
// bytes 02 F7 03 E7 give height 759 and width 999. No match, or one too near the end, gives (0,
// 0).
std::pair<int32_t, int32_t> JpegSizeAsTheGameReadsIt(const Bytes& jpeg) {
  for (size_t i = 10; i + 1 < jpeg.size(); i += 2) {
    if (jpeg[i] != 0xFF || jpeg[i + 1] != 0xC0) continue;
    // Skip the segment length and the precision: the height, then the width, big-endian.
    if (i + 8 >= jpeg.size()) return {0, 0};
    return {jpeg[i + 7] << 8 | jpeg[i + 8], jpeg[i + 5] << 8 | jpeg[i + 6]};
  }
  return {0, 0};
}

std::string EncodeQim(const Image& image, const std::string& title) {
  // The background is the commonest colour, so that the fewest pixel commands are needed.
  std::map<Colour, int32_t> counts;
  // Alpha is forced to opaque here and below, so pixels that differ only in alpha count as one
  // colour.
  for (Colour c : image.pixels) ++counts[c | 0xFF000000u];
  Colour background = 0;
  int32_t best = -1;
  // On a tie the lowest colour value stays, since the map runs upwards and only a larger count
  // replaces it. The same picture so gives the same file.
  for (const auto& [colour, count] : counts)
    if (count > best) best = count, background = colour;

  // A 3 x 1 picture of black, black, red becomes the header with BK(0,0,0), LENGTH(3) and
  // WIDTH(1), then c255,0,0p3,1 and the closing brace. LENGTH carries the picture's width and
  // WIDTH its height.
  std::string out = "{*";
  out.append(title).append("=qim1*[BK(").append(ColourNumbers(background)).append(")][LENGTH(");
  out.append(std::to_string(image.width)).append(")][WIDTH(").append(std::to_string(image.height)).append(")]&\n");
  // Pixels grouped by colour (ascending), each group in reading order.
  std::map<Colour, std::vector<int32_t>> groups;
  for (int32_t i = 0; i < static_cast<int32_t>(image.pixels.size()); ++i) {
    const Colour c = image.pixels[i] | 0xFF000000u;
    if (c != background) groups[c].push_back(i);
  }
  for (const auto& [colour, cells] : groups) {
    out.append("c").append(ColourNumbers(colour));
    size_t line = 0;
    for (int32_t cell : cells) {
      // From a running index to a column and row counted from 1: at width 74, cell 75 is written
      // as p2,2.
      out.append("p").append(NumberList({cell % image.width + 1, cell / image.width + 1}));
      if (++line % 12 == 0) out += "\n";
    }
    out += "\n";
  }
  out += "}\n";
  return out;
}

std::string NumberList(std::initializer_list<int32_t> numbers) {
  std::string text;
  for (int32_t n : numbers) {
    if (!text.empty()) text.push_back(',');
    text.append(std::to_string(n));
  }
  return text;
}

Bytes EncodeWav(const std::vector<int16_t>& samples, int32_t sample_rate) {
  const uint32_t data_size = static_cast<uint32_t>(samples.size() * 2);
  Bytes out;
  PutText(out, "RIFF");
  // The RIFF size leaves out its own first 8 bytes: 36 for the rest of the header, then the
  // samples.
  Put32(out, 36 + data_size);
  PutText(out, "WAVEfmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<uint32_t>(sample_rate));
  // Bytes a second, two for each mono sample: 44100 at a rate of 22050.
  Put32(out, static_cast<uint32_t>(sample_rate * 2));
  Put16(out, 2);
  Put16(out, 16);
  PutText(out, "data");
  Put32(out, data_size);
  // The cast keeps the bit pattern of negative samples: -2 is stored as FE FF.
  for (int16_t s : samples) Put16(out, static_cast<uint16_t>(s));
  return out;
}

Bytes EncodeCursor(const Image& image, int32_t hot_x, int32_t hot_y) {
  // The sizes, offsets and loops below are all fixed for this one format.
  if (image.width != 32 || image.height != 32) throw std::logic_error("cursor pictures are 32 x 32");
  constexpr uint32_t kColourBytes = 32 * 32 * 4;
  constexpr uint32_t kMaskBytes = 32 * 4;  // 32 bits a row, already a multiple of 4 bytes
  constexpr uint32_t kImageBytes = 40 + kColourBytes + kMaskBytes;
  Bytes out;
  Put16(out, 0);  // reserved
  Put16(out, 2);  // cursor
  Put16(out, 1);  // one image
  out.push_back(32);
  out.push_back(32);
  out.push_back(0);  // no palette
  out.push_back(0);
  // In a cursor file these two fields hold the hot spot, where an icon file has planes and bit
  // depth.
  Put16(out, static_cast<uint32_t>(hot_x));
  Put16(out, static_cast<uint32_t>(hot_y));
  Put32(out, kImageBytes);
  // 6 bytes of file header and 16 for the one directory entry.
  Put32(out, 22);  // the image follows the directory
  // BITMAPINFOHEADER: the height counts the colour image and the mask together.
  Put32(out, 40);
  Put32(out, 32);
  Put32(out, 64);
  Put16(out, 1);
  Put16(out, 32);
  Put32(out, 0);
  Put32(out, kColourBytes + kMaskBytes);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  for (int32_t y = 31; y >= 0; --y)  // bottom-up rows, BGRA
    for (int32_t x = 0; x < 32; ++x) {
      const Colour c = image.At(x, y);
      // Clear pixels are written as black, so that drawing by the mask alone leaves the screen
      // unchanged there.
      const bool clear = AlphaOf(c) == 0;
      out.push_back(clear ? 0 : static_cast<uint8_t>(BlueOf(c)));
      out.push_back(clear ? 0 : static_cast<uint8_t>(GreenOf(c)));
      out.push_back(clear ? 0 : static_cast<uint8_t>(RedOf(c)));
      out.push_back(static_cast<uint8_t>(AlphaOf(c)));
    }
  // The mask has the same bottom-up rows, with a set bit for each fully clear pixel and the
  // leftmost pixel in the highest bit: x = 10 is byte 1, bit 0x20. Partly covered edge pixels stay
  // unset.
  for (int32_t y = 31; y >= 0; --y)
    for (int32_t byte = 0; byte < 4; ++byte) {
      uint8_t bits = 0;
      for (int32_t bit = 0; bit < 8; ++bit)
        if (AlphaOf(image.At(byte * 8 + bit, y)) == 0) bits |= static_cast<uint8_t>(0x80 >> bit);
      out.push_back(bits);
    }
  return out;
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  const std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::ofstream file(p, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A file that could not be opened fails the write as well, so this one check covers both.
  if (!file) throw std::runtime_error("cannot write " + path);
}

void WriteFile(const std::string& path, const std::string& text) { WriteFile(path, Bytes(text.begin(), text.end())); }

Bytes ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // Callers cannot tell a missing file from an empty one.
  if (!file) return {};
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace gamedata
