// The widget gallery's one screen, built only from TavixGUI's public operations.
#pragma once

#include <string>

namespace gallery {

constexpr int32_t kWidth = 1000;
constexpr int32_t kHeight = 760;
constexpr char kTitle[] = "TavixGUI gallery";

// Starts TavixGUI in the skin ("skin1", "skin2" or "" for the environment's) in the current
// folder, which holds Resources/; returns the skin entered. The main window must exist.
std::string StartGallery(const std::string& skin);
// Builds every object type in its states and draws the screen.
void BuildGalleryScreen(const std::string& skin);
// Writes what the program read on the bottom line: the activated object and its VALUE.
void Echo(const std::string& name, const std::string& value);
bool IsButton(const std::string& name);  // a caption or clip button, which the program puts back to rest

}  // namespace gallery
