// The gtk backend's menu bar on a real X server: it sits above the content,
// which keeps its place and size, shows the shortcuts without binding them,
// and a chosen item comes back as a menu event.
#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "handles/glib_handles.h"
#include "host/gtk/gtk_menu_bar_internal.h"
#include "gtk_host_fixture.h"
#include "host/host.h"
#include "x11_program.h"

namespace host {
namespace {

class GtkMenuBarTest : public GtkHostFixture {
 protected:
  void TearDown() override {
    GtkHostFixture::TearDown();
    Current().set_menu_bar({});
  }

  // Runs the wait until an event of `kind` arrives or two seconds have passed.
  bool wait_for(EventKind kind, InputEvent& out) {
    return GtkHostFixture::wait_for(kind, out, 2'000'000);
  }
  void settle(Instant us) { h().sleep_until(h().now() + us); }

  // The colour of one screen pixel as 0xRRGGBB.
  static unsigned pixel(int x, int y) {
    const GObjectHandle<GdkPixbuf> shot(
        gdk_pixbuf_get_from_window(gdk_get_default_root_window(), x, y, 1, 1));
    if (!shot) return 0xFFFFFFFF;
    const guchar* p = gdk_pixbuf_get_pixels(shot.get());
    return (unsigned{p[0]} << 16) | (unsigned{p[1]} << 8) | p[2];
  }

