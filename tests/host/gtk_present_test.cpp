// What the gtk backend shows on the X server after presents that name only
// the area drawn: the same pixels as presenting everything, on a window big
// enough to be painted in several bands, at the first present, after a
// small change and after a present that changed nothing; with and without a
// menu bar above the content, which moves the content within its native
// window, where later presents paint directly; and that only the area
// named is painted.
#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "gtk_host_fixture.h"
#include "handles/glib_handles.h"
#include "host/host.h"

namespace host {
namespace {

constexpr ScreenRect kContent{40, 30, 600, 500};

class GtkPresentFixture : public GtkHostFixture {
 protected:
  int wrong_pixels(cairo_surface_t* s) { return GtkHostFixture::wrong_pixels(s, kContent); }
};

class GtkPresentTest : public GtkPresentFixture, public testing::WithParamInterface<bool> {
 protected:
  void TearDown() override {
    GtkPresentFixture::TearDown();
    Current().set_menu_bar({});
  }
};

TEST_P(GtkPresentTest, PresentingTheDrawnAreaShowsWhatPresentingAllWould) {
  if (GetParam()) {
    MenuEntry quit{.id = 8, .title = "Quit", .action = "terminate:"};
    MenuEntry app{.id = 6, .title = "", .submenu = true, .items = {quit}};
    h().set_menu_bar({.application_name = "Tester", .menus = {app}});
  }
  WindowId w = h().create_window({.content = kContent, .title = "bands"});
  const CairoSurface surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kContent.width, kContent.height));
  Draw(surface.get(), 0, 0, kContent.width, kContent.height, Pattern);
  h().present(w, surface.get(), {0, 0, 0, 0});  // a new surface is shown whole regardless
  h().show_window(w);
  InputEvent e;
  EXPECT_TRUE(wait_for(EventKind::kFocusIn, e, 1'000'000));
  EXPECT_EQ(wrong_pixels(surface.get()), 0) << "first present";

  // A ball's box in black, presented with a drawn area around it.
  Draw(surface.get(), 300, 200, 16, 16, [](int, int) { return 0xff000000u; });
  h().present(w, surface.get(), {290, 190, 40, 40});
  EXPECT_EQ(wrong_pixels(surface.get()), 0) << "a small change";

  // Two changes far apart, shown as a band each.
  Draw(surface.get(), 20, 10, 16, 16, [](int, int) { return 0xff0000ffu; });
  Draw(surface.get(), 500, 460, 30, 12, [](int, int) { return 0xffff0000u; });
  h().present(w, surface.get(), kWholeSurface);
  EXPECT_EQ(wrong_pixels(surface.get()), 0) << "two changes far apart";

  // Drawn over whole in the same pixels: nothing to show.
  Draw(surface.get(), 0, 0, kContent.width, kContent.height, Pattern);
  Draw(surface.get(), 300, 200, 16, 16, [](int, int) { return 0xff000000u; });
  h().present(w, surface.get(), kWholeSurface);
  EXPECT_EQ(wrong_pixels(surface.get()), 0) << "nothing changed";

  // Back to the pattern everywhere, presented whole.
  Draw(surface.get(), 0, 0, kContent.width, kContent.height, Pattern);
  h().present(w, surface.get());
  EXPECT_EQ(wrong_pixels(surface.get()), 0) << "whole again";
  h().close_window(w);
}

// A present paints what it names and nothing else: pixels drawn outside
// the region stay off the screen until a present names them.
TEST_P(GtkPresentTest, OnlyTheRegionNamedIsPainted) {
  WindowId w = h().create_window({.content = kContent, .title = "region"});
  const CairoSurface surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, kContent.width, kContent.height));
  Draw(surface.get(), 0, 0, kContent.width, kContent.height, Pattern);
  h().present(w, surface.get());
  h().show_window(w);
  InputEvent e;
  EXPECT_TRUE(wait_for(EventKind::kFocusIn, e, 1'000'000));
  ASSERT_EQ(wrong_pixels(surface.get()), 0) << "first present";

  // Black all over, but only two boxes presented.
  const auto black = [](int, int) { return 0xff000000u; };
  Draw(surface.get(), 0, 0, kContent.width, kContent.height, black);
  h().present(w, surface.get(), PixelRegion{{100, 100, 20, 10}, {0, 490, 600, 10}});
  const CairoSurface shown(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, kContent.width, kContent.height));
  Draw(shown.get(), 0, 0, kContent.width, kContent.height, Pattern);
  Draw(shown.get(), 100, 100, 20, 10, black);
  Draw(shown.get(), 0, 490, 600, 10, black);
  EXPECT_EQ(wrong_pixels(shown.get()), 0) << "two boxes";

  // The rest, presented later, shows then.
  h().present(w, surface.get(), PixelRegion{{0, 0, 600, 490}});
  EXPECT_EQ(wrong_pixels(surface.get()), 0) << "the rest";
  h().close_window(w);
}

INSTANTIATE_TEST_SUITE_P(MenuBar, GtkPresentTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) {
                           return i.param ? "WithAMenuBar" : "Bare";
                         });

}  // namespace
}  // namespace host
