// QIM, the picture store: a program includes this one header for all of it (the store and its
// files, drawing, transforms and effects, export).
#pragma once

#include "picture/bmp.h"
#include "picture/draw.h"
#include "picture/effects.h"
#include "picture/export.h"
#include "picture/file_type.h"
#include "picture/icon.h"
#include "picture/jpeg.h"
#include "picture/qim_file.h"
#include "picture/state.h"
#include "picture/store.h"
#include "picture/transform.h"
