// A program of the build run on the gtk host under the test's X server,
// with its stdout and stderr read as they come, its window found and driven
// by real (XTEST) input through xdotool, and screenshots taken with
// ImageMagick's import.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <cairo.h>
#include <fcntl.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "handles/cairo_handles.h"
#include "handles/glib_handles.h"
#include "x11_handles.h"

// How long a test waits for a program to show a window, print a line or
// end. Generous, because a sanitizer build on a small, busy machine starts
// GTK slowly; a passing test never waits for all of it.
inline constexpr std::chrono::seconds kProgramPatience{60};

// Runs `argv` and returns its stdout; empty when it fails.
inline std::string Capture(const std::vector<std::string>& argv) {
  std::vector<gchar*> args;
  for (const std::string& a : argv) args.push_back(const_cast<gchar*>(a.c_str()));
  args.push_back(nullptr);
  GlibString printed;
  gint status = 0;
  if (!g_spawn_sync(nullptr, args.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr,
                    out(printed), nullptr, &status, nullptr)) {
    return {};
  }
  return printed ? printed.get() : "";
}

// The program's first lines once its window is shown: the window takes
// the focus.
inline constexpr const char* kLaunchedAndFocused =
    "Finished launching\nwindowDidBecomeKey\nwindowDidBecomeMain\n";

// `out` without the window focus notices. Where the focus goes is up to the
// X server (without a window manager, a window that opens may lose it and
// take it again), so a test about the other lines leaves these out.
inline std::string WithoutFocusNotices(const std::string& out) {
  static const std::string kNotices[] = {"windowDidBecomeKey", "windowDidBecomeMain",
                                         "windowDidResignKey", "windowDidResignMain"};
  std::string kept;
  std::size_t start = 0;
  while (start < out.size()) {
    std::size_t end = out.find('\n', start);
    end = end == std::string::npos ? out.size() : end + 1;
    std::string line = out.substr(start, end - start);
    std::string bare = line.back() == '\n' ? line.substr(0, line.size() - 1) : line;
    if (std::find(std::begin(kNotices), std::end(kNotices), bare) == std::end(kNotices)) {
      kept += line;
    }
    start = end;
  }
  return kept;
}

class X11Program {
 public:
  // `env` is added to the test's environment (GDK_SCALE, say).
  explicit X11Program(const std::string& program,
                      const std::vector<std::pair<std::string, std::string>>& env = {}) {
    // Each setenv takes the array and gives back the one that replaces it.
    GlibStrings envp(g_environ_setenv(g_get_environ(), "CAROMBLE_HOST", "gtk", TRUE));
    for (const auto& [name, value] : env) {
      envp.reset(g_environ_setenv(envp.release(), name.c_str(), value.c_str(), TRUE));
    }
    gchar* argv[] = {const_cast<gchar*>(program.c_str()), nullptr};
    GlibError error;
    started_ = g_spawn_async_with_pipes(nullptr, argv, envp.get(), G_SPAWN_DO_NOT_REAP_CHILD,
                                        nullptr, nullptr, &pid_, nullptr, &out_fd_, &err_fd_,
                                        ::out(error));
    if (!started_) {
      ADD_FAILURE() << error->message;
      return;
    }
    fcntl(out_fd_, F_SETFL, O_NONBLOCK);
    fcntl(err_fd_, F_SETFL, O_NONBLOCK);
  }

