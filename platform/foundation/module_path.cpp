#include "foundation/module_path.h"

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
