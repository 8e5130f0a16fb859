// Dictionaries with string keys, in the order the entries were added. Keys
// are compared by their contents; values are retained. A hash index finds
// a key in constant time, so a property list of any size inside its limit
// is built in time proportional to its length.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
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
  void moveContents(std::vector<Ref<NSObject>>& out);
  friend void ReleaseCollectionContents(std::vector<Ref<NSObject>> objects);

  // Hashes and compares the keys by their characters, as isEqualToString.
  struct KeyHash {
    std::size_t operator()(const NSString* key) const;
  };
  struct KeyEqual {
    bool operator()(const NSString* a, const NSString* b) const { return a->isEqualToString(b); }
  };

  std::vector<std::pair<Ref<NSString>, Ref<NSObject>>> entries_;
  // Each key held in entries_ to its place there. Strings never change
  // after they are made, so a held key's hash stays what it was.
  std::unordered_map<const NSString*, std::size_t, KeyHash, KeyEqual> index_;
};

using NSMutableDictionary = NSDictionary;
using CFDictionaryRef = NSDictionary*;

// CFDictionaryGetValue: the value for `key`, or null.
NSObject* CFDictionaryGetValue(CFDictionaryRef dictionary, const NSString* key);
