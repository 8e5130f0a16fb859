// The chain of objects that receive events and action messages: views, then
// their window, then the application.
#pragma once

#include "foundation/object.h"

class NSEvent;

class NSResponder : public NSObject {
 public:
  const char* className() const override { return "NSResponder"; }

  NSResponder* nextResponder() const { return next_; }
  void setNextResponder(NSResponder* next) { next_ = next; }

  // Event methods; the default hands the event to the next responder.
  virtual void mouseDown(NSEvent* event);
  virtual void mouseUp(NSEvent* event);
  virtual void rightMouseDown(NSEvent* event);
  virtual void rightMouseUp(NSEvent* event);
  virtual void otherMouseDown(NSEvent* event);
  virtual void otherMouseUp(NSEvent* event);
  virtual void mouseMoved(NSEvent* event);
  virtual void mouseDragged(NSEvent* event);
  virtual void rightMouseDragged(NSEvent* event);
  virtual void otherMouseDragged(NSEvent* event);
  virtual void mouseEntered(NSEvent* event);
  virtual void mouseExited(NSEvent* event);
  virtual void scrollWheel(NSEvent* event);
  virtual void keyDown(NSEvent* event);
  virtual void keyUp(NSEvent* event);

  virtual bool acceptsFirstResponder() { return false; }
  virtual bool becomeFirstResponder() { return true; }
  virtual bool resignFirstResponder() { return true; }

  // Sends the action `sel` with `sender` to the first object along the
  // chain that responds to it; false when none does.
  bool tryToPerform(SEL sel, NSObject* sender);

 private:
  NSResponder* next_ = nullptr;  // not retained: the chain follows ownership
};
