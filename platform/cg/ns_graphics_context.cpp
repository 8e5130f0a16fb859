/*
 * Holds the process-wide current context as a plain, non-owning pointer; a context destroyed while
 * it is current clears that pointer, so it isn't left dangling.
 */
#include "cg/ns_graphics_context.h"

namespace {
NSGraphicsContext* gCurrentContext = nullptr;
}

NSGraphicsContext::NSGraphicsContext(CGContextRef port, bool flipped)
    : port_(CGContextRetain(port)), flipped_(flipped) {}

NSGraphicsContext::~NSGraphicsContext() {
  if (gCurrentContext == this) setCurrentContext(nullptr);
}

NSGraphicsContext* NSGraphicsContext::currentContext() { return gCurrentContext; }

void NSGraphicsContext::setCurrentContext(NSGraphicsContext* context) {
  gCurrentContext = context;
}
