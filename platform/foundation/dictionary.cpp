#include "foundation/dictionary.h"

NSDictionary::~NSDictionary() {
  for (auto& [key, value] : entries_) {
    key->release();
    value->release();
  }
}

NSObject* NSDictionary::objectForKey(const NSString* key) const {
  if (!key) return nullptr;
  for (const auto& [k, value] : entries_) {
    if (k->isEqualToString(key)) return value;
  }
  return nullptr;
}

NSObject* NSDictionary::objectForKey(const std::string& key) const {
  NSString* k = NSString::createWithUTF8(key);
  if (!k) return nullptr;
  NSObject* value = objectForKey(k);
  k->release();
  return value;
}

std::vector<const NSString*> NSDictionary::allKeys() const {
  std::vector<const NSString*> keys;
  for (const auto& entry : entries_) keys.push_back(entry.first);
  return keys;
}

void NSDictionary::setObject(NSObject* value, NSString* key) {
  if (!value || !key) return;
  value->retain();
  for (auto& [k, v] : entries_) {
    if (k->isEqualToString(key)) {
      v->release();
      v = value;
      return;
    }
  }
  key->retain();
  entries_.emplace_back(key, value);
}

NSObject* CFDictionaryGetValue(CFDictionaryRef dictionary, const NSString* key) {
  return dictionary ? dictionary->objectForKey(key) : nullptr;
}
