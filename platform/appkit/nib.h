// Nibs: interface files in a bundle's resources that the program may name
// as its main nib. This system builds its whole interface in code, so a nib
// here carries no objects: it is an XML file (NAME.nib or NAME.ui) that must
// exist to be created and be well-formed to be instantiated.
#pragma once

#include <cstddef>
#include <string>

#include "foundation/array.h"
#include "foundation/bundle.h"
#include "foundation/string.h"

// Interface files are small; a larger one is refused unread.
constexpr std::size_t kMaxNibBytes = std::size_t{16} << 20;

class NSNib : public NSObject {
 public:
  // initWithNibNamed:bundle: — a new nib (reference count 1) for the file of
  // that name in the bundle's resources (the main bundle's when `bundle` is
  // null), or null when there is none.
  static NSNib* create_with_nib_named(NSString* name, NSBundle* bundle);
  const char* className() const override { return "NSNib"; }

  // Reads the nib with `owner` as its owner. True when the file is a
  // regular file of at most kMaxNibBytes holding a well-formed XML document
  // (elements nested at most kMaxMarkupDepth deep); otherwise one line on
  // stderr says why, after the file's path. `topLevelObjects`, when given,
  // receives an autoreleased array of the nib's top-level objects (none
  // here).
  bool instantiateNibWithOwner(NSObject* owner, NSArray** topLevelObjects);
  const std::string& path() const { return path_; }

 private:
  explicit NSNib(std::string path) : path_(std::move(path)) {}
  std::string path_;
};
