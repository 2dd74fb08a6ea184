// TavixGUI, the widget library: a program includes this one header for all of it (the text
// helpers, the environment with its skins and start-up, the object table, the GUI step and the
// text editor) and the library's one reset.
#pragma once

#include "gui/environment/gui_environment.h"
#include "gui/objects/gui_step.h"
#include "gui/objects/object_file.h"
#include "gui/objects/objects.h"
#include "gui/objects/text_edit.h"
#include "gui/state.h"
#include "gui/text/gui_text.h"
