// The platform layer's modules, reset in one place so that no caller picks a subset.

#include "platform/state.h"

#include "platform/draw.h"
#include "platform/errors.h"
#include "platform/language.h"
#include "platform/services.h"
#include "platform/window.h"

namespace tavixunit {

void ResetPlatformState() {
  ResetWindowModule();  // the window record and the input cells
  ResetDrawingState();  // the drawing state, the selected font and the clip limit
  ResetServicesModule();
  ResetMessageBoxes();
  ResetProgramIdentity();
  ResetErrorHook();
  ResetLanguage();  // English and code page 1253
  // The list of started programs is kept: forgetting it would leave them behind as zombies.
}

}  // namespace tavixunit
