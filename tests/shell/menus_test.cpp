/*
 * Checks that menus built through the toolkit's calls come out right as menu objects, in the bar
 * the headless host holds, and in what happens when an item is chosen. Choices are made directly
 * on a menu or as events posted to the host and fetched through NSApp; items with a callback end
 * in Record, which logs the command name. One host serves the whole suite, while the toolkit is
 * restarted for each test, so automatic names count from cmd1 whatever the order of the tests.
 */
#include "shell/menus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appkit/application.h"
#include "host/headless/headless_host.h"
#include "shell/trelkit.h"
#include "trelkit_state.h"

namespace {

using host::headless::HeadlessHost;

constexpr unsigned kCmd = NSEventModifierFlagCommand, kOpt = NSEventModifierFlagOption,
                   kCtl = NSEventModifierFlagControl, kShift = NSEventModifierFlagShift;

std::vector<std::string> g_calls;
void Record(const char* name) { g_calls.push_back(name); }

HeadlessHost* g_host = nullptr;

class MenusTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto h = std::make_unique<HeadlessHost>(host::headless::Options{.end_after_script = false});
    // Taken before the move below, which leaves h empty. The global only borrows the host, whose
    // ownership goes to Install.
    g_host = h.get();
    host::Install(std::move(h));
  }
  void SetUp() override {
    g_calls.clear();
    RestartTrelkit();
  }
  void TearDown() override { ResetTrelkitState(); }
};

struct KeyText {
  std::string text;
  unsigned mask;
  std::string key;
};

TEST_F(MenusTest, KeyTextPrefixesGiveExactlyTheirModifiers) {
  // Each prefix before the key adds its own bit, and repeating one changes nothing: %/^~z gives
  // all four modifiers with the key z. Command is implied when there is no prefix, so q has it
  // while /h has Option alone. The last two cases need characters to be counted rather than bytes,
  // or 0xC3 would be taken for a prefix of 0xA9.
  const KeyText cases[] = {
      {"q", kCmd, "q"},
      {"", kCmd, ""},             // no key; the mask is Command all the same
      {"%/h", kCmd | kOpt, "h"},
      {"/h", kOpt, "h"},          // no Command unless a prefix names it
      {"~^x", kShift | kCtl, "x"},
      {"%x", kCmd, "x"},
      {"*x", kCmd, "x"},          // an unknown prefix counts as Command
      {"~~a", kShift, "a"},
      {"%/^~z", kCmd | kOpt | kCtl | kShift, "z"},
      {"\xC3\xA9", kCmd, "\xC3\xA9"},        // one character, two bytes
      {"/\xC3\xA9", kOpt, "\xC3\xA9"},
  };
  for (const KeyText& c : cases) {
    TrelKeyEquivalent k = TrelParseKeyText(c.text);
    EXPECT_EQ(k.mask, c.mask) << '"' << c.text << '"';
    EXPECT_EQ(k.key, c.key) << '"' << c.text << '"';
  }
}

struct Row {
  std::string title;  // "-" for a separator
  std::string key;
  unsigned mask;
  std::string action;
};

TEST_F(MenusTest, TrelAppleBuildsTheApplicationMenuInOrder) {
  TrelApple("About Caromble", nullptr);
  ASSERT_EQ(NSApp->mainMenu(), gMainMenu.get());
  ASSERT_EQ(gMainMenu->numberOfItems(), 1);
  NSMenuItem* holder = gMainMenu->itemAtIndex(0);
  EXPECT_EQ(holder->title()->utf8(), "");
  NSMenu* appMenu = holder->submenu();
  ASSERT_NE(appMenu, nullptr);
  EXPECT_EQ(appMenu->title()->utf8(), "");
  EXPECT_EQ(NSApp->appleMenu(), appMenu);

  const Row rows[] = {
      {"About Caromble", "", kCmd, "aboutItem"},
      {"-", "", 0, ""},
      {"Services", "", kCmd, ""},
      {"-", "", 0, ""},
      {"Hide", "h", kCmd, "hide:"},
      {"Hide others", "h", kCmd | kOpt, "hideOtherApplications:"},
      {"Show all", "", kCmd, "unhideAllApplications:"},
      {"-", "", 0, ""},
      {"Quit", "q", kCmd, "terminate:"},
  };
  // This must stop the test on a mismatch: the loop runs to the menu's own count and would read
  // past the end of rows if the menu were longer.
  ASSERT_EQ(appMenu->numberOfItems(), static_cast<long>(std::size(rows)));
  for (long i = 0; i < appMenu->numberOfItems(); ++i) {
    const Row& want = rows[i];
    NSMenuItem* item = appMenu->itemAtIndex(i);
    SCOPED_TRACE(want.title);
    // Separators are checked for their kind alone; the key, mask and action in their rows are
    // never compared.
    if (want.title == "-") {
      EXPECT_TRUE(item->isSeparatorItem());
      continue;
    }
    EXPECT_EQ(item->title()->utf8(), want.title);
    EXPECT_EQ(item->keyEquivalent()->utf8(), want.key);
    EXPECT_EQ(item->keyEquivalentModifierMask(), want.mask);
    // An item with no action, such as Services, has a null selector, which is compared as the
    // empty string instead of being passed to sel_getName.
    EXPECT_EQ(item->action() ? sel_getName(item->action()) : "", want.action);
    EXPECT_EQ(item->target(), nullptr);
  }
  NSMenu* services = appMenu->itemAtIndex(2)->submenu();
  ASSERT_NE(services, nullptr);
  EXPECT_EQ(services->title()->utf8(), "Services");
  EXPECT_EQ(NSApp->servicesMenu(), services);

  // The three separators used up three automatic names.
  EXPECT_EQ(GetAutoCommandName().str(), "cmd4");
  // Without an about procedure the command table stays empty.
  EXPECT_TRUE(CommandData.empty());

  // The host shows the same bar: one menu, titled by the program's name.
  const host::MenuModel& bar = g_host->menu_bar();
  ASSERT_EQ(bar.menus.size(), 1u);
  EXPECT_EQ(bar.menus[0].title, "");
  EXPECT_FALSE(bar.application_name.empty());
  ASSERT_EQ(bar.menus[0].items.size(), 9u);
  EXPECT_EQ(bar.menus[0].items[0].title, "About Caromble");
  // The application's Command is the host's Ctrl and its Option is Alt. Quit, with Command alone,
  // shows as Ctrl, and Hide others, with Command and Option, as Ctrl and Alt.
  EXPECT_EQ(bar.menus[0].items[8].modifiers, unsigned{host::kCtrl});
  EXPECT_EQ(bar.menus[0].items[5].modifiers, unsigned{host::kCtrl | host::kAlt});
}

