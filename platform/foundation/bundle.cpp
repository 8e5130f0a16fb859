/*
 * Works out which folder the running program belongs to and reads that folder's property list. The
 * main bundle starts from the resolved executable path and climbs to the nearest enclosing .app
 * folder. The constructor settles once whether a folder is an application, and the resource and
 * Info.plist paths both follow from that. The information dictionary is loaded on first request
 * and then kept in info_ for later calls.
 */
#include "foundation/bundle.h"

#include <glib.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "foundation/file_contents.h"
#include "foundation/property_list.h"
#include "foundation/plain_text.h"

namespace {

std::string Trimmed(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// NAME.app, with a name before the extension.
bool IsApplicationFolder(const std::string& path) {
  // Without a slash, find_last_of gives npos, and adding one wraps to 0, so the whole path is the
  // name.
  std::string name = path.substr(path.find_last_of('/') + 1);
  return name.size() > 4 && name.compare(name.size() - 4, 4, ".app") == 0;
}

std::string Parent(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The running executable's path with every symlink resolved, so a program
// started through bin/NAME finds the bundle the link points into.
// A path that cannot be resolved is empty.
std::string ExecutablePath() {
  std::error_code error;
  return std::filesystem::canonical("/proc/self/exe", error).native();
}

}  // namespace

// path_ is declared before application_, so it is already trimmed when the test reads it. With the
// slash left on, "/opt/Game.app/" would give an empty last part and count as flat.
NSBundle::NSBundle(std::string path)
    : path_(Trimmed(std::move(path))), application_(IsApplicationFolder(path_)) {}

std::string NSBundle::bundle_path_for_executable(const std::string& executable) {
  // From /opt/Game.app/Contents/bin/Game the climb tries bin, then Contents, then returns
  // /opt/Game.app. Parent ends at "/" for an absolute path and at "." for a relative or empty one,
  // so the loop terminates.
  for (std::string dir = Parent(executable); dir != "/" && dir != "."; dir = Parent(dir)) {
    if (IsApplicationFolder(dir)) return dir;
  }
  return Parent(executable);
}

NSBundle* NSBundle::mainBundle() {
  static NSBundle* main = new NSBundle(bundle_path_for_executable(ExecutablePath()));
  return main;
}

NSBundle* NSBundle::create_with_path(const std::string& path) {
  if (path.empty()) return nullptr;
  return new NSBundle(path);
}

std::string NSBundle::resourcePath() const {
  return application_ ? path_ + "/Contents/Resources" : path_;
}

std::string NSBundle::info_plist_path() const {
  return application_ ? path_ + "/Contents/Info.plist" : std::string();
}

std::string NSBundle::pathForResource(const std::string& name, const std::string& type) const {
  if (name.empty() || name.find('/') != std::string::npos) return {};
  std::string path = resourcePath() + "/" + name + (type.empty() ? "" : "." + type);
  return g_file_test(path.c_str(), G_FILE_TEST_EXISTS) ? path : std::string();
}

NSDictionary* NSBundle::infoDictionary() {
  if (info_) return info_.get();
  std::string file = info_plist_path();
  FileContents contents;
  if (!file.empty()) contents = ReadFileContents(file, kMaxPropertyListBytes);
  // A bundle without an Info.plist simply has an empty dictionary; one that
  // is there but cannot be read is worth a line.
  if (!file.empty() && !contents.ok && contents.error != ENOENT) {
    std::fprintf(stderr, "%s: %s\n", PlainText(file).c_str(), contents.problem.c_str());
  }
  if (contents.ok) {
    std::string error;
    Ref<NSObject> root = adopt(PropertyListCreateFromXML(contents.bytes, &error));
    if (!root) {
      std::fprintf(stderr, "%s: %s\n", PlainText(file).c_str(), PlainText(error).c_str());
    } else if (auto* dict = dynamic_cast<NSDictionary*>(root.get())) {
      // root gives up its reference at the end of this block, so info_ needs one of its own.
      info_ = retained(dict);
    } else {
      std::fprintf(stderr, "%s: the property list is a %s, not a dictionary\n", PlainText(file).c_str(),
                   root->className());
    }
  }
  // The empty dictionary is cached after a failure too, so the file is not read again and its
  // message appears once.
  if (!info_) info_ = make<NSDictionary>();
  return info_.get();
}

NSString* NSBundle::localizedStringForKey(NSString* key, NSString* value, NSString*) {
  if (value && value->length() > 0) return value;
  if (key) return key;
  // Handed out autoreleased so that the caller has nothing to release, just as when its own value
  // or key comes back.
  return autoreleased(new NSString());
}

CFBundleRef CFBundleGetMainBundle() { return NSBundle::mainBundle(); }

CFURLRef CFBundleCopyBundleURL(CFBundleRef bundle) {
  return bundle ? new NSURL(bundle->bundlePath(), true) : nullptr;
}

CFURLRef CFBundleCopyResourcesDirectoryURL(CFBundleRef bundle) {
  return bundle ? new NSURL(bundle->resourcePath(), true) : nullptr;
}

CFDictionaryRef CFBundleGetInfoDictionary(CFBundleRef bundle) {
  return bundle ? bundle->infoDictionary() : nullptr;
}
