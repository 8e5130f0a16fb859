#include "toolbox/application_identity.h"

#include <glib.h>
#include <limits.h>

#include "foundation/bundle.h"
#include "foundation/shown_text.h"
#include "handles/glib_handles.h"

namespace {

// The string for `key`, cut as the window system's texts are: the name and
// the id are shown or handed to the desktop, and the list may hold any
// length of text up to its size limit.
std::string info_string(NSBundle* bundle, const char* key) {
  return ShownText(dynamic_cast<NSString*>(bundle->objectForInfoDictionaryKey(key)));
}

std::string executable_name() {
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
  // The icon's name is a file's name, not cut: one longer than a file's name
  // can be (every code unit is at least a byte) names no file.
  auto* icon = dynamic_cast<NSString*>(bundle->objectForInfoDictionaryKey("CFBundleIconFile"));
  if (icon && icon->length() > 0 && icon->length() <= NAME_MAX) {
    application.icon_file = bundle->pathForResource(icon->utf8(), "");
  }
  return application;
}

void AnnounceApplication() { host::current().set_application(BundleApplication()); }
