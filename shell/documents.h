/// @file
/// Documents the window system hands to the program: files named on its
/// command line (a desktop entry's \%F, a file dropped on the launcher) after
/// launching has finished, and files dropped on one of its windows. The
/// application delegate passes their names, as given, to the hooks below.
#pragma once

#include <string>
#include <vector>

#include "api/api.h"
#include "foundation/array.h"

/// A list of file names.
using StringArr = std::vector<std::string>;
/// A document hook: receives the names, in the order given. The list lives
/// only for the call; a hook that needs the names later keeps a copy.
using TKStringArrProcPtr = void (*)(const StringArr& files);

/// The application's hook for files to open; nothing in the shell sets it.
/// Without it, files to open are ignored and nothing is printed.
extern CAROMBLE_API TKStringArrProcPtr gOpenFilesProc;
/// The application's hook for files to print; nothing in the shell sets it.
/// Without it, a print request fails.
extern CAROMBLE_API TKStringArrProcPtr gPrintFilesProc;
