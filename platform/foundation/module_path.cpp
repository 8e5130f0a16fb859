#include "foundation/module_path.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <string_view>
#include <system_error>

#include "foundation/plain_text.h"

// The folder of the installed libraries' modules, named after the SONAME's
// major (CAROMBLE_SDK_MODULES_FOLDER of cmake/Caromble.cmake, which
// sdk/CMakeLists.txt gives the foundation).
#ifndef CAROMBLE_SDK_MODULES_FOLDER
#error "CAROMBLE_SDK_MODULES_FOLDER is given by the build"
#endif

std::string ModulePathInBundle(const NSBundle& bundle, const std::string& name) {
  const std::string& folder = bundle.bundlePath();
  if (folder.empty() || folder[0] != '/') return {};
  // Only an application bundle has a place for an information property list.
  if (bundle.info_plist_path().empty()) return folder + "/" + name;
  return folder + "/Contents/lib/" + name;
}

std::string ModulePathBesideLibrary(const std::string& library_file, const std::string& name) {
  if (library_file.empty() || library_file[0] != '/') return {};
  const std::size_t slash = library_file.rfind('/');
  const std::string_view file = std::string_view(library_file).substr(slash + 1);
  // libcaromble-NAME.so, with or without the version after it.
  constexpr std::string_view kPrefix = "libcaromble-";
  const std::size_t so = file.find(".so");
  if (!file.starts_with(kPrefix) || so == std::string_view::npos || so <= kPrefix.size()) return {};
  const std::string_view library = file.substr(kPrefix.size(), so - kPrefix.size());
  return library_file.substr(0, slash) + "/" CAROMBLE_SDK_MODULES_FOLDER "/" +
         std::string(library) + "/" + name;
}

std::string SharedLibraryFile() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<const void*>(&SharedLibraryFile), &info) || !info.dli_fname)
    return {};
  // The program's own objects are reported with the program's name, which
  // need not be a path: only a shared object other than the executable counts.
  const std::string file = info.dli_fname;
  if (file.empty() || file[0] != '/') return {};
  std::error_code error;
  const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", error);
  if (error) return {};
  const std::filesystem::path found = std::filesystem::canonical(file, error);
  if (error || found == self) return {};
  return file;
}

std::string ModulePath(const std::string& name) {
  const std::string in_bundle = ModulePathInBundle(*NSBundle::mainBundle(), name);
  if (in_bundle.empty() || access(in_bundle.c_str(), F_OK) == 0) return in_bundle;
  const std::string beside = ModulePathBesideLibrary(SharedLibraryFile(), name);
  if (!beside.empty() && access(beside.c_str(), F_OK) == 0) return beside;
  return in_bundle;
}

ModuleEntry FindModuleEntry(const std::string& file, const char* entry, std::string& problem) {
  ModuleEntry found;
  found.path = ModulePath(file);
  if (found.path.empty()) {
    problem = "the program's own folder is unknown";
    return found;
  }
  // An absolute path, never a name the loader would look up elsewhere.
  void* module = dlopen(found.path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    problem = PlainText(dlerror());
    return found;
  }
  found.function = dlsym(module, entry);
  if (!found.function) problem = PlainText(found.path) + ": no " + entry + " in it";
  return found;
}

bool ModuleTableFits(const void* table, const ModuleEntry& found, const char* entry,
                     std::uint32_t version, std::string& problem) {
  if (!table) {
    problem = PlainText(found.path) + ": no " + entry + " in it";
    return false;
  }
  const std::uint32_t given = *static_cast<const std::uint32_t*>(table);
  if (given != version) {
    problem = PlainText(found.path) + ": version " + std::to_string(given) + ", not " +
              std::to_string(version);
    return false;
  }
  return true;
}
