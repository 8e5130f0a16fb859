/// @file
/// Trelkit, the application shell, in one include. Each part has its own
/// header; this one gathers them, with the string conversions the shell's
/// callers use (they live in foundation, shared with the picture unit).
#pragma once

#include "foundation/text_conversion.h"
#include "shell/app_delegate.h"
#include "shell/background_timer.h"
#include "shell/clock.h"
#include "shell/commands.h"
#include "shell/documents.h"
#include "shell/menus.h"
#include "shell/proc_types.h"
#include "shell/quit.h"
#include "shell/run_loop.h"
#include "shell/sheet_delegate.h"
#include "shell/trel_application.h"
#include "shell/views.h"
#include "shell/window_delegate.h"
#include "shell/windows.h"
