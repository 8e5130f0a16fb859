#include "foundation/array.h"

#include <algorithm>

NSArray::NSArray(std::vector<NSObject*> objects) : objects_(std::move(objects)) {
  for (NSObject* object : objects_) CFRetain(object);
}

NSArray::~NSArray() {
  for (NSObject* object : objects_) CFRelease(object);
}

NSObject* NSArray::objectAtIndex(CFIndex index) const {
  if (index < 0 || index >= count()) return nullptr;
  return objects_[static_cast<size_t>(index)];
}

void NSArray::addObject(NSObject* object) {
  CFRetain(object);
  objects_.push_back(object);
}

void NSArray::removeObject(NSObject* object) {
  auto it = std::find(objects_.begin(), objects_.end(), object);
  if (it == objects_.end()) return;
  objects_.erase(it);
  CFRelease(object);
}
