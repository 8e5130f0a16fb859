// The current port: which graphics context drawing goes to, and the frame
// of the view it belongs to.
#include "appkit/screen.h"
#include "appkit/view.h"
#include "appkit/window.h"
#include "cg/cg_handles.h"
#include "cg/ns_graphics_context.h"
#include "draw/pintra.h"

GWorldPtr thePort = nullptr;
QDGlobals qd = {};
bool gQDInitialized = false;
int gFlipMode = 0;
bool gFontExists = false;

namespace {
// The reference the port holds on thePort->context. It is never destroyed:
// a window's context keeps the last frame's drawing, which may hold a PDF
// document, and at exit the PDF module's libraries end before this file's
// statics would, so releasing the document then would call into them.
cg::ContextHandle& HeldPortContext() {
  static auto* handle = new cg::ContextHandle;
  return *handle;
}
}  // namespace

void InitGraf() {
  if (gQDInitialized) return;
  gQDInitialized = true;
  qd.screenBounds = NSRectToRect(NSScreen::mainScreen()->frame());
}

void UseNSViewContext(NSView* view) {
  if (!gQDInitialized) InitGraf();
  // Nothing to bind (a window without a content view): the port stays as
  // it was rather than reading a frame that is not there.
  if (!view) return;

  // The context is the one current now, not one belonging to `view`: during
  // a redraw that is the view's, otherwise usually none at all.
  NSGraphicsContext* current = NSGraphicsContext::currentContext();
  CGContextRef context = current ? current->graphicsPort() : nullptr;
  // Text is the one thing the flip must be undone for, or glyphs would come
  // out mirrored.
  if (current && current->isFlipped()) {
    CGContextSetTextMatrix(context, CGAffineTransformMakeScale(1, -1));
  }

  // One record for the whole run: a GWorldPtr kept from an earlier binding
  // sees the latest one.
  if (!thePort) thePort = new GWorld{};
  thePort->portRect = NSRectToRect(view->frame());
  // The port holds on to its context, so drawing done between two bindings
  // never reaches a context whose window has gone.
  HeldPortContext().reset(CGContextRetain(context));
  thePort->context = HeldPortContext().get();
  gFlipMode = 1;
  gFontExists = false;
}

void SetPort(NSView* view) { UseNSViewContext(view); }

void SetPortWindowPort(NSWindow* window) {
  UseNSViewContext(window ? window->contentView() : nullptr);
}

void GetPortBounds(GWorldPtr port, Rect& r) { r = port->portRect; }

CGContextRef PortContext() { return thePort ? thePort->context : nullptr; }
