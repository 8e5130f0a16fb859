// WindowDelegate: the one delegate of every registered window. It turns the
// window system's notices into handler calls and carries the window side of
// the quit protocol.
#pragma once

#include "appkit/window.h"
#include "foundation/object.h"

class WindowDelegate : public NSObject, public NSWindowDelegate {
 public:
  const char* className() const override { return "WindowDelegate"; }

  // The close box: the close handler decides; a window without one, or one
  // that is not registered, may close.
  bool windowShouldClose(NSWindow* window) override;
  // Every close of a registered window, before the window is gone: the
  // window leaves the list.
  void windowWillClose(NSNotification* notification) override;
  void windowDidBecomeKey(NSNotification* notification) override;
  void windowDidBecomeMain(NSNotification* notification) override;
  void windowDidResignKey(NSNotification* notification) override;
  void windowDidResignMain(NSNotification* notification) override;
  void windowDidResize(NSNotification* notification) override;
  // Another quit attempt, while a quit is pending.
  void TryQuitAgain(NSObject* sender);

  bool respondsToSelector(SEL sel) const override;
  bool performSelector(SEL sel, NSObject* argument) override;

 protected:
  ~WindowDelegate() override = default;
};
