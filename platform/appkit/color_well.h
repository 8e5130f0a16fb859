// A control that shows a colour and lets the user pick another.
#pragma once

#include "appkit/color.h"
#include "appkit/control.h"
#include "foundation/ref.h"

class NSColorWell : public NSControl {
 public:
  explicit NSColorWell(NSRect frame);  // starts white
  const char* className() const override { return "NSColorWell"; }

  // The colour shown, retained by the well; valid until the next setColor.
  NSColor* color() const { return color_.get(); }
  void setColor(NSColor* color);
  // A pick by the user: shows `color` and sends the action.
  void user_did_pick_color(NSColor* color);

 protected:
  ~NSColorWell() override = default;

 private:
  Ref<NSColor> color_;
};
