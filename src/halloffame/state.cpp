// The Hall of Fame library's files, reset in one place so that no caller picks a subset.

#include "halloffame/state.h"

#include "halloffame/halloffame.h"

namespace halloffame {

void ResetHallOfFameState() { ResetHallOfFame(); }

}  // namespace halloffame
