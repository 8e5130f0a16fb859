#include "foundation/module_path.h"

#include <dlfcn.h>

#include "foundation/plain_text.h"

std::string ModulePathInBundle(const NSBundle& bundle, const std::string& name) {
  const std::string& folder = bundle.bundlePath();
  if (folder.empty() || folder[0] != '/') return {};
  // Only an application bundle has a place for an information property list.
  if (bundle.info_plist_path().empty()) return folder + "/" + name;
  return folder + "/Contents/lib/" + name;
}

std::string ModulePath(const std::string& name) {
  return ModulePathInBundle(*NSBundle::mainBundle(), name);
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
