#include "shell/views.h"

#include "appkit/event.h"
#include "cg/ns_graphics_context.h"
#include "foundation/ref.h"
#include "foundation/string.h"
#include "toolbox/str255.h"

bool gIgnoreRepeat = false;

void TrelView::send_mouse(TKViewMouseProcPtr handler, NSEvent* event) {
  // A nil handler consumes the event: it goes to no other responder.
  if (!handler) return;
  NSPoint where = convertPoint(event->locationInWindow(), nullptr);
  handler(this, where, static_cast<SInt32>(event->modifierFlags()), userDataPtr);
}

void TrelView::send_key(TKViewKeyProcPtr handler, NSEvent* event, SInt32 modifiers) {
  Str255 text;
  if (const char* bytes = CFStringGetCStringPtr(event->characters(), CFStringGetSystemEncoding())) {
    text.assign(bytes);
  }
  if (!handler) return;
  // A text with no form in the system encoding arrives as the character 0,
  // never as a byte beyond the end of an empty text.
  char key = text.length() > 0 ? static_cast<char>(text[1]) : '\0';
  handler(this, key, modifiers, userDataPtr);
}

void TrelView::mouseDown(NSEvent* event) { send_mouse(mouseProc, event); }
void TrelView::rightMouseDown(NSEvent* event) { send_mouse(rightMouseProc, event); }
void TrelView::mouseUp(NSEvent* event) { send_mouse(mouseUpProc, event); }
void TrelView::rightMouseUp(NSEvent* event) { send_mouse(rightMouseUpProc, event); }
void TrelView::otherMouseUp(NSEvent*) {}
void TrelView::mouseMoved(NSEvent* event) { send_mouse(mouseMovedProc, event); }
void TrelView::mouseDragged(NSEvent* event) { send_mouse(mouseDraggedProc, event); }
void TrelView::scrollWheel(NSEvent*) {}
void TrelView::mouseEntered(NSEvent* event) { send_mouse(mouseEnteredProc, event); }
void TrelView::mouseExited(NSEvent* event) { send_mouse(mouseExitProc, event); }

void TrelView::keyDown(NSEvent* event) {
  if (gIgnoreRepeat && event->isARepeat()) return;
  send_key(keyProc, event, static_cast<SInt32>(event->modifierFlags()));
}

void TrelView::keyUp(NSEvent* event) { send_key(keyUpProc, event, 0); }

bool TrelView::acceptsFirstResponder() { return keyProc != nullptr; }

bool TrelView::becomeFirstResponder() {
  focused = true;
  setNeedsDisplay(true);
  return true;
}

bool TrelView::resignFirstResponder() {
  focused = false;
  setNeedsDisplay(true);
  return true;
}

void TrelView::drawRect(NSRect rect) {
  NSGraphicsContext* current = NSGraphicsContext::currentContext();
  CGContextRef context = current ? current->graphicsPort() : nullptr;
  // Nothing a handler changes in the context's state outlives the call.
  CGContextSaveGState(context);
  if (drawProc) {
    drawProc(this, context, rect, userDataPtr);
  } else {
    CGContextSetRGBFillColor(context, static_cast<CGFloat>(gRed), static_cast<CGFloat>(gGreen),
                             static_cast<CGFloat>(gBlue), static_cast<CGFloat>(gAlpha));
    // The whole bounds, however small the area being redrawn.
    CGContextFillRect(context, bounds());
  }
  CGContextRestoreGState(context);
}

void TrelView::viewBoundsDidChange(NSObject*) {
  removeTrackingRect(lastTrack);
  lastTrack = static_cast<SInt32>(addTrackingRect(bounds(), this, nullptr, false));
}

TrelView* TrelNewView(NSWindow* window, double x, double y, double width, double height) {
  auto* view = new TrelView(NSMakeRect(static_cast<CGFloat>(x), static_cast<CGFloat>(y),
                                       static_cast<CGFloat>(width), static_cast<CGFloat>(height)));
  view->setAutoresizesSubviews(true);
  if (window && window->contentView()) {
    // The window's view tree holds it from here on: it lives as long as
    // the window that contains it.
    window->contentView()->addSubview(adopt(view).get());
  }
  view->flipped = true;
  view->gRed = 0.9;
  view->gGreen = 0.9;
  view->gBlue = 0.9;
  view->gAlpha = 1.0;
  return view;
}

void TrelSetViewHandler(TrelView* view, TKViewMouseProcPtr mouseProc, TKViewKeyProcPtr keyProc,
                        TKViewDrawProcPtr drawProc, void* userData) {
  if (!view) return;
  view->drawProc = drawProc;
  view->mouseProc = mouseProc;
  view->keyProc = keyProc;
  view->focused = false;
  view->userDataPtr = userData;
  if (keyProc) TrelSetFocus(view);
  // A view that already was first responder is not asked to become it
  // again, so `focused` is set from the window's answer: it stays true
  // exactly while the view is first responder.
  NSWindow* window = view->window();
  view->focused = window && window->firstResponder() == view;
}

void InstallTrelViewHandler(TrelView* view, TKViewMouseProcPtr mouseProc,
                            TKViewKeyProcPtr keyProc, TKViewDrawProcPtr drawProc,
                            void* userData) {
  TrelSetViewHandler(view, mouseProc, keyProc, drawProc, userData);
}

void TrelInvalView(NSView* view) {
  if (view) view->setNeedsDisplay(true);
}

void TrelInvalWindow(NSWindow* window) {
  if (window) TrelInvalView(window->contentView());
}

void TrelSetFocus(NSView* view) {
  if (view && view->window()) view->window()->makeFirstResponder(view);
}
