// Windows: their ports, their native windows, and what the host is shown.
#include "headless_fixture.h"

#include "pixel_grid.h"

#include <cairo.h>

namespace {

// The presented surface as a picture, one character per point, read from
// the top-left device pixel of each point; also checks that every point is
// a solid block of black or white.
Picture Presented(const host::headless::HeadlessHost::WindowState& state, int scale) {
  cairo_surface_t* s = state.presented.get();
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  Picture rows(h / scale, std::string(w / scale, '?'));
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t px = row[x] & 0xFFFFFF;
      const char c = px == 0 ? '#' : px == 0xFFFFFF ? '.' : '?';
      char& cell = rows[y / scale][x / scale];
      if (y % scale == 0 && x % scale == 0) {
        cell = c;
      } else if (cell != c) {
        cell = '!';  // not a sharp block
      }
    }
  }
  return rows;
}

void DrawSomething() {
  PenSize(2, 2);
  MoveTo(1, 1);
  LineTo(5, 1);
  MoveTo(0, 3);
  Line(0, 0);
}

const Picture kSomething = {"........",
                            ".######.",
                            ".######.",
                            "##......",
                            "##......",
                            "........"};

class Windows : public HeadlessTest {};

TEST_F(Windows, NewWindowIsHiddenWithoutACloseBoxAndHasItsOwnPort) {
  Rect bounds;
  SetRect(&bounds, 0, 0, 512, 342);
  WindowRef w = NewWindow(nullptr, &bounds, "", false, zoomDocProc, kFirstWindowOfClass, false, 0);
  ASSERT_NE(w, nullptr);
  const auto* native = host_->window(w->native);
  ASSERT_NE(native, nullptr);
  EXPECT_FALSE(native->shown);
  EXPECT_FALSE(native->request.closable);
  EXPECT_TRUE(native->request.titled);
  EXPECT_FALSE(native->request.resizable);
  EXPECT_EQ(native->request.content.width, 512);
  EXPECT_EQ(native->request.content.height, 342);
  EXPECT_EQ(FrontWindow(), nullptr);  // only visible windows count

  SetPortWindowPort(w);
  CGrafPtr port = GetWindowPort(w);
  EXPECT_EQ(GetQDGlobalsThePort(), port);
  Rect r;
  GetPortBounds(port, &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, 512);
  EXPECT_EQ(r.bottom, 342);
  const BitMap* bits = GetPortBitMapForCopyBits(port);
  EXPECT_EQ(bits->rowBytes, 64);
  EXPECT_TRUE(EqualRect(&bits->bounds, &r));

  // The game's placement: centred across, 10 pixels below the middle.
  BitMap screen;
  GetQDGlobalsScreenBits(&screen);
  const host::ScreenRect frame = host_->screen_frame();
  EXPECT_EQ(screen.bounds.right, frame.x + frame.width);
  EXPECT_EQ(screen.bounds.bottom, frame.y + frame.height);
  const short h = static_cast<short>((screen.bounds.right - 512) / 2);
  const short v = static_cast<short>((screen.bounds.bottom - 322) / 2);
  MoveWindow(w, h, v, true);
  ShowWindow(w);
  EXPECT_EQ(native->request.content.x, h);
  EXPECT_EQ(native->request.content.y, v);
  EXPECT_TRUE(native->shown);
  EXPECT_EQ(FrontWindow(), w);

  const host::WindowId id = w->native;
  DisposeWindow(FrontWindow());
  EXPECT_EQ(host_->window(id), nullptr);
  EXPECT_EQ(FrontWindow(), nullptr);
  EXPECT_EQ(GetQDGlobalsThePort(), nullptr);
}

