/// @file
/// The chain of objects that receive events and action messages: views, then
/// their window, then the application.
#pragma once

#include "api/api.h"
#include "foundation/object.h"

class NSEvent;

/// An object on the chain that receives events and action messages. Each
/// event method's default hands the event to the next responder; at the end
/// of the chain the event is dropped.
class CAROMBLE_API NSResponder : public NSObject {
 public:
  const char* className() const override { return "NSResponder"; }

  /// The responder that gets what this one does not handle; null at the end.
  NSResponder* nextResponder() const { return next_; }
  /// Sets the next responder (not retained: the chain follows ownership).
  void setNextResponder(NSResponder* next) { next_ = next; }

  /// The left mouse button was pressed.
  virtual void mouseDown(NSEvent* event);
  /// The left mouse button was released.
  virtual void mouseUp(NSEvent* event);
  /// The right mouse button was pressed.
  virtual void rightMouseDown(NSEvent* event);
  /// The right mouse button was released.
  virtual void rightMouseUp(NSEvent* event);
  /// The middle mouse button was pressed.
  virtual void otherMouseDown(NSEvent* event);
  /// The middle mouse button was released.
  virtual void otherMouseUp(NSEvent* event);
  /// The pointer moved with no button held.
  virtual void mouseMoved(NSEvent* event);
  /// The pointer moved with the left button held.
  virtual void mouseDragged(NSEvent* event);
  /// The pointer moved with the right button held.
  virtual void rightMouseDragged(NSEvent* event);
  /// The pointer moved with the middle button held.
  virtual void otherMouseDragged(NSEvent* event);
  /// The pointer entered the window's content area.
  virtual void mouseEntered(NSEvent* event);
  /// The pointer left the window's content area.
  virtual void mouseExited(NSEvent* event);
  /// The scroll wheel turned.
  virtual void scrollWheel(NSEvent* event);
  /// A key was pressed (or repeated; see NSEvent::isARepeat).
  virtual void keyDown(NSEvent* event);
  /// A key was released.
  virtual void keyUp(NSEvent* event);

  /// Whether the responder takes key events as its window's first
  /// responder; false by default.
  virtual bool acceptsFirstResponder() { return false; }
  /// Called as the responder becomes first responder; true (the default)
  /// accepts.
  virtual bool becomeFirstResponder() { return true; }
  /// Called as the responder stops being first responder; true (the
  /// default) lets it go.
  virtual bool resignFirstResponder() { return true; }

  /// Sends the action `sel` with `sender` to the first object along the
  /// chain that responds to it; false when none does.
  bool tryToPerform(SEL sel, NSObject* sender);

 private:
  NSResponder* next_ = nullptr;  // not retained: the chain follows ownership
};
