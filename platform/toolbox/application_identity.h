// The running program as the desktop knows it, read from its bundle's Info
// property list, and handed to the host before the program's first window.
#pragma once

#include "host/host.h"

// The main bundle's application: CFBundleIdentifier as the id,
// CFBundleName as the name (else the executable's file name), and the
// resource CFBundleIconFile names as the icon (empty when the key or the
// file is missing).
host::Application BundleApplication();

// Tells the host of this process who the program is (BundleApplication).
// The kit calls it as it starts, before its first window.
void AnnounceApplication();
