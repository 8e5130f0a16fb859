// A notice delivered to a delegate: its name and the object it concerns
// (for a window's notices, the window).
#pragma once

#include <string>

#include "foundation/object.h"

class NSNotification : public NSObject {
 public:
  NSNotification(std::string name, NSObject* object) : name_(std::move(name)), object_(object) {}
  const char* className() const override { return "NSNotification"; }

  const std::string& name() const { return name_; }
  // Not retained: a notice lives only while it is delivered.
  NSObject* object() const { return object_; }

 private:
  std::string name_;
  NSObject* object_;
};
