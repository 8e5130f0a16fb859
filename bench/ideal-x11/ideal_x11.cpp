// The floor for the game's CPU while playing: a near-ideal X11 client of the
// same scene, written the way a program that cares only about its cost
// would be. Plain Xlib with MIT-SHM and no toolkit: the 512 x 342 scene
// (white field, bumpers, a target with its digit, the strip's line, the
// credit line and the clock) is drawn once with Cairo into a client-side
// image that lives in shared memory. Each frame moves the ball 8 pixels
// and puts only the union of its old and new boxes with one XShmPutImage;
// the clock's box is redrawn and put once a second. Frames run on an
// absolute 20 ms schedule with clock_nanosleep, and the events that came
// in meanwhile are read after each wake-up, so the process sleeps once a
// frame and nowhere else. A click drops a bumper into the clicked cell, so
// scripted clicks grow its scene as they grow the game's. It runs until it
// is killed or its window is closed.
//
// It needs MIT-SHM and a TrueColor screen of depth 24 with 32-bit pixels in
// the host's byte order (as Xvfb's default screen has); elsewhere it says
// so on standard error and exits with status 1.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <cairo.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "yardstick_scene.h"

namespace {

using namespace yardstick;

constexpr int kStep = 8;
constexpr long kFrameNs = 20'000'000;
constexpr char kCreditLine[] = "Caromble: click to drop bumpers, hit the targets 9 to 1 in time";

struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
};

Box Union(const Box& a, const Box& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

constexpr Box kClockBox{475, 324, 510, 340};

// The scene without the ball, and the same scene with it in shared memory,
// which is what the server reads. Both have the same layout.
struct Scene {
  int stride = 0;
  std::vector<std::uint32_t> field;  // without the ball
  std::uint32_t* shown = nullptr;    // the shared image's pixels
  std::array<std::array<int, kRows>, kColumns> bumper{};
  std::array<std::uint32_t, kCell * kCell> ball{};  // premultiplied ARGB
  int ball_x = 112, ball_y = 144;
  int dx = kStep, dy = 0;
  int seconds = 0;
};

cairo_t* FieldContext(Scene& s) {
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(s.field.data()), CAIRO_FORMAT_RGB24, kWidth, kHeight,
      s.stride);
  cairo_t* cr = cairo_create(surface);
  cairo_surface_destroy(surface);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 12);
  return cr;
}

void DrawCell(cairo_t* cr, const Scene& s, int i, int j) {
  const double left = i * kCell, top = j * kCell;
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, left, top, kCell, kCell);
  cairo_fill(cr);
  const int d = s.bumper[i][j];
  if (d == 0) return;
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, left + 1, d > 0 ? top + 1 : top + 15);
  cairo_line_to(cr, left + 15, d > 0 ? top + 15 : top + 1);
  cairo_stroke(cr);
}

void DrawClock(cairo_t* cr, const Scene& s) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, kClockBox.left, kClockBox.top, kClockBox.right - kClockBox.left,
                  kClockBox.bottom - kClockBox.top);
  cairo_fill(cr);
  char text[16];
  std::snprintf(text, sizeof text, "%d", s.seconds);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_move_to(cr, kClockBox.left + 4, kClockBox.top + 12);
  cairo_show_text(cr, text);
}

// The whole scene but the ball, once.
void DrawField(Scene& s) {
  cairo_t* cr = FieldContext(s);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  for (int i = 0; i < kColumns; ++i) {
    for (int j = 0; j < kRows; ++j) DrawCell(cr, s, i, j);
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 2);
  cairo_rectangle(cr, 481, 193, 14, 14);
  cairo_stroke(cr);
  cairo_move_to(cr, 484, 204);
  cairo_show_text(cr, "9");
  cairo_rectangle(cr, 0, kFieldHeight, kWidth, 2);
  cairo_fill(cr);
  cairo_move_to(cr, 10, 336);
  cairo_show_text(cr, kCreditLine);
  DrawClock(cr, s);
  cairo_destroy(cr);
}

