/*
 * Stores entries as a vector of pairs searched from the front, which keeps insertion order but
 * makes each lookup and insertion linear in the count. Destruction flattens the pairs into one
 * list for the shared release loop.
 */
#include "foundation/dictionary.h"

#include "foundation/collection_release.h"

NSDictionary::~NSDictionary() {
  std::vector<Ref<NSObject>> contents;
  moveContents(contents);
  ReleaseCollectionContents(std::move(contents));
}

void NSDictionary::moveContents(std::vector<Ref<NSObject>>& out) {
  for (auto& [key, value] : entries_) {
    out.push_back(std::move(key));
    out.push_back(std::move(value));
  }
  entries_.clear();
}

NSObject* NSDictionary::objectForKey(const NSString* key) const {
  if (!key) return nullptr;
  for (const auto& [k, value] : entries_) {
    if (k->isEqualToString(key)) return value.get();
  }
  return nullptr;
}

NSObject* NSDictionary::objectForKey(const std::string& key) const {
  // The temporary key is released on return; the value found is still held by the dictionary.
  Ref<NSString> k = adopt(NSString::createWithUTF8(key));
  return k ? objectForKey(k.get()) : nullptr;
}

std::vector<const NSString*> NSDictionary::allKeys() const {
  std::vector<const NSString*> keys;
  // These pointers are not retained, so they last only as long as their entries.
  for (const auto& entry : entries_) keys.push_back(entry.first.get());
  return keys;
}

void NSDictionary::setObject(NSObject* value, NSString* key) {
  if (!value || !key) return;
  for (auto& [k, v] : entries_) {
    if (k->isEqualToString(key)) {
      // Only the value changes: the entry keeps its original key object and its place in the
      // order.
      v = retained(value);
      return;
    }
  }
  entries_.emplace_back(retained(key), retained(value));
}

NSObject* CFDictionaryGetValue(CFDictionaryRef dictionary, const NSString* key) {
  return dictionary ? dictionary->objectForKey(key) : nullptr;
}
