/*
 * Turns a host input event into the kit's own. The constructor works out type, location,
 * modifiers, text and time once, and keeps a copy of the host event beside them. Only the window
 * is looked up afresh on each call, so an event can lose its window while its location stays as
 * first computed.
 */
#include "appkit/event.h"

#include "appkit/window.h"

namespace {

NSEventType TypeFor(const host::InputEvent& e) {
  using host::EventKind;
  switch (e.kind) {
    case EventKind::kMouseDown:
      // Button 3 is the right one and 2 the middle; any other number counts as left.
      if (e.button == 3) return NSEventTypeRightMouseDown;
      if (e.button == 2) return NSEventTypeOtherMouseDown;
      return NSEventTypeLeftMouseDown;
    case EventKind::kMouseUp:
      if (e.button == 3) return NSEventTypeRightMouseUp;
      if (e.button == 2) return NSEventTypeOtherMouseUp;
      return NSEventTypeLeftMouseUp;
    case EventKind::kMouseMoved:
      // Several buttons may be held at once: left wins over right, and right over middle, so 6 (4
      // + 2) is a right drag.
      if (e.buttons & 1u) return NSEventTypeLeftMouseDragged;
      if (e.buttons & 4u) return NSEventTypeRightMouseDragged;
      if (e.buttons & 2u) return NSEventTypeOtherMouseDragged;
      return NSEventTypeMouseMoved;
    case EventKind::kMouseEntered: return NSEventTypeMouseEntered;
    case EventKind::kMouseExited: return NSEventTypeMouseExited;
    case EventKind::kKeyDown: return NSEventTypeKeyDown;
    case EventKind::kKeyUp: return NSEventTypeKeyUp;
    default: return NSEventTypeAppKitDefined;
  }
}

}  // namespace

NSEvent::NSEvent(const host::InputEvent& input, NSWindow*, CGFloat contentHeight)
    : input_(input),
      type_(TypeFor(input)),
      location_{static_cast<CGFloat>(input.x), static_cast<CGFloat>(contentHeight - input.y)},
      modifiers_(modifier_flags_for_host(input.modifiers)),
      characters_(adopt(NSString::create_with_utf8(input.text))),
      repeat_(input.repeat),
      timestamp_(static_cast<double>(input.when) / 1e6) {
  // Text the host could not give as UTF-8 arrives as no characters at all.
  if (!characters_) characters_ = make<NSString>();
}

// Looked up by the host's window id, which is never handed out again, so a
// window closed (and perhaps freed) since is never named.
NSWindow* NSEvent::window() const { return NSWindow::window_for_host(input_.window); }

// Held keys combine: Ctrl with Shift gives 0x120000.
unsigned NSEvent::modifier_flags_for_host(unsigned m) {
  unsigned flags = 0;
  if (m & host::kShift) flags |= NSEventModifierFlagShift;
  if (m & host::kCtrl) flags |= NSEventModifierFlagCommand;
  if (m & host::kAlt) flags |= NSEventModifierFlagOption;
  if (m & host::kSuper) flags |= NSEventModifierFlagControl;
  return flags;
}