  // A shown window whose 80 × 60 content at (200, 150) is all blue.
  WindowId blue_window() {
    return shown_window({200, 150, 80, 60}, "blue", 0, 0, 1, 2'000'000, 150'000);
  }

  // With the application menu open, Down and Return choose its first item,
  // which comes back as a menu event of window `w`.
  void expect_first_item_chosen(WindowId w) {
    settle(300'000);
    xdotool("key Down Return");
    InputEvent e;
    ASSERT_TRUE(wait_for(EventKind::kMenuItem, e));
    EXPECT_EQ(e.menu_item, 7);
    EXPECT_EQ(e.window, w);
  }

  static MenuModel model() {
    MenuEntry about{.id = 7, .title = "About Test", .action = "doMenuCommand:"};
    MenuEntry quit{.id = 8, .title = "Quit", .key = "q", .modifiers = kCtrl, .action = "terminate:"};
    MenuEntry app{.id = 6, .title = "", .submenu = true, .items = {about, quit}};
    return {.application_name = "Tester", .menus = {app}};
  }
};

TEST_F(GtkMenuBarTest, TheBarSitsAboveTheContentWhichKeepsItsPlaceAndSize) {
  // The bar comes before the window, as when menus are built first...
  h().set_menu_bar(model());
  WindowId w = blue_window();
  EXPECT_EQ(pixel(200, 150), 0x0000FFu);
  EXPECT_EQ(pixel(279, 209), 0x0000FFu);
  EXPECT_NE(pixel(240, 140), 0x0000FFu);  // the bar, above the content
  EXPECT_NE(pixel(240, 211), 0x0000FFu);  // nothing below it

  // ... or after it: the content stays put all the same.
  h().set_menu_bar({});
  settle(150'000);
  h().set_menu_bar(model());
  settle(150'000);
  EXPECT_EQ(pixel(200, 150), 0x0000FFu);
  EXPECT_EQ(pixel(279, 209), 0x0000FFu);
  EXPECT_NE(pixel(240, 140), 0x0000FFu);
  h().close_window(w);
}

TEST_F(GtkMenuBarTest, ChoosingAnItemComesBackAsItsMenuEvent) {
  h().set_menu_bar(model());
  WindowId w = blue_window();
  // The application menu's title, left in the bar; then the first item.
  click_at(215, 138);
  expect_first_item_chosen(w);
  InputEvent e;

  // The shortcut is only shown: Ctrl+Q is a key event, not a choice.
  xdotool("key ctrl+q");
  ASSERT_TRUE(wait_for(EventKind::kKeyDown, e));
  EXPECT_EQ(e.modifiers, unsigned{kCtrl});
  h().close_window(w);
}

TEST_F(GtkMenuBarTest, F10OpensTheMenuBarFromTheKeyboard) {
  h().set_menu_bar(model());
  WindowId w = blue_window();
  xdotool("key F10");
  expect_first_item_chosen(w);
  h().close_window(w);
}

TEST_F(GtkMenuBarTest, WithoutAMenuBarF10IsTheApplicationsKey) {
  WindowId w = blue_window();
  xdotool("key F10");
  InputEvent e;
  ASSERT_TRUE(wait_for(EventKind::kKeyDown, e));
  EXPECT_EQ(e.keyval, guint{GDK_KEY_F10});
  h().close_window(w);
}

// A window closed, or its bar replaced, while one of the bar's menus is open
// (the program quit by a signal or a timer meanwhile): the open menu is
// closed first, without a word from GTK. GLib's warnings and criticals are
// made fatal for the ending, so any such message fails the test.
TEST_F(GtkMenuBarTest, AnOpenMenuIsClosedQuietlyWhenItsWindowOrBarGoes) {
  struct Ending {
    const char* what;
    bool close_window;
  };
  for (const Ending ending : {Ending{"the window closes", true}, Ending{"the bar goes", false}}) {
    SCOPED_TRACE(ending.what);
    h().set_menu_bar(model());
    WindowId w = blue_window();
    // From elsewhere each time: a move to where the pointer is never ends.
    xdotool("mousemove --sync 600 600 mousemove --sync 215 138 click 1");
    settle(300'000);
    const GLogLevelFlags was = g_log_set_always_fatal(
        GLogLevelFlags(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL | G_LOG_FATAL_MASK));
    if (ending.close_window) {
      h().close_window(w);
    } else {
      h().set_menu_bar({});
    }
    settle(100'000);
    g_log_set_always_fatal(was);
    if (!ending.close_window) h().close_window(w);
    settle(100'000);
  }
}

// While one of the bar's menus is open, GTK holds the keyboard (and the
// pointer): another client cannot take it, so no key reaches the window
// manager's bindings, and Alt+F4 closes nothing then, as in any program
// with a menu open. Escape closes the menu and gives the keyboard back.
TEST_F(GtkMenuBarTest, AnOpenMenuHoldsTheKeyboardUntilEscapeClosesIt) {
  XServer other;
  ASSERT_TRUE(other.ok());
  h().set_menu_bar(model());
  WindowId w = blue_window();
  EXPECT_FALSE(other.keyboard_grabbed());
  xdotool("mousemove --sync 600 600 mousemove --sync 215 138 click 1");
  settle(300'000);
  EXPECT_TRUE(other.keyboard_grabbed());
  xdotool("key Escape");
  settle(300'000);
  EXPECT_FALSE(other.keyboard_grabbed());
  h().close_window(w);
}

bool AllSensitive(int id, bool sensitive, std::size_t count) {
  const std::vector<GtkWidget*> widgets = gtk::MenuItemWidgets(id);
  if (widgets.size() != count) return false;
  for (GtkWidget* w : widgets) {
    if (gtk_widget_get_sensitive(w) != sensitive) return false;
  }
  return true;
}

// An item greyed out while its menu is open changes in place: the menu
// stays open, and the keyboard passes over the item, as over any greyed
// item. Bars made later show it greyed too.
TEST_F(GtkMenuBarTest, AnItemGreyedOutInPlaceIsPassedOverEvenWithItsMenuOpen) {
  XServer other;
  ASSERT_TRUE(other.ok());
  h().set_menu_bar(model());
  WindowId w = blue_window();
  ASSERT_TRUE(AllSensitive(7, true, 1));
  GtkWidget* about = gtk::MenuItemWidgets(7).at(0);
  xdotool("mousemove --sync 600 600 mousemove --sync 215 138 click 1");
  settle(300'000);
  h().set_menu_item_enabled(7, false);
  settle(100'000);
  EXPECT_TRUE(other.keyboard_grabbed());  // still open
  EXPECT_EQ(gtk::MenuItemWidgets(7).at(0), about);  // the same widget, not a new bar
  EXPECT_TRUE(AllSensitive(7, false, 1));
  xdotool("key Down Return");
  InputEvent e;
  ASSERT_TRUE(wait_for(EventKind::kMenuItem, e));
  EXPECT_EQ(e.menu_item, 8);  // Quit: the greyed About was passed over

  WindowId later = h().create_window({.content = {400, 150, 80, 60}, .title = "later"});
  EXPECT_TRUE(AllSensitive(7, false, 2));
  h().set_menu_item_enabled(7, true);
  EXPECT_TRUE(AllSensitive(7, true, 2));
  h().set_menu_item_enabled(12345, false);  // no such item: nothing changes
  EXPECT_TRUE(AllSensitive(8, true, 2));
  h().close_window(later);
  h().close_window(w);
  EXPECT_TRUE(gtk::MenuItemWidgets(7).empty());  // the bars went with their windows
}

TEST_F(GtkMenuBarTest, AnEmptySubmenuStaysGreyedOutWhenEnabled) {
  MenuModel m = model();
  m.menus[0].items.push_back(MenuEntry{.id = 9, .title = "Services", .submenu = true});
  h().set_menu_bar(m);
  WindowId w = blue_window();
  EXPECT_TRUE(AllSensitive(9, false, 1));
  h().set_menu_item_enabled(9, true);
  EXPECT_TRUE(AllSensitive(9, false, 1));
  h().set_menu_item_enabled(6, false);  // the application menu as a whole
  EXPECT_TRUE(AllSensitive(6, false, 1));
  h().close_window(w);
}

TEST(GtkShortcuts, ShortcutsShowAsTheirKeysWithTheDesktopsModifiers) {
  guint keyval = 0;
  GdkModifierType mods{};
  ASSERT_TRUE(gtk::ShortcutAccel("q", kCtrl, keyval, mods));
  EXPECT_EQ(keyval, guint{GDK_KEY_q});
  EXPECT_EQ(mods, GDK_CONTROL_MASK);
  ASSERT_TRUE(gtk::ShortcutAccel("H", kCtrl | kAlt | kShift, keyval, mods));
  EXPECT_EQ(keyval, guint{GDK_KEY_h});
  EXPECT_EQ(mods, GdkModifierType(GDK_CONTROL_MASK | GDK_MOD1_MASK | GDK_SHIFT_MASK));
  EXPECT_FALSE(gtk::ShortcutAccel("", kCtrl, keyval, mods));
  EXPECT_FALSE(gtk::ShortcutAccel("\x01", kCtrl, keyval, mods));
  const GlibString label(gtk_accelerator_get_label(GDK_KEY_q, GDK_CONTROL_MASK));
  EXPECT_STREQ(label.get(), "Ctrl+Q");
}

}  // namespace
}  // namespace host
