// Bundles: the folder a program comes in. An application bundle is a
// NAME.app folder holding Contents/Info.plist, Contents/Resources/ and the
// executable (Contents/bin/NAME). Any other folder is a flat bundle: its
// resources are the folder itself and it has no information dictionary.
#pragma once

#include <string>

#include "foundation/dictionary.h"
#include "foundation/ref.h"
#include "foundation/string.h"
#include "foundation/url.h"

class NSBundle : public NSObject {
 public:
  // The bundle of the running program: the NAME.app folder that encloses
  // the executable (read from /proc/self/exe, symlinks resolved), or the
  // executable's own folder when it is not inside one. Lives for the process.
  static NSBundle* mainBundle();
  // A new bundle (reference count 1) for the folder at `path`.
  static NSBundle* create_with_path(const std::string& path);
  // The bundle folder for an executable at `executable` (an absolute path
  // with symlinks already resolved).
  static std::string bundle_path_for_executable(const std::string& executable);

  const char* className() const override { return "NSBundle"; }

  const std::string& bundlePath() const { return path_; }
  // Contents/Resources of an application bundle; the folder of a flat one.
  std::string resourcePath() const;
  // Contents/Info.plist, or empty for a flat bundle.
  std::string info_plist_path() const;
  // The path of resource NAME.TYPE (or NAME when `type` is empty) when the
  // file exists, otherwise empty.
  std::string pathForResource(const std::string& name, const std::string& type) const;

  // The Info property list, read on first use and never null: empty when
  // the file is missing (silently) or malformed (one line on stderr naming
  // the file and the place).
  NSDictionary* infoDictionary();
  NSObject* objectForInfoDictionaryKey(const std::string& key) { return infoDictionary()->objectForKey(key); }

  // The translation of `key` in `table`. This system ships no translation
  // tables, so the answer is `value` when it is given and not empty, and
  // otherwise `key` unchanged (an empty string when both are null).
  NSString* localizedStringForKey(NSString* key, NSString* value, NSString* table);

 protected:
  explicit NSBundle(std::string path);
  ~NSBundle() override = default;

 private:
  std::string path_;
  bool application_;
  Ref<NSDictionary> info_;
};

using CFBundleRef = NSBundle*;

// The main bundle; not to be released.
CFBundleRef CFBundleGetMainBundle();
// New directory URLs; the caller releases them. Null for a null bundle.
CFURLRef CFBundleCopyBundleURL(CFBundleRef bundle);
CFURLRef CFBundleCopyResourcesDirectoryURL(CFBundleRef bundle);
// The bundle's information dictionary; not to be released.
CFDictionaryRef CFBundleGetInfoDictionary(CFBundleRef bundle);
