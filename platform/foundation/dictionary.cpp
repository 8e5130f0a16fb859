#include "foundation/dictionary.h"

#include <string_view>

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
  index_.clear();
}

std::size_t NSDictionary::KeyHash::operator()(const NSString* key) const {
  return std::hash<std::u16string_view>{}(key->units());
}

NSObject* NSDictionary::objectForKey(const NSString* key) const {
  if (!key) return nullptr;
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : entries_[it->second].second.get();
}

NSObject* NSDictionary::objectForKey(const std::string& key) const {
  Ref<NSString> k = adopt(NSString::createWithUTF8(key));
  return k ? objectForKey(k.get()) : nullptr;
}

std::vector<const NSString*> NSDictionary::allKeys() const {
  std::vector<const NSString*> keys;
  for (const auto& entry : entries_) keys.push_back(entry.first.get());
  return keys;
}

void NSDictionary::setObject(NSObject* value, NSString* key) {
  if (!value || !key) return;
  auto it = index_.find(key);
  if (it != index_.end()) {
    entries_[it->second].second = retained(value);
    return;
  }
  entries_.emplace_back(retained(key), retained(value));
  index_.emplace(entries_.back().first.get(), entries_.size() - 1);
}

NSObject* CFDictionaryGetValue(CFDictionaryRef dictionary, const NSString* key) {
  return dictionary ? dictionary->objectForKey(key) : nullptr;
}
