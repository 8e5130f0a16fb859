/// @file
/// Handle<T, Free>: sole ownership of a handle of a C library (a Cairo
/// surface, a GLib string, a FreeType face, a fontconfig pattern, a Poppler
/// page), given back with that library's own free routine when the handle
/// goes. Each library names the handles it uses once, next to the code that
/// makes them:
///
///     using CairoSurface = Handle<cairo_surface_t, cairo_surface_destroy>;
///     CairoSurface surface(cairo_image_surface_create(...));
///
/// It is a std::unique_ptr, so get(), release() (to hand the handle over to an
/// interface that takes it) and reset() mean what they mean there.
#pragma once

#include <memory>

/// The deleter of a Handle: calls `Free` on a handle that is not null.
template <auto Free>
struct FreeWith {
  /// Gives `handle` back with `Free`; a null handle is left alone.
  template <class T>
  void operator()(T* handle) const {
    if (handle) Free(handle);
  }
};

/// Sole ownership of a C library's handle of type `T*`, freed with `Free`.
template <class T, auto Free>
using Handle = std::unique_ptr<T, FreeWith<Free>>;

/// For routines that hand back a new handle through a `T**` argument (a
/// GError, g_file_get_contents' text): `out(handle)` passes a fresh slot and
/// the handle takes whatever the routine stored there. A routine that stores
/// nothing leaves the handle as it was, so two calls in one expression that
/// share the handle keep the first error. The handle takes the result when
/// the statement ends: look at it in the next statement, never in the same
/// condition (`if (Get(out(h)) && h)` always sees the old handle).
template <class T, auto Free>
class HandleOut {
 public:
  /// A fresh slot whose result goes to `handle`.
  explicit HandleOut(Handle<T, Free>& handle) : handle_(handle) {}
  /// A slot is not copied.
  HandleOut(const HandleOut&) = delete;
  /// A slot is not assigned.
  HandleOut& operator=(const HandleOut&) = delete;
  /// Hands what the routine stored, if anything, to the handle.
  ~HandleOut() {
    if (slot_) handle_.reset(slot_);
  }
  /// The slot, as the routine's `T**` argument.
  operator T**() { return &slot_; }

 private:
  Handle<T, Free>& handle_;
  T* slot_ = nullptr;
};

/// A slot for a routine's `T**` argument whose result goes to `handle` when
/// the statement ends (see HandleOut).
template <class T, auto Free>
[[nodiscard]] HandleOut<T, Free> out(Handle<T, Free>& handle) {
  return HandleOut<T, Free>(handle);
}
