// The application's menu bar, built in code from plain texts: a menu is
// made with TrelNewMenu, filled with TrelAppendMenuItem, nested with
// TrelAppendSubmenu and put into the bar with TrelAddToMenuBar; TrelApple
// builds the whole application menu in one call.
//
// An item's key text is zero or more prefix characters and the key:
// "%" Command, "/" Option, "^" Control, "~" Shift, anything else Command.
// One character alone means Command and that key.
#pragma once

#include <string>

#include "appkit/menu.h"
#include "shell/commands.h"
#include "toolbox/str255.h"

// The menu bar, installed as the application's main menu.
extern Ref<NSMenu>& gMainMenu;

// A new, empty menu; the caller owns it.
NSMenu* TrelNewMenu(ConstStr255Param title);
// Appends an item to `menu` and returns it (the menu owns it). An empty
// command takes the next automatic name. The title "-" without a callback
// gives a separator. With a callback, choosing the item calls it with the
// command's name; without, the command names the action sent along the
// responder chain ("terminate:", "hide:").
NSMenuItem* TrelAppendMenuItem(NSMenu* menu, ConstStr255Param title, const std::string& command,
                               ConstStr255Param key, TKStrProcPtr callback);
// A new, empty menu bar in place of the application's main menu.
void TrelCreateMenuBar();
// Appends `menu` to the menu bar.
void TrelAddToMenuBar(NSMenu* menu);
// Appends an item titled `title` (translated by the bundle when it can be)
// to `menu` and hangs `submenu` from it.
void TrelAppendSubmenu(NSMenu* menu, const std::string& title, NSMenu* submenu);
// Appends Services, Hide, Hide others, Show all and Quit to `menu`, puts it
// into the menu bar and makes it the application menu.
void TrelBuildLongAppMenu(NSMenu* menu);
// Builds the menu bar with its application menu: the About item (titled
// `aboutText`, calling `aboutProc` with "aboutItem" when set), then the
// standard items.
void TrelApple(const std::string& aboutText, TKStrProcPtr aboutProc);

// The modifier mask and key a key text stands for (exposed for tests).
struct TrelKeyEquivalent {
  unsigned mask;
  std::string key;
};
TrelKeyEquivalent TrelParseKeyText(const std::string& keyText);
