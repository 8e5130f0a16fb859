/// @file
/// The object model of the platform layer: reference-counted objects with
/// retain/release/autorelease, a stack of autorelease pools, and selectors as
/// interned names for target/action and timers.
///
/// Objects are created with `new` at a reference count of 1 (what alloc/init
/// gives) and go away on their last release; destructors are protected so
/// nobody deletes them behind the count's back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "api/api.h"

/// An unsigned byte, as the platform's byte buffers hold it.
using UInt8 = std::uint8_t;

struct objc_selector;
/// A selector: a method name interned once, compared by pointer.
using SEL = const objc_selector*;

struct objc_class;
/// A class, named once like a selector and compared by pointer; an object
/// gives its own through NSObject::classForCoder.
using Class = const objc_class*;

/// Interns `name` ("terminate:", "timerAction:") and returns its selector.
/// The same name always gives the same selector.
CAROMBLE_API SEL sel_registerName(const char* name);
/// The name a selector was interned with; "<null selector>" for a null one.
CAROMBLE_API const char* sel_getName(SEL sel);

/// The root of every platform object: a reference count, a class name and
/// target/action dispatch.
class CAROMBLE_API NSObject {
 public:
  /// A new object holding one reference, its maker's.
  NSObject() = default;
  /// Objects are not copied; references to them are shared.
  NSObject(const NSObject&) = delete;
  /// Objects are not assigned; references to them are shared.
  NSObject& operator=(const NSObject&) = delete;

  /// Adds one reference and returns the object itself.
  NSObject* retain();
  /// Drops one reference; the object is destroyed when none is left.
  void release();
  /// Hands one reference to the innermost autorelease pool, which releases it
  /// when the pool goes. Returns the object itself. With no pool in place,
  /// standard error gets "object of class NAME autoreleased with no pool in
  /// place" and the object is kept alive (it leaks).
  NSObject* autorelease();
  /// The number of references held on the object.
  std::size_t retainCount() const { return refs_; }

  /// The class's name as the platform reports it (`NSStringFromClass` of
  /// `classForCoder`). Every class that callers may ask about overrides it.
  virtual const char* className() const { return "NSObject"; }
  /// The class an archive would record for the object: the one className names.
  Class classForCoder() const;

  /// Whether the object answers the action message `sel`. Target/action: a
  /// class that answers action messages (`terminate:`, `timerAction:`, a
  /// menu's action) reports which ones it knows and performs them with the
  /// sender as argument. Unknown selectors are answered with false.
  virtual bool respondsToSelector(SEL sel) const;
  /// Performs the action message `sel` with `argument` (the sender); false,
  /// doing nothing, for a selector the object does not know.
  virtual bool performSelector(SEL sel, NSObject* argument);

 protected:
  /// Runs on the last release only.
  virtual ~NSObject() = default;

 private:
  std::size_t refs_ = 1;
};

/// Any object, as the platform's untyped object pointer.
using id = NSObject*;

/// Typed autorelease, so `auto s = autoreleased(new NSString(...))` keeps its
/// type. A null object is returned as it is.
template <class T>
T* autoreleased(T* object) {
  if (object) object->autorelease();
  return object;
}

/// The pool in force collects autoreleased objects until it is released.
/// Pools nest; releasing a pool also drains every pool made after it.
class CAROMBLE_API NSAutoreleasePool : public NSObject {
 public:
  /// A new pool, innermost from now on.
  NSAutoreleasePool();
  const char* className() const override { return "NSAutoreleasePool"; }

  /// Adds `object` to the innermost pool. Without any pool, standard error
  /// gets "object of class NAME autoreleased with no pool in place" and the
  /// object is kept alive (it leaks), as the platform does.
  static void addObject(NSObject* object);
  /// Number of pools currently in force.
  static std::size_t depth();

 protected:
  /// Releases what the pool and every pool made after it hold.
  ~NSAutoreleasePool() override;

 private:
  void drain();
};

/// A pool in force for as long as this object lives: what is autoreleased
/// inside its scope is released when the scope ends, however it ends.
///
///     { ScopedAutoreleasePool pool; ... }
class CAROMBLE_API ScopedAutoreleasePool {
 public:
  /// Puts a new pool in force.
  ScopedAutoreleasePool() : pool_(new NSAutoreleasePool()) {}
  /// A scope's pool is not copied.
  ScopedAutoreleasePool(const ScopedAutoreleasePool&) = delete;
  /// A scope's pool is not assigned.
  ScopedAutoreleasePool& operator=(const ScopedAutoreleasePool&) = delete;
  /// Releases the pool, and with it what was autoreleased in the scope.
  ~ScopedAutoreleasePool() { pool_->release(); }

 private:
  NSAutoreleasePool* pool_;
};

/// The CoreFoundation view of the same objects (toll-free bridged).
using CFTypeRef = NSObject*;
/// A count or an index, as the CoreFoundation calls take them.
using CFIndex = long;
/// An allocator; there is only the default one, so every call ignores it.
using CFAllocatorRef = const void*;
/// The default allocator.
constexpr CFAllocatorRef kCFAllocatorDefault = nullptr;

/// A run of `length` elements from `location` on.
struct CFRange {
  CFIndex location;  ///< The index of the first element.
  CFIndex length;    ///< The number of elements.
};
/// The range of `length` elements from `location`.
inline CFRange CFRangeMake(CFIndex location, CFIndex length) { return {location, length}; }

/// Adds one reference to `object` and returns it; a null reference is ignored.
CAROMBLE_API CFTypeRef CFRetain(CFTypeRef object);
/// Releases `object`; a null reference is ignored (the platform would crash).
CAROMBLE_API void CFRelease(CFTypeRef object);
