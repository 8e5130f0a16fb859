#include "appkit/nib.h"

#include <glib.h>

#include <cstdio>

#include "handles/glib_handles.h"

NSNib* NSNib::createWithNibNamed(NSString* name, NSBundle* bundle) {
  if (!name || name->length() == 0) return nullptr;
  if (!bundle) bundle = NSBundle::mainBundle();
  std::string base = name->utf8();
  for (const char* type : {"nib", "ui"}) {
    std::string path = bundle->pathForResource(base, type);
    if (!path.empty()) return new NSNib(path);
  }
  return nullptr;
}

bool NSNib::instantiateNibWithOwner(NSObject*, NSArray** topLevelObjects) {
  GlibString text;
  gsize length = 0;
  GlibError error;
  bool ok = g_file_get_contents(path_.c_str(), out(text), &length, out(error));
  if (ok) {
    // Only well-formedness is checked: no element of the file becomes an object.
    GMarkupParser parser{};
    GlibMarkupContext context(g_markup_parse_context_new(&parser, {}, nullptr, nullptr));
    ok = g_markup_parse_context_parse(context.get(), text.get(), static_cast<gssize>(length),
                                      out(error)) &&
         g_markup_parse_context_end_parse(context.get(), out(error));
  }
  if (!ok) {
    std::fprintf(stderr, "%s: %s\n", path_.c_str(), error ? error->message : "unreadable");
    return false;
  }
  if (topLevelObjects) *topLevelObjects = autoreleased(new NSArray());
  return true;
}
