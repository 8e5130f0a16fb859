/// @file
/// The classic event queue, fed from the host's input.
///
/// Mouse presses and releases and key presses (with their auto-repeats) are
/// queued in the order they arrived, however long the program was busy in
/// between; the program takes them one at a time with GetNextEvent. `where`
/// is in global coordinates (GlobalToLocal turns it into the window's) and
/// `when` is the tick count (TickCount's clock) at which the event arrived.
///
/// The window system's requests to close a window or to end the program
/// (a close from the window manager, SIGTERM, the end of a headless script)
/// have no event of their own here: they are queued as a key press with
/// character code 0, so that a program that stops at a key always stops, and
/// FlushEvents never discards them.
///
/// The first call that reaches the host makes it (host::Current), which
/// stops the program with exit status 1 when there is no usable host.
#pragma once

#include "api/api.h"
#include "quickdraw/quickdraw.h"

#include <cstdint>

/// An event's kind (EventRecord::what).
using EventKind = std::uint16_t;
/// A set of event kinds, bit `kind` for each.
using EventMask = std::uint16_t;
/// Modifier flags of an event.
using EventModifiers = std::uint16_t;

/// The kinds of events.
enum : EventKind {
  nullEvent = 0,    ///< No event: what GetNextEvent gives when none is queued.
  mouseDown = 1,    ///< A mouse button was pressed.
  mouseUp = 2,      ///< A mouse button was released.
  keyDown = 3,      ///< A key was pressed.
  keyUp = 4,        ///< A key was released; queued only when SetEventMask allows it.
  autoKey = 5,      ///< A held key repeated.
  updateEvt = 6,    ///< A window needs drawing; never queued here.
  diskEvt = 7,      ///< A disk was inserted; never queued here.
  activateEvt = 8,  ///< A window was activated; never queued here.
  osEvt = 15,       ///< A system event; never queued here.
};

/// Masks of the event kinds, for GetNextEvent, EventAvail, FlushEvents and
/// SetEventMask.
enum : EventMask {
  mDownMask = 1 << mouseDown,      ///< mouseDown events.
  mUpMask = 1 << mouseUp,          ///< mouseUp events.
  keyDownMask = 1 << keyDown,      ///< keyDown events.
  keyUpMask = 1 << keyUp,          ///< keyUp events.
  autoKeyMask = 1 << autoKey,      ///< autoKey events.
  updateMask = 1 << updateEvt,     ///< updateEvt events.
  diskMask = 1 << diskEvt,         ///< diskEvt events.
  activMask = 1 << activateEvt,    ///< activateEvt events.
  osMask = 1 << osEvt,             ///< osEvt events.
  everyEvent = 0xFFFF,             ///< Every kind.
};

/// Modifier flags. `btnState` is set while the mouse button is up.
enum : EventModifiers {
  activeFlag = 0x0001,  ///< The window is active; never set here.
  btnState = 0x0080,    ///< The mouse button is up.
  cmdKey = 0x0100,      ///< Command is held (the Ctrl key).
  shiftKey = 0x0200,    ///< Shift is held.
  alphaLock = 0x0400,   ///< Caps Lock is on; never set here.
  optionKey = 0x0800,   ///< Option is held (the Alt key).
  controlKey = 0x1000,  ///< Control is held (the Super key).
};

/// A key event's message: the character code in the low byte, the key code
/// in the next.
enum : std::uint32_t {
  charCodeMask = 0x000000FF,  ///< The character code of a key event's message.
  keyCodeMask = 0x0000FF00,   ///< The key code of a key event's message.
};

/// One event as the queue hands it out.
struct EventRecord {
  EventKind what = nullEvent;     ///< The event's kind.
  std::uint32_t message = 0;      ///< For key events, the character and key codes.
  std::uint32_t when = 0;         ///< The tick count at which the event arrived.
  Point where;                    ///< The mouse location, in global coordinates.
  EventModifiers modifiers = 0;   ///< The modifier flags at the event.
};

/// Takes the oldest queued event whose kind is in `eventMask` off the queue
/// into `theEvent` and returns true; with none, fills in a null event (the
/// time, the mouse and the modifiers as they are now) and returns false.
/// Before looking, it shows every window with drawing not yet shown and
/// takes in the host's pending input.
CAROMBLE_API bool GetNextEvent(EventMask eventMask, EventRecord* theEvent);
/// As GetNextEvent, but leaves the event in the queue.
CAROMBLE_API bool EventAvail(EventMask eventMask, EventRecord* theEvent);
/// Removes the queued events whose kinds are in `whichMask`, from the oldest
/// on, stopping at the first event whose kind is in `stopMask`.
CAROMBLE_API void FlushEvents(EventMask whichMask, EventMask stopMask);
/// Sets which kinds of events are queued at all. By default every kind but key
/// releases, as the toolbox has it.
CAROMBLE_API void SetEventMask(EventMask mask);
/// True while the mouse button is down, as of the latest input taken in
/// (which the call takes in first).
CAROMBLE_API bool Button();
/// Stores the mouse location in the current port's local coordinates, as of
/// the latest input taken in (which the call takes in first).
CAROMBLE_API void GetMouse(Point* mouseLoc);
