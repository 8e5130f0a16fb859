#include "appkit/nib.h"

#include <glib.h>

#include <cstdio>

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
  gchar* text = nullptr;
  gsize length = 0;
  GError* error = nullptr;
  bool ok = g_file_get_contents(path_.c_str(), &text, &length, &error);
  if (ok) {
    // Only well-formedness is checked: no element of the file becomes an object.
    GMarkupParser parser{};
    GMarkupParseContext* context = g_markup_parse_context_new(&parser, {}, nullptr, nullptr);
    ok = g_markup_parse_context_parse(context, text, static_cast<gssize>(length), &error) &&
         g_markup_parse_context_end_parse(context, &error);
    g_markup_parse_context_free(context);
    g_free(text);
  }
  if (!ok) {
    std::fprintf(stderr, "%s: %s\n", path_.c_str(), error ? error->message : "unreadable");
    if (error) g_error_free(error);
    return false;
  }
  if (topLevelObjects) *topLevelObjects = autoreleased(new NSArray());
  return true;
}
