// The program's resources folder as its current directory, so that file
// names without a leading slash name the files the program ships with.
#pragma once

#include "foundation/bundle.h"

// The exit status of a failed input/output operation (EX_IOERR).
inline constexpr int kInputOutputErrorStatus = 74;

// Makes the resources folder of `bundle` the current directory, whatever the
// length of its path. Nothing changes without a bundle. When the folder
// cannot be entered, relative names would be read from wherever the process
// happens to be, so the program stops: one line on stderr naming the folder
// and the reason, exit status 74.
void EnterResourcesFolder(CFBundleRef bundle);
