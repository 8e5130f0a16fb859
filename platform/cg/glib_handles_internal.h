// GLib's strings, errors and byte buffers, and GObjects (Poppler's documents
// and pages), as owning handles given back with GLib's own routines.
#pragma once

#include <glib-object.h>

#include "foundation/handle.h"

namespace cg {

using GlibString = Handle<gchar, g_free>;
using GlibError = Handle<GError, g_error_free>;
using GlibBytes = Handle<GBytes, g_bytes_unref>;
template <class T>
using GObjectHandle = Handle<T, g_object_unref>;

}  // namespace cg