TEST_F(MenusTest, TheAboutProcedureIsCalledOnceWithItsCommand) {
  TrelApple(std::string(300, 'A'), Record);
  NSMenu* appMenu = gMainMenu->itemAtIndex(0)->submenu();
  NSMenuItem* about = appMenu->itemAtIndex(0);
  EXPECT_EQ(about->title()->utf8(), std::string(255, 'A'));  // cut to 255
  // With a procedure the item is aimed at the shared command controller through doMenuCommand:,
  // and the procedure receives the name aboutItem. Without one, aboutItem is itself the item's
  // action and there is no target.
  EXPECT_EQ(about->target(), gCommandController.get());
  EXPECT_STREQ(sel_getName(about->action()), "doMenuCommand:");
  EXPECT_TRUE(appMenu->performActionForItemAtIndex(0));
  EXPECT_EQ(g_calls, std::vector<std::string>{"aboutItem"});
}

TEST_F(MenusTest, ItemsWithCallbacksAndTheirAutomaticNames) {
  TrelCreateMenuBar();
  const Ref<NSMenu> file = adopt(TrelNewMenu("File"));
  // An empty command name asks for an automatic one. Open takes cmd1, the next item brings its own
  // name and uses up no number, so the third gets cmd2. Having no callback, the third carries that
  // name as its selector.
  NSMenuItem* open = TrelAppendMenuItem(file.get(), "Open", "", "o", Record);
  NSMenuItem* dash = TrelAppendMenuItem(file.get(), "-", "dash", "", Record);
  NSMenuItem* roman = TrelAppendMenuItem(file.get(), "Caf\x8E", "", "\xA5", nullptr);
  TrelAddToMenuBar(file.get());

  EXPECT_FALSE(dash->isSeparatorItem());  // a callback makes "-" an ordinary item
  EXPECT_EQ(dash->title()->utf8(), "-");
  // Bytes that are not UTF-8 are read as Mac Roman.
  EXPECT_EQ(roman->title()->utf8(), "Caf\xC3\xA9");
  // Byte 0xA5 is the bullet in Mac Roman, U+2022, which takes three bytes in UTF-8.
  EXPECT_EQ(roman->keyEquivalent()->utf8(), "\xE2\x80\xA2");
  EXPECT_STREQ(sel_getName(roman->action()), "cmd2");

  EXPECT_TRUE(file->performActionForItemAtIndex(file->indexOfItem(open)));
  EXPECT_TRUE(file->performActionForItemAtIndex(file->indexOfItem(dash)));
  EXPECT_EQ(g_calls, (std::vector<std::string>{"cmd1", "dash"}));

  // A choice reported by the host takes the same road.
  g_calls.clear();
  host::InputEvent choice;
  choice.kind = host::EventKind::kMenuItem;
  // The event identifies the item by the id in the host's copy of the menu, so the callback runs
  // only if that id leads back to the right item.
  choice.menu_item = g_host->find_menu_item("Open", false)->id;
  g_host->post(choice);
  NSApp->sendEvent(NSApp->nextEventMatchingMask(NSEventMaskAny, nullptr, NSDefaultRunLoopMode, true));
  EXPECT_EQ(g_calls, std::vector<std::string>{"cmd1"});
  EXPECT_EQ(g_host->menu_bar().menus.at(0).title, "File");
}

