/*
 * Tracks one shared current context without owning it, and ends the outgoing port's redraw when
 * null or a context on another port takes over.
 */
#include "cg/ns_graphics_context.h"

#include "cg/context_internal.h"

namespace {
NSGraphicsContext* gCurrentContext = nullptr;
}

NSGraphicsContext::NSGraphicsContext(CGContextRef port, bool flipped)
    : port_(CGContextRetain(port)), flipped_(flipped) {}

NSGraphicsContext::~NSGraphicsContext() {
  // Clearing here leaves no dangling pointer, and port_ is still held, so its redraw can end.
  if (gCurrentContext == this) setCurrentContext(nullptr);
}

NSGraphicsContext* NSGraphicsContext::currentContext() { return gCurrentContext; }

void NSGraphicsContext::setCurrentContext(NSGraphicsContext* context) {
  // A redraw ends when its context stops being current.
  if (gCurrentContext && gCurrentContext->port_ &&
      (!context || context->port_ != gCurrentContext->port_)) {
    cg::EndRedraw(gCurrentContext->port_.get());
  }
  gCurrentContext = context;
}
