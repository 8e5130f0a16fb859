#include "shell/windows.h"

#include <cstring>

#include "appkit/screen.h"
#include "foundation/say.h"
#include "foundation/text_conversion.h"
#include "shell/quit.h"
#include "shell/run_loop.h"
#include "shell/window_delegate.h"

std::vector<TrelWindowDataRec> TrelWindows;
Ref<WindowDelegate>& gWindowDelegate = *new Ref<WindowDelegate>();

namespace {

// The title as the window system's string: UTF-8, as the shell reads its
// texts; bytes that are not valid UTF-8 are shown as Mac Roman text, the
// system's 8-bit encoding, rather than as no title at all.
Ref<NSString> TitleString(ConstStr255Param title) {
  std::string bytes = title.str();
  if (NSString* s = StringToNSString(bytes)) return retained(s);
  return adopt(MacRomanStringToCFString(bytes));
}

}  // namespace

NSWindow* TrelNewWindow(double left, double top, double width, double height,
                        ConstStr255Param title, bool visible) {
  Str255 copy = title;
  CGFloat screen_height = NSScreen::mainScreen()->frame().height;
  NSRect content = NSMakeRect(static_cast<CGFloat>(left),
                              static_cast<CGFloat>(screen_height - top - height),
                              static_cast<CGFloat>(width), static_cast<CGFloat>(height));
  auto* window = new NSWindow(content,
                              NSWindowStyleMaskTitled | NSWindowStyleMaskClosable |
                                  NSWindowStyleMaskMiniaturizable | NSWindowStyleMaskResizable,
                              NSBackingStoreBuffered, false);
  window->setTitle(TitleString(copy).get());
  window->setContentView(adopt(TrelNewView(nullptr, left, top, width, height)).get());
  if (visible) window->orderFrontRegardless();
  return window;  // the caller's reference
}

SInt32 GetTrelWindowIndex(NSWindow* window) {
  for (std::size_t i = 0; i < TrelWindows.size(); ++i) {
    if (TrelWindows[i].window == window) return static_cast<SInt32>(i);
  }
  return -1;
}

void TrelSetWindowHandler(NSWindow* window, TKViewMouseProcPtr mouseProc,
                          TKViewKeyProcPtr keyProc, TKViewDrawProcPtr drawProc,
                          TKCloseProcPtr closeProc, TKDisposeProcPtr disposeProc,
                          void* userData) {
  if (!window) return;
  if (mouseProc || keyProc || drawProc) {
    NSView* content = window->contentView();
    if (content && std::strcmp(content->className(), "TrelView") == 0) {
      InstallTrelViewHandler(static_cast<TrelView*>(content), mouseProc, keyProc, drawProc,
                             userData);
      if (drawProc) TrelInvalWindow(window);
    }
  }
  SInt32 index = GetTrelWindowIndex(window);
  if (index < 0) {
    TrelWindows.push_back({});
    index = static_cast<SInt32>(TrelWindows.size() - 1);
  }
  TrelWindowDataRec& entry = TrelWindows[static_cast<std::size_t>(index)];
  entry.window = window;
  entry.closeProc = closeProc;
  entry.disposeProc = disposeProc;
  entry.userData = userData;
  entry.closed = false;
  entry.closeAsked = false;
  if (!gWindowDelegate) gWindowDelegate = make<WindowDelegate>();
  window->setDelegate(gWindowDelegate.get());
}

void TrelWindow(NSWindow* window, TKViewMouseProcPtr mouseProc, TKViewKeyProcPtr keyProc,
                TKViewDrawProcPtr drawProc, TKCloseProcPtr closeProc,
                TKDisposeProcPtr disposeProc, void* userData) {
  Say("Warning: replace TrelWindow by TrelSetWindowHandler");
  TrelSetWindowHandler(window, mouseProc, keyProc, drawProc, closeProc, disposeProc, userData);
}

void TrelCancelCloseWindow(NSWindow*) {
  for (TrelWindowDataRec& entry : TrelWindows) entry.closeAsked = false;
  QuitDesired = false;
}

