// Code pages 1253 (Greek) and 1252 (Western European) to and from Unicode. Text is single-byte
// everywhere above the platform, in 1253 unless the language needs 1252; Unicode appears only where
// the window system wants it (glyph lookup, clipboard, message boxes).

#include <algorithm>
#include <array>

#include "platform/font.h"
#include "platform/services.h"

namespace tavixunit {
namespace {

// 0x80..0xFF; 0 marks a byte the code page leaves undefined.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0,      0x2030, 0,      0x2039, 0,
    0,      0,      0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0,      0x2122,
    0,      0x203A, 0,      0,      0,      0,      0x00A0, 0x0385, 0x0386, 0x00A3, 0x00A4, 0x00A5, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0,      0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x2015, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x0384, 0x00B5, 0x00B6, 0x00B7, 0x0388, 0x0389, 0x038A, 0x00BB, 0x038C, 0x00BD, 0x038E, 0x038F, 0x0390,
    0x0391, 0x0392, 0x0393, 0x0394, 0x0395, 0x0396, 0x0397, 0x0398, 0x0399, 0x039A, 0x039B, 0x039C, 0x039D,
    0x039E, 0x039F, 0x03A0, 0x03A1, 0,      0x03A3, 0x03A4, 0x03A5, 0x03A6, 0x03A7, 0x03A8, 0x03A9, 0x03AA,
    0x03AB, 0x03AC, 0x03AD, 0x03AE, 0x03AF, 0x03B0, 0x03B1, 0x03B2, 0x03B3, 0x03B4, 0x03B5, 0x03B6, 0x03B7,
    0x03B8, 0x03B9, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BE, 0x03BF, 0x03C0, 0x03C1, 0x03C2, 0x03C3, 0x03C4,
    0x03C5, 0x03C6, 0x03C7, 0x03C8, 0x03C9, 0x03CA, 0x03CB, 0x03CC, 0x03CD, 0x03CE, 0,
};

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

int32_t text_code_page = 1253;

std::string ToUtf8(const std::string& text, char32_t (*decode)(uint8_t)) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    char32_t c = decode(static_cast<uint8_t>(ch));
    AppendUtf8(out, c == 0 && ch != 0 ? char32_t{0xFFFD} : c);
  }
  return out;
}

std::string FromUtf8(const std::string& text, char32_t (*decode)(uint8_t)) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    auto b = static_cast<uint8_t>(text[i]);
    char32_t c = 0;
    size_t extra = 0;
    if (b < 0x80) {
      c = b;
    } else if ((b & 0xE0) == 0xC0) {
      c = b & 0x1F;
      extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
      c = b & 0x0F;
      extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
      c = b & 0x07;
      extra = 3;
    } else {
      out += '?';
      ++i;
      while (i < text.size() && (static_cast<uint8_t>(text[i]) & 0xC0) == 0x80) ++i;
      continue;
    }
    bool bad = false;
    for (size_t k = 1; k <= extra; ++k) {
      if (i + k >= text.size() || (static_cast<uint8_t>(text[i + k]) & 0xC0) != 0x80) {
        bad = true;
        break;
      }
      c = (c << 6) | (static_cast<uint8_t>(text[i + k]) & 0x3F);
    }
    if (bad) {
      // One replacement for the whole broken sequence, not one per byte.
      out += '?';
      ++i;
      while (i < text.size() && (static_cast<uint8_t>(text[i]) & 0xC0) == 0x80) ++i;
      continue;
    }
    i += extra + 1;
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    char mapped = '?';
    for (int32_t byte = 0x80; byte <= 0xFF; ++byte) {
      if (decode(static_cast<uint8_t>(byte)) == c) {
        mapped = static_cast<char>(byte);
        break;
      }
    }
    out += mapped;
  }
  return out;
}

}  // namespace

char32_t Cp1253ToUnicode(uint8_t byte) {
  if (byte < 0x80) return byte;
  return kHighHalf[byte - 0x80];
}

std::string Cp1253ToUtf8(const std::string& text) { return ToUtf8(text, Cp1253ToUnicode); }
std::string Utf8ToCp1253(const std::string& text) { return FromUtf8(text, Cp1253ToUnicode); }

int32_t TextCodePage() { return text_code_page; }

void SetTextCodePage(int32_t code_page) {
  if ((code_page != 1252 && code_page != 1253) || code_page == text_code_page) return;
  text_code_page = code_page;
  font::ForgetGlyphs();  // the Greek character set's glyphs were drawn for the other code page
}

char32_t TextToUnicode(uint8_t byte) {
  return text_code_page == 1252 ? font::DecodeByte(font::kAnsiCharset, byte) : Cp1253ToUnicode(byte);
}

std::string TextToUtf8(const std::string& text) { return ToUtf8(text, TextToUnicode); }
std::string Utf8ToText(const std::string& text) { return FromUtf8(text, TextToUnicode); }

bool FitsTextCodePage(const std::string& utf8) {
  // '?' is the mark of a character that has no byte: one that was not there before shows a loss.
  const std::string text = Utf8ToText(utf8);
  return std::count(text.begin(), text.end(), '?') == std::count(utf8.begin(), utf8.end(), '?');
}

}  // namespace tavixunit
