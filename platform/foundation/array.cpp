/*
 * Keeps objects in order through a vector of counted references. Destruction hands that vector to
 * the shared release loop, which empties nested arrays through move_contents instead of recursing.
 */
#include "foundation/array.h"

#include <algorithm>

#include "foundation/collection_release.h"

NSArray::NSArray(std::vector<NSObject*> objects) {
  for (NSObject* object : objects) objects_.push_back(retained(object));
}

NSArray::~NSArray() { ReleaseCollectionContents(std::move(objects_)); }

void NSArray::move_contents(std::vector<Ref<NSObject>>& out) {
  // Moving passes each reference on without touching its count, so no object is freed here.
  for (Ref<NSObject>& object : objects_) out.push_back(std::move(object));
  objects_.clear();
}

NSObject* NSArray::objectAtIndex(CFIndex index) const {
  if (index < 0 || index >= count()) return nullptr;
  return objects_[static_cast<size_t>(index)].get();
}

void NSArray::addObject(NSObject* object) { objects_.push_back(retained(object)); }

void NSArray::removeObject(NSObject* object) {
  // The search compares pointers, so an equal but distinct object stays.
  auto it = std::find(objects_.begin(), objects_.end(), object);
  if (it != objects_.end()) objects_.erase(it);
}
