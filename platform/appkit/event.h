// Input events as the application kit delivers them. Locations are in the
// window's own coordinates: origin at the bottom left of the content area,
// y up. Modifier keys report in the roles Linux users give them: Ctrl is the
// Command key (so Ctrl+Q matches a Command-Q key equivalent), Alt is Option,
// Super is Control, Shift is Shift.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "appkit/geometry.h"
#include "foundation/ref.h"
#include "foundation/string.h"
#include "host/host.h"

class NSWindow;

enum NSEventType : unsigned {
  NSEventTypeLeftMouseDown = 1,
  NSEventTypeLeftMouseUp = 2,
  NSEventTypeRightMouseDown = 3,
  NSEventTypeRightMouseUp = 4,
  NSEventTypeMouseMoved = 5,
  NSEventTypeLeftMouseDragged = 6,
  NSEventTypeRightMouseDragged = 7,
  NSEventTypeMouseEntered = 8,
  NSEventTypeMouseExited = 9,
  NSEventTypeKeyDown = 10,
  NSEventTypeKeyUp = 11,
  NSEventTypeOtherMouseDown = 25,  // the middle button
  NSEventTypeOtherMouseUp = 26,
  NSEventTypeOtherMouseDragged = 27,
  // Events of the application kit itself: focus changes, close requests,
  // resizes, quit requests, documents to open, menu choices. The host
  // event's kind (`host_event().kind`) tells which.
  NSEventTypeAppKitDefined = 13,
};

using NSEventMask = std::uint64_t;
constexpr NSEventMask NSEventMaskAny = ~NSEventMask{0};

enum NSEventModifierFlags : unsigned {
  NSEventModifierFlagShift = 0x20000,
  NSEventModifierFlagControl = 0x40000,
  NSEventModifierFlagOption = 0x80000,
  NSEventModifierFlagCommand = 0x100000,
};

class NSEvent : public NSObject {
 public:
  // The event for `input`, addressed to the window of `input.window` (none
  // for application-wide events). `contentHeight`, the content height of
  // that window, turns the host's top-left location into the window's
  // bottom-left one.
  NSEvent(const host::InputEvent& input, NSWindow* window, CGFloat contentHeight);
  const char* className() const override { return "NSEvent"; }

  NSEventType type() const { return type_; }
  // The window the event is addressed to, while it is open: an event that
  // waited in the queue past its window's close names no window.
  NSWindow* window() const;
  NSPoint locationInWindow() const { return location_; }
  unsigned modifierFlags() const { return modifiers_; }
  // The key's text as the window system's string (UTF-8 from the host).
  NSString* characters() const { return characters_.get(); }
  bool isARepeat() const { return repeat_; }
  // Seconds on the host clock.
  double timestamp() const { return timestamp_; }
  // The host's own event, for the kinds of the application kit itself.
  const host::InputEvent& host_event() const { return input_; }

  // The modifier flags for the host's modifier bits.
  static unsigned modifier_flags_for_host(unsigned hostModifiers);

 protected:
  ~NSEvent() override = default;

 private:
  host::InputEvent input_;
  NSEventType type_;
  NSPoint location_;
  unsigned modifiers_;
  Ref<NSString> characters_;
  bool repeat_;
  double timestamp_;
};
