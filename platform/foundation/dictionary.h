// Dictionaries with string keys, in the order the entries were added. Keys
// are compared by their contents; values are retained. A hash index finds
// a key in constant time, so a property list of any size inside its limit
// is built in time proportional to its length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/ref.h"
#include "foundation/string.h"

class NSDictionary : public NSObject {
 public:
  NSDictionary() = default;
  const char* className() const override { return "NSDictionary"; }

  // The value for `key`, or null when there is none. Not retained for the
  // caller: it lives as long as the dictionary holds it.
  NSObject* objectForKey(const NSString* key) const;
  // The same for a UTF-8 key, for callers written in plain text.
  NSObject* objectForKey(const std::string& key) const;
  CFIndex count() const { return static_cast<CFIndex>(entries_.size()); }
  // Keys in the order they were added.
  std::vector<const NSString*> allKeys() const;

  // Sets `value` for `key`, replacing an earlier value. Retains both.
  void setObject(NSObject* value, NSString* key);

 protected:
  ~NSDictionary() override;

 private:
  // Hands the keys and values over to `out`, each key before its value,
  // leaving the dictionary empty.
  void move_contents(std::vector<Ref<NSObject>>& out);
  friend void ReleaseCollectionContents(std::vector<Ref<NSObject>> objects);

  // The place of `key` in entries_, or -1.
  std::ptrdiff_t find(const NSString* key, std::size_t hash) const;
  // Enters entries_[at], whose hash is hashes_[at], into the slots.
  void enter(std::size_t at);

  std::vector<std::pair<Ref<NSString>, Ref<NSObject>>> entries_;
  // The hash of each entry's key, and an open-addressed table of the
  // entries' places (each plus one; 0 is a free slot), at most half full.
  // Strings never change after they are made, so a held key's hash stays
  // what it was.
  std::vector<std::size_t> hashes_;
  std::vector<std::uint32_t> slots_;
};

using NSMutableDictionary = NSDictionary;
using CFDictionaryRef = NSDictionary*;

// CFDictionaryGetValue: the value for `key`, or null.
NSObject* CFDictionaryGetValue(CFDictionaryRef dictionary, const NSString* key);
