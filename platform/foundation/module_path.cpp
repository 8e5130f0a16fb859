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

const void* OpenModule(const std::string& file, const char* entry, std::uint32_t version,
                       std::string& problem) {
  const std::string path = ModulePath(file);
  if (path.empty()) {
    problem = "the program's own folder is unknown";
    return nullptr;
  }
  // An absolute path, never a name the loader would look up elsewhere.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    problem = PlainText(dlerror());
    return nullptr;
  }
  using Entry = const void* (*)();
  auto get_table = reinterpret_cast<Entry>(dlsym(module, entry));
  const void* table = get_table ? get_table() : nullptr;
  if (!table) {
    problem = PlainText(path) + ": no " + entry + " in it";
    return nullptr;
  }
  const std::uint32_t found = *static_cast<const std::uint32_t*>(table);
  if (found != version) {
    problem = PlainText(path) + ": version " + std::to_string(found) + ", not " +
              std::to_string(version);
    return nullptr;
  }
  return table;
}