TEST_F(Windows, TheHostIsShownTheBitmapItselfOncePresented) {
  WindowRef w = make_window(10, 10, 8, 6);
  SetPortWindowPort(w);
  DrawSomething();
  ShowWindow(w);  // showing presents what is there already
  const auto* native = host_->window(w->native);
  ASSERT_NE(native->presented.get(), nullptr);
  EXPECT_EQ(cairo_image_surface_get_width(native->presented.get()), 8);
  EXPECT_EQ(cairo_image_surface_get_height(native->presented.get()), 6);
  EXPECT_EQ(Presented(*native, 1), kSomething);
  const int presents = native->presents;

  // Nothing new to show: no present.
  QDFlushPortBuffer(GetWindowPort(w), nullptr);
  EXPECT_EQ(native->presents, presents);
  EXPECT_FALSE(QDIsPortBufferDirty(GetWindowPort(w)));

  // Drawing, then the pacing wait's flush, shows the step at once.
  Rect all;
  SetRect(&all, 0, 0, 8, 6);
  InvertRect(&all);
  EXPECT_TRUE(QDIsPortBufferDirty(GetWindowPort(w)));
  QDFlushPortBuffer(GetWindowPort(w), nullptr);
  EXPECT_EQ(native->presents, presents + 1);
  Picture inverted = kSomething;
  for (auto& row : inverted) {
    for (char& c : row) c = c == '#' ? '.' : '#';
  }
  EXPECT_EQ(Presented(*native, 1), inverted);

  // GetNextEvent shows pending drawing too, before it looks at the queue.
  InvertRect(&all);
  EventRecord e;
  GetNextEvent(everyEvent, &e);
  EXPECT_EQ(native->presents, presents + 2);
  EXPECT_EQ(Presented(*native, 1), kSomething);
}

// The port's bits as a picture.
Picture PortPicture(CGrafPtr port) {
  const BitMap* bm = GetPortBitMapForCopyBits(port);
  Picture rows;
  for (int v = bm->bounds.top; v < bm->bounds.bottom; ++v) {
    std::string row;
    for (int h = bm->bounds.left; h < bm->bounds.right; ++h) {
      const auto byte = static_cast<unsigned char>(bm->baseAddr[v * bm->rowBytes + h / 8]);
      row += (byte >> (7 - h % 8)) & 1 ? '#' : '.';
    }
    rows.push_back(row);
  }
  return rows;
}

// Each present shows exactly the current bits, though the surface is
// brought up to date only where drawing landed.
TEST_F(Windows, EveryPresentShowsTheCurrentBits) {
  WindowRef w = make_window(0, 0, 24, 6, true);
  SetPortWindowPort(w);
  const auto* native = host_->window(w->native);
  PenMode(patXor);
  for (int step = 0; step < 12; ++step) {
    MoveTo(static_cast<short>(step), static_cast<short>(step % 6));
    LineTo(static_cast<short>(step + 5), static_cast<short>(step % 6));
    QDFlushPortBuffer(GetWindowPort(w), nullptr);
    ASSERT_EQ(Presented(*native, 1), PortPicture(GetWindowPort(w))) << "step " << step;
  }
}

// A desktop with a chosen number of pixels per point, which a test may
// change between presents.
class SettableScaleHost : public host::headless::HeadlessHost {
 public:
  explicit SettableScaleHost(int pixels_per_point) : HeadlessHost(Quiet()), scale(pixels_per_point) {}
  int scale_factor(host::WindowId) override { return scale; }
  int scale;
};

TEST_F(Windows, AboveScaleOneEachPixelBecomesASharpBlock) {
  install(std::make_unique<SettableScaleHost>(2));
  WindowRef w = make_window(0, 0, 8, 6, /*visible=*/true);
  SetPortWindowPort(w);
  DrawSomething();
  QDFlushPortBuffer(GetWindowPort(w), nullptr);
  const auto* native = host_->window(w->native);
  EXPECT_EQ(cairo_image_surface_get_width(native->presented.get()), 16);
  EXPECT_EQ(cairo_image_surface_get_height(native->presented.get()), 12);
  double sx = 0, sy = 0;
  cairo_surface_get_device_scale(native->presented.get(), &sx, &sy);
  EXPECT_EQ(sx, 2);
  EXPECT_EQ(sy, 2);
  EXPECT_EQ(Presented(*native, 2), kSomething);
}

