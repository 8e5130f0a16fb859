// The classic event queue, fed from the host's input.
//
// Mouse presses and releases and key presses (with their auto-repeats) are
// queued in the order they arrived, however long the program was busy in
// between; the program takes them one at a time with GetNextEvent. `where`
// is in global coordinates (GlobalToLocal turns it into the window's) and
// `when` is the tick count (TickCount's clock) at which the event arrived.
//
// The window system's requests to close a window or to end the program
// (a close from the window manager, SIGTERM, the end of a headless script)
// have no event of their own here: they are queued as a key press with
// character code 0, so that a program that stops at a key always stops, and
// FlushEvents never discards them.
#pragma once

#include "quickdraw/quickdraw.h"

#include <cstdint>

using EventKind = std::uint16_t;
using EventMask = std::uint16_t;
using EventModifiers = std::uint16_t;

enum : EventKind {
  nullEvent = 0,
  mouseDown = 1,
  mouseUp = 2,
  keyDown = 3,
  keyUp = 4,
  autoKey = 5,
  updateEvt = 6,
  diskEvt = 7,
  activateEvt = 8,
  osEvt = 15,
};

enum : EventMask {
  mDownMask = 1 << mouseDown,
  mUpMask = 1 << mouseUp,
  keyDownMask = 1 << keyDown,
  keyUpMask = 1 << keyUp,
  autoKeyMask = 1 << autoKey,
  updateMask = 1 << updateEvt,
  diskMask = 1 << diskEvt,
  activMask = 1 << activateEvt,
  osMask = 1 << osEvt,
  everyEvent = 0xFFFF,
};

// Modifier flags. `btnState` is set while the mouse button is up.
enum : EventModifiers {
  activeFlag = 0x0001,
  btnState = 0x0080,
  cmdKey = 0x0100,
  shiftKey = 0x0200,
  alphaLock = 0x0400,
  optionKey = 0x0800,
  controlKey = 0x1000,
};

// A key event's message: the character code in the low byte, the key code
// in the next.
enum : std::uint32_t {
  charCodeMask = 0x000000FF,
  keyCodeMask = 0x0000FF00,
};

struct EventRecord {
  EventKind what = nullEvent;
  std::uint32_t message = 0;
  std::uint32_t when = 0;
  Point where;
  EventModifiers modifiers = 0;
};

// Takes the oldest queued event whose kind is in `eventMask` off the queue
// into `theEvent` and returns true; with none, fills in a null event (the
// time, the mouse and the modifiers as they are now) and returns false.
// Before looking, it shows every window with drawing not yet shown and
// takes in the host's pending input.
bool GetNextEvent(EventMask eventMask, EventRecord* theEvent);
// As GetNextEvent, but leaves the event in the queue.
bool EventAvail(EventMask eventMask, EventRecord* theEvent);
// Removes the queued events whose kinds are in `whichMask`, from the oldest
// on, stopping at the first event whose kind is in `stopMask`.
void FlushEvents(EventMask whichMask, EventMask stopMask);
// Which kinds of events are queued at all. By default every kind but key
// releases, as the toolbox has it.
void SetEventMask(EventMask mask);
// The mouse button's state and the mouse location in the current port's
// local coordinates, as of the latest input taken in.
bool Button();
void GetMouse(Point* mouseLoc);
