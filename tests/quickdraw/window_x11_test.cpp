// A one-bit window on a real X server (Xvfb, no window manager): the screen
// shows the port's pixels after every paced step, and a real click comes
// back in global coordinates that GlobalToLocal turns into the window's.
#include "handles/glib_handles.h"
#include "quickdraw/event_manager.h"
#include "quickdraw/quickdraw.h"
#include "quickdraw/window_manager.h"
#include "toolbox/ticks.h"

#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

constexpr short kLeft = 200, kTop = 150, kWidth = 64, kHeight = 48;

class ClassicWindowOnX11 : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "these tests need an X server";
    setenv("CAROMBLE_HOST", "gtk", 1);
    host::Install(nullptr);
    host::Current();
  }
  static void TearDownTestSuite() { host::Install(nullptr); }

  void SetUp() override {
    Rect r;
    SetRect(&r, 0, 0, kWidth, kHeight);
    window_ = NewWindow(nullptr, &r, "", false, zoomDocProc, kFirstWindowOfClass, false, 0);
    MoveWindow(window_, kLeft, kTop, true);
    ShowWindow(window_);
    SetPortWindowPort(window_);
    // Let the window be mapped and painted once.
    host::Host& h = host::Current();
    h.sleep_until(h.now() + 200'000);
  }
  void TearDown() override {
    DisposeWindow(window_);
    FlushEvents(everyEvent, 0);
    EventRecord e;
    while (GetNextEvent(everyEvent, &e)) {
    }
  }

  // Differences between the screen under the window and the port's bits.
  int screen_differences() {
    const GObjectHandle<GdkPixbuf> shot(
        gdk_pixbuf_get_from_window(gdk_get_default_root_window(), kLeft, kTop, kWidth, kHeight));
    if (!shot) return -1;
    const BitMap* bm = GetPortBitMapForCopyBits(GetWindowPort(window_));
    const int stride = gdk_pixbuf_get_rowstride(shot.get());
    const int n = gdk_pixbuf_get_n_channels(shot.get());
    const guchar* pixels = gdk_pixbuf_get_pixels(shot.get());
    int differences = 0;
    for (int v = 0; v < kHeight; ++v) {
      for (int h = 0; h < kWidth; ++h) {
        const auto byte = static_cast<unsigned char>(bm->baseAddr[v * bm->rowBytes + h / 8]);
        const bool black = (byte >> (7 - h % 8)) & 1;
        const guchar* p = pixels + v * stride + h * n;
        const int want = black ? 0 : 255;
        if (p[0] != want || p[1] != want || p[2] != want) ++differences;
      }
    }
    return differences;
  }

  WindowRef window_ = nullptr;
};

TEST_F(ClassicWindowOnX11, EveryPacedStepReachesTheScreen) {
  char bits[32] = {};
  BitMap ball{bits, 2, {0, 0, 16, 16}};
  StuffHex(bits, "07E01FF83FFC7FFE73CEE187E187F3CFFFFFDFFBEFF767E6700E3C3C1FF807E0");
  PenSize(2, 2);
  MoveTo(0, 30);
  Line(kWidth, 0);
  const BitMap* dst = GetPortBitMapForCopyBits(GetWindowPort(window_));
  Rect at;
  SetRect(&at, 0, 20, 16, 36);
  CopyBits(&ball, dst, &ball.bounds, &at, srcXor, nullptr);
  for (int step = 0; step < 6; ++step) {
    // One step of the ball, then the pacing wait: present, sleep to the tick.
    CopyBits(&ball, dst, &ball.bounds, &at, srcXor, nullptr);
    OffsetRect(&at, 8, 0);
    CopyBits(&ball, dst, &ball.bounds, &at, srcXor, nullptr);
    QDFlushPortBuffer(GetWindowPort(window_), nullptr);
    // The pacing wait keeps the window system running, so the step gets
    // painted while the program sleeps; on a loaded machine that may take
    // more than the one tick a step sleeps, so allow a few.
    int differences = -1;
    for (int tick = 0; tick < 60 && differences != 0; ++tick) {
      WaitForTickChange();
      differences = screen_differences();
    }
    EXPECT_EQ(differences, 0) << "step " << step;
  }
}

TEST_F(ClassicWindowOnX11, ARealClickComesInGlobalCoordinates) {
  // One pixel beside the spot first: --sync waits for the pointer to move,
  // and waits out xdotool's 15-second limit when it is on the spot already
  // (where an earlier run on the same X server may have left it).
  ASSERT_EQ(std::system("xdotool mousemove 211 165 mousemove --sync 210 165 click 1"), 0);
  EventRecord e;
  bool clicked = false;
  host::Host& h = host::Current();
  const host::Instant give_up = h.now() + 2'000'000;
  while (!clicked && h.now() < give_up) {
    clicked = GetNextEvent(mDownMask, &e);
    if (!clicked) WaitForTickChange();
  }
  ASSERT_TRUE(clicked);
  EXPECT_EQ(e.where.h, 210);
  EXPECT_EQ(e.where.v, 165);
  GlobalToLocal(&e.where);
  EXPECT_EQ(e.where.h, 10);
  EXPECT_EQ(e.where.v, 15);
}

}  // namespace
