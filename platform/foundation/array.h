// An ordered, retaining collection of objects.
#pragma once

#include <vector>

#include "foundation/object.h"
#include "foundation/ref.h"

class NSArray : public NSObject {
 public:
  NSArray() = default;
  // Retains every object given.
  explicit NSArray(std::vector<NSObject*> objects);
  const char* className() const override { return "NSArray"; }

  CFIndex count() const { return static_cast<CFIndex>(objects_.size()); }
  // Null for an index out of range.
  NSObject* objectAtIndex(CFIndex index) const;
  void addObject(NSObject* object);
  void removeObject(NSObject* object);

 protected:
  ~NSArray() override;

 private:
  // Hands the array's objects over to `out`, in order, leaving it empty:
  // its release then needs no recursion.
  void move_contents(std::vector<Ref<NSObject>>& out);
  friend void ReleaseCollectionContents(std::vector<Ref<NSObject>> objects);

  std::vector<Ref<NSObject>> objects_;
};
