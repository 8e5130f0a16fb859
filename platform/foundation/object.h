// The object model of the platform layer: reference-counted objects with
// retain/release/autorelease, a stack of autorelease pools, and selectors as
// interned names for target/action and timers.
//
// Objects are created with `new` at a reference count of 1 (what alloc/init
// gives) and go away on their last release; destructors are protected so
// nobody deletes them behind the count's back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

using UInt8 = std::uint8_t;

struct objc_selector;
// A selector: a method name interned once, compared by pointer.
using SEL = const objc_selector*;

struct objc_class;
// A class, named once like a selector and compared by pointer; see
// foundation/class_name.h.
using Class = const objc_class*;

// Interns `name` ("terminate:", "timerAction:") and returns its selector.
// The same name always gives the same selector.
SEL sel_registerName(const char* name);
const char* sel_getName(SEL sel);

class NSObject {
 public:
  NSObject() = default;
  NSObject(const NSObject&) = delete;
  NSObject& operator=(const NSObject&) = delete;

  NSObject* retain();
  // Drops one reference; the object is destroyed when none is left.
  void release();
  // Hands one reference to the innermost autorelease pool, which releases it
  // when the pool goes. Returns the object itself.
  NSObject* autorelease();
  std::size_t retainCount() const { return refs_; }

  // The class's name as the platform reports it (`NSStringFromClass` of
  // `classForCoder`). Every class that callers may ask about overrides it.
  virtual const char* className() const { return "NSObject"; }
  // The class an archive would record for the object: the one className names.
  Class classForCoder() const;

  // Target/action: a class that answers action messages (`terminate:`,
  // `timerAction:`, a menu's action) reports which ones it knows and
  // performs them with the sender as argument. Unknown selectors are
  // answered with false.
  virtual bool respondsToSelector(SEL sel) const;
  virtual bool performSelector(SEL sel, NSObject* argument);

 protected:
  virtual ~NSObject() = default;

 private:
  std::size_t refs_ = 1;
};

using id = NSObject*;

// Typed autorelease, so `auto s = autoreleased(new NSString(...))` keeps its type.
template <class T>
T* autoreleased(T* object) {
  if (object) object->autorelease();
  return object;
}

// The pool in force collects autoreleased objects until it is released.
// Pools nest; releasing a pool also drains every pool made after it.
class NSAutoreleasePool : public NSObject {
 public:
  NSAutoreleasePool();
  const char* className() const override { return "NSAutoreleasePool"; }

  // Adds `object` to the innermost pool. Without any pool the object is
  // reported on stderr and kept alive (it leaks), as the platform does.
  static void addObject(NSObject* object);
  // Number of pools currently in force (tests).
  static std::size_t depth();

 protected:
  ~NSAutoreleasePool() override;

 private:
  void drain();
};

// A pool in force for as long as this object lives: what is autoreleased
// inside its scope is released when the scope ends, however it ends.
//   { ScopedAutoreleasePool pool; ... }
class ScopedAutoreleasePool {
 public:
  ScopedAutoreleasePool() : pool_(new NSAutoreleasePool()) {}
  ScopedAutoreleasePool(const ScopedAutoreleasePool&) = delete;
  ScopedAutoreleasePool& operator=(const ScopedAutoreleasePool&) = delete;
  ~ScopedAutoreleasePool() { pool_->release(); }

 private:
  NSAutoreleasePool* pool_;
};

// The CoreFoundation view of the same objects (toll-free bridged).
using CFTypeRef = NSObject*;
using CFIndex = long;
using CFAllocatorRef = const void*;
constexpr CFAllocatorRef kCFAllocatorDefault = nullptr;

struct CFRange {
  CFIndex location;
  CFIndex length;
};
inline CFRange CFRangeMake(CFIndex location, CFIndex length) { return {location, length}; }

CFTypeRef CFRetain(CFTypeRef object);
// Releases `object`; a null reference is ignored (the platform would crash).
void CFRelease(CFTypeRef object);