// The ball, a shaded disc, drawn once into a 16 x 16 picture of its own.
void DrawBallPicture(Scene& s) {
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(s.ball.data()), CAIRO_FORMAT_ARGB32, kCell, kCell,
      kCell * 4);
  cairo_t* cr = cairo_create(surface);
  cairo_pattern_t* shade = cairo_pattern_create_radial(6, 6, 1, 8, 8, 8);
  cairo_pattern_add_color_stop_rgb(shade, 0, 1, 0.6, 0.6);
  cairo_pattern_add_color_stop_rgb(shade, 1, 0.5, 0, 0);
  cairo_set_source(cr, shade);
  cairo_arc(cr, 8, 8, 7.5, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(shade);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

void CopyBox(Scene& s, const Box& b) {
  for (int y = b.top; y < b.bottom; ++y) {
    const int row = y * s.stride / 4;
    std::memcpy(s.shown + row + b.left, s.field.data() + row + b.left,
                static_cast<size_t>(b.right - b.left) * 4);
  }
}

// The ball over the field at its place: premultiplied "over", per channel.
void DrawBall(Scene& s) {
  for (int y = 0; y < kCell; ++y) {
    std::uint32_t* out = s.shown + (s.ball_y + y) * s.stride / 4 + s.ball_x;
    for (int x = 0; x < kCell; ++x) {
      const std::uint32_t src = s.ball[y * kCell + x];
      const std::uint32_t keep = 255 - (src >> 24);
      if (keep == 255) continue;
      const std::uint32_t dst = out[x];
      std::uint32_t pixel = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t c = ((src >> shift) & 0xFF) + ((dst >> shift) & 0xFF) * keep / 255;
        pixel |= std::min<std::uint32_t>(c, 255) << shift;
      }
      out[x] = pixel;
    }
  }
}

Box BallBox(const Scene& s) { return {s.ball_x, s.ball_y, s.ball_x + kCell, s.ball_y + kCell}; }

// One step: on a cell's corner a bumper turns the ball through a right
// angle, and the field's edges send it back.
void Step(Scene& s) {
  if (s.ball_x % kCell == 0 && s.ball_y % kCell == 0) {
    const int c = s.bumper[s.ball_x / kCell][s.ball_y / kCell];
    if (c > 0) std::swap(s.dx, s.dy);
    if (c < 0) {
      const int dx = s.dx;
      s.dx = -s.dy;
      s.dy = -dx;
    }
  }
  if (s.ball_x + s.dx < 0 || s.ball_x + s.dx > kWidth - kCell) s.dx = -s.dx;
  if (s.ball_y + s.dy < 0 || s.ball_y + s.dy > kFieldHeight - kCell) s.dy = -s.dy;
  s.ball_x += s.dx;
  s.ball_y += s.dy;
}

