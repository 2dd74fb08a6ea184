// tavixunit: the process's current folder, file presence and ending the program with a code.
// Folder texts handed out end in "/".
#pragma once

#include <cstdint>
#include <string>

namespace tavixunit {

// ---- Folders -------------------------------------------------------------------------------------
std::string CurrentFolder();                      // the current folder with a trailing "/"; "" if it is gone
bool EnterFolder(const std::string& folder);      // makes it the current folder; false when it cannot be entered
bool IsFolder(const std::string& path);           // an existing folder
bool CanOpenForReading(const std::string& file);  // a regular file that opens for reading (no folder, pipe or device)
bool ProgramOnPath(const std::string& name);      // an executable file of that name in a folder of PATH

// ---- Ending --------------------------------------------------------------------------------------
// Ends the program with the exit code after the modules' clean-up (tests see it through the headless
// backend). Input/output failures use kInputOutputErrorExit.
constexpr int32_t kInputOutputErrorExit = 5;
[[noreturn]] void EndProgram(int32_t exit_code);

}  // namespace tavixunit