void TrelCloseWindow(NSWindow* window, bool ask) {
  if (!window) return;
  SInt32 index = -1;
  for (auto i = static_cast<SInt32>(TrelWindows.size()) - 1; i >= 0; --i) {
    if (TrelWindows[static_cast<std::size_t>(i)].window == window) {
      index = i;
      break;
    }
  }
  if (index < 0) return;
  // Kept alive across a handler call that may close it, so the pointer can
  // still be compared afterwards and never names a new window that happens
  // to get the same address.
  Ref<NSWindow> hold = retained(window);
  TrelWindowDataRec entry = TrelWindows[static_cast<std::size_t>(index)];
  if (ask && entry.closeProc) {
    if (entry.closeAsked) return;
    SInt32 answer = entry.closeProc(window, entry.userData);
    // The handler may have closed or registered windows: the entry is found
    // again by identity. A handler that disposed of its own window and
    // still refused has cancelled the quit all the same; otherwise a window
    // that has left the list leaves nothing more to decide.
    index = GetTrelWindowIndex(window);
    if (index < 0) {
      if (answer == -1) TrelCancelCloseWindow(window);
      return;
    }
    TrelWindows[static_cast<std::size_t>(index)].closeAsked = true;
    if (answer == -1) {
      TrelCancelCloseWindow(window);
    } else if (answer == -2) {
      TrelWindows[static_cast<std::size_t>(index)].closed = true;
    } else if (answer == 1) {
      window->close();
    }
    return;
  }
  if (!window->isReleasedWhenClosed()) TrelWindows[static_cast<std::size_t>(index)].closed = true;
  // `close` delivers windowWillClose:, which takes the entry out before it
  // returns; neither the entry nor its position is touched afterwards.
  window->close();
  if (QuitDesired && gWindowDelegate) gWindowDelegate->TryQuitAgain(nullptr);
}

void InternalTrelDisposeWindow(NSWindow* window, bool release) {
  SInt32 index = GetTrelWindowIndex(window);
  if (index < 0) {
    Say("TrelDisposeWindow failed!");
    return;
  }
  // The entry leaves the list before its dispose handler runs, so a handler
  // that closes or registers windows cannot make it be disposed twice or
  // disturb the removal.
  TrelWindowDataRec entry = TrelWindows[static_cast<std::size_t>(index)];
  TrelWindows.erase(TrelWindows.begin() + index);
  if (entry.disposeProc) entry.disposeProc(window, entry.userData);
  if (release) window->release();  // the reference TrelNewWindow gave its caller
  Say("TrelDisposeWindow OK");
}

void DoActivate(NSNotification* notification, bool active) {
  auto* window = dynamic_cast<NSWindow*>(notification ? notification->object() : nullptr);
  if (!window) return;
  SInt32 index = GetTrelWindowIndex(window);
  if (index < 0) return;
  if (TKActivateProcPtr proc = TrelWindows[static_cast<std::size_t>(index)].activateProc) {
    proc(active);
  }
}

bool TrelAskWindowsToQuit() {
  for (auto i = static_cast<SInt32>(TrelWindows.size()) - 1; i >= 0; --i) {
    // The list shrinks while windows close: a position that no longer
    // exists is passed over.
    if (static_cast<std::size_t>(i) >= TrelWindows.size()) continue;
    TrelCloseWindow(TrelWindows[static_cast<std::size_t>(i)].window, true);
    if (!QuitDesired) {
      Say("Quit was refused");
      return false;
    }
  }
  return true;
}

bool TrelAllWindowsClosed() {
  for (const TrelWindowDataRec& entry : TrelWindows) {
    if (!entry.closed) return false;
  }
  return true;
}

void TrelDisposeAllWindows() {
  // A dispose handler may close or register windows; each window of the
  // list as it stood is looked up again before its call, so none is
  // disposed twice and none that has left the list is touched.
  // Every window of the list is alive; holding them keeps each address
  // meaning the same window until the walk is done.
  std::vector<Ref<NSWindow>> windows;
  for (const TrelWindowDataRec& entry : TrelWindows) windows.push_back(retained(entry.window));
  for (const Ref<NSWindow>& window : windows) {
    SInt32 index = GetTrelWindowIndex(window.get());
    if (index < 0) continue;
    TrelWindowDataRec entry = TrelWindows[static_cast<std::size_t>(index)];
    if (entry.disposeProc) entry.disposeProc(window.get(), entry.userData);
  }
}