  ~X11Program() {
    if (!started_) return;
    if (!reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(out_fd_);
    close(err_fd_);
    g_spawn_close_pid(pid_);
  }

  // Waits (at most a few seconds) until stdout, or stderr, holds `wanted`.
  bool wait_out(const std::string& wanted) { return wait_for(out_, wanted); }
  bool wait_err(const std::string& wanted) { return wait_for(err_, wanted); }
  // Waits for `wanted` on stdout and returns stdout up to the end of its
  // first appearance (all of it when it did not come): what the program
  // printed before it, whatever came after it in the same read.
  std::string out_through(const std::string& wanted) {
    wait_out(wanted);
    const std::size_t at = out_.find(wanted);
    return at == std::string::npos ? out_ : out_.substr(0, at + wanted.size());
  }
  const std::string& out() {
    drain();
    return out_;
  }
  const std::string& err() {
    drain();
    return err_;
  }

  void signal(int number) { kill(pid_, number); }
  // True once the program has ended; Wait() then gives its status.
  bool exited() {
    if (!reaped_) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
      reaped_ = true;
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    drain();
    return true;
  }
  // Waits for the program to end and returns its exit status (-1 when a
  // signal ended it or it did not end within the patience above).
  int wait() {
    auto deadline = std::chrono::steady_clock::now() + kProgramPatience;
    while (!exited()) {
      if (std::chrono::steady_clock::now() > deadline) return -1;
      drain();
      usleep(10'000);
    }
    return status_;
  }

  // The program's visible top-level window (xdotool also finds GTK's
  // hidden leader window, hence --onlyvisible), or 0 when none showed
  // within `give_up` or the program ended first. The clock is the real
  // one, however long each look takes on a loaded machine.
  unsigned long window(std::chrono::seconds give_up = kProgramPatience) {
    const auto deadline = std::chrono::steady_clock::now() + give_up;
    for (;;) {
      if (exited()) return 0;
      std::string ids =
          Capture({"/usr/bin/xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid_)});
      if (!ids.empty()) return std::stoul(ids);
      if (std::chrono::steady_clock::now() > deadline) return 0;
      drain();
      usleep(50'000);
    }
  }
  GPid pid() const { return pid_; }

 private:
  void drain() {
    char buffer[4096];
    for (auto [fd, text] : {std::pair{out_fd_, &out_}, {err_fd_, &err_}}) {
      for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
        text->append(buffer, static_cast<std::size_t>(n));
      }
    }
  }
  bool wait_for(std::string& text, const std::string& wanted) {
    auto deadline = std::chrono::steady_clock::now() + kProgramPatience;
    for (;;) {
      drain();
      if (text.find(wanted) != std::string::npos) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      pollfd fds[2] = {{out_fd_, POLLIN, 0}, {err_fd_, POLLIN, 0}};
      poll(fds, 2, 50);
    }
  }

  GPid pid_ = 0;
  int out_fd_ = -1, err_fd_ = -1;
  bool started_ = false, reaped_ = false;
  int status_ = -1;
  std::string out_, err_;
};

// The test's own connection to the X server, for geometry and the close
// request a window manager would send.
class XServer {
 public:
  XServer() : connection_(XOpenDisplay(nullptr)), display_(connection_.get()) {}
  bool ok() const { return display_ != nullptr; }

  // The window's outer rectangle on the screen.
  void geometry(unsigned long w, int& x, int& y, int& width, int& height) {
    XWindowAttributes a{};
    XGetWindowAttributes(display_, w, &a);
    ::Window child;
    XTranslateCoordinates(display_, w, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    width = a.width;
    height = a.height;
  }

  bool exists(unsigned long w) {
    XSync(display_, False);
    XErrorHandler old = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XWindowAttributes a{};
    Status ok = XGetWindowAttributes(display_, w, &a);
    XSync(display_, False);
    XSetErrorHandler(old);
    return ok != 0 && a.map_state == IsViewable;
  }

  // True while another client holds the keyboard (an open menu, a window
  // manager's move): keys then reach neither the window manager's bindings
  // nor the focused window.
  bool keyboard_grabbed() {
    const int status = XGrabKeyboard(display_, DefaultRootWindow(display_), False,
                                      GrabModeAsync, GrabModeAsync, CurrentTime);
    if (status == GrabSuccess) XUngrabKeyboard(display_, CurrentTime);
    XSync(display_, False);
    return status == AlreadyGrabbed || status == GrabFrozen;
  }

  // What a window manager sends when the user clicks the title-bar close
  // box: a WM_PROTOCOLS client message naming WM_DELETE_WINDOW.
  void request_close(unsigned long w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, w, False, NoEventMask, &e);
    XFlush(display_);
  }

 private:
  XConnection connection_;
  Display* display_;  // connection_'s, for Xlib's calls
};

// A screenshot of window `w` as a cairo image surface (null on failure).
inline CairoSurface Screenshot(unsigned long w, const std::string& path) {
  Capture({"/usr/bin/import", "-window", std::to_string(w), path});
  CairoSurface s(cairo_image_surface_create_from_png(path.c_str()));
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return s;
}

inline std::uint32_t PixelAt(cairo_surface_t* s, int x, int y) {
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  return *reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(s) +
                                                 x * 4) |
         0xff000000u;
}
