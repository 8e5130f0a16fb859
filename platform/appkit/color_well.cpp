/*
 * Stores a picked colour, then clicks the control, even when setColor ignored the pick as null or
 * unchanged.
 */
#include "appkit/color_well.h"

NSColorWell::NSColorWell(NSRect frame) : NSControl(frame), color_(make<NSColor>(1, 1, 1, 1)) {}

void NSColorWell::setColor(NSColor* color) {
  if (!color || color == color_.get()) return;
  color_ = retained(color);
}

void NSColorWell::user_did_pick_color(NSColor* color) {
  setColor(color);
  performClick(this);
}
