// Target/action: how a menu item or a control delivers its action message.
#include "appkit/application.h"
#include "appkit/window.h"

namespace {

NSWindow* KeyWindow() {
  for (NSWindow* w : NSWindow::windows()) {
    if (w->isKeyWindow()) return w;
  }
  return nullptr;
}

}  // namespace

NSObject* NSApplication::targetForAction(SEL action, NSObject* target, NSObject* sender) {
  (void)sender;
  if (!action) return nullptr;
  if (target) return target->respondsToSelector(action) ? target : nullptr;
  // No target: the first object along the responder chain of the key
  // window that answers (its first responder up to the window), then the
  // window's delegate, then the application object and its delegate.
  if (NSWindow* window = KeyWindow()) {
    for (NSResponder* r = window->firstResponder(); r; r = r->nextResponder()) {
      if (r->respondsToSelector(action)) return r;
    }
    if (window->respondsToSelector(action)) return window;
    if (auto* delegate = dynamic_cast<NSObject*>(window->delegate())) {
      if (delegate->respondsToSelector(action)) return delegate;
    }
  }
  if (NSApp) {
    if (NSApp->respondsToSelector(action)) return NSApp;
    if (auto* delegate = dynamic_cast<NSObject*>(NSApp->delegate())) {
      if (delegate->respondsToSelector(action)) return delegate;
    }
  }
  return nullptr;
}

bool NSApplication::sendAction(SEL action, NSObject* target, NSObject* sender) {
  NSObject* receiver = targetForAction(action, target, sender);
  return receiver && receiver->performSelector(action, sender);
}
