#include "shell/documents.h"

#include <string>

#include "foundation/plain_text.h"
#include "foundation/say.h"
#include "foundation/string.h"
#include "foundation/text_conversion.h"
#include "shell/app_delegate.h"

TKStringArrProcPtr gOpenFilesProc = nullptr;
TKStringArrProcPtr gPrintFilesProc = nullptr;

namespace {

// The name as the hook gets it: the bytes of a file name that is not UTF-8,
// as its string keeps them, so the hook opens the file it names; every
// other name in its UTF-8 form.
std::string FileName(NSString* name) {
  if (!name) return {};
  if (const std::string* bytes = name->file_name_bytes()) return *bytes;
  return NSStringToString(name);
}

// Prints the count and every name on a line of its own, then hands the
// names to `hook`. An entry that is not a string counts as an empty name.
// The printed name is escaped where it is not plain UTF-8 text, so each
// name is one line of text whatever its bytes.
void HandOver(NSArray* filenames, TKStringArrProcPtr hook) {
  CFIndex count = filenames->count();
  StringArr files;
  files.reserve(static_cast<std::size_t>(count));
  Say(std::to_string(count));
  for (CFIndex i = 0; i < count; ++i) {
    std::string text = FileName(dynamic_cast<NSString*>(filenames->objectAtIndex(i)));
    Say(PlainText(text));
    files.push_back(std::move(text));
  }
  hook(files);
}

}  // namespace

void AppDelegate::application_openFiles(NSApplication*, NSArray* filenames) {
  if (!gOpenFilesProc || !filenames || filenames->count() == 0) return;
  HandOver(filenames, gOpenFilesProc);
}

unsigned AppDelegate::application_printFiles(NSApplication*, NSArray* filenames, NSObject*, bool) {
  if (!gPrintFilesProc) return 3;
  if (filenames && filenames->count() > 0) HandOver(filenames, gPrintFilesProc);
  return 1;
}
