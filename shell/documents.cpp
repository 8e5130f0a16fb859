#include "shell/documents.h"

#include <string>

#include "foundation/say.h"
#include "foundation/string.h"
#include "foundation/text_conversion.h"
#include "shell/app_delegate.h"

TKStringArrProcPtr gOpenFilesProc = nullptr;
TKStringArrProcPtr gPrintFilesProc = nullptr;

namespace {

// Prints the count and every name on a line of its own, then hands the
// names to `hook`. An entry that is not a string counts as an empty name.
void hand_over(NSArray* filenames, TKStringArrProcPtr hook) {
  CFIndex count = filenames->count();
  StringArr files;
  files.reserve(static_cast<std::size_t>(count));
  Say(std::to_string(count));
  for (CFIndex i = 0; i < count; ++i) {
    auto* name = dynamic_cast<NSString*>(filenames->objectAtIndex(i));
    std::string text = name ? NSStringToString(name) : std::string();
    Say(text);
    files.push_back(std::move(text));
  }
  hook(files);
}

}  // namespace

void AppDelegate::application_openFiles(NSApplication*, NSArray* filenames) {
  if (!gOpenFilesProc || !filenames || filenames->count() == 0) return;
  hand_over(filenames, gOpenFilesProc);
}

unsigned AppDelegate::application_printFiles(NSApplication*, NSArray* filenames, NSObject*, bool) {
  if (!gPrintFilesProc) return 3;
  if (filenames && filenames->count() > 0) hand_over(filenames, gPrintFilesProc);
  return 1;
}
