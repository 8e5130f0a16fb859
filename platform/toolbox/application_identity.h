// The running program as the desktop knows it, read from its bundle's Info
// property list, and handed to the host before the program's first window.
#pragma once

#include "host/host.h"

// The main bundle's application: CFBundleIdentifier as the id,
// CFBundleName as the name (else the executable's file name), and as the
// icon files every size of the resource CFBundleIconFile names, smallest
// first: each `icons/NxN/` folder of the resources that holds a file of that
// name, then the named file itself (none when the key or the files are
// missing).
host::Application BundleApplication();

// Tells the host of this process who the program is (BundleApplication).
// The kit calls it as it starts, before its first window.
void AnnounceApplication();
