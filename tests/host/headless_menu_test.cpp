/*
 * Plays short scripts through a headless host and checks which event each action turns into,
 * before and after a menu bar is set. The text goes through parse_script into a list of actions,
 * the host is built from that list, and wait then hands over the events in script order.
 */
#include <gtest/gtest.h>

#include "host/headless/headless_host.h"

namespace host::headless {
namespace {

// std::get throws when the variant holds a ScriptError, so a script that does not parse fails the
// test here.
std::vector<ScriptAction> script(const std::string& text) {
  return std::get<std::vector<ScriptAction>>(parse_script(text));
}

// An application menu as the application kit describes it: About, a
// Services submenu, Quit.
MenuModel app_menu() {
  MenuEntry about{.id = 11, .title = "About Caromble", .action = "doMenuCommand:"};
  MenuEntry services{.id = 12, .title = "Services", .submenu = true};
  MenuEntry separator{.id = 13, .separator = true};
  MenuEntry quit{.id = 14, .title = "Quit", .key = "q", .modifiers = kCtrl, .action = "terminate:"};
  MenuEntry menu{.id = 10, .title = "", .submenu = true, .items = {about, services, separator, quit}};
  return MenuModel{.application_name = "Caromble", .menus = {menu}};
}

TEST(HeadlessMenus, QuitChoosesTheQuitItemWhenTheBarHasOne) {
  HeadlessHost h({.script = script("1 quit\n2 quit\n"), .end_after_script = false});
  InputEvent e;
  ASSERT_TRUE(h.wait(kForever - 1, e));
  EXPECT_EQ(e.kind, EventKind::kQuitRequest);  // no menu bar yet

  // Setting the bar between the two waits makes the same word give a quit request first and a
  // choice of item 14 next.
  h.set_menu_bar(app_menu());
  EXPECT_EQ(h.menu_bar().menus.at(0).items.size(), 4u);
  ASSERT_TRUE(h.wait(kForever - 1, e));
  EXPECT_EQ(e.kind, EventKind::kMenuItem);
  EXPECT_EQ(e.menu_item, 14);
  // Script times are in seconds, event times in microseconds.
  EXPECT_EQ(e.when, 2'000'000);
}

TEST(HeadlessMenus, MenuChoosesAnItemByItsWholeTitle) {
  auto actions = script("1 menu About Caromble \n2 menu Services\n3 menu Nothing here\n");
  ASSERT_EQ(actions.size(), 3u);
  EXPECT_EQ(actions[0].kind, ActionKind::kMenu);
  // The blank after the title in the script is dropped.
  EXPECT_EQ(actions[0].text, "About Caromble");

  HeadlessHost h({.script = actions, .end_after_script = false});
  h.set_menu_bar(app_menu());
  InputEvent e;
  ASSERT_TRUE(h.wait(kForever - 1, e));
  EXPECT_EQ(e.kind, EventKind::kMenuItem);
  EXPECT_EQ(e.menu_item, 11);
  // "Services" names a submenu, not an item, and "Nothing here" nothing:
  // neither gives a choice.
  EXPECT_FALSE(h.wait(10'000'000, e));

  auto bad = parse_script("1 menu\n");
  ASSERT_TRUE(std::holds_alternative<ScriptError>(bad));
}

}  // namespace
}  // namespace host::headless
