// Where the program's loadable modules are. A module is a shared library
// the program opens itself when it first needs what the module holds, so
// that a start-up which does not need it neither maps nor relocates it.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/bundle.h"

// The path of the module file `name` for `bundle`: in Contents/lib/ of an
// application bundle, or in the folder itself of a flat one (the build's
// tests and tools, which sit in no bundle). Empty for a bundle whose folder
// is not absolute, since dlopen would then look from the current directory.
std::string ModulePathInBundle(const NSBundle& bundle, const std::string& name);

// The path of the module file `name` for the shared library `library_file`
// that holds this code once installed: in the folder of that library's
// modules beside it, <libdir>/caromble-1/pintra/ for
// <libdir>/libcaromble-pintra.so.1, so that each library's package carries
// its own. Empty for a file that is not absolute or not one of ours.
std::string ModulePathBesideLibrary(const std::string& library_file, const std::string& name);

// The file of the shared library this code was linked into, as the dynamic
// loader opened it; empty when it is part of the program itself.
std::string SharedLibraryFile();

// The same for the running program: in its own bundle, found from the
// executable's path (/proc/self/exe); failing that, when this code is in a
// shared library, beside that library (a program built elsewhere on the
// installed libraries carries no modules of its own). Never from the
// environment: a variable cannot make the program load a library of someone
// else's choosing. The bundle's path when no file is in either place; empty
// when the program's path is unknown.
std::string ModulePath(const std::string& name);

// Opening the running program's module `file` (ModulePath) and asking it
// for its table through the one C function it exports, `entry`. Every
// module's table starts with its version, a uint32_t, which must be
// `version`. The table, or null with the reason in `problem` (the module is
// missing or is no module, has no such function, or is of another
// version). A module that opened stays open for the process: the libraries
// it holds keep state of their own. `Table` is the module's table struct;
// the entry is called through its own type.
template <class Table>
const Table* OpenModuleTable(const std::string& file, const char* entry, std::uint32_t version,
                             std::string& problem);

// The two halves of OpenModuleTable, which the template joins.
struct ModuleEntry {
  void* function = nullptr;  // the entry's address, null when not found
  std::string path;          // the module's file
};
ModuleEntry FindModuleEntry(const std::string& file, const char* entry, std::string& problem);
bool ModuleTableFits(const void* table, const ModuleEntry& found, const char* entry,
                     std::uint32_t version, std::string& problem);

template <class Table>
const Table* OpenModuleTable(const std::string& file, const char* entry, std::uint32_t version,
                             std::string& problem) {
  const ModuleEntry found = FindModuleEntry(file, entry, problem);
  if (!found.function) return nullptr;
  using Entry = const Table* (*)();
  const Table* table = reinterpret_cast<Entry>(found.function)();
  return ModuleTableFits(table, found, entry, version, problem) ? table : nullptr;
}
