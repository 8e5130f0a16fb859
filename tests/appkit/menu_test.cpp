#include "appkit/menu.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "appkit/application.h"
#include "appkit/date.h"
#include "appkit/menu_bar.h"
#include "appkit/window.h"
#include "host/headless/headless_host.h"

namespace {

using host::headless::HeadlessHost;

// The application object of this test program: it records the standard
// actions instead of acting on them.
class RecordingApp : public NSApplication {
 public:
  // Does not call the base, so that choosing Quit leaves the test program running.
  void terminate(NSObject* sender) override { log.push_back(sender ? "terminate:" : "terminate:nil"); }
  void hide(NSObject* sender) override {
    log.push_back("hide:");
    // Unlike terminate, this goes on to the real work, because a test checks that the windows are
    // minimised.
    NSApplication::hide(sender);
  }
  std::vector<std::string> log;
};

RecordingApp* App() {
  return static_cast<RecordingApp*>(NSApplication::sharedApplication<RecordingApp>());
}

// An object that answers one action and counts the senders it got.
class Target : public NSObject {
 public:
  explicit Target(const char* action) : action_(sel_registerName(action)) {}
  // Selectors registered under one name are the same value, so comparing them is enough.
  bool respondsToSelector(SEL sel) const override { return sel == action_; }
  bool performSelector(SEL sel, NSObject* sender) override {
    if (sel != action_) return false;
    senders.push_back(sender);
    return true;
  }
  std::vector<NSObject*> senders;

