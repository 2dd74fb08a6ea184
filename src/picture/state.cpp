// The picture store's modules, reset in one place so that no caller picks a subset.

#include "picture/state.h"

#include "picture/bmp.h"
#include "picture/draw_buffered.h"
#include "picture/effects.h"
#include "picture/icon.h"
#include "picture/jpeg.h"
#include "picture/qim_file.h"
#include "picture/store.h"

namespace qim {

void ResetPictureState() {
  ResetStoreModule();
  ResetBufferedDrawing();
  ResetJpegState();
  ResetQimReader();
  ResetBmpState();
  ResetIconState();
  ResetEffectsState();
}

}  // namespace qim
