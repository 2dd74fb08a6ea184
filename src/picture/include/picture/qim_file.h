// QIM picture files: the store's own text picture format (ids "qim", "qim1", "qim2"), read straight
// into the pixel memory at the load position, and QIMRAW, a plain list of colour numbers.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qim {

inline constexpr int32_t kMaxIdLength = 40;        // longer ids are refused as invalid
inline constexpr int32_t kMaxCommandText = 100;    // longer command texts are cut to this
inline constexpr int32_t kMaxCommandFields = 15;   // fields beyond are dropped
inline constexpr int32_t kMaxCompactNumbers = 14;  // numbers beyond in a compact command are dropped

// A bracketed command cut into fields: field 1 is the name, fields 2..15 numbers.
struct QimCommand {
  std::string name;                                     // upper-cased field 1
  int32_t field_count = 0;                              // fields found, 1..15
  std::array<int32_t, kMaxCommandFields + 1> number{};  // number[2..15]; number[0], number[1] unused
};

// ---- Reading and writing ------------------------------------------------------------------------
void ResetQimReader();  // current colour back to 0 (the program-start state; tests call it)
// ReadQimFile, then registers the picture as name at the load position.
void LoadQimPicture(const std::string& name, const std::string& extension = ".qim");
// current folder + name + extension into the pixel memory.
void ReadQimFile(const std::string& name, const std::string& extension = ".qim");
QimCommand ParseQimCommand(const std::string& text);  // cut at '(' ',' '.' ')'; first 100 characters
// Blanks and tabs, a sign, then decimal, '$' hexadecimal or '%' binary digits; anything else gives 0.
int32_t QimTextToNumber(std::string_view text);
bool LoadQimRaw(const std::string& name, const std::string& file_name);  // false: file did not open
bool SaveQimRaw(const std::string& name, const std::string& file_name);  // false: file not created
uint32_t QimCurrentColour();  // the colour kept between commands and between files

}  // namespace qim
