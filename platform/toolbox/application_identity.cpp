/*
 * Describes the program to the host from its main bundle, filling the name from the running
 * executable when the bundle gives none.
 */
#include "toolbox/application_identity.h"

#include <glib.h>

#include "foundation/bundle.h"
#include "handles/glib_handles.h"

namespace {

std::string info_string(NSBundle* bundle, const char* key) {
  // The cast gives null for a null or non-string value, so both read as empty text, which the
  // callers test for.
  auto* value = dynamic_cast<NSString*>(bundle->objectForInfoDictionaryKey(key));
  return value ? value->utf8() : std::string();
}

std::string executable_name() {
  // The link resolves to the running binary's path; a null result means it could not be read.
  GlibString path(g_file_read_link("/proc/self/exe", nullptr));
  if (!path) return "Application";
  GlibString base(g_path_get_basename(path.get()));
  return base.get();
}

}  // namespace

host::Application BundleApplication() {
  NSBundle* bundle = NSBundle::mainBundle();
  host::Application application;
  application.id = info_string(bundle, "CFBundleIdentifier");
  application.name = info_string(bundle, "CFBundleName");
  if (application.name.empty()) application.name = executable_name();
  const std::string icon = info_string(bundle, "CFBundleIconFile");
  if (!icon.empty()) application.icon_file = bundle->pathForResource(icon, "");
  return application;
}

void AnnounceApplication() { host::current().set_application(BundleApplication()); }
