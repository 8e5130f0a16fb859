#include "appkit/color_well.h"

NSColorWell::NSColorWell(NSRect frame) : NSControl(frame), color_(new NSColor(1, 1, 1, 1)) {}

NSColorWell::~NSColorWell() { color_->release(); }

void NSColorWell::setColor(NSColor* color) {
  if (!color || color == color_) return;
  color->retain();
  color_->release();
  color_ = color;
}

void NSColorWell::userDidPickColor(NSColor* color) {
  setColor(color);
  performClick(this);
}
