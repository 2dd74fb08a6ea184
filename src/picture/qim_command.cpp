// Bracketed .qim commands: cutting a command text into fields and converting the number fields.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "picture/qim_file.h"
#include "platform/text.h"

namespace qim {

namespace {

int32_t DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

bool IsFieldEnd(char c) { return c == '(' || c == ',' || c == '.' || c == ')'; }

}  // namespace

// Leading blanks and tabs, an optional sign, then decimal digits, '$' and hexadecimal digits or
// '%' and binary digits, and nothing after them. Decimal must fit 32 signed bits; hexadecimal and
// binary may use all 32 bits, so "$FFFFFFFF" is -1.
int32_t QimTextToNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int32_t base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i < text.size() && text[i] == '%') {
    base = 2;
    ++i;
  }
  if (i >= text.size()) return 0;

  const uint64_t limit = base == 10 ? uint64_t{std::numeric_limits<int32_t>::max()} + (negative ? 1 : 0)
                                    : uint64_t{std::numeric_limits<uint32_t>::max()};
  uint64_t value = 0;
  for (; i < text.size(); ++i) {
    const int32_t digit = DigitValue(text[i]);
    if (digit >= base) return 0;
    value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    if (value > limit) return 0;
  }
  const uint32_t bits = static_cast<uint32_t>(value);
  return static_cast<int32_t>(negative ? 0u - bits : bits);
}

QimCommand ParseQimCommand(const std::string& text) {
  QimCommand command;
  const std::string_view all(text.data(), std::min<size_t>(text.size(), kMaxCommandText));
  int32_t field = 1;
  size_t start = 0;
  for (size_t i = 0; i <= all.size(); ++i) {
    const bool at_end = i == all.size();
    if (!at_end && !IsFieldEnd(all[i])) continue;
    const std::string_view piece = all.substr(start, i - start);
    if (field == 1) {
      command.name = tavixunit::UpperCase(piece);
    } else {
      command.number[static_cast<size_t>(field)] = QimTextToNumber(piece);
    }
    command.field_count = field;
    // Whatever follows the fifteenth field is dropped.
    if (at_end || field == kMaxCommandFields) break;
    ++field;
    start = i + 1;
  }
  return command;
}

}  // namespace qim
