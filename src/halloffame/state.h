// The Hall of Fame library's one reset: its table and texts back to the program-start state.
#pragma once

namespace halloffame {

void ResetHallOfFameState();  // back to the program-start state of every file of the library (tests call it in set-up)

}  // namespace halloffame
