// TavixGUI's object data file: the whole object table as text, one value per line, so a program
// can store a screen and restore it later.
//
// Lines (CR LF): the object count, 8, 6, then per object its eight texts (NAME, TYPE, VALUE, SOUND,
// CURSOR, EXTRA1, OWNINGWINDOW, the icon label) and six integers (X1, Y1, X2, Y2, EXTRA2, type
// code). A text holding a line break cannot be stored faithfully, and reading keeps the first
// kObjectFileLineLength bytes of a line.
#pragma once

#include <cstdint>
#include <string>

namespace tavixgui {

constexpr size_t kObjectFileLineLength = 4096;
constexpr int32_t kObjectFileTexts = 8;
constexpr int32_t kObjectFileNumbers = 6;

// ---- Object data file ----------------------------------------------------------------------------
// Written beside the old file and renamed over it when complete; on failure the "Error Deflashing
// data " message and the old file stays.
void WriteObjectFile(const std::string& file_name);
void CreateAndWriteObjectFile(const std::string& file_name);  // an empty file first, then the table
// Replaces the table with the file's objects, stamping all but borders. A file that does not open
// changes nothing; other field counts than 8 and 6 give a warning and are read as 8 and 6; at most
// 255 objects are read; a file cut short keeps the objects read whole. A read failure of the open
// file ends the program with the input/output error code and one line on standard error.
void ReadObjectFile(const std::string& file_name);
void DeleteObjectFile(const std::string& file_name);  // when it exists

}  // namespace tavixgui
