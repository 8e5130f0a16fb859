/// @file
/// The application's menu bar, built in code from plain texts: a menu is
/// made with TrelNewMenu, filled with TrelAppendMenuItem, nested with
/// TrelAppendSubmenu and put into the bar with TrelAddToMenuBar; TrelApple
/// builds the whole application menu in one call.
///
/// An item's key text is zero or more prefix characters and the key:
/// "%" Command, "/" Option, "^" Control, "~" Shift, anything else Command.
/// One character alone means Command and that key. Titles that are not
/// valid UTF-8 are shown as Mac Roman text. Nothing here prints.
#pragma once

#include <string>

#include "api/api.h"
#include "appkit/menu.h"
#include "shell/commands.h"
#include "toolbox/str255.h"

/// The menu bar, installed as the application's main menu; empty until
/// TrelCreateMenuBar or TrelApple.
extern CAROMBLE_API Ref<NSMenu>& gMainMenu;

/// A new, empty menu titled `title`; the caller owns it.
CAROMBLE_API NSMenu* TrelNewMenu(ConstStr255Param title);
/// Appends an item to `menu` and returns it (the menu owns it; without a
/// menu it lasts until the current pool goes). An empty command takes the
/// next automatic name. The title "-" without a callback gives a separator.
/// With a callback, choosing the item calls it with the command's name;
/// without, the command names the action sent along the responder chain
/// ("terminate:", "hide:").
CAROMBLE_API NSMenuItem* TrelAppendMenuItem(NSMenu* menu, ConstStr255Param title,
                                            const std::string& command, ConstStr255Param key,
                                            TKStrProcPtr callback);
/// A new, empty menu bar in place of the application's main menu.
CAROMBLE_API void TrelCreateMenuBar();
/// Appends `menu` to the menu bar; nothing without a menu bar or a menu.
CAROMBLE_API void TrelAddToMenuBar(NSMenu* menu);
/// Appends an item titled `title` (translated by the bundle when it can be)
/// to `menu` and hangs `submenu` from it; nothing without a menu.
CAROMBLE_API void TrelAppendSubmenu(NSMenu* menu, const std::string& title, NSMenu* submenu);
/// Appends Services, Hide, Hide others, Show all and Quit to `menu`, puts it
/// into the menu bar and makes it the application menu.
CAROMBLE_API void TrelBuildLongAppMenu(NSMenu* menu);
/// Builds the menu bar with its application menu: the About item (titled
/// `aboutText`, cut to 255 bytes where a character ends, calling
/// `aboutProc` with "aboutItem" when set), then the standard items.
CAROMBLE_API void TrelApple(const std::string& aboutText, TKStrProcPtr aboutProc);

/// The modifier mask and key a key text stands for (exposed for tests).
struct TrelKeyEquivalent {
  unsigned mask;    ///< The window system's modifier flags.
  std::string key;  ///< The key's character, UTF-8; empty for none.
};
/// The modifier mask and key of `keyText`, counted in UTF-8 characters when
/// the text is UTF-8 (so "é" is one key) and in bytes otherwise.
CAROMBLE_API TrelKeyEquivalent TrelParseKeyText(const std::string& keyText);