 private:
  SEL action_;
};

NSString* Str(const char* text) { return NSString::stringWithUTF8String(text); }

class Menus : public ::testing::Test {
 protected:
  void SetUp() override {
    auto h = std::make_unique<HeadlessHost>(host::headless::Options{.end_after_script = false});
    headless = h.get();
    host::Install(std::move(h));
    pool.emplace();
    App()->log.clear();
  }
  void TearDown() override {
    App()->setMainMenu(nullptr);
    pool.reset();
  }
  HeadlessHost* headless = nullptr;
  std::optional<ScopedAutoreleasePool> pool;
};

struct KeyCase {
  const char* item_key;
  unsigned item_mask;
  std::string event_key;
  unsigned event_flags;
  bool matches;
};

TEST_F(Menus, KeyEquivalentsMatchKeyAndExactModifiers) {
  constexpr unsigned cmd = NSEventModifierFlagCommand, opt = NSEventModifierFlagOption,
                     shift = NSEventModifierFlagShift, ctl = NSEventModifierFlagControl;
  const KeyCase cases[] = {
      {"q", cmd, "q", cmd, true},
      {"q", cmd, "Q", cmd, true},             // letters compare without case
      {"q", cmd, "q", cmd | shift, false},    // an extra modifier is another key
      {"q", cmd, "q", 0, false},
      {"h", cmd | opt, "h", cmd | opt, true},
      {"h", cmd | opt, "h", cmd, false},
      {"h", cmd, "h", cmd | opt, false},
      {"Q", cmd, "q", cmd | shift, true},     // an upper-case key asks for Shift
      {"Q", cmd, "q", cmd, false},
      {"x", opt, "x", opt, true},
      {"x", shift | ctl, "x", shift | ctl, true},
      {"q", cmd, "q", cmd | 0x10000u, true},  // Caps Lock and other bits do not count
      {"", cmd, "q", cmd, false},             // no key equivalent
      {"q", cmd, "", cmd, false},
      {"\xC3\xA9", cmd, "\xC3\xA9", cmd, true},
  };
  for (const KeyCase& c : cases) {
    NSMenuItem* item = autoreleased(new NSMenuItem(Str("Item"), nullptr, Str(c.item_key)));
    item->setKeyEquivalentModifierMask(c.item_mask);
    EXPECT_EQ(item->matches_key_equivalent(c.event_key, c.event_flags), c.matches)
        << c.item_key << " / " << c.event_key << " " << std::hex << c.event_flags;
  }
}

TEST_F(Menus, TheKeyOfAnEventIsItsSymbolWhenCtrlTypesAControlCharacter) {
  host::InputEvent input;
  input.kind = host::EventKind::kKeyDown;
  input.text = "\x11";  // Ctrl+Q as GTK types it
  input.keyval = 'Q';
  NSEvent* e = autoreleased(new NSEvent(input, nullptr, 0));
  EXPECT_EQ(NSMenu::key_for_event(e), "q");
  input.text = "h";
  input.keyval = 'h';
  e = autoreleased(new NSEvent(input, nullptr, 0));
  EXPECT_EQ(NSMenu::key_for_event(e), "h");
}

TEST_F(Menus, ItemsBelongToOneMenuAndSubmenusKnowTheirParent) {
  NSMenu* bar = autoreleased(new NSMenu(nullptr));
  NSMenu* file = autoreleased(new NSMenu(Str("File")));
  NSMenuItem* holder = bar->addItemWithTitle(Str(""), nullptr, Str(""));
  bar->setSubmenu(file, holder);
  EXPECT_EQ(file->supermenu(), bar);
  EXPECT_EQ(bar->supermenu(), nullptr);

  NSMenuItem* open = file->addItemWithTitle(Str("Open"), sel_registerName("open:"), Str("o"));
  EXPECT_EQ(open->menu(), file);
  EXPECT_EQ(open->keyEquivalentModifierMask(), unsigned{NSEventModifierFlagCommand});
  NSMenu* other = autoreleased(new NSMenu(Str("Other")));
  testing::internal::CaptureStderr();
  other->addItem(open);  // refused: it is in File already
  EXPECT_NE(testing::internal::GetCapturedStderr().find("already in menu"), std::string::npos);
  EXPECT_EQ(other->numberOfItems(), 0);
  EXPECT_EQ(file->indexOfItem(open), 0);
  EXPECT_EQ(file->itemAtIndex(1), nullptr);

  // Key equivalents are looked up through the submenus; disabled items
  // and separators never match.
  EXPECT_EQ(bar->item_for_key_equivalent("o", NSEventModifierFlagCommand), open);
  open->setEnabled(false);
  EXPECT_EQ(bar->item_for_key_equivalent("o", NSEventModifierFlagCommand), nullptr);
  file->addItem(NSMenuItem::separatorItem());
  EXPECT_TRUE(file->itemAtIndex(1)->isSeparatorItem());
}

TEST_F(Menus, ActionsGoToTheTargetOrAlongTheChainToTheApplication) {
  RecordingApp* a = App();
  NSMenu* menu = autoreleased(new NSMenu(Str("App")));
  Target* target = autoreleased(new Target("doMenuCommand:"));
  NSMenuItem* about = menu->addItemWithTitle(Str("About"), sel_registerName("doMenuCommand:"), Str(""));
  about->setTarget(target);
  NSMenuItem* quit = menu->addItemWithTitle(Str("Quit"), sel_registerName("terminate:"), Str("q"));
  NSMenuItem* nobody = menu->addItemWithTitle(Str("Nobody"), sel_registerName("aboutItem"), Str(""));

  EXPECT_TRUE(menu->performActionForItemAtIndex(0));
  ASSERT_EQ(target->senders.size(), 1u);
  EXPECT_EQ(target->senders[0], about);
  EXPECT_TRUE(menu->performActionForItemAtIndex(1));
  EXPECT_EQ(a->log, std::vector<std::string>{"terminate:"});
  EXPECT_FALSE(menu->performActionForItemAtIndex(2));  // nothing answers aboutItem
  (void)quit;
  (void)nobody;

  // A target that does not answer the action takes nothing: the chain is
  // for items without a target.
  quit->setTarget(target);
  EXPECT_FALSE(menu->performActionForItemAtIndex(1));
  EXPECT_EQ(a->log.size(), 1u);
}

TEST_F(Menus, TheMainMenuIsPublishedToTheHostOnEveryChange) {
  NSMenu* bar = autoreleased(new NSMenu(nullptr));
  NSMenu* appMenu = autoreleased(new NSMenu(nullptr));
  bar->setSubmenu(appMenu, bar->addItemWithTitle(nullptr, nullptr, nullptr));
  App()->setMainMenu(bar);
  ASSERT_EQ(headless->menu_bar().menus.size(), 1u);
  EXPECT_TRUE(headless->menu_bar().menus[0].items.empty());
  EXPECT_FALSE(headless->menu_bar().application_name.empty());

  // Items added to a menu inside the main menu show at once.
  NSMenuItem* quit = appMenu->addItemWithTitle(Str("Quit"), sel_registerName("terminate:"), Str("q"));
  appMenu->addItem(NSMenuItem::separatorItem());
  NSMenuItem* hide = appMenu->addItemWithTitle(Str("Hide others"), sel_registerName("hideOtherApplications:"), Str("h"));
  hide->setKeyEquivalentModifierMask(NSEventModifierFlagCommand | NSEventModifierFlagOption);
  const host::MenuEntry& menu = headless->menu_bar().menus[0];
  EXPECT_TRUE(menu.submenu);
  EXPECT_EQ(menu.title, "");
  ASSERT_EQ(menu.items.size(), 3u);
  EXPECT_EQ(menu.items[0].title, "Quit");
  EXPECT_EQ(menu.items[0].key, "q");
  EXPECT_EQ(menu.items[0].modifiers, unsigned{host::kCtrl});
  EXPECT_EQ(menu.items[0].action, "terminate:");
  EXPECT_EQ(menu.items[0].id, quit->identifier());
  EXPECT_TRUE(menu.items[1].separator);
  EXPECT_EQ(menu.items[2].modifiers, unsigned{host::kCtrl | host::kAlt});

  // A menu being built outside the main menu is not published until it
  // joins it.
  NSMenu* later = autoreleased(new NSMenu(Str("Later")));
  later->addItemWithTitle(Str("One"), nullptr, nullptr);
  EXPECT_EQ(headless->menu_bar().menus.size(), 1u);
  bar->setSubmenu(later, bar->addItemWithTitle(nullptr, nullptr, nullptr));
  ASSERT_EQ(headless->menu_bar().menus.size(), 2u);
  EXPECT_EQ(headless->menu_bar().menus[1].title, "Later");

  // A choice reported by the host performs the live item; an unknown
  // number does nothing.
  EXPECT_TRUE(PerformMenuItemChoice(quit->identifier()));
  EXPECT_EQ(App()->log, std::vector<std::string>{"terminate:"});
  EXPECT_FALSE(PerformMenuItemChoice(-5));
}

// A standard application menu: Hide (Command-H) and Quit (Command-Q).
NSMenu* StandardBar() {
  NSMenu* bar = autoreleased(new NSMenu(nullptr));
  NSMenu* appMenu = autoreleased(new NSMenu(nullptr));
  appMenu->addItemWithTitle(Str("Hide"), sel_registerName("hide:"), Str("h"));
  appMenu->addItemWithTitle(Str("Show all"), sel_registerName("unhideAllApplications:"), Str(""));
  appMenu->addItemWithTitle(Str("Quit"), sel_registerName("terminate:"), Str("q"));
  bar->setSubmenu(appMenu, bar->addItemWithTitle(nullptr, nullptr, nullptr));
  return bar;
}

NSEvent* NextEvent() {
  return NSApp->nextEventMatchingMask(NSEventMaskAny, NSDate::distantFuture(),
                                      NSDefaultRunLoopMode, true);
}

TEST_F(Menus, KeyEquivalentsAreTakenBeforeTheWindowSeesTheKey) {
  App()->setMainMenu(StandardBar());
  host::InputEvent key;
  key.kind = host::EventKind::kKeyDown;
  key.text = "\x11";
  key.keyval = 'q';
  key.modifiers = host::kCtrl;
  headless->post(key);
  key.text = "q";
  key.modifiers = 0;  // a plain q is no key equivalent
  headless->post(key);
  NSApp->sendEvent(NextEvent());
  EXPECT_EQ(App()->log, std::vector<std::string>{"terminate:"});
  NSApp->sendEvent(NextEvent());
  EXPECT_EQ(App()->log.size(), 1u);

  // A choice of the menu item arrives as its own event.
  host::InputEvent choice;
  choice.kind = host::EventKind::kMenuItem;
  choice.menu_item = headless->find_menu_item("Quit", false)->id;
  headless->post(choice);
  NSApp->sendEvent(NextEvent());
  EXPECT_EQ(App()->log.size(), 2u);
}

// A view that takes keys and notes them.
class KeyView : public NSView {
 public:
  explicit KeyView(NSRect frame) : NSView(frame) {}
  bool acceptsFirstResponder() override { return true; }
  void keyDown(NSEvent* event) override { keys.push_back(event->characters()->utf8()); }
  std::vector<std::string> keys;
};

TEST_F(Menus, AKeyThatChoosesAnItemNeverReachesTheView) {
  App()->setMainMenu(StandardBar());
  NSWindow* window = new NSWindow(NSMakeRect(100, 100, 200, 120), NSWindowStyleMaskTitled,
                                  NSBackingStoreBuffered, false);
  const Ref<KeyView> view = make<KeyView>(NSMakeRect(0, 0, 200, 120));
  window->setContentView(view.get());
  window->orderFrontRegardless();
  ASSERT_TRUE(window->makeFirstResponder(view.get()));
  for (unsigned modifiers : {unsigned{host::kCtrl}, 0u}) {
    host::InputEvent key;
    key.kind = host::EventKind::kKeyDown;
    key.window = window->host_window();
    key.text = "q";
    key.keyval = 'q';
    key.modifiers = modifiers;
    headless->post(key);
  }
  for (int i = 0; i < 2;) {
    NSEvent* e = NextEvent();
    if (e->type() != NSEventTypeKeyDown) continue;
    NSApp->sendEvent(e);
    ++i;
  }
  EXPECT_EQ(App()->log, std::vector<std::string>{"terminate:"});
  EXPECT_EQ(view->keys, std::vector<std::string>{"q"});  // only the plain q
  window->close();
}

// A shown, titled window at (x, 100).
NSWindow* ShownWindow(double x) {
  NSWindow* window = new NSWindow(NSMakeRect(x, 100, 200, 120), NSWindowStyleMaskTitled,
                                  NSBackingStoreBuffered, false);
  window->orderFrontRegardless();
  return window;
}

// Takes every event queued now (focus changes, keys) through the
// application, as its run loop would.
void DispatchQueued() {
  while (NSEvent* e = NSApp->nextEventMatchingMask(NSEventMaskAny, nullptr, NSDefaultRunLoopMode,
                                                   true)) {
    NSApp->sendEvent(e);
  }
}

TEST_F(Menus, HideMinimisesEveryWindowAndShowAllIsDisabled) {
  App()->setMainMenu(StandardBar());
  NSWindow* first = ShownWindow(100);
  NSWindow* second = ShownWindow(400);
  DispatchQueued();
  NSMenu* appMenu = NSApp->mainMenu()->itemAtIndex(0)->submenu();
  EXPECT_TRUE(appMenu->performActionForItemAtIndex(0));
  EXPECT_TRUE(headless->window(first->host_window())->minimized);
  EXPECT_TRUE(headless->window(second->host_window())->minimized);
  // Bringing windows back is the desktop's: nothing answers Show all, so it
  // is disabled, in the kit and in the bar the host shows, and does nothing.
  EXPECT_FALSE(appMenu->performActionForItemAtIndex(1));
  EXPECT_FALSE(appMenu->itemAtIndex(1)->isEnabled());
  EXPECT_FALSE(headless->find_menu_item("Show all", false)->enabled);
  EXPECT_TRUE(headless->window(first->host_window())->minimized);
  first->close();
  second->close();
}

// An object that answers one action; `answers` says whether it does now.
class Switchable : public NSObject {
 public:
  explicit Switchable(const char* action) : action_(sel_registerName(action)) {}
  bool respondsToSelector(SEL sel) const override { return answers && sel == action_; }
  bool performSelector(SEL sel, NSObject*) override {
    if (!respondsToSelector(sel)) return false;
    ++performed;
    return true;
  }
  bool answers = true;
  int performed = 0;

