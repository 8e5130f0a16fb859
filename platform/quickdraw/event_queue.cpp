// The event queue: host input translated into event records.
#include "quickdraw/event_manager.h"

#include "quickdraw/host_input_internal.h"
#include "quickdraw/window_manager.h"
#include "quickdraw/window_record_internal.h"
#include "toolbox/ticks.h"

#include <cmath>
#include <deque>

namespace {

struct Queued {
  EventRecord event;
  // A close or termination request standing in as a key press; it outlives
  // FlushEvents so that it is always read.
  bool ending = false;
};

struct EventState {
  std::deque<Queued> queue;
  // Key-up events are dropped at posting until SetEventMask admits them, though the held modifiers
  // are still updated from them.
  EventMask system_mask = static_cast<EventMask>(everyEvent & ~keyUpMask);
  Point mouse;  // global
  bool button_down = false;
  EventModifiers keys = 0;  // modifier keys held, as of the latest input
};

EventState& State() {
  static EventState state;
  return state;
}

// The host's Ctrl key plays the command key, and Super takes the control key's place.
EventModifiers KeyFlags(unsigned hostModifiers) {
  EventModifiers m = 0;
  if (hostModifiers & host::kShift) m |= shiftKey;
  if (hostModifiers & host::kCtrl) m |= cmdKey;
  if (hostModifiers & host::kAlt) m |= optionKey;
  if (hostModifiers & host::kSuper) m |= controlKey;
  return m;
}

// The button bit is inverted: btnState is set while the button is up.
EventModifiers Modifiers() {
  const EventState& s = State();
  return static_cast<EventModifiers>(s.keys | (s.button_down ? 0 : btnState));
}

// The character code of a key: its text when that is one character of
// Latin-1 (the encoding text drawing reads), otherwise the control code of
// the few keys that have one, otherwise 0.
std::uint32_t CharCode(const host::InputEvent& e) {
  const std::string& t = e.text;
  const auto b0 = t.empty() ? 0u : static_cast<unsigned char>(t[0]);
  if (t.size() == 1 && b0 < 0x80) return b0;
  if (t.size() == 2 && (b0 == 0xC2 || b0 == 0xC3)) {
    // The lead byte's low two bits become the top bits of the code: C3 A9 gives 0xC0 | 0x29 =
    // 0xE9.
    return ((b0 & 0x03u) << 6) | (static_cast<unsigned char>(t[1]) & 0x3Fu);
  }
  switch (e.keyval) {
    case 0xFF0D: return 13;   // Return
    case 0xFF8D: return 3;    // Enter on the keypad
    case 0xFF08: return 8;    // BackSpace
    case 0xFF09: return 9;    // Tab
    case 0xFF1B: return 27;   // Escape
    case 0xFFFF: return 127;  // Delete
    case 0xFF51: return 28;   // Left
    case 0xFF53: return 29;   // Right
    case 0xFF52: return 30;   // Up
    case 0xFF54: return 31;   // Down
    default: return 0;
  }
}

// Rounding goes down rather than toward zero, so a pointer at -0.5 lands on -1, not on pixel 0.
// Without a matching window the origin stays (0, 0).
Point GlobalPoint(const host::InputEvent& e) {
  Point origin;
  if (const WindowRecord* w = qd::WindowForNative(e.window)) origin = w->origin;
  return {static_cast<short>(origin.v + static_cast<int>(std::floor(e.y))),
          static_cast<short>(origin.h + static_cast<int>(std::floor(e.x)))};
}

// The record's position and modifiers come from the shared state, not from the host event, so a
// caller must update that state before posting.
void Post(EventKind what, std::uint32_t message, const host::InputEvent& e, bool ending = false) {
  EventState& s = State();
  // The system mask acts here, before queuing; an ending request passes whatever the mask.
  if (!ending && !(s.system_mask & (1u << what))) return;
  EventRecord r;
  r.what = what;
  r.message = message;
  r.when = TicksAt(e.when);
  r.where = s.mouse;
  r.modifiers = Modifiers();
  s.queue.push_back({r, ending});
}

void TakeIn(const host::InputEvent& e) {
  EventState& s = State();
  using host::EventKind;
  switch (e.kind) {
    case EventKind::kMouseDown:
      s.keys = KeyFlags(e.modifiers);
      s.mouse = GlobalPoint(e);
      s.button_down = true;
      Post(mouseDown, 0, e);
      break;
    case EventKind::kMouseUp:
      s.keys = KeyFlags(e.modifiers);
      s.mouse = GlobalPoint(e);
      s.button_down = false;
      Post(mouseUp, 0, e);
      break;
    case EventKind::kMouseMoved:
      // Movement queues no record; it only changes the position that later records and GetMouse
      // report.
      s.mouse = GlobalPoint(e);
      break;
    case EventKind::kKeyDown:
      s.keys = KeyFlags(e.modifiers);
      Post(e.repeat ? autoKey : keyDown, CharCode(e), e);
      break;
    case EventKind::kKeyUp:
      s.keys = KeyFlags(e.modifiers);
      Post(keyUp, CharCode(e), e);
      break;
    case EventKind::kCloseRequest:
    case EventKind::kQuitRequest:
    case EventKind::kTerminate:
      Post(keyDown, 0, e, /*ending=*/true);
      break;
    default:
      // Focus, crossing, documents and menus mean nothing to this queue.
      break;
  }
}

// The event's number is its bit position in the mask, so number 3 is matched by a mask containing
// 8. A zero mask matches nothing.
bool Matches(const Queued& q, EventMask mask) { return mask & (1u << q.event.what); }

// Searches oldest first, so events the mask excludes keep their place for a later call. With no
// match, the caller still gets the current time, mouse position and modifiers in an otherwise
// default record.
bool Look(EventMask eventMask, EventRecord* theEvent, bool take) {
  qd::PresentAllWindows();
  qd::TakeInHostInput();
  EventState& s = State();
  for (auto it = s.queue.begin(); it != s.queue.end(); ++it) {
    if (!Matches(*it, eventMask)) continue;
    if (theEvent) *theEvent = it->event;
    // Erasing invalidates the iterator, so the record is copied out beforehand and the loop is
    // left at once.
    if (take) s.queue.erase(it);
    return true;
  }
  if (theEvent) {
    *theEvent = EventRecord{};
    theEvent->when = TickCount();
    theEvent->where = s.mouse;
    theEvent->modifiers = Modifiers();
  }
  return false;
}

}  // namespace