struct Shown {
  std::string title;
  bool enabled;
};

TEST_F(MenusTest, TheApplicationMenuShowsOnlyWhatWorksAsEnabled) {
  // Hide and Quit are the application's; nothing answers Show all, Hide
  // others, or an About item without a procedure, and Services is empty.
  const Shown without[] = {{"About Caromble", false}, {"Services", false}, {"Hide", true},
                           {"Hide others", false},   {"Show all", false}, {"Quit", true}};
  TrelApple("About Caromble", nullptr);
  NSMenu* appMenu = gMainMenu->itemAtIndex(0)->submenu();
  for (const Shown& want : without) {
    SCOPED_TRACE(want.title);
    const host::MenuEntry* entry = g_host->find_menu_item(want.title, false);
    if (!entry) {  // the Services submenu, which find_menu_item passes over
      ASSERT_EQ(want.title, "Services");
      // Index 2, because the menu starts with the About item and a separator.
      entry = &g_host->menu_bar().menus.at(0).items.at(2);
      ASSERT_EQ(entry->title, "Services");
    }
    // The same state is read from the host's menu entry, from the host's query by id, and from the
    // menu item that id belongs to, so a copy that has fallen behind shows up here.
    EXPECT_EQ(entry->enabled, want.enabled);
    EXPECT_EQ(g_host->menu_item_enabled(entry->id), want.enabled);
    EXPECT_EQ(NSMenuItem::item_with_identifier(entry->id)->isEnabled(), want.enabled);
  }
  EXPECT_TRUE(g_host->menu_bar().menus.at(0).enabled);
  EXPECT_FALSE(appMenu->performActionForItemAtIndex(0));  // About does nothing

  // With an about procedure the About item works, and shows so.
  TrelApple("About Caromble", Record);
  // The entry is looked up anew because the second TrelApple call builds the menu again.
  EXPECT_TRUE(g_host->find_menu_item("About Caromble", false)->enabled);
  EXPECT_FALSE(g_host->find_menu_item("Show all", false)->enabled);
}

TEST_F(MenusTest, CtrlHMinimisesEveryWindow) {
  TrelApple("About Caromble", nullptr);
  NSWindow* one = TrelNewWindow(40, 60, 200, 100, "One", true);
  NSWindow* two = TrelNewWindow(300, 60, 200, 100, "Two", true);
  host::InputEvent key;
  key.kind = host::EventKind::kKeyDown;
  // The key goes to the second window only, yet both must end up minimised: Ctrl+H is the Hide
  // item's Command-H, which acts on the whole application rather than on the window with the key.
  key.window = two->host_window();
  key.text = "\x08";  // Ctrl+H as GTK types it
  key.keyval = 'h';
  key.modifiers = host::kCtrl;
  g_host->post(key);
  // The queue is emptied until no event comes back, so anything queued while the key is handled is
  // delivered before the checks.
  while (NSEvent* e = NSApp->nextEventMatchingMask(NSEventMaskAny, nullptr, NSDefaultRunLoopMode, true)) {
    NSApp->sendEvent(e);
  }
  EXPECT_TRUE(g_host->window(one->host_window())->minimized);
  EXPECT_TRUE(g_host->window(two->host_window())->minimized);
  one->close();
  two->close();
}

TEST_F(MenusTest, ANewMenuBarReplacesTheOldOne) {
  TrelApple("About", nullptr);
  // Held here, so the new bar cannot take the old one's address.
  const Ref<NSMenu> first = gMainMenu;
  TrelCreateMenuBar();
  EXPECT_NE(gMainMenu, first);
  EXPECT_EQ(NSApp->mainMenu(), gMainMenu.get());
  EXPECT_EQ(gMainMenu->numberOfItems(), 0);
  // The host's bar must be emptied as well, or it would go on showing the application menu that
  // the new bar no longer has.
  EXPECT_TRUE(g_host->menu_bar().menus.empty());
}

TEST_F(MenusTest, SubmenusHangFromATitledItem) {
  // Both menus are held until the test ends, so the plain pointers compared below stay valid.
  Ref<NSMenu> top = adopt(TrelNewMenu("Top"));
  Ref<NSMenu> inner = adopt(TrelNewMenu("Inner"));
  TrelAppendSubmenu(top.get(), "More", inner.get());
  ASSERT_EQ(top->numberOfItems(), 1);
  EXPECT_EQ(top->itemAtIndex(0)->title()->utf8(), "More");
  EXPECT_EQ(top->itemAtIndex(0)->submenu(), inner.get());
  // The link runs both ways: the titled item leads to the inner menu, and the inner menu leads
  // back to the menu holding that item, not to the item itself.
  EXPECT_EQ(inner->supermenu(), top.get());
}

}  // namespace
