/*
 * Finds a named interface file in a bundle and, when instantiated, reads it and checks its markup,
 * leaving the owner unused.
 */
#include "appkit/nib.h"

#include <cstdio>

#include "foundation/file_contents.h"
#include "foundation/markup.h"
#include "foundation/plain_text.h"

NSNib* NSNib::create_with_nib_named(NSString* name, NSBundle* bundle) {
  if (!name || name->length() == 0) return nullptr;
  if (!bundle) bundle = NSBundle::mainBundle();
  std::string base = name->utf8();
  // A "nib" file wins over a "ui" file of the same name.
  for (const char* type : {"nib", "ui"}) {
    std::string path = bundle->pathForResource(base, type);
    if (!path.empty()) return new NSNib(path);
  }
  return nullptr;
}

bool NSNib::instantiateNibWithOwner(NSObject*, NSArray** topLevelObjects) {
  FileContents file = ReadFileContents(path_, kMaxNibBytes);
  std::string error = file.problem;
  // Only well-formedness is checked: no element of the file becomes an object.
  if (!file.ok || !ParseMarkup(file.bytes, GMarkupParser{}, {}, nullptr, &error)) {
    std::fprintf(stderr, "%s: %s\n", PlainText(path_).c_str(), PlainText(error).c_str());
    return false;
  }
  // Written on success only; after a failure the caller's pointer is unchanged.
  if (topLevelObjects) *topLevelObjects = autoreleased(new NSArray());
  return true;
}
