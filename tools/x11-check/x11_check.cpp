// x11-check: what a window manager or a pager asks of a client, sent by
// hand, and what the X server knows about grabs. Used by scripts/storm.
//
//   x11-check ping WINDOW [MS]     sends _NET_WM_PING as the window manager
//                                  does; status 0 when the reply comes within
//                                  MS milliseconds (default 2000), else 1
//   x11-check close WINDOW         asks the window manager to close the
//                                  window (_NET_CLOSE_WINDOW, as a task bar)
//   x11-check geometry WINDOW      prints "X Y WIDTH HEIGHT", the window's
//                                  own area on the screen, frame left out
//   x11-check close-button WINDOW  prints "X Y", the screen point of the
//                                  frame's close button (top right corner)
//   x11-check keyboard-grabbed     status 0 when another client holds the
//                                  keyboard (an open menu, a window manager's
//                                  move), so no key reaches the window
//                                  manager's bindings; else 1
// Status 2: bad arguments or no display.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "handles/handle.h"

namespace {

constexpr int kUsage = 2;

Window ParseWindow(const char* text) {
  char* end = nullptr;
  const unsigned long id = std::strtoul(text, &end, 0);
  return (end && *end == '\0') ? id : 0;
}

int Ping(Display* d, Window w, int within_ms) {
  const Window root = DefaultRootWindow(d);
  const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
  const Atom net_ping = XInternAtom(d, "_NET_WM_PING", False);
  // The reply comes to the root window; selecting its structure events is
  // enough to see it beside the window manager, which redirects them.
  XSelectInput(d, root, SubstructureNotifyMask);
  // A time stamp of our own, so that only the answer to this ping counts.
  const long stamp = static_cast<long>(std::random_device{}() & 0x7fffffff) | 1;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = protocols;
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(net_ping);
  e.xclient.data.l[1] = stamp;
  e.xclient.data.l[2] = static_cast<long>(w);
  XSendEvent(d, w, False, NoEventMask, &e);
  XFlush(d);
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(within_ms);
  for (;;) {
    while (XPending(d)) {
      XEvent r;
      XNextEvent(d, &r);
      if (r.type == ClientMessage && r.xclient.message_type == protocols &&
          static_cast<Atom>(r.xclient.data.l[0]) == net_ping && r.xclient.data.l[1] == stamp) {
        return 0;
      }
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        give_up - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd fd{ConnectionNumber(d), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left.count()));
  }
  std::fprintf(stderr, "x11-check: window 0x%lx did not answer the ping within %d ms\n", w,
               within_ms);
  return 1;
}

int CloseWindow(Display* d, Window w) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, "_NET_CLOSE_WINDOW", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = CurrentTime;
  e.xclient.data.l[1] = 2;  // from a pager or task bar: the user's own request
  XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &e);
  XFlush(d);
  return 0;
}

// The frame's extents (left, right, top, bottom) as the window manager
// publishes them; zero when it has not.
void FrameExtents(Display* d, Window w, long (&extents)[4]) {
  extents[0] = extents[1] = extents[2] = extents[3] = 0;
  Atom type;
  int format;
  unsigned long count = 0, after = 0;
  Handle<unsigned char, XFree> data;
  // The handle takes the items once the call's statement is over, so they
  // are looked at in the next one.
  const bool read = XGetWindowProperty(d, w, XInternAtom(d, "_NET_FRAME_EXTENTS", False), 0, 4,
                                       False, XA_CARDINAL, &type, &format, &count, &after,
                                       out(data)) == Success;
  if (read && data && count == 4 && format == 32) {
    std::memcpy(extents, data.get(), sizeof extents);
  }
}

// The window's area in screen coordinates; false when it is gone.
bool ScreenArea(Display* d, Window w, int& x, int& y, int& width, int& height) {
  XWindowAttributes a{};
  if (!XGetWindowAttributes(d, w, &a)) return false;
  Window child;
  XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child);
  width = a.width;
  height = a.height;
  return true;
}

int Geometry(Display* d, Window w) {
  int x = 0, y = 0, width = 0, height = 0;
  if (!ScreenArea(d, w, x, y, width, height)) return 1;
  std::printf("%d %d %d %d\n", x, y, width, height);
  return 0;
}

int CloseButton(Display* d, Window w) {
  int x = 0, y = 0, width = 0, height = 0;
  if (!ScreenArea(d, w, x, y, width, height)) return 1;
  long extents[4];
  FrameExtents(d, w, extents);
  // The rightmost title-bar button, a few pixels in from the frame's right
  // edge, halfway down the title bar.
  const long right = x + width + extents[1];
  std::printf("%ld %ld\n", right - 10, y - extents[2] / 2);
  return 0;
}

int KeyboardGrabbed(Display* d) {
  const int status = XGrabKeyboard(d, DefaultRootWindow(d), False, GrabModeAsync, GrabModeAsync,
                                   CurrentTime);
  if (status == GrabSuccess) {
    XUngrabKeyboard(d, CurrentTime);
    XFlush(d);
    return 1;
  }
  return (status == AlreadyGrabbed || status == GrabFrozen) ? 0 : 1;
}

int Usage() {
  std::fprintf(stderr,
               "usage: x11-check ping WINDOW [MS] | close WINDOW | geometry WINDOW | "
               "close-button WINDOW | "
               "keyboard-grabbed\n");
  return kUsage;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  const bool needs_window = command != "keyboard-grabbed";
  Window w = 0;
  if (needs_window) {
    if (argc < 3 || !(w = ParseWindow(argv[2]))) return Usage();
  }
  const Handle<Display, XCloseDisplay> display(XOpenDisplay(nullptr));
  Display* d = display.get();
  if (!d) {
    std::fprintf(stderr, "x11-check: cannot open the display %s\n", XDisplayName(nullptr));
    return kUsage;
  }
  // A window that went meanwhile is an answer (status 1), not a reason to
  // end with Xlib's report.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  int status = kUsage;
  if (command == "ping") {
    status = Ping(d, w, argc > 3 ? std::atoi(argv[3]) : 2000);
  } else if (command == "close") {
    status = CloseWindow(d, w);
  } else if (command == "geometry") {
    status = Geometry(d, w);
  } else if (command == "close-button") {
    status = CloseButton(d, w);
  } else if (command == "keyboard-grabbed") {
    status = KeyboardGrabbed(d);
  } else {
    status = Usage();
  }
  return status;
}
