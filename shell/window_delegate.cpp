/*
 * Answers the window system by way of the shell's window list. A close request finds the window's
 * entry and puts the question to its close handler; when the close goes ahead, its notice hands
 * the window to InternalTrelDisposeWindow, which drops the entry and then runs the dispose
 * handler. Key and main changes all end in DoActivate. The quit retry can be called directly or by
 * selector, so respondsToSelector and performSelector must accept the same name.
 */
#include "shell/window_delegate.h"

#include "foundation/say.h"
#include "shell/quit.h"
#include "shell/run_loop.h"
#include "shell/windows.h"

namespace {

SEL TryQuitAgainSelector() {
  static SEL sel = sel_registerName("TryQuitAgain:");
  return sel;
}

}  // namespace

bool WindowDelegate::windowShouldClose(NSWindow* window) {
  Say("delegate windowShouldClose");
  SInt32 index = GetTrelWindowIndex(window);
  if (index < 0) return true;
  // A copy, because the close handler may register or close windows and so move or remove the
  // list's entries.
  TrelWindowDataRec entry = TrelWindows[static_cast<std::size_t>(index)];
  if (entry.closeProc) {
    SInt32 answer = entry.closeProc(window, entry.userData);
    // A refusal that cancels the quit cancels it wholly, as
    // TrelCancelCloseWindow does: the next quit consults every close
    // handler afresh instead of skipping those asked in this attempt.
    if (answer == -1) TrelCancelCloseWindow(window);
    return answer > 0;
  }
  if (!window->isReleasedWhenClosed()) TrelWindows[static_cast<std::size_t>(index)].closed = true;
  return true;
}

void WindowDelegate::windowWillClose(NSNotification* notification) {
  Say("delegate windowWillClose");
  auto* window = dynamic_cast<NSWindow*>(notification->object());
  if (window && window->isReleasedWhenClosed()) Say("isReleasedWhenClosed");
  // False because the list holds no reference of its own to give up.
  InternalTrelDisposeWindow(window, false);
}

void WindowDelegate::windowDidBecomeKey(NSNotification* notification) {
  Say("windowDidBecomeKey");
  // A window that becomes both key and main has its activate handler called for both notices.
  DoActivate(notification, true);
}

void WindowDelegate::windowDidBecomeMain(NSNotification* notification) {
  Say("windowDidBecomeMain");
  DoActivate(notification, true);
}

void WindowDelegate::windowDidResignKey(NSNotification* notification) {
  Say("windowDidResignKey");
  DoActivate(notification, false);
}

void WindowDelegate::windowDidResignMain(NSNotification* notification) {
  Say("windowDidResignMain");
  DoActivate(notification, false);
}

void WindowDelegate::windowDidResize(NSNotification*) { Say("windowDidResize"); }

void WindowDelegate::TryQuitAgain(NSObject*) {
  if (QuitDesired) TryQuit();
}

bool WindowDelegate::respondsToSelector(SEL sel) const {
  return sel == TryQuitAgainSelector() || NSObject::respondsToSelector(sel);
}

bool WindowDelegate::performSelector(SEL sel, NSObject* argument) {
  if (sel != TryQuitAgainSelector()) return NSObject::performSelector(sel, argument);
  TryQuitAgain(argument);
  return true;
}
