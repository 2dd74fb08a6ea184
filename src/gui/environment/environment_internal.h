// Shared inside the environment module only.
#pragma once

#include <cstdint>
#include <string>

namespace tavixgui::internal {

// Ends the program with the input/output error code after one line on standard error that names
// the folder or file.
[[noreturn]] void FailInputOutput(const std::string& what, const std::string& path);
// One line on standard error for a settings file that is not a regular file: it reads as missing.
void ReportNotAFile(const std::string& path);

// What the environment file and the resources search settle.
void SetResourcesPath(const std::string& path);
void SetStartFolder(const std::string& folder);
void SetEnvironmentSkin(const std::string& skin);
void SetScreensaverTime(uint32_t ms);
void SetOldStyleButtons(bool on);
void SetTransparentRegionsOn();

}  // namespace tavixgui::internal
