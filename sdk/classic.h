/// @file
/// The classic toolbox: one-bit QuickDraw ports, the pen, rectangles, text
/// and bit images, the window manager, the event queue, and the toolbox
/// utilities (ticks, the beep, number texts, the cursor). A program uses
/// this or the shell, Pintra and pictures, never both. Link
/// Caromble::Classic, or `pkg-config caromble-classic`.
#pragma once

#include "quickdraw/event_manager.h"
#include "quickdraw/quickdraw.h"
#include "quickdraw/window_manager.h"
#include "toolbox/toolbox.h"
