/// @file
/// An ordered, retaining collection of objects.
#pragma once

#include <vector>

#include "api/api.h"
#include "foundation/object.h"
#include "foundation/ref.h"

/// An ordered, retaining collection of objects: each object in it holds one
/// reference of the array's, given back when it leaves or the array goes.
class CAROMBLE_API NSArray : public NSObject {
 public:
  /// An empty array.
  NSArray() = default;
  /// Retains every object given.
  explicit NSArray(std::vector<NSObject*> objects);
  const char* className() const override { return "NSArray"; }

  /// The number of objects in the array.
  CFIndex count() const { return static_cast<CFIndex>(objects_.size()); }
  /// The object at `index`; null for an index out of range.
  NSObject* objectAtIndex(CFIndex index) const;
  /// Appends `object`, retaining it.
  void addObject(NSObject* object);
  /// Removes the first occurrence of `object`, releasing it; nothing happens
  /// when it is not in the array.
  void removeObject(NSObject* object);

 protected:
  /// Releases every object, however deeply arrays are nested, without
  /// recursion.
  ~NSArray() override;

 private:
  // Hands the array's objects over to `out`, in order, leaving it empty:
  // its release then needs no recursion.
  void move_contents(std::vector<Ref<NSObject>>& out);
  friend void ReleaseCollectionContents(std::vector<Ref<NSObject>> objects);

  std::vector<Ref<NSObject>> objects_;
};
