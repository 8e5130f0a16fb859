/*
 * Reads the process's arguments and picks the documents out of them. NSApplication's constructor
 * chains the two functions to fill its launch files.
 */
#include "appkit/launch_documents.h"

#include <glib.h>

#include "handles/glib_handles.h"

// Only the first "--" is dropped: "-v", "a", "--", "-b" gives "a" and "-b".
std::vector<std::string> DocumentsFromArguments(const std::vector<std::string>& arguments) {
  std::vector<std::string> documents;
  bool options_ended = false;
  for (const std::string& a : arguments) {
    if (!options_ended && a == "--") {
      options_ended = true;
    } else if (options_ended || a.empty() || a[0] != '-') {
      documents.push_back(a);
    }
  }
  return documents;
}

std::vector<std::string> ProcessArguments() {
  GlibString contents;
  gsize length = 0;
  std::vector<std::string> arguments;
  if (!g_file_get_contents("/proc/self/cmdline", out(contents), &length, nullptr)) return arguments;
  // NUL-separated, the program's name first.
  std::string all(contents.get(), length);
  // start sits on the NUL before an argument. In "p\0a\0" it is 1, then 3, where nothing follows
  // and the loop ends.
  std::size_t start = all.find('\0');
  while (start != std::string::npos && start + 1 < all.size()) {
    std::size_t end = all.find('\0', start + 1);
    arguments.push_back(all.substr(start + 1, (end == std::string::npos ? all.size() : end) - start - 1));
    start = end;
  }
  return arguments;
}
