/*
 * Passes events and actions along the next_ links.
 */
#include "appkit/responder.h"

// At the end of the chain the event is dropped silently.
#define FORWARD(method) \
  void NSResponder::method(NSEvent* event) { \
    if (next_) next_->method(event); \
  }

FORWARD(mouseDown)
FORWARD(mouseUp)
FORWARD(rightMouseDown)
FORWARD(rightMouseUp)
FORWARD(otherMouseDown)
FORWARD(otherMouseUp)
FORWARD(mouseMoved)
FORWARD(mouseDragged)
FORWARD(rightMouseDragged)
FORWARD(otherMouseDragged)
FORWARD(mouseEntered)
FORWARD(mouseExited)
FORWARD(scrollWheel)
FORWARD(keyDown)
FORWARD(keyUp)

#undef FORWARD

bool NSResponder::tryToPerform(SEL sel, NSObject* sender) {
  // The first responder that answers ends the search, even if its performSelector returns false.
  for (NSResponder* r = this; r; r = r->next_) {
    if (r->respondsToSelector(sel)) return r->performSelector(sel, sender);
  }
  return false;
}
