// A one-bit window on an X server at two pixels per point (GDK_SCALE=2):
// every pixel of the port shows as a sharp 2 × 2 block.
#include "handles/glib_handles.h"
#include "quickdraw/quickdraw.h"
#include "quickdraw/window_manager.h"
#include "quickdraw/window_record_internal.h"

#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(ClassicWindowAtScaleTwo, EachPixelIsASharpBlock) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "this test needs an X server";
  // Before GTK starts, so that it reads the scale.
  setenv("GDK_SCALE", "2", 1);
  setenv("CAROMBLE_HOST", "gtk", 1);
  host::Install(nullptr);
  host::Host& h = host::Current();

  constexpr short kLeft = 100, kTop = 80, kWidth = 40, kHeight = 24;
  Rect r;
  SetRect(&r, 0, 0, kWidth, kHeight);
  WindowRef w = NewWindow(nullptr, &r, "", false, zoomDocProc, kFirstWindowOfClass, false, 0);
  MoveWindow(w, kLeft, kTop, true);
  ShowWindow(w);
  SetPortWindowPort(w);
  h.sleep_until(h.now() + 200'000);
  MoveTo(3, 3);
  LineTo(36, 20);  // a slanted line: every step of it is an edge
  Rect box;
  SetRect(&box, 20, 2, 30, 8);
  FrameRect(&box);
  QDFlushPortBuffer(GetWindowPort(w), nullptr);
  h.sleep_until(h.now() + 200'000);
  ASSERT_EQ(h.scale_factor(GetWindowFromPort(GetWindowPort(w))->native), 2);

  const GObjectHandle<GdkPixbuf> shot(
      gdk_pixbuf_get_from_window(gdk_get_default_root_window(), kLeft, kTop, kWidth, kHeight));
  ASSERT_NE(shot, nullptr);
  ASSERT_EQ(gdk_pixbuf_get_width(shot.get()), 2 * kWidth);
  ASSERT_EQ(gdk_pixbuf_get_height(shot.get()), 2 * kHeight);
  const int stride = gdk_pixbuf_get_rowstride(shot.get());
  const int n = gdk_pixbuf_get_n_channels(shot.get());
  const guchar* pixels = gdk_pixbuf_get_pixels(shot.get());
  int wrong = 0;
  for (int y = 0; y < 2 * kHeight; ++y) {
    for (int x = 0; x < 2 * kWidth; ++x) {
      const int want = GetPixel(static_cast<short>(x / 2), static_cast<short>(y / 2)) ? 0 : 255;
      const guchar* p = pixels + y * stride + x * n;
      if (p[0] != want || p[1] != want || p[2] != want) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
  DisposeWindow(w);
  host::Install(nullptr);
}

}  // namespace
