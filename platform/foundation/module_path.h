// Where the program's loadable modules are. A module is a shared library
// the program opens itself when it first needs what the module holds, so
// that a start-up which does not need it neither maps nor relocates it.
#pragma once

#include <string>

#include "foundation/bundle.h"

// The path of the module file `name` for `bundle`: in Contents/lib/ of an
// application bundle, or in the folder itself of a flat one (the build's
// tests and tools, which sit in no bundle). Empty for a bundle whose folder
// is not absolute, since dlopen would then look from the current directory.
std::string ModulePathInBundle(const NSBundle& bundle, const std::string& name);

// The same for the running program's own bundle, found from the executable's
// path (/proc/self/exe) and never from the environment: a variable cannot
// make the program load a library of someone else's choosing. Empty when
// that path is unknown.
std::string ModulePath(const std::string& name);
