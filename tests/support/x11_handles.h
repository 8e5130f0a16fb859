// Owning handles for the tests that talk to the X server themselves: a
// connection of their own, closed with XCloseDisplay, and what Xlib hands
// the client to free with XFree (a window property's items).
#pragma once

#include <X11/Xlib.h>

#include "handles/handle.h"

using XConnection = Handle<Display, XCloseDisplay>;
template <class T>
using XData = Handle<T, XFree>;
