// The call splitter and the line splitter.
#include "gui/text/splitters.h"

#include <array>

namespace tavixgui {

namespace {

// Holds the results of the latest split of each kind; the next split of that kind overwrites them.
// Texts and numbers at the same index belong together.
struct State {
  std::array<std::string, kCallFields> call_fields;
  std::array<int32_t, kCallFields> call_numbers{};
  char call_separator = ',';
  std::array<std::string, kLineTokens> tokens;
  std::array<int32_t, kLineTokens> token_values{};
};

State state;

// Callers count fields and tokens from 1, while the arrays start at 0, hence the i - 1 after each
// check.
bool InRange(int32_t i, int32_t count) { return i >= 1 && i <= count; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// Accepts a whole number with an optional sign and blanks around it, and nothing else: "12a", "1
// 2" and "- 5" fail. On failure number keeps its old value.
bool ReadNumber(const std::string& text, int32_t& number) {
  size_t at = 0;
  while (at < text.size() && IsBlank(text[at])) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  int64_t magnitude = 0;
  size_t digits = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits) {
    magnitude = magnitude * 10 + (text[at] - '0');
    // One more than INT32_MAX is let through because -2147483648 needs that magnitude; the range
    // check below refuses it without the minus. Leaving early also keeps a long row of digits from
    // overflowing the 64 bits.
    if (magnitude > int64_t{INT32_MAX} + 1) return false;
  }
  while (at < text.size() && IsBlank(text[at])) ++at;
  if (digits == 0 || at != text.size()) return false;
  const int64_t value = negative ? -magnitude : magnitude;
  if (value > INT32_MAX || value < INT32_MIN) return false;
  number = static_cast<int32_t>(value);
  return true;
}

// ---- Call splitter -------------------------------------------------------------------------------

int32_t SplitCall(const std::string& text) {
  for (auto& field : state.call_fields) field.clear();
  state.call_numbers.fill(0);
  int32_t field = 1;
  int32_t count = 1;
  const size_t length = text.size() < kCallTextLength ? text.size() : kCallTextLength;
  for (size_t at = 0; at < length && field <= kCallFields; ++at) {
    const char c = text[at];
    // Every delimiter opens a new field, so a closing ")" leaves an empty last field.
    if (c == '(' || c == ',' || c == ')' || c == state.call_separator) {
      ++field;
    } else {
      state.call_fields[field - 1].push_back(c);
    }
    // "move(3,4)" gives "move", "3", "4" and an empty field, so 4. A delimiter after the last
    // field the table holds ends the loop with a count of kCallFields + 1.
    count = field;
  }
  for (int32_t i = 0; i < kCallFields; ++i) {
    int32_t number = 0;
    // A field that is not a number reads as 0, so CallNumber cannot tell it from a written "0".
    state.call_numbers[i] = ReadNumber(state.call_fields[i], number) ? number : 0;
  }
  return count;
}

std::string CallField(int32_t i) { return InRange(i, kCallFields) ? state.call_fields[i - 1] : std::string(); }

int32_t CallNumber(int32_t i) { return InRange(i, kCallFields) ? state.call_numbers[i - 1] : 0; }

void SetCallField(int32_t i, const std::string& text) {
  // Only the text changes; the number parsed by SplitCall stays until SetCallNumber or the next
  // split.
  if (InRange(i, kCallFields)) state.call_fields[i - 1] = text;
}

void SetCallNumber(int32_t i, int32_t n) {
  if (InRange(i, kCallFields)) state.call_numbers[i - 1] = n;
}

// Adds a delimiter to the comma and brackets rather than replacing them. It applies from the next
// SplitCall and lasts until it is set again or ResetSplitters restores the comma.
void SetCallSeparator(char separator) { state.call_separator = separator; }

// ---- Line splitter -------------------------------------------------------------------------------

int32_t SplitLine(const std::string& line) {
  for (auto& token : state.tokens) token.clear();
  state.token_values.fill(0);
  int32_t k = 1;
  const size_t length = line.size() < kLineLength ? line.size() : kLineLength;
  for (size_t at = 0; at < length; ++at) {
    const char c = line[at];
    // The full stop splits too, so "3.5" becomes the tokens "3" and "5"; the call separator has no
    // effect here.
    if (c == '(' || c == ',' || c == '.' || c == ')') {
      ++k;
      if (k == kLineTokens + 1) break;  // more tokens than the table holds: the rest is dropped
    } else {
      state.tokens[k - 1].push_back(c);
    }
  }
  for (int32_t i = 0; i < kLineTokens; ++i) {
    int32_t number = 0;
    state.token_values[i] = ReadNumber(state.tokens[i], number) ? number : 0;
  }
  // An empty line returns 1, and a line with too many tokens returns kLineTokens + 1, an index for
  // which Token gives an empty string.
  return k;
}

std::string Token(int32_t i) { return InRange(i, kLineTokens) ? state.tokens[i - 1] : std::string(); }

int32_t TokenValue(int32_t i) { return InRange(i, kLineTokens) ? state.token_values[i - 1] : 0; }

// ---- Helpers -------------------------------------------------------------------------------------

std::string RemoveSpaces(const std::string& text) {
  std::string result;
  for (char c : text) {
    // Only the space character is dropped; tabs stay.
    if (c != ' ') result.push_back(c);
  }
  return result;
}

// ---- Module --------------------------------------------------------------------------------------

void ResetSplitters() { state = State{}; }

}  // namespace tavixgui
