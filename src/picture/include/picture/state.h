// QIM's one reset: every module of the picture store back to its program-start state.
#pragma once

namespace qim {

void ResetPictureState();  // back to the program-start state of every file of the library (tests call it in set-up)

}  // namespace qim
