// Handle<T, Free>: sole ownership of a handle of a C library (a Cairo
// surface, a GLib string, a FreeType face, a fontconfig pattern, a Poppler
// page), given back with that library's own free routine when the handle
// goes. Each library names the handles it uses once, next to the code that
// makes them:
//
//   using CairoSurface = Handle<cairo_surface_t, cairo_surface_destroy>;
//   CairoSurface surface(cairo_image_surface_create(...));
//
// It is a std::unique_ptr, so get(), release() (to hand the handle over to an
// interface that takes it) and reset() mean what they mean there.
#pragma once

#include <memory>

template <auto Free>
struct FreeWith {
  template <class T>
  void operator()(T* handle) const {
    if (handle) Free(handle);
  }
};

template <class T, auto Free>
using Handle = std::unique_ptr<T, FreeWith<Free>>;
