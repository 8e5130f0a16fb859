/// @file
/// Ref<T>: an owning pointer to a reference-counted object.
#pragma once

#include <cstddef>
#include <utility>

#include "foundation/object.h"

/// An owning pointer to a reference-counted object. Each Ref holds one
/// reference and gives it back when it goes, so an object stays alive exactly
/// as long as some Ref (or a caller's own retain) holds it.
///
/// How a Ref takes its reference is said at construction, because the two
/// cases look the same as raw pointers:
///
///     Ref<NSString>::adopt(new NSString(...))  takes over the reference `new`
///                                              (or a Create/Copy routine) gave;
///     Ref<NSWindow>::retain(window)            adds a reference of its own to an
///                                              object someone else holds.
template <class T>
class Ref {
 public:
  /// An empty Ref.
  Ref() = default;
  /// An empty Ref, so that `nullptr` converts to one.
  Ref(std::nullptr_t) {}

  /// Takes over the reference the caller holds on `object` (from `new`, or a
  /// Create or Copy routine).
  [[nodiscard]] static Ref adopt(T* object) { return Ref(object); }
  /// Adds a reference of its own to `object`, which someone else holds; a
  /// null object gives an empty Ref.
  [[nodiscard]] static Ref retain(T* object) {
    if (object) object->retain();
    return Ref(object);
  }

  /// A second reference to the object `other` holds.
  Ref(const Ref& other) : object_(other.object_) {
    if (object_) object_->retain();
  }
  /// Takes the reference `other` holds, leaving it empty.
  Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  /// A Ref of a subclass converts to a Ref of its base, taking its reference.
  template <class U>
  Ref(Ref<U>&& other) noexcept : object_(other.leak()) {}
  /// A Ref of a subclass converts to a Ref of its base, with a reference of
  /// its own.
  template <class U>
  Ref(const Ref<U>& other) : object_(other.get()) {
    if (object_) object_->retain();
  }

  /// Gives back the reference held and holds the one of `other` instead.
  Ref& operator=(Ref other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  /// Gives the reference back.
  ~Ref() { reset(); }

  /// The object, or null; the Ref keeps its reference.
  T* get() const { return object_; }
  /// The object's members.
  T* operator->() const { return object_; }
  /// The object itself.
  T& operator*() const { return *object_; }
  /// Whether the Ref holds an object.
  explicit operator bool() const { return object_ != nullptr; }

  /// Gives the reference back now.
  void reset() {
    if (T* object = std::exchange(object_, nullptr)) object->release();
  }
  /// Hands the reference to the caller, who now owns it: for interfaces that
  /// return a +1 object (Create and Copy routines, `new`-style factories).
  [[nodiscard]] T* leak() { return std::exchange(object_, nullptr); }

  /// Whether two Refs hold the same object.
  friend bool operator==(const Ref& a, const Ref& b) { return a.object_ == b.object_; }
  /// Whether the Ref holds `b`.
  friend bool operator==(const Ref& a, const T* b) { return a.object_ == b; }
  /// Whether the Ref is empty.
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.object_ == nullptr; }

 private:
  explicit Ref(T* object) : object_(object) {}
  T* object_ = nullptr;
};

/// A new object of class T made from `args`, held by the one reference its
/// making gave: make<NSMutableArray>() in place of adopt(new NSMutableArray()).
template <class T, class... Args>
[[nodiscard]] Ref<T> make(Args&&... args) {
  return Ref<T>::adopt(new T(std::forward<Args>(args)...));
}

/// Ref<NSString>::adopt(new NSString(...)) in short: adopt(new NSString(...)).
template <class T>
[[nodiscard]] Ref<T> adopt(T* object) {
  return Ref<T>::adopt(object);
}
/// A new reference to an object someone else holds; empty for null.
template <class T>
[[nodiscard]] Ref<T> retained(T* object) {
  return Ref<T>::retain(object);
}
