/// @file
/// WindowDelegate: the one delegate of every registered window. It turns the
/// window system's notices into handler calls and carries the window side of
/// the quit protocol. Each notice prints its name on standard output.
#pragma once

#include "api/api.h"
#include "appkit/window.h"
#include "foundation/object.h"

/// The delegate of every registered window.
class CAROMBLE_API WindowDelegate : public NSObject, public NSWindowDelegate {
 public:
  /// "WindowDelegate".
  const char* className() const override { return "WindowDelegate"; }

  /// The close box: prints "delegate windowShouldClose", then the close
  /// handler decides (a positive answer closes, -1 also cancels the quit); a
  /// window without one, or one that is not registered, may close.
  bool windowShouldClose(NSWindow* window) override;
  /// Every close of a registered window, before the window is gone: prints
  /// "delegate windowWillClose" (and "isReleasedWhenClosed" for a window that
  /// is released when closed), then the window leaves the list as
  /// InternalTrelDisposeWindow says.
  void windowWillClose(NSNotification* notification) override;
  /// Prints "windowDidBecomeKey" and calls the activate handler with true.
  void windowDidBecomeKey(NSNotification* notification) override;
  /// Prints "windowDidBecomeMain" and calls the activate handler with true.
  void windowDidBecomeMain(NSNotification* notification) override;
  /// Prints "windowDidResignKey" and calls the activate handler with false.
  void windowDidResignKey(NSNotification* notification) override;
  /// Prints "windowDidResignMain" and calls the activate handler with false.
  void windowDidResignMain(NSNotification* notification) override;
  /// Prints "windowDidResize".
  void windowDidResize(NSNotification* notification) override;
  /// Another quit attempt (TryQuit), while a quit is pending.
  void TryQuitAgain(NSObject* sender);

  /// True for "TryQuitAgain:", and for whatever NSObject answers.
  bool respondsToSelector(SEL sel) const override;
  /// Calls TryQuitAgain with the argument for "TryQuitAgain:"; hands any
  /// other selector to NSObject.
  bool performSelector(SEL sel, NSObject* argument) override;

 protected:
  /// Counted: the last release destroys it.
  ~WindowDelegate() override = default;
};
