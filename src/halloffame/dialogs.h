// The Hall of Fame's two screens on the widget library: the entry dialog for a winning time that
// qualifies, and the list of every entry. Both are modal; the caller rebuilds its screen after them.
#pragma once

#include <cstdint>
#include <string>

namespace halloffame {

// A non-empty name or motto first replaces the last name or motto. The player edits the two boxes
// and presses Ok (the entry is stored and the file saved) or Exit (nothing is stored). Always "".
std::string HallOfFameEntry(const std::string& name, const std::string& motto, int32_t time);
// Every used slot in a window of the skin, in columns, until a key is pressed; a message box when
// the table is empty. `more` (when not empty) is told on the last line after "any key to continue"
// ("T for your statistics"). Gives the key that ended the list, "" after the message box.
std::string ShowHallOfFame(const std::string& more = "");

}  // namespace halloffame
