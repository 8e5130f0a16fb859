#include "appkit/application.h"

#include <cstdio>
#include <cstdlib>

#include "appkit/date.h"
#include "appkit/launch_documents.h"
#include "appkit/menu.h"
#include "appkit/menu_bar.h"
#include "appkit/timer.h"
#include "appkit/window.h"
#include "host/host.h"
#include "toolbox/application_identity.h"

NSString* const NSDefaultRunLoopMode = new NSString(u"NSDefaultRunLoopMode");

namespace {

SEL TerminateSelector() {
  static SEL sel = sel_registerName("terminate:");
  return sel;
}

bool Matches(NSEventMask mask, const NSEvent* event) {
  return (mask & (NSEventMask{1} << event->type())) != 0;
}

// The application kit's event for a host event, addressed to its window,
// whose content height turns the host's top-left location into the
// window's bottom-left one.
Ref<NSEvent> EventFor(const host::InputEvent& input) {
  NSWindow* window = NSWindow::window_for_host(input.window);
  return make<NSEvent>(input, window, window ? window->content_rect().height : 0);
}

// The names of documents to open, one string each. A name is a file's
// bytes, UTF-8 or not; the string keeps bytes that are not, so none is
// dropped and each still names its file.
NSArray* StringsFor(const std::vector<std::string>& paths) {
  auto* array = autoreleased(new NSArray());
  for (const std::string& path : paths) {
    Ref<NSString> s = adopt(NSString::create_with_file_name_bytes(path));
    array->addObject(s.get());
  }
  return array;
}

}  // namespace

NSApplication::NSApplication() : launch_files_(DocumentsFromArguments(ProcessArguments())) {
  // The desktop learns who the program is before its first window, so
  // every window is tied to the program's launcher and shows its icon.
  AnnounceApplication();
}

NSApplication::~NSApplication() = default;

void NSApplication::finishLaunching() {
  Ref<NSNotification> notice =
      make<NSNotification>("NSApplicationDidFinishLaunchingNotification", this);
  if (delegate_) delegate_->applicationDidFinishLaunching(notice.get());
  if (delegate_ && !launch_files_.empty()) {
    delegate_->application_openFiles(this, StringsFor(launch_files_));
    launch_files_.clear();
  }
}

NSEvent* NSApplication::nextEventMatchingMask(NSEventMask mask, NSDate* untilDate, NSString*,
                                              bool dequeue) {
  host::Host& h = host::Current();
  const host::Instant deadline = untilDate ? untilDate->instant() : INT64_MIN;
  // Whether the host's last wait ended early for the timer due next.
  bool early = false;
  for (;;) {
    for (auto it = queued_.begin(); it != queued_.end(); ++it) {
      if (!Matches(mask, it->get())) continue;
      Ref<NSEvent> event = *it;
      if (dequeue) queued_.erase(it);
      return autoreleased(event.leak());
    }

    // Inside the wait: due timers fire first, then the windows they marked
    // are redrawn (the window class's step), then the host sleeps until the
    // next event, the next timer or the date, whichever comes first.
    NSTimer::fire_due_timers(h.now(), early);
    early = false;
    NSWindow::display_windows_needing_display();
    // The menus show what works before the user can open one: nothing that
    // decides it changes while the host waits.
    if (main_menu_) main_menu_->update();

    // A timer that may fire from the start of its tick lets a host that
    // pays for its wake-ups fire it in this one (the step it paces to comes
    // at the same instant); the date is kept to the microsecond.
    const host::Instant due = NSTimer::next_due_instant();
    const host::Instant wake = std::min(deadline, due);
    const host::Instant earliest = due < deadline ? NSTimer::next_early_instant() : wake;
    host::InputEvent input;
    if (h.wait_within(earliest, wake, input)) {
      Ref<NSEvent> event = EventFor(input);
      if (dequeue && Matches(mask, event.get())) return autoreleased(event.leak());
      queued_.push_back(std::move(event));
      continue;
    }
    const host::Instant now = h.now();
    if (now >= deadline) return nullptr;
    early = now < wake;
  }
}

void NSApplication::sendEvent(NSEvent* event) {
  if (!event) return;
  const host::InputEvent& input = event->host_event();
  switch (input.kind) {
    case host::EventKind::kQuitRequest:
    case host::EventKind::kTerminate:
      // The Quit command and a termination signal take the road the Quit
      // menu item takes: terminate: to the application.
      tryToPerform(TerminateSelector(), this);
      return;
    case host::EventKind::kOpenFiles:
      if (delegate_) delegate_->application_openFiles(this, StringsFor(input.paths));
      return;
    case host::EventKind::kMenuItem:
      PerformMenuItemChoice(input.menu_item);
      return;
    case host::EventKind::kKeyDown:
      // Key equivalents come first: a key that chooses a menu item never
      // reaches the view.
      if (main_menu_ && main_menu_->performKeyEquivalent(event)) return;
      [[fallthrough]];
    default:
      // Window events go to their window, while it is open.
      if (NSWindow* window = event->window()) window->sendEvent(event);
      return;
  }
}

void NSApplication::updateWindows() { NSWindow::display_windows_needing_display(); }

bool NSApplication::tryToPerform(SEL sel, NSObject* sender) {
  if (respondsToSelector(sel)) return performSelector(sel, sender);
  auto* delegate = dynamic_cast<NSObject*>(delegate_);
  if (delegate && delegate->respondsToSelector(sel)) return delegate->performSelector(sel, sender);
  return false;
}

void NSApplication::terminate(NSObject*) {
  std::fflush(stdout);
  std::exit(0);
}

// The desktop hides no application as a whole: hiding minimises every
// window on screen (gtk iconifies it, through the window manager on X and
// the compositor on Wayland). Bringing them back is the desktop's: its task
// bar shows them, and no other application is ours to hide or show, so the
// application answers neither hideOtherApplications: nor
// unhideAllApplications:, and their menu items show disabled.
void NSApplication::hide(NSObject*) {
  for (NSWindow* w : NSWindow::windows()) {
    if (w->isVisible()) host::Current().set_minimized(w->host_window(), true);
  }
}

namespace {

struct Action {
  const char* name;
  void (NSApplication::*method)(NSObject*);
};

constexpr Action kActions[] = {
    {"terminate:", &NSApplication::terminate},
    {"hide:", &NSApplication::hide},
};

// Its argument is a menu, so it is not in the table of actions.
SEL SetAppleMenuSelector() {
  static SEL sel = sel_registerName("setAppleMenu:");
  return sel;
}

}  // namespace

bool NSApplication::respondsToSelector(SEL sel) const {
  for (const Action& a : kActions) {
    if (sel == sel_registerName(a.name)) return true;
  }
  if (sel == SetAppleMenuSelector()) return true;
  return NSResponder::respondsToSelector(sel);
}

bool NSApplication::performSelector(SEL sel, NSObject* argument) {
  for (const Action& a : kActions) {
    if (sel == sel_registerName(a.name)) {
      (this->*a.method)(argument);
      return true;
    }
  }
  if (sel == SetAppleMenuSelector()) {
    setAppleMenu(dynamic_cast<NSMenu*>(argument));
    return true;
  }
  return NSResponder::performSelector(sel, argument);
}
