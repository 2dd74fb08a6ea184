// TavixGUI's two text splitters, each filling a module-level table that callers read right after
// the call: SplitCall takes word(value,value,...) texts apart at "(", "," and ")" into up to 30
// fields; SplitLine takes configuration and list lines apart at "(", ",", "." and ")" into up to
// 25 tokens. Both give every field as text and as a number (0 when the text is not one).
#pragma once

#include <cstdint>
#include <string>

namespace tavixgui {

// ---- Limits --------------------------------------------------------------------------------------
constexpr int32_t kCallFields = 30;
constexpr size_t kCallTextLength = 1024;  // longer call texts are cut
constexpr int32_t kLineTokens = 25;
constexpr size_t kLineLength = 200;  // only this much of a line is looked at

// ---- Call splitter -------------------------------------------------------------------------------
int32_t SplitCall(const std::string& text);             // field count: one more than the delimiters seen, at most 31
std::string CallField(int32_t i);                       // field i (1..30); "" outside
int32_t CallNumber(int32_t i);                          // field i as a number (1..30); 0 outside
void SetCallField(int32_t i, const std::string& text);  // ignored outside 1..30
void SetCallNumber(int32_t i, int32_t n);               // ignored outside 1..30
void SetCallSeparator(char separator);                  // an extra delimiter; "," at start

// ---- Line splitter -------------------------------------------------------------------------------
int32_t SplitLine(const std::string& line);  // token count: one more than the separators seen, at most 26
std::string Token(int32_t i);                // token i (1..25); "" outside
int32_t TokenValue(int32_t i);               // token i as a number (1..25); 0 outside

// ---- Helpers -------------------------------------------------------------------------------------
std::string RemoveSpaces(const std::string& text);  // without its blanks (character 32)
// A signed decimal number, blanks around it allowed; false for anything else, the empty text and
// numbers beyond 32 bits.
bool ReadNumber(const std::string& text, int32_t& number);

// ---- Module --------------------------------------------------------------------------------------
void ResetSplitters();  // empty tables, separator ","

}  // namespace tavixgui
