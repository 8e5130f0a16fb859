// GLib's strings, byte buffers and errors, and its markup parse contexts, as
// owning handles given back with GLib's own routines.
#pragma once

#include <glib.h>

#include "foundation/handle.h"

using GlibString = Handle<gchar, g_free>;
using GlibBuffer = Handle<guchar, g_free>;
using GlibError = Handle<GError, g_error_free>;
using GlibMarkupContext = Handle<GMarkupParseContext, g_markup_parse_context_free>;