 private:
  SEL action_;
};

struct Validation {
  const char* title;
  const char* action;   // null for none
  NSObject* target;     // null for the responder chain
  bool disabled_by_program;
  int submenu_items;    // -1 for no submenu
  bool enabled;
};

TEST_F(Menus, AnItemIsEnabledExactlyWhenSomethingWouldTakeItsAction) {
  Switchable* answering = autoreleased(new Switchable("doMenuCommand:"));
  Switchable* silent = autoreleased(new Switchable("doMenuCommand:"));
  silent->answers = false;
  const Validation cases[] = {
      {"Quit", "terminate:", nullptr, false, -1, true},         // the application answers
      {"Hide", "hide:", nullptr, false, -1, true},
      {"Show all", "unhideAllApplications:", nullptr, false, -1, false},
      {"Hide others", "hideOtherApplications:", nullptr, false, -1, false},
      {"About", "aboutItem", nullptr, false, -1, false},        // nothing answers it
      {"Command", "doMenuCommand:", answering, false, -1, true},
      {"Silent", "doMenuCommand:", silent, false, -1, false},    // its target is asked, no one else
      {"Quit there", "terminate:", silent, false, -1, false},
      {"Nothing", nullptr, nullptr, false, -1, false},          // no action at all
      {"Disabled", "terminate:", nullptr, true, -1, false},      // the program's choice stands
      {"Services", nullptr, nullptr, false, 0, false},          // an empty submenu
      {"Full", nullptr, nullptr, false, 1, true},
      {"Full but off", nullptr, nullptr, true, 1, false},
  };
  NSMenu* bar = autoreleased(new NSMenu(nullptr));
  NSMenu* appMenu = autoreleased(new NSMenu(nullptr));
  bar->setSubmenu(appMenu, bar->addItemWithTitle(nullptr, nullptr, nullptr));
  for (const Validation& c : cases) {
    NSMenuItem* item = appMenu->addItemWithTitle(Str(c.title), c.action ? sel_registerName(c.action) : nullptr,
                                                 Str(""));
    item->setTarget(c.target);
    if (c.disabled_by_program) item->setEnabled(false);
    if (c.submenu_items >= 0) {
      NSMenu* sub = autoreleased(new NSMenu(Str(c.title)));
      for (int i = 0; i < c.submenu_items; ++i) sub->addItemWithTitle(Str("Inner"), nullptr, nullptr);
      appMenu->setSubmenu(sub, item);
    }
  }
  App()->setMainMenu(bar);
  const host::MenuEntry& shown = headless->menu_bar().menus.at(0);
  ASSERT_EQ(shown.items.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].title);
    EXPECT_EQ(appMenu->itemAtIndex(static_cast<long>(i))->isEnabled(), cases[i].enabled);
    EXPECT_EQ(shown.items[i].enabled, cases[i].enabled);
    EXPECT_EQ(appMenu->performActionForItemAtIndex(static_cast<long>(i)),
              cases[i].enabled && cases[i].action != nullptr);
  }
  // Only the items that were enabled took their actions.
  EXPECT_EQ(answering->performed, 1);
  EXPECT_EQ(silent->performed, 0);
  EXPECT_EQ(App()->log, (std::vector<std::string>{"terminate:", "hide:"}));
}

