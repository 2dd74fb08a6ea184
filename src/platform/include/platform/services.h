// tavixunit: system services called by role: message boxes chosen by words, the clipboard as
// code page 1253 text, starting programs, clocks, file-name parts, sound, window regions and the
// administrative operations (behind one replaceable command seam).
#pragma once

#include <cstdint>
#include <functional>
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
// The same box, with the answer Escape gives named: a word of one of its buttons ("yes" where yes
// is the answer that changes nothing); "" or a word of no button keeps the box's own.
std::string ShowMessageBox(const std::string& caption, const std::string& text, const std::string& buttons,
                           const std::string& icon, const std::string& modality, const std::string& escape);
// While the main window is open, boxes are drawn in it, at its scale, and keep the keyboard focus
// there. They are placed to hide as little of this window rectangle as they can (the board the
// question is about); an empty rectangle, as at start: centred. Kept until changed.
void SetMessageBoxAvoid(const Rect& rect);
void ResetMessageBoxes();  // nothing to avoid: boxes centred
// The window system's style number of the three words (see types.h); unknown words add nothing.
int32_t MessageBoxStyle(const std::string& buttons, const std::string& icon, const std::string& modality);
bool PutClipboardText(const std::string& text);  // at most the first 255 characters
std::string ClipboardText();                     // "" when the clipboard holds no text
// The picture on the clipboard (a bitmap or a PNG image) as surface pixels (0x00RRGGBB), row after
// row; false, with nothing given, when the clipboard holds none. Implemented by each backend.
bool ClipboardPicture(int32_t& width, int32_t& height, std::vector<uint32_t>& pixels);

// ---- Programs ------------------------------------------------------------------------------------
// Command lines are split into arguments (double quotes group) and started without a shell.
std::vector<std::string> SplitCommandLine(const std::string& command_line);
void RunProgram(const std::string& command_line, const std::string& show_mode);  // starts it, does not wait
int32_t StartProcess(const std::string& program, const std::string& arguments, int32_t show,
                     bool wait);                                // pid, 0 on failure
bool RunAndWait(const std::string& command_line, bool hidden);  // false when it could not be started
void OpenDocument(const std::string& file);                     // opens the file with the desktop's program for it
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
void ShutDownComputer();  // powers the machine off
void RestartComputer();
void LogOffForced();         // ends the user's session without asking its programs
void ResetServicesModule();  // the real command runner and shutdown program again

// ---- Time ------------------------------------------------------------------------------------------
void Pause(int32_t ms);  // sleeps; pending pixels are shown first
uint32_t TickCount();    // milliseconds since the machine started, wrapping at 32 bits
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
Date CurrentDate();       // local date; day of week from Sunday = 0, month from January = 1
TimeOfDay CurrentTime();  // local time of day

// ---- Texts and files -------------------------------------------------------------------------------
// part "DIRECTORY", "FILENAME", "EXTENTION", "FILENAME+EXTENTION"; "/" separates folders.
std::string FileNamePart(const std::string& path, const std::string& part);
std::string RemoveCharacter(const std::string& text, char character);  // every occurrence taken out
// Writes the content into a new file beside `path` (path + ".new") and renames it over `path` only
// once it is complete and on disk: a crash or a full disk never leaves a half-written file. A
// symbolic link is followed (up to 40 links): the file it names is replaced in its own folder and
// the link stays. Whatever an interrupted save left at the ".new" name is replaced, never written
// through. Only a regular file (or a name that does not exist yet) is replaced: a device, pipe,
// socket or folder, itself or at the end of the links, gives false and stays as it is. False, with
// the file untouched, when anything fails.
bool ReplaceFileContents(const std::string& path, const std::string& content);
// Files from elsewhere are read through platform/files.h.
// The next line of `in` without its LF or CR LF, of which only the first `keep` bytes are kept
// (a file from elsewhere may hold a line of any length); false at the end of the input.
bool ReadBoundedLine(std::streambuf& in, std::string& line, size_t keep);
void SortTexts(std::vector<std::string>& list);  // ascending by bytes; prints its bounds on standard output

// ---- Sound -------------------------------------------------------------------------------------------
void PlaySoundFile(const std::string& path);  // asynchronous; cuts the sound playing
void StopSound();                             // cuts the sound playing

// ---- Window regions (the skin-shaped main window) ------------------------------------------------------
struct Region {
  bool none = true;  // "no region": the whole window
  std::vector<Rect> rects;
};
Region NoRegion();                                                            // "no region": the window without a shape
Region RectRegion(int32_t left, int32_t top, int32_t right, int32_t bottom);  // corners in either order
void CombineRegions(Region& into, const Region& other);                       // union
bool RegionContains(const Region& region, int32_t x, int32_t y);              // false for "no region"
// Gives the main window the region's outline ("no region": the whole window); redraw reports damage.
void SetWindowRegion(const Region& region, bool redraw);

// ---- Odds and ends ------------------------------------------------------------------------------------
int32_t SlowMachine();                               // 0: this machine is never the slow kind
int32_t CleanBoot();                                 // 0: the normal start, never the safe mode
void PlayBeep(int32_t frequency, int32_t duration);  // the terminal bell; takes duration milliseconds
void FreeConsoleWindow();   // streams that are terminals go to /dev/null; a box when there is none
std::string UnitVersion();  // "0.923"
void ShowAbout();           // the library's About box

// Who the program using the layer is: the texts and names the layer shows or uses for it, given
// once at start. Without them the About box names no author and the clipboard's X property is
// the layer's own.
struct ProgramIdentity {
  std::string author;                                      // "made by ..." in the About box; "" for none
  std::string contact;                                     // its "Contact: ..." line; "" for none
  std::string clipboard_property = "TAVIXUNIT_CLIPBOARD";  // the X property pasted pictures arrive in
};
void SetProgramIdentity(const ProgramIdentity& identity);
const ProgramIdentity& CurrentProgramIdentity();
void ResetProgramIdentity();  // the layer's own defaults again
void OpenFileDialog();        // says it is not implemented, in a box and at the text cursor
void WriteElevationManifest(const std::string& program_file);  // nothing to write on this platform

// ---- Code page 1253 -------------------------------------------------------------------------------------
std::string Cp1253ToUtf8(const std::string& text);  // undefined bytes become U+FFFD
std::string Utf8ToCp1253(const std::string& text);  // unmapped characters become '?'
char32_t Cp1253ToUnicode(uint8_t byte);             // 0 for an undefined byte

// ---- The text code page ----------------------------------------------------------------------------
// Text above the platform is single-byte: code page 1253 (Greek and English) unless the chosen
// language needs 1252 (German, French, Spanish). Fonts of the Greek character set, message boxes,
// the clipboard and window captions read text in it; stored files keep the bytes they were given.
int32_t TextCodePage();                           // 1253 at start
void SetTextCodePage(int32_t code_page);          // 1252 or 1253; any other value is ignored
char32_t TextToUnicode(uint8_t byte);             // 0 for an undefined byte
std::string TextToUtf8(const std::string& text);  // undefined bytes become U+FFFD
std::string Utf8ToText(const std::string& text);  // unmapped characters become '?'
bool FitsTextCodePage(const std::string& utf8);   // every character has a byte in the code page

}  // namespace tavixunit
