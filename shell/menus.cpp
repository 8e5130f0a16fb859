#include "shell/menus.h"

#include <glib.h>

#include "appkit/application.h"
#include "appkit/event.h"
#include "foundation/bundle.h"
#include "foundation/ref.h"
#include "foundation/shown_text.h"
#include "foundation/text_conversion.h"

Ref<NSMenu>& gMainMenu = *new Ref<NSMenu>();

namespace {

// The window system's form of a menu text: UTF-8 when the bytes are, else
// their Mac Roman reading, so no title is lost.
NSString* MenuString(const std::string& text) {
  if (NSString* s = StringToNSString(text)) return s;
  return autoreleased(MacRomanStringToCFString(text));
}

unsigned ModifierForPrefix(char32_t c) {
  switch (c) {
    case '%': return NSEventModifierFlagCommand;
    case '/': return NSEventModifierFlagOption;
    case '^': return NSEventModifierFlagControl;
    case '~': return NSEventModifierFlagShift;
    default: return NSEventModifierFlagCommand;
  }
}

}  // namespace

TrelKeyEquivalent TrelParseKeyText(const std::string& keyText) {
  // Characters are counted as UTF-8 characters when the text is UTF-8, so
  // a key such as "é" stays one key instead of two bytes read as a prefix
  // and half a character.
  std::vector<std::string> chars;
  if (g_utf8_validate(keyText.data(), static_cast<gssize>(keyText.size()), nullptr)) {
    for (const char* p = keyText.data(); p < keyText.data() + keyText.size(); p = g_utf8_next_char(p)) {
      chars.emplace_back(p, static_cast<std::size_t>(g_utf8_next_char(p) - p));
    }
  } else {
    for (char c : keyText) chars.emplace_back(1, c);
  }
  TrelKeyEquivalent result{chars.size() > 1 ? 0u : unsigned{NSEventModifierFlagCommand}, ""};
  std::size_t i = 0;
  for (; i + 1 < chars.size(); ++i) {
    result.mask |= ModifierForPrefix(static_cast<unsigned char>(chars[i][0]));
  }
  if (i < chars.size()) result.key = chars[i];
  return result;
}

NSMenu* TrelNewMenu(ConstStr255Param title) { return new NSMenu(MenuString(title.str())); }

NSMenuItem* TrelAppendMenuItem(NSMenu* menu, ConstStr255Param title, const std::string& command,
                               ConstStr255Param key, TKStrProcPtr callback) {
  std::string name = command.empty() ? GetAutoCommandName().str() : command;
  if (title.str() == "-" && !callback) {
    NSMenuItem* separator = NSMenuItem::separatorItem();
    if (menu) menu->addItem(separator);
    return separator;
  }
  TrelKeyEquivalent equivalent = TrelParseKeyText(key.str());
  Ref<NSMenuItem> item =
      make<NSMenuItem>(MenuString(title.str()), nullptr, MenuString(equivalent.key));
  item->setKeyEquivalentModifierMask(equivalent.mask);
  if (callback) {
    item->setTarget(gCommandController.get());
    AppendCommandCallback(item.get(), Str255(name), callback);
    item->setAction(sel_registerName("doMenuCommand:"));
  } else {
    item->setAction(sel_registerName(name.c_str()));
  }
  // The menu holds the item from here on; without one it lasts until the
  // current pool goes.
  if (menu) {
    menu->addItem(item.get());
    return item.get();
  }
  return autoreleased(item.leak());
}

void TrelCreateMenuBar() {
  // The former menu bar goes once the application no longer shows it.
  gMainMenu = make<NSMenu>(nullptr);
  NSApp->setMainMenu(gMainMenu.get());
}

void TrelAddToMenuBar(NSMenu* menu) {
  if (!gMainMenu || !menu) return;
  Ref<NSMenuItem> holder = make<NSMenuItem>(nullptr, nullptr, nullptr);
  holder->setSubmenu(menu);
  gMainMenu->addItem(holder.get());
}

void TrelAppendSubmenu(NSMenu* menu, const std::string& title, NSMenu* submenu) {
  if (!menu) return;
  NSString* empty = autoreleased(new NSString());
  NSString* shown =
      NSBundle::mainBundle()->localizedStringForKey(MenuString(title), empty, nullptr);
  NSMenuItem* item = menu->addItemWithTitle(shown, nullptr, empty);
  menu->setSubmenu(submenu, item);
}

void TrelBuildLongAppMenu(NSMenu* menu) {
  NSMenu* services = autoreleased(TrelNewMenu("Services"));
  TrelAppendSubmenu(menu, "Services", services);
  NSApp->setServicesMenu(services);
  TrelAppendMenuItem(menu, "-", "", "", nullptr);
  TrelAppendMenuItem(menu, "Hide", "hide:", "h", nullptr);
  TrelAppendMenuItem(menu, "Hide others", "hideOtherApplications:", "%/h", nullptr);
  TrelAppendMenuItem(menu, "Show all", "unhideAllApplications:", "", nullptr);
  TrelAppendMenuItem(menu, "-", "", "", nullptr);
  TrelAppendMenuItem(menu, "Quit", "terminate:", "q", nullptr);
  TrelAddToMenuBar(menu);
  // Only an application object that answers setAppleMenu: takes it.
  NSApp->tryToPerform(sel_registerName("setAppleMenu:"), menu);
}

void TrelApple(const std::string& aboutText, TKStrProcPtr aboutProc) {
  TrelCreateMenuBar();
  Ref<NSMenu> appMenu = adopt(TrelNewMenu(""));
  // Cut where a character ends, so that the item's title stays UTF-8.
  TrelAppendMenuItem(appMenu.get(), Str255(ShownText(aboutText)), "aboutItem", "", aboutProc);
  TrelAppendMenuItem(appMenu.get(), "-", "", "", nullptr);
  TrelBuildLongAppMenu(appMenu.get());  // the menu bar holds it from here on
}
