/// @file
/// The application object: the process's one instance of the program's
/// application class, its delegate, and the event loop's pieces (fetch,
/// dispatch, window updates) that the shell runs itself.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "api/api.h"
#include "appkit/event.h"
#include "appkit/responder.h"
#include "foundation/array.h"
#include "foundation/notification.h"
#include "foundation/ref.h"
#include "foundation/string.h"

class NSApplication;
class NSDate;
class NSMenu;

/// What the application tells its delegate. Each method does nothing by
/// default.
class CAROMBLE_API NSApplicationDelegate {
 public:
  /// Destroys the delegate.
  virtual ~NSApplicationDelegate() = default;
  /// The application has started (finishLaunching); the notice's name is
  /// "NSApplicationDidFinishLaunchingNotification".
  virtual void applicationDidFinishLaunching(NSNotification* notification) { (void)notification; }
  /// Documents handed to the program (command line, drops); `filenames` holds NSStrings.
  virtual void application_openFiles(NSApplication* app, NSArray* filenames) {
    (void)app;
    (void)filenames;
  }
  /// Documents to print; `filenames` holds NSStrings. Returns a print reply:
  /// 1 success, 3 failure (the default).
  virtual unsigned application_printFiles(NSApplication* app, NSArray* filenames,
                                          NSObject* settings, bool showPrintPanels) {
    (void)app, (void)filenames, (void)settings, (void)showPrintPanels;
    return 3;
  }
};

/// The application object: the process's one instance of the program's
/// application class.
class CAROMBLE_API NSApplication : public NSResponder {
 public:
  const char* className() const override { return "NSApplication"; }

  /// The one application object, made as an instance of `App` on the first
  /// call (the program's subclass); later calls return it whatever `App` is.
  template <class App = NSApplication>
  static NSApplication* sharedApplication();

  /// Sets the object that hears what the application tells (not retained).
  void setDelegate(NSApplicationDelegate* delegate) { delegate_ = delegate; }
  /// The application's delegate; null for none.
  NSApplicationDelegate* delegate() const { return delegate_; }

  /// Delivers applicationDidFinishLaunching: to the delegate, then the
  /// documents named on the command line, before the first event is fetched.
  void finishLaunching();
  /// Blocks in the host until an event matching `mask` arrives or `untilDate`
  /// passes (a null date only polls); due timers fire and marked windows are
  /// redrawn inside the wait. Returns the event (autoreleased) or null at the
  /// date. Events that do not match, or are not dequeued, stay queued in
  /// arrival order for a later fetch.
  NSEvent* nextEventMatchingMask(NSEventMask mask, NSDate* untilDate, NSString* mode,
                                 bool dequeue);
  /// Dispatches `event`: to its window, to the menus' key equivalents, or to
  /// the application itself.
  void sendEvent(NSEvent* event);
  /// Redraws every window whose views are marked.
  void updateWindows();

  /// Makes `menu` (retained) the main menu, which the host shows as the
  /// menu bar of every titled window; null takes the bar away.
  void setMainMenu(NSMenu* menu);
  /// The main menu; null for none.
  NSMenu* mainMenu() const { return main_menu_.get(); }
  /// Records the services menu (not retained).
  void setServicesMenu(NSMenu* menu) { services_menu_ = menu; }
  /// The menu setServicesMenu recorded; null for none.
  NSMenu* servicesMenu() const { return services_menu_; }
  /// Records the application menu (not retained).
  void setAppleMenu(NSMenu* menu) { apple_menu_ = menu; }
  /// The menu setAppleMenu recorded; null for none.
  NSMenu* appleMenu() const { return apple_menu_; }

  /// Sends the action `sel` to the application, then to its delegate when
  /// that is an object that responds to it.
  bool tryToPerform(SEL sel, NSObject* sender);

  /// The receiver of `action`, as menu items and controls deliver their
  /// actions: `target` when it answers it; with no target, the first object
  /// that answers along the key window's responder chain (its first
  /// responder up to the window), then the window's delegate, the
  /// application object and its delegate. Null when nobody answers. Works
  /// before there is an application object too.
  static NSObject* targetForAction(SEL action, NSObject* target, NSObject* sender);
  /// Sends `action` with `sender` to that receiver; false when there is none.
  static bool sendAction(SEL action, NSObject* target, NSObject* sender);

  /// The terminate: action: flushes standard output and ends the process
  /// with exit status 0, unless a subclass decides otherwise (the shell's
  /// subclass only records the request). The application answers no
  /// standard action but terminate: and hide: (showing all or hiding other
  /// applications, an about panel): the desktop does those itself or not at
  /// all, so their menu items show disabled.
  virtual void terminate(NSObject* sender);
  /// The hide: action: minimises every window on screen, the desktop's
  /// nearest to hiding an application.
  virtual void hide(NSObject* sender);

  /// True for the actions the application answers (terminate:, hide: and
  /// setAppleMenu:), else as NSObject.
  bool respondsToSelector(SEL sel) const override;
  /// Performs terminate:, hide: and setAppleMenu: (whose argument is the
  /// menu); false for any other selector.
  bool performSelector(SEL sel, NSObject* argument) override;

  /// Command-line documents, handed to application_openFiles: after launching.
  /// The application object starts with those of the process's own command
  /// line; this replaces them.
  void set_launch_files(std::vector<std::string> paths) { launch_files_ = std::move(paths); }

 protected:
  /// Connects to the window system: the host is made here, so a host that
  /// cannot start stops the program before it has done anything (one line on
  /// standard error naming the variable to set, exit status 1).
  NSApplication();
  /// Runs on the last release.
  ~NSApplication() override;

 private:
  NSApplicationDelegate* delegate_ = nullptr;
  Ref<NSMenu> main_menu_;
  NSMenu* services_menu_ = nullptr;
  NSMenu* apple_menu_ = nullptr;
  std::vector<std::string> launch_files_;
  std::deque<Ref<NSEvent>> queued_;  // fetched but not yet taken
};

/// The application object, set by the first sharedApplication.
inline CAROMBLE_API NSApplication* NSApp = nullptr;

template <class App>
inline NSApplication* NSApplication::sharedApplication() {
  if (!NSApp) NSApp = new App();
  return NSApp;
}

/// The run-loop mode of the event fetch; there is only one.
extern CAROMBLE_API NSString* const NSDefaultRunLoopMode;
