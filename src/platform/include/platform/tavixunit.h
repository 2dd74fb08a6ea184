// tavixunit, the platform layer: a program includes this one header for all of it (the window and
// its input, drawing, text, sound and services, files and folders, cursors, the error reports).
// The backend contract (backend.h) and the headless test seam (testing.h) are not part of it.
#pragma once

#include "platform/cursor.h"
#include "platform/draw.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/font.h"
#include "platform/raster.h"
#include "platform/services.h"
#include "platform/state.h"
#include "platform/text.h"
#include "platform/types.h"
#include "platform/window.h"
