// tavixunit: text helpers shared by the whole system. Text is single-byte code page 1253;
// casing touches the ASCII letters only, so Greek letters compare as they are.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavixunit {

bool EqualsIgnoreCase(std::string_view a, std::string_view b);  // equal but for ASCII letter case
std::string NumberText(int32_t n);                              // plain decimal, "-" for negatives
std::string UpperCase(std::string_view text);                   // ASCII letters only
std::string LowerCase(std::string_view text);                   // ASCII letters only
void UpperCaseInPlace(std::string& text);                       // ASCII letters only
char UpperCaseByte(char c);                                     // 'a'..'z' to capitals; others as they are
char LowerCaseByte(char c);                                     // 'A'..'Z' to small letters; others as they are

}  // namespace tavixunit
