/*
 * Stores entries in insertion order and finds them through a separate table of slots. A lookup
 * hashes the key's UTF-16 units, probes the slots for a place and reads the entry there. entries_
 * and hashes_ run in parallel, so they must grow and be cleared together.
 */
#include "foundation/dictionary.h"

#include <algorithm>
#include <string_view>

#include "foundation/collection_release.h"

NSDictionary::~NSDictionary() {
  std::vector<Ref<NSObject>> contents;
  move_contents(contents);
  ReleaseCollectionContents(std::move(contents));
}

void NSDictionary::move_contents(std::vector<Ref<NSObject>>& out) {
  for (auto& [key, value] : entries_) {
    out.push_back(std::move(key));
    out.push_back(std::move(value));
  }
  entries_.clear();
  hashes_.clear();
  slots_.clear();
}

namespace {

std::size_t HashOf(const NSString* key) { return std::hash<std::u16string_view>{}(key->units()); }

}  // namespace

std::ptrdiff_t NSDictionary::find(const NSString* key, std::size_t hash) const {
  if (slots_.empty()) return -1;
  const std::size_t mask = slots_.size() - 1;
  // The table size is a power of two, so the mask wraps the probe around. A free slot ends the
  // search, and one always exists because the table is at most half full.
  for (std::size_t i = hash & mask; slots_[i] != 0; i = (i + 1) & mask) {
    const std::size_t at = slots_[i] - 1;
    // Comparing the stored hashes first spares most string comparisons.
    if (hashes_[at] == hash && entries_[at].first->isEqualToString(key)) {
      return static_cast<std::ptrdiff_t>(at);
    }
  }
  return -1;
}

void NSDictionary::enter(std::size_t at) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = hashes_[at] & mask;
  while (slots_[i] != 0) i = (i + 1) & mask;
  slots_[i] = static_cast<std::uint32_t>(at + 1);
}

NSObject* NSDictionary::objectForKey(const NSString* key) const {
  if (!key) return nullptr;
  const std::ptrdiff_t at = find(key, HashOf(key));
  return at < 0 ? nullptr : entries_[static_cast<std::size_t>(at)].second.get();
}

NSObject* NSDictionary::objectForKey(const std::string& key) const {
  Ref<NSString> k = adopt(NSString::create_with_utf8(key));
  return k ? objectForKey(k.get()) : nullptr;
}

std::vector<const NSString*> NSDictionary::allKeys() const {
  std::vector<const NSString*> keys;
  for (const auto& entry : entries_) keys.push_back(entry.first.get());
  return keys;
}

void NSDictionary::setObject(NSObject* value, NSString* key) {
  if (!value || !key) return;
  const std::size_t hash = HashOf(key);
  if (const std::ptrdiff_t at = find(key, hash); at >= 0) {
    // Only the value changes: the entry keeps its place and its first key object, so hash and slot
    // still hold.
    entries_[static_cast<std::size_t>(at)].second = retained(value);
    return;
  }
  entries_.emplace_back(retained(key), retained(value));
  hashes_.push_back(hash);
  // The first entry makes 16 slots. Eight entries fit, since 8 * 2 is not above 16; the ninth
  // doubles the table to 32. Places depend on the mask, hence the full re-entry.
  if (entries_.size() * 2 > slots_.size()) {
    // Twice as many slots, and every entry entered again.
    slots_.assign(std::max<std::size_t>(16, slots_.size() * 2), 0);
    for (std::size_t at = 0; at < entries_.size(); ++at) enter(at);
  } else {
    enter(entries_.size() - 1);
  }
}

NSObject* CFDictionaryGetValue(CFDictionaryRef dictionary, const NSString* key) {
  return dictionary ? dictionary->objectForKey(key) : nullptr;
}
