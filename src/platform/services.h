// tavixunit: system services called by role: message boxes chosen by words, the clipboard as
// code page 1253 text, starting programs, clocks, file-name parts, sound, window regions and the
// administrative operations (behind one replaceable command seam).
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/types.h"

namespace tavixunit {

// ---- Message boxes and clipboard -----------------------------------------------------------------
// buttons "OK", "OK/CANCEL", "YES/NO", "YES/NO/CANCEL", "ABORT/RETRY/IGNORE", "RETRY/CANCEL";
// icon "!", "?", "X", "I"; modality "SYSTEM", "APPLICATION". Answer: "ok", "cancel", "yes", "no",
// "retry", "abort", "ignore", or "" when the box could not be shown.
std::string ShowMessageBox(const std::string& caption, const std::string& text, const std::string& buttons,
                           const std::string& icon, const std::string& modality);
int32_t MessageBoxStyle(const std::string& buttons, const std::string& icon, const std::string& modality);
bool PutClipboardText(const std::string& text);  // at most the first 255 characters
std::string ClipboardText();
// The picture on the clipboard (a bitmap or a PNG image) as surface pixels (0x00RRGGBB), row after
// row; false, with nothing given, when the clipboard holds none. Implemented by each backend.
bool ClipboardPicture(int32_t& width, int32_t& height, std::vector<uint32_t>& pixels);

// ---- Programs ------------------------------------------------------------------------------------
// Command lines are split into arguments (double quotes group) and started without a shell.
std::vector<std::string> SplitCommandLine(const std::string& command_line);
void RunProgram(const std::string& command_line, const std::string& show_mode);
int32_t StartProcess(const std::string& program, const std::string& arguments, int32_t show,
                     bool wait);  // pid, 0 on failure
bool RunAndWait(const std::string& command_line, bool hidden);
void OpenDocument(const std::string& file);
void OpenDocumentIn(const std::string& file, const std::string& folder);  // folder "": the current one
std::vector<std::string> OpenDocumentCommand(const std::string& file);    // the opener's argument list

// The seam for the administrative commands (shutdown, restart, log-off): receives the
// argument list and says whether it could be started. Tests replace it; nothing else does.
using SystemCommandRunner = std::function<bool(const std::vector<std::string>&)>;
void SetSystemCommandRunner(SystemCommandRunner runner);  // empty: the real one
// The program whose presence picks the ordinary shutdown path ("/usr/bin/systemctl"); without
// it the shutdown right is taken and the machine powered down by force after 10 seconds.
void SetShutdownProgram(const std::string& path);
// Rights are the window system's names ("SeShutdownPrivilege"), held as the process's
// capabilities; false for an unknown name or a right the process does not hold.
bool EnableRight(const std::string& name, bool enable);
void ShutDownComputer();
void RestartComputer();
void LogOffForced();
void ResetServicesModule();  // the real command runner and shutdown program again

// ---- Time ------------------------------------------------------------------------------------------
void Pause(int32_t ms);
uint32_t TickCount();
struct Date {
  int16_t day = 0;
  int16_t day_of_week = 0;
  int16_t month = 0;
  int16_t year = 0;
};
struct TimeOfDay {
  int16_t hour = 0;
  int16_t minute = 0;
  int16_t second = 0;
  int16_t millisecond = 0;
};
Date CurrentDate();
TimeOfDay CurrentTime();

// ---- Texts and files -------------------------------------------------------------------------------
// part "DIRECTORY", "FILENAME", "EXTENTION", "FILENAME+EXTENTION"; "/" separates folders.
std::string FileNamePart(const std::string& path, const std::string& part);
std::string RemoveCharacter(const std::string& text, char character);
// Writes the content into a new file beside `path` and renames it over `path` only once it is
// complete and on disk: a crash or a full disk never leaves a half-written file. False, with
// `path` untouched, when anything fails.
bool ReplaceFileContents(const std::string& path, const std::string& content);
// The next line of `in` without its LF or CR LF, of which only the first `keep` bytes are kept
// (a file from elsewhere may hold a line of any length); false at the end of the input.
bool ReadBoundedLine(std::streambuf& in, std::string& line, size_t keep);
void SortTexts(std::vector<std::string>& list);

// ---- Sound -------------------------------------------------------------------------------------------
void PlaySoundFile(const std::string& path);  // asynchronous; cuts the sound playing
void StopSound();

// ---- Window regions (the skin-shaped main window) ------------------------------------------------------
struct Region {
  bool none = true;  // "no region": the whole window
  std::vector<Rect> rects;
};
Region NoRegion();
Region RectRegion(int32_t left, int32_t top, int32_t right, int32_t bottom);
void CombineRegions(Region& into, const Region& other);  // union
bool RegionContains(const Region& region, int32_t x, int32_t y);
void SetWindowRegion(const Region& region, bool redraw);

// ---- Odds and ends ------------------------------------------------------------------------------------
int32_t SlowMachine();
int32_t CleanBoot();
void PlayBeep(int32_t frequency, int32_t duration);
void FreeConsoleWindow();
std::string UnitVersion();  // "0.923"
void ShowAbout();
void OpenFileDialog();
void WriteElevationManifest(const std::string& program_file);

// ---- Code page 1253 -------------------------------------------------------------------------------------
std::string Cp1253ToUtf8(const std::string& text);  // undefined bytes become U+FFFD
std::string Utf8ToCp1253(const std::string& text);  // unmapped characters become '?'
char32_t Cp1253ToUnicode(uint8_t byte);             // 0 for an undefined byte

}  // namespace tavixunit
