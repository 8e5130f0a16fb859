// Boxed numbers and booleans, as property lists and controls hand them out.
#pragma once

#include "foundation/object.h"

// Keeps a value in the field its kind selects: a real in real_, an integer or a boolean (as 0 or
// 1) in integer_, with the other field 0. The getters convert from that field, so a real 2.9 gives
// the integer 2 and a real 0.5 gives true.
class NSNumber : public NSObject {
 public:
  enum class Kind { kInteger, kReal, kBoolean };

  // The caller owns the one reference the new object starts with.
  static NSNumber* create_with_integer(long long value) { return new NSNumber(Kind::kInteger, value, 0); }
  static NSNumber* create_with_double(double value) { return new NSNumber(Kind::kReal, 0, value); }
  static NSNumber* create_with_bool(bool value) { return new NSNumber(Kind::kBoolean, value, 0); }
  const char* className() const override { return "NSNumber"; }

  Kind kind() const { return kind_; }
  long long longLongValue() const { return kind_ == Kind::kReal ? static_cast<long long>(real_) : integer_; }
  int intValue() const { return static_cast<int>(longLongValue()); }
  double doubleValue() const { return kind_ == Kind::kReal ? real_ : static_cast<double>(integer_); }
  bool boolValue() const { return kind_ == Kind::kReal ? real_ != 0 : integer_ != 0; }

 private:
  NSNumber(Kind kind, long long integer, double real) : kind_(kind), integer_(integer), real_(real) {}
  Kind kind_;
  long long integer_;
  double real_;
};