long long Nanoseconds(const timespec& t) {
  return static_cast<long long>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

}  // namespace

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "ideal-x11: cannot open the display\n");
    return 1;
  }
  const int screen = DefaultScreen(display);
  Visual* visual = DefaultVisual(display, screen);
  if (!XShmQueryExtension(display) || DefaultDepth(display, screen) != 24 ||
      visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 || visual->blue_mask != 0xFF) {
    std::fprintf(stderr, "ideal-x11: needs MIT-SHM and a 24-bit TrueColor screen\n");
    return 1;
  }

  XShmSegmentInfo segment{};
  XImage* image =
      XShmCreateImage(display, visual, 24, ZPixmap, nullptr, &segment, kWidth, kHeight);
  const int native_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  if (!image || image->bits_per_pixel != 32 || image->byte_order != native_order ||
      image->bytes_per_line != cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, kWidth)) {
    std::fprintf(stderr, "ideal-x11: the screen's pixels are not 32-bit in this host's order\n");
    return 1;
  }
  segment.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * kHeight,
                         IPC_CREAT | 0600);
  if (segment.shmid < 0) {
    std::perror("ideal-x11: shmget");
    return 1;
  }
  segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
  segment.readOnly = False;
  const bool attached = image->data != reinterpret_cast<char*>(-1) && XShmAttach(display, &segment);
  XSync(display, False);
  // Marked for removal at once: the segment goes when both sides detach,
  // however the program ends.
  shmctl(segment.shmid, IPC_RMID, nullptr);
  if (!attached) {
    std::fprintf(stderr, "ideal-x11: cannot share memory with the X server\n");
    return 1;
  }
  const int completion = XShmGetEventBase(display) + ShmCompletion;

  Scene s;
  s.stride = image->bytes_per_line;
  s.field.resize(static_cast<size_t>(s.stride / 4) * kHeight);
  s.shown = reinterpret_cast<std::uint32_t*>(image->data);
  // A few bumpers from the start, as the game's first field has.
  for (int k = 0; k < 8; ++k) s.bumper[(k * 7 + 3) % kColumns][(k * 5 + 1) % kRows] = k % 2 ? 1 : -1;
  DrawField(s);
  DrawBallPicture(s);
  CopyBox(s, {0, 0, kWidth, kHeight});
  DrawBall(s);

  XSetWindowAttributes attributes{};
  attributes.background_pixel = WhitePixel(display, screen);
  attributes.event_mask = ExposureMask | ButtonPressMask;
  const Window window =
      XCreateWindow(display, RootWindow(display, screen), 0, 0, kWidth, kHeight, 0, 24,
                    InputOutput, visual, CWBackPixel | CWEventMask, &attributes);
  XSizeHints* hints = XAllocSizeHints();
  hints->flags = PMinSize | PMaxSize;
  hints->min_width = hints->max_width = kWidth;
  hints->min_height = hints->max_height = kHeight;
  XClassHint class_hint{const_cast<char*>("ideal-x11"), const_cast<char*>("ideal-x11")};
  Xutf8SetWMProperties(display, window, "ideal-x11", "ideal-x11", nullptr, 0, hints, nullptr,
                       &class_hint);
  XFree(hints);
  Atom delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(display, window, &delete_window, 1);
  const GC gc = XCreateGC(display, window, 0, nullptr);
  XMapWindow(display, window);
  XFlush(display);

  int unanswered = 0;  // puts whose completion has not come back yet
  auto put = [&](const Box& b) {
    XShmPutImage(display, window, gc, image, b.left, b.top, b.left, b.top, b.right - b.left,
                 b.bottom - b.top, True);
    ++unanswered;
  };
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  timespec next = start;
  bool mapped = false;
  for (;;) {
    next.tv_nsec += kFrameNs;
    if (next.tv_nsec >= 1'000'000'000) {
      next.tv_nsec -= 1'000'000'000;
      ++next.tv_sec;
    }
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr) != 0) {
    }

    // What came in since the last frame, without waiting; then, only if
    // the server has not yet read the image's last puts (it has, unless it
    // is far behind), the wait for that, so the pixels it reads are never
    // changed under it.
    bool whole = false;
    std::vector<Box> cells;
    while (XEventsQueued(display, QueuedAfterReading) > 0 || unanswered > 0) {
      XEvent e;
      XNextEvent(display, &e);
      if (e.type == completion) {
        --unanswered;
      } else if (e.type == Expose) {
        whole = true;
        mapped = true;
      } else if (e.type == ButtonPress) {
        const int i = e.xbutton.x / kCell, j = e.xbutton.y / kCell;
        if (i >= 0 && i < kColumns && j >= 0 && j < kRows && s.bumper[i][j] == 0) {
          s.bumper[i][j] = (i + j) % 2 ? 1 : -1;
          cells.push_back({i * kCell, j * kCell, i * kCell + kCell, j * kCell + kCell});
        }
      } else if (e.type == ClientMessage &&
                 static_cast<Atom>(e.xclient.data.l[0]) == delete_window) {
        XCloseDisplay(display);
        return 0;
      }
    }

    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const int seconds = static_cast<int>((Nanoseconds(now) - Nanoseconds(start)) / 1'000'000'000);
    const Box old_box = BallBox(s);
    CopyBox(s, old_box);
    const bool clock_changed = seconds != s.seconds;
    if (!cells.empty() || clock_changed) {
      s.seconds = seconds;
      cairo_t* cr = FieldContext(s);
      for (const Box& c : cells) {
        DrawCell(cr, s, c.left / kCell, c.top / kCell);
        CopyBox(s, c);
      }
      if (clock_changed) {
        DrawClock(cr, s);
        CopyBox(s, kClockBox);
      }
      cairo_destroy(cr);
    }
    Step(s);
    DrawBall(s);
    if (!mapped) continue;
    if (whole) {
      put({0, 0, kWidth, kHeight});
    } else {
      put(Union(old_box, BallBox(s)));
      for (const Box& c : cells) put(c);
      if (clock_changed) put(kClockBox);
    }
    XFlush(display);
  }
}
