#include "toolbox/application_identity.h"

#include <glib.h>
#include <limits.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "foundation/bundle.h"
#include "foundation/shown_text.h"
#include "handles/glib_handles.h"

namespace {

// The string for `key`, cut as the window system's texts are: the name and
// the id are shown or handed to the desktop, and the list may hold any
// length of text up to its size limit.
std::string InfoString(NSBundle* bundle, const char* key) {
  return ShownText(dynamic_cast<NSString*>(bundle->objectForInfoDictionaryKey(key)));
}

std::string ExecutableName() {
  GlibString path(g_file_read_link("/proc/self/exe", nullptr));
  if (!path) return "Application";
  GlibString base(g_path_get_basename(path.get()));
  return base.get();
}

// The window icon's other sizes: `file_name` in each folder icons/NxN/ of
// the resources that holds it, smallest first. The build puts every size
// the windows offer there, beside the one the Info list names.
std::vector<std::string> SizedIcons(NSBundle* bundle, const std::string& file_name) {
  const std::string folder = bundle->resourcePath() + "/icons";
  GDir* dir = g_dir_open(folder.c_str(), 0, nullptr);
  if (!dir) return {};
  std::vector<std::pair<int, std::string>> found;
  while (const char* entry = g_dir_read_name(dir)) {
    const std::string name = entry;
    const std::size_t x = name.find('x');
    if (x == 0 || x > 4 || name.size() != 2 * x + 1 || name.compare(0, x, name, x + 1, x) != 0 ||
        name.find_first_not_of("0123456789", 0) != x || name[0] == '0') {
      continue;
    }
    const std::string path = folder + "/" + name + "/" + file_name;
    if (g_file_test(path.c_str(), G_FILE_TEST_EXISTS)) found.emplace_back(std::stoi(name), path);
  }
  g_dir_close(dir);
  std::sort(found.begin(), found.end());
  std::vector<std::string> paths;
  for (auto& [size, path] : found) paths.push_back(std::move(path));
  return paths;
}

}  // namespace

host::Application BundleApplication() {
  NSBundle* bundle = NSBundle::mainBundle();
  host::Application application;
  application.id = InfoString(bundle, "CFBundleIdentifier");
  application.name = InfoString(bundle, "CFBundleName");
  if (application.name.empty()) application.name = ExecutableName();
  // The icon's name is a file's name, not cut: one longer than a file's name
  // can be (every code unit is at least a byte) names no file.
  auto* icon = dynamic_cast<NSString*>(bundle->objectForInfoDictionaryKey("CFBundleIconFile"));
  if (icon && icon->length() > 0 && icon->length() <= NAME_MAX) {
    application.icon_files = SizedIcons(bundle, icon->utf8());
    const std::string named = bundle->pathForResource(icon->utf8(), "");
    if (!named.empty()) application.icon_files.push_back(named);
  }
  return application;
}

void AnnounceApplication() { host::Current().set_application(BundleApplication()); }
