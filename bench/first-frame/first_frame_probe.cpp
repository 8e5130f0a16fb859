// first-frame-probe PROGRAM [ARGS...]: starts PROGRAM on the X server of
// DISPLAY and prints, on one line, the milliseconds from just before its
// exec to the first moment its window shows a painted frame, its process
// id and its window id. The program keeps running (its standard output goes
// to /dev/null); the caller plays with it, reads its memory and ends it.
//
// Any program is measured the same way, from outside: the probe watches for
// the first window mapped on the root that is at least 256 pixels wide (the
// program's own window inside it, when a window manager has framed it) and
// reads some of its pixels every 2 ms. The frame counts as painted once a
// grid of 25 points over the field is mostly pure white and the strip's
// 2-pixel line under the field (the row 22 pixels above the bottom) is
// drawn black across the window, as in the game's first frame. A window
// that only has its background (the theme's grey, or the server's black),
// or a white placeholder shown before the program's first frame, does not
// pass.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

extern char** environ;

namespace {

double Milliseconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

bool LineDrawn(Display* display, Window w, int width, int y) {
  XImage* row = XGetImage(display, w, 0, y, width, 1, AllPlanes, ZPixmap);
  if (!row) return false;
  int black = 0;
  for (int x = 0; x < width; ++x) black += (XGetPixel(row, x, 0) & 0xFFFFFF) == 0;
  XDestroyImage(row);
  return black >= width * 9 / 10;
}

// True when the window shows mostly pure white over its field with the
// strip's line below it.
bool Painted(Display* display, Window w) {
  XWindowAttributes a{};
  if (!XGetWindowAttributes(display, w, &a) || a.map_state != IsViewable || a.width < 256 ||
      !LineDrawn(display, w, a.width, a.height - 22)) {
    return false;
  }
  int white = 0;
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 5; ++column) {
      const int x = a.width * (1 + 2 * column) / 10;
      const int y = a.height * (20 + 15 * row) / 100;
      XImage* pixel = XGetImage(display, w, x, y, 1, 1, AllPlanes, ZPixmap);
      if (!pixel) continue;
      if ((XGetPixel(pixel, 0, 0) & 0xFFFFFF) == 0xFFFFFF) ++white;
      XDestroyImage(pixel);
    }
  }
  return white >= 20;
}

bool HasWmState(Display* display, Window w, Atom wm_state) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool read = XGetWindowProperty(display, w, wm_state, 0, 0, False, AnyPropertyType,
                                       &type, &format, &count, &after, &data) == Success;
  if (data) XFree(data);
  return read && type != None;
}

// The window the program made, inside one mapped on the root: the window
// itself when no window manager runs, and under one the descendant of its
// frame that carries WM_STATE, which the manager sets on the windows it
// manages. None when no window there carries it.
Window ManagedWindow(Display* display, Window w, Atom wm_state) {
  if (HasWmState(display, w, wm_state)) return w;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int n = 0;
  if (!XQueryTree(display, w, &root, &parent, &children, &n)) return None;
  Window found = None;
  for (unsigned int i = 0; i < n && found == None; ++i) {
    found = ManagedWindow(display, children[i], wm_state);
  }
  if (children) XFree(children);
  return found;
}

// Windows can vanish between the map and the look; such errors are expected.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: first-frame-probe PROGRAM [ARGS...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "first-frame-probe: cannot open the display\n");
    return 1;
  }
  XSetErrorHandler(IgnoreErrors);
  const Atom wm_state = XInternAtom(display, "WM_STATE", False);
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const double start = Milliseconds();
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[1], &actions, nullptr, argv + 1, environ) != 0) {
    std::fprintf(stderr, "first-frame-probe: cannot start %s\n", argv[1]);
    return 1;
  }

  std::vector<Window> mapped;
  pollfd x_fd{ConnectionNumber(display), POLLIN, 0};
  while (Milliseconds() - start < 20'000) {
    while (XPending(display)) {
      XEvent e;
      XNextEvent(display, &e);
      if (e.type == MapNotify && e.xmap.event == root) mapped.push_back(e.xmap.window);
    }
    for (Window top : mapped) {
      const Window managed = ManagedWindow(display, top, wm_state);
      const Window w = managed != None ? managed : top;
      if (!Painted(display, w)) continue;
      std::printf("%.1f %d %lu\n", Milliseconds() - start, static_cast<int>(pid), w);
      return 0;
    }
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      std::fprintf(stderr, "first-frame-probe: %s ended before it painted\n", argv[1]);
      return 1;
    }
    poll(&x_fd, 1, 2);
  }
  std::fprintf(stderr, "first-frame-probe: %s painted nothing within 20 s\n", argv[1]);
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return 1;
}
