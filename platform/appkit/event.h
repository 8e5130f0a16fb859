/// @file
/// Input events as the application kit delivers them. Locations are in the
/// window's own coordinates: origin at the bottom left of the content area,
/// y up. Modifier keys report in the roles Linux users give them: Ctrl is the
/// Command key (so Ctrl+Q matches a Command-Q key equivalent), Alt is Option,
/// Super is Control, Shift is Shift.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "api/api.h"
#include "appkit/geometry.h"
#include "foundation/ref.h"
#include "foundation/string.h"
#include "host/host.h"

class NSWindow;

/// The kinds of events.
enum NSEventType : unsigned {
  NSEventTypeLeftMouseDown = 1,       ///< The left button was pressed.
  NSEventTypeLeftMouseUp = 2,         ///< The left button was released.
  NSEventTypeRightMouseDown = 3,      ///< The right button was pressed.
  NSEventTypeRightMouseUp = 4,        ///< The right button was released.
  NSEventTypeMouseMoved = 5,          ///< The pointer moved with no button held.
  NSEventTypeLeftMouseDragged = 6,    ///< The pointer moved with the left button held.
  NSEventTypeRightMouseDragged = 7,   ///< The pointer moved with the right button held.
  NSEventTypeMouseEntered = 8,        ///< The pointer entered the content area.
  NSEventTypeMouseExited = 9,         ///< The pointer left the content area.
  NSEventTypeKeyDown = 10,            ///< A key was pressed or repeated.
  NSEventTypeKeyUp = 11,              ///< A key was released.
  NSEventTypeOtherMouseDown = 25,     ///< The middle button was pressed.
  NSEventTypeOtherMouseUp = 26,       ///< The middle button was released.
  NSEventTypeOtherMouseDragged = 27,  ///< The pointer moved with the middle button held.
  /// Events of the application kit itself: focus changes, close requests,
  /// resizes, quit requests, documents to open, menu choices. The host
  /// event's kind (`host_event().kind`) tells which.
  NSEventTypeAppKitDefined = 13,
};

/// A set of event types, as the calls that take events filter them.
using NSEventMask = std::uint64_t;
/// Every type of event.
constexpr NSEventMask NSEventMaskAny = ~NSEventMask{0};

/// Modifier flags of an event, in the roles the keys play here.
enum NSEventModifierFlags : unsigned {
  NSEventModifierFlagShift = 0x20000,     ///< Shift is held.
  NSEventModifierFlagControl = 0x40000,   ///< Control is held (the Super key).
  NSEventModifierFlagOption = 0x80000,    ///< Option is held (the Alt key).
  NSEventModifierFlagCommand = 0x100000,  ///< Command is held (the Ctrl key).
};

/// An input event: its type, its location in the window, the modifier keys
/// and, for keys, the text typed.
class CAROMBLE_API NSEvent : public NSObject {
 public:
  /// The event for `input`, addressed to the window of `input.window` (none
  /// for application-wide events). `contentHeight`, the content height of
  /// that window, turns the host's top-left location into the window's
  /// bottom-left one.
  NSEvent(const host::InputEvent& input, NSWindow* window, CGFloat contentHeight);
  const char* className() const override { return "NSEvent"; }

  /// The event's type.
  NSEventType type() const { return type_; }
  /// The window the event is addressed to, while it is open: an event that
  /// waited in the queue past its window's close names no window.
  NSWindow* window() const;
  /// The pointer's location in the window's coordinates (origin at the bottom
  /// left of the content area, y up).
  NSPoint locationInWindow() const { return location_; }
  /// The modifier keys held, NSEventModifierFlags bits.
  unsigned modifierFlags() const { return modifiers_; }
  /// The key's text as the window system's string (UTF-8 from the host); an
  /// empty string for other events and for text that is not UTF-8. The event
  /// holds it.
  NSString* characters() const { return characters_.get(); }
  /// Whether a key event is the key's auto-repeat.
  bool isARepeat() const { return repeat_; }
  /// Seconds on the host clock.
  double timestamp() const { return timestamp_; }
  /// The host's own event, for the kinds of the application kit itself.
  const host::InputEvent& host_event() const { return input_; }

  /// The modifier flags for the host's modifier bits.
  static unsigned modifier_flags_for_host(unsigned hostModifiers);

 protected:
  /// Runs on the last release.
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
