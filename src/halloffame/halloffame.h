// The Hall of Fame: the 31 best winning times with name and motto, ranked fastest first, kept in
// "highscores.ini" in the current folder, and the text form of a time in milliseconds.
//
// File: line 1 the last name, line 2 the last motto, then one line per used slot:
//   data(slot,name,motto,time,check value,decoy value)
// In names and mottos "%", "(", ",", ")", CR and LF are written as %25, %28, %2C, %29, %0D and
// %0A so that they cannot break a line; reading turns exactly those six back. A line is read up to
// its 1024th character, so saving shortens names and mottos that would not fit in one.
#pragma once

#include <cstdint>
#include <string>

namespace halloffame {

// ---- Limits and texts ------------------------------------------------------------------------------
constexpr int32_t kSlots = 31;
constexpr char kHallOfFameFile[] = "highscores.ini";
constexpr char kGravityHallOfFameFile[] = "highscores_gravity.ini";  // the same format, for gravity games
constexpr char kDefaultLastName[] = "Zorvahen";
constexpr char kDefaultLastMotto[] = "Use the force..";
// Longest name and motto the entry dialog takes: their data line stays whole for the reader even
// when every character is written escaped.
constexpr int32_t kNameLimit = 64;
constexpr int32_t kMottoLimit = 256;

struct Entry {
  std::string name;  // empty: an empty slot
  std::string motto;
  int32_t time = 0;  // milliseconds from deal to win
  int32_t check = 0;
};

// ---- File --------------------------------------------------------------------------------------------
// No file, or one that cannot be read whole (a folder, no permission, a disk error): the
// "Generating new highscores data .." message, an empty table and the default name and motto.
// Lines that are not data lines, or name a slot off 1..31, are skipped; each entry goes to its slot.
void LoadHallOfFame();
// A new file is written beside the old one and replaces it only when complete; when that fails the
// "Could not open highscores.ini" message is shown and the old file and the table stay. A file
// that was there but could not be read at start is never replaced, so none of its entries is lost.
void SaveHallOfFame();
// The file of an empty table with the default name and motto: its two lines. A new player's folder
// starts with it, so that the message above is kept for a file that was lost.
std::string EmptyHallOfFameFile();
// The file the table is loaded from and saved to: kHallOfFameFile after a reset. Changing it does
// not load or save; the caller does.
void SetHallOfFameFile(const std::string& file);
const std::string& HallOfFameFile();

// ---- Table ---------------------------------------------------------------------------------------------
int32_t QualifyingRank(int32_t time);  // 1..31, or 0 when the time does not get in
void InsertEntry(const std::string& name, const std::string& motto, int32_t time);  // at its rank
const Entry& SlotEntry(int32_t slot);                                               // slot 1..31
int32_t EntryCount();
const std::string& LastName();
const std::string& LastMotto();
void SetLastName(const std::string& name);
void SetLastMotto(const std::string& motto);

// ---- Values and texts -------------------------------------------------------------------------------------
int32_t CheckValue(const std::string& name, const std::string& motto, int32_t time);
int32_t DecoyValue(int32_t check, int32_t random);  // random: any value; differs with it
std::string TimeText(int32_t milliseconds);         // "2:05.500", "10.5", "999"
std::string FitName(const std::string& name);       // its first kNameLimit characters
std::string FitMotto(const std::string& motto);     // its first kMottoLimit characters

// ---- Module ------------------------------------------------------------------------------------------------
void ResetHallOfFame();  // empty table, default name and motto

}  // namespace halloffame