// A view that takes keys and answers one action while it is told to.
class ActionView : public KeyView {
 public:
  ActionView(NSRect frame, const char* action) : KeyView(frame), action_(sel_registerName(action)) {}
  bool respondsToSelector(SEL sel) const override {
    return (answers && sel == action_) || KeyView::respondsToSelector(sel);
  }
  bool performSelector(SEL sel, NSObject* argument) override {
    if (answers && sel == action_) {
      ++performed;
      return true;
    }
    return KeyView::performSelector(sel, argument);
  }
  bool answers = false;
  int performed = 0;

 private:
  SEL action_;
};

host::InputEvent CtrlKey(host::WindowId window, char key) {
  host::InputEvent e;
  e.kind = host::EventKind::kKeyDown;
  e.window = window;
  e.text = std::string(1, static_cast<char>(key - 'a' + 1));  // the control character typed
  e.keyval = static_cast<unsigned>(key);
  e.modifiers = host::kCtrl;
  return e;
}

TEST_F(Menus, AnItemIsEnabledWhileAResponderAnswersItsAction) {
  NSMenu* bar = StandardBar();
  NSMenu* appMenu = bar->itemAtIndex(0)->submenu();
  NSMenuItem* kick = appMenu->addItemWithTitle(Str("Kick"), sel_registerName("kick:"), Str("k"));
  App()->setMainMenu(bar);
  EXPECT_FALSE(kick->isEnabled());
  EXPECT_FALSE(headless->find_menu_item("Kick", false)->enabled);

  NSWindow* window = ShownWindow(100);
  const Ref<ActionView> view = make<ActionView>(NSMakeRect(0, 0, 200, 120), "kick:");
  window->setContentView(view.get());
  ASSERT_TRUE(window->makeFirstResponder(view.get()));
  DispatchQueued();  // the window becomes key
  ASSERT_TRUE(window->isKeyWindow());

  // The key of a disabled item is no key equivalent: the view has it.
  headless->post(CtrlKey(window->host_window(), 'k'));
  DispatchQueued();
  EXPECT_EQ(view->keys.size(), 1u);
  EXPECT_EQ(view->performed, 0);

  // Once the view answers, the item is enabled before the next wait, in
  // the host's bar as well, and its key performs it.
  view->answers = true;
  NSApp->nextEventMatchingMask(NSEventMaskAny, nullptr, NSDefaultRunLoopMode, true);
  EXPECT_TRUE(kick->isEnabled());
  EXPECT_TRUE(headless->find_menu_item("Kick", false)->enabled);
  headless->post(CtrlKey(window->host_window(), 'k'));
  DispatchQueued();
  EXPECT_EQ(view->performed, 1);
  EXPECT_EQ(view->keys.size(), 1u);

  // A key equivalent is validated at once: without a key window nothing
  // answers, so the key goes to the window as an ordinary key.
  host::InputEvent focusout_event;
  focusout_event.kind = host::EventKind::kFocusOut;
  focusout_event.window = window->host_window();
  headless->post(focusout_event);
  headless->post(CtrlKey(window->host_window(), 'k'));
  DispatchQueued();
  EXPECT_FALSE(window->isKeyWindow());
  EXPECT_EQ(view->performed, 1);
  EXPECT_FALSE(kick->isEnabled());
  EXPECT_FALSE(headless->find_menu_item("Kick", false)->enabled);

  // An item the program disabled stays disabled while a responder answers.
  host::InputEvent focusin_event;
  focusin_event.kind = host::EventKind::kFocusIn;
  focusin_event.window = window->host_window();
  headless->post(focusin_event);
  DispatchQueued();
  EXPECT_TRUE(kick->isEnabled());
  kick->setEnabled(false);
  appMenu->update();
  EXPECT_FALSE(kick->isEnabled());
  EXPECT_FALSE(headless->find_menu_item("Kick", false)->enabled);
  headless->post(CtrlKey(window->host_window(), 'k'));
  DispatchQueued();
  EXPECT_EQ(view->performed, 1);
  window->close();
}

TEST_F(Menus, CtrlHHidesEveryWindowThroughTheHideItem) {
  App()->setMainMenu(StandardBar());
  NSWindow* first = ShownWindow(100);
  NSWindow* second = ShownWindow(400);
  DispatchQueued();
  headless->post(CtrlKey(second->host_window(), 'h'));
  DispatchQueued();
  EXPECT_EQ(App()->log, std::vector<std::string>{"hide:"});
  EXPECT_TRUE(headless->window(first->host_window())->minimized);
  EXPECT_TRUE(headless->window(second->host_window())->minimized);
  first->close();
  second->close();
}

}  // namespace
