/// @file
/// A notice delivered to a delegate: its name and the object it concerns
/// (for a window's notices, the window).
#pragma once

#include <string>

#include "api/api.h"
#include "foundation/object.h"

/// A notice delivered to a delegate: its name and the object it concerns.
class CAROMBLE_API NSNotification : public NSObject {
 public:
  /// A notice named `name` about `object`, which it does not retain.
  NSNotification(std::string name, NSObject* object) : name_(std::move(name)), object_(object) {}
  const char* className() const override { return "NSNotification"; }

  /// The notice's name, such as "NSWindowWillCloseNotification".
  const std::string& name() const { return name_; }
  /// The object the notice concerns. Not retained: a notice lives only while
  /// it is delivered.
  NSObject* object() const { return object_; }

 private:
  std::string name_;
  NSObject* object_;
};