// A present converts only the bytes drawn since the one before; every
// present must still show exactly what converting all of the bits would,
// pixel for pixel.
TEST_F(Windows, PresentingOnlyChangedRowsShowsWhatAWholeConversionWould) {
  auto owned = std::make_unique<SettableScaleHost>(1);
  SettableScaleHost* desktop = owned.get();
  install(std::move(owned));
  // 37 wide: the last byte of each row is partly outside the window.
  WindowRef w = make_window(0, 0, 37, 10, true);
  SetPortWindowPort(w);
  const auto* native = host_->window(w->native);
  struct Pass {
    int scale;
    short left, top, right, bottom;  // the box inverted before the present
    const char* what;
  };
  const Pass kPasses[] = {
      {1, 0, 0, 0, 0, "the first present, whole"},
      {1, 3, 1, 8, 2, "one row"},
      {1, 10, 4, 16, 6, "other rows, the row before left as it was"},
      {1, 0, 0, 0, 0, "nothing new"},
      {1, 3, 1, 8, 2, "the first row changed back"},
      {1, 30, 9, 37, 10, "the last row, up to the partial byte"},
      {2, 0, 0, 0, 0, "a new scale: whole"},
      {2, 20, 7, 29, 10, "rows at scale 2"},
      {2, 0, 5, 37, 6, "a whole row at scale 2"},
      {1, 1, 0, 3, 10, "back to scale 1: a column over every row"},
      {1, 30, 5, 37, 6, "one row"},
      {1, 30, 5, 37, 6, "the same row changed back"},
      {1, 0, 0, 37, 10, "every row"},
  };
  int shown_scale = 1;
  for (const Pass& pass : kPasses) {
    desktop->scale = pass.scale;
    Rect box;
    SetRect(&box, pass.left, pass.top, pass.right, pass.bottom);
    InvertRect(&box);
    QDFlushPortBuffer(GetWindowPort(w), nullptr);
    ASSERT_EQ(cairo_image_surface_get_width(native->presented.get()), 37 * pass.scale) << pass.what;
    ASSERT_EQ(Presented(*native, pass.scale), PortPicture(GetWindowPort(w))) << pass.what;
    // The present names the bytes drawn, no more; at a new scale the
    // window is shown whole.
    const bool rescaled = pass.scale != shown_scale;
    shown_scale = pass.scale;
    if (pass.right > pass.left && !rescaled) {
      const int s = pass.scale;
      const int x0 = pass.left / 8 * 8, x1 = std::min(37, (pass.right + 7) / 8 * 8);
      const host::PixelRect want{x0 * s, pass.top * s, (x1 - x0) * s, (pass.bottom - pass.top) * s};
      EXPECT_EQ(native->changed.x, want.x) << pass.what;
      EXPECT_EQ(native->changed.y, want.y) << pass.what;
      EXPECT_EQ(native->changed.width, want.width) << pass.what;
      EXPECT_EQ(native->changed.height, want.height) << pass.what;
    }
  }
}

TEST_F(Windows, DrawingIntoAWindowThenDisposingItLeavesNoCurrentPort) {
  WindowRef w = make_window(0, 0, 8, 6, true);
  SetPortWindowPort(w);
  forget(w);
  DisposeWindow(w);
  DrawSomething();  // into no port: harmless
  EXPECT_EQ(GetQDGlobalsThePort(), nullptr);
  EXPECT_EQ(FrontWindow(), nullptr);
}

TEST_F(Windows, FrontWindowFollowsShowingAndBringingToFront) {
  WindowRef a = make_window(0, 0, 8, 8, true);
  WindowRef b = make_window(20, 0, 8, 8, true);
  EXPECT_EQ(FrontWindow(), b);
  MoveWindow(a, 40, 0, /*front=*/false);
  EXPECT_EQ(FrontWindow(), b);
  MoveWindow(a, 40, 0, /*front=*/true);
  EXPECT_EQ(FrontWindow(), a);
  SelectWindow(b);
  EXPECT_EQ(FrontWindow(), b);
}

}  // namespace