// The deadline is already past, so the loop drains what is pending and ends at the first wait that
// yields nothing.
void qd::TakeInHostInput() {
  host::Host& h = host::Current();
  host::InputEvent e;
  while (h.wait(h.now() - 1, e)) TakeIn(e);
}

bool GetNextEvent(EventMask eventMask, EventRecord* theEvent) {
  return Look(eventMask, theEvent, /*take=*/true);
}

bool EventAvail(EventMask eventMask, EventRecord* theEvent) {
  return Look(eventMask, theEvent, /*take=*/false);
}

void FlushEvents(EventMask whichMask, EventMask stopMask) {
  qd::TakeInHostInput();
  auto& queue = State().queue;
  for (auto it = queue.begin(); it != queue.end();) {
    // The stop test comes first: an event in both masks ends the flush and stays queued, and so
    // does an ending request if its key-down type is in the stop mask.
    if (Matches(*it, stopMask)) break;
    if (Matches(*it, whichMask) && !it->ending) {
      it = queue.erase(it);
    } else {
      ++it;
    }
  }
}

// Only later posts are affected; records already queued stay.
void SetEventMask(EventMask mask) { State().system_mask = mask; }

// Reports the state after all pending input, which may be ahead of the mouse records still waiting
// in the queue.
bool Button() {
  qd::TakeInHostInput();
  return State().button_down;
}

void GetMouse(Point* mouseLoc) {
  if (!mouseLoc) return;
  qd::TakeInHostInput();
  *mouseLoc = State().mouse;
  GlobalToLocal(mouseLoc);
}
