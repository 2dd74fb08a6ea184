// QIM diagnostic logs in the current folder, only ever appended to, lines ended by CR LF:
// "qim_stats.dat" (dumps of the picture table) and "qim_debug.log" (one line per event the store
// could not carry out). Nothing is reported to the caller; a file that cannot be opened loses the text.
#pragma once

#include <string>

namespace qim {

inline constexpr const char* kStatisticsFile = "qim_stats.dat";
inline constexpr const char* kDebugLogFile = "qim_debug.log";

void WriteStoreStatistics(const std::string& reason);  // appends one six-line dump of the table
void WriteStoreDebugLine(const std::string& text);     // appends one line to the debug log

}  // namespace qim
