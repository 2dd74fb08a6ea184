// QIM diagnostic logs in the current folder, only ever appended to, lines ended by CR LF:
// "qim_stats.dat" (dumps of the picture table) and "qim_debug.log" (one line per event the store
// could not carry out). Nothing is reported to the caller; a file that cannot be opened loses the text.
// The logs only write what they are given: the store hands them its table (store.h's
// WriteStoreStatistics), so neither file calls back into the other.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qim {

inline constexpr const char* kStatisticsFile = "qim_stats.dat";
inline constexpr const char* kDebugLogFile = "qim_debug.log";

// What one dump of the picture table shows.
struct StatisticsDump {
  std::string version;             // the store's version text
  std::string reason;              // why the dump was taken
  bool binary_search = true;       // the search switch at the time
  std::vector<std::string> names;  // the names in slots 1..count
};

void AppendStatisticsDump(const StatisticsDump& dump);  // appends one six-line dump to the statistics file
void WriteStoreDebugLine(const std::string& text);      // appends one line to the debug log

}  // namespace qim
