#include <gtest/gtest.h>

#include "host/headless/headless_host.h"

namespace host::headless {
namespace {

std::vector<ScriptAction> Script(const std::string& text) {
  return std::get<std::vector<ScriptAction>>(ParseScript(text));
}

// An application menu as the application kit describes it: About, a
// Services submenu, Quit.
MenuModel AppMenu() {
  MenuEntry about{.id = 11, .title = "About Caromble", .action = "doMenuCommand:"};
  MenuEntry services{.id = 12, .title = "Services", .submenu = true};
  MenuEntry separator{.id = 13, .separator = true};
  MenuEntry quit{.id = 14, .title = "Quit", .key = "q", .modifiers = kCtrl, .action = "terminate:"};
  MenuEntry menu{.id = 10, .title = "", .submenu = true, .items = {about, services, separator, quit}};
  return MenuModel{.application_name = "Caromble", .menus = {menu}};
}

TEST(HeadlessMenus, QuitChoosesTheQuitItemWhenTheBarHasOne) {
  HeadlessHost h({.script = Script("1 quit\n2 quit\n"), .end_after_script = false});
  InputEvent e;
  ASSERT_TRUE(h.wait(kForever - 1, e));
  EXPECT_EQ(e.kind, EventKind::kQuitRequest);  // no menu bar yet

  h.set_menu_bar(AppMenu());
  EXPECT_EQ(h.menu_bar().menus.at(0).items.size(), 4u);
  ASSERT_TRUE(h.wait(kForever - 1, e));
  EXPECT_EQ(e.kind, EventKind::kMenuItem);
  EXPECT_EQ(e.menu_item, 14);
  EXPECT_EQ(e.when, 2'000'000);
}

TEST(HeadlessMenus, MenuChoosesAnItemByItsWholeTitle) {
  auto actions = Script("1 menu About Caromble \n2 menu Services\n3 menu Nothing here\n");
  ASSERT_EQ(actions.size(), 3u);
  EXPECT_EQ(actions[0].kind, ActionKind::kMenu);
  EXPECT_EQ(actions[0].text, "About Caromble");

  HeadlessHost h({.script = actions, .end_after_script = false});
  h.set_menu_bar(AppMenu());
  InputEvent e;
  ASSERT_TRUE(h.wait(kForever - 1, e));
  EXPECT_EQ(e.kind, EventKind::kMenuItem);
  EXPECT_EQ(e.menu_item, 11);
  // "Services" names a submenu, not an item, and "Nothing here" nothing:
  // neither gives a choice.
  EXPECT_FALSE(h.wait(10'000'000, e));

  auto bad = ParseScript("1 menu\n");
  ASSERT_TRUE(std::holds_alternative<ScriptError>(bad));
}

TEST(HeadlessMenus, AGreyedOutItemCannotBeChosenFromTheScript) {
  // About greyed out; Quit inside a menu that is greyed out as a whole.
  auto actions = Script("1 menu About Caromble\n2 menu Quit\n3 quit\n4 menu About Caromble\n");
  HeadlessHost h({.script = actions, .end_after_script = false});
  h.set_menu_bar(AppMenu());
  h.set_menu_item_enabled(11, false);
  EXPECT_FALSE(h.menu_bar().menus[0].items[0].enabled);
  EXPECT_FALSE(h.menu_item_enabled(11));
  h.set_menu_item_enabled(10, false);
  EXPECT_FALSE(h.menu_item_enabled(14));
  EXPECT_TRUE(h.menu_bar().menus[0].items[3].enabled);  // itself still enabled
  h.set_menu_item_enabled(99, false);                 // no such item: nothing happens

  testing::internal::CaptureStderr();
  InputEvent e;
  // Neither choice is made; the quit is the plain Quit command instead.
  ASSERT_TRUE(h.wait(kForever - 1, e));
  EXPECT_EQ(e.kind, EventKind::kQuitRequest);
  EXPECT_EQ(e.when, 3'000'000);
  // Enabled again, the item is chosen.
  h.set_menu_item_enabled(11, true);
  h.set_menu_item_enabled(10, true);
  ASSERT_TRUE(h.wait(kForever - 1, e));
  EXPECT_EQ(e.kind, EventKind::kMenuItem);
  EXPECT_EQ(e.menu_item, 11);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "headless script line 1: menu item \"About Caromble\" is disabled\n"
            "headless script line 2: menu item \"Quit\" is disabled\n");
}

}  // namespace
}  // namespace host::headless
