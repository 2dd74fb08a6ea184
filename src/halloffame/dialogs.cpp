// Temporary stand-in until the dialogs are built: the entry stores nothing, the list shows nothing.
#include "halloffame/dialogs.h"

namespace halloffame {

std::string HallOfFameEntry(const std::string&, const std::string&, int32_t) { return ""; }
void ShowHallOfFame() {}

}  // namespace halloffame
