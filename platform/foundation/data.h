// Byte buffers: immutable data and growable data, with the CoreFoundation
// calls over them.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/object.h"


class NSData : public NSObject {
 public:
  NSData() = default;
  NSData(const UInt8* bytes, CFIndex length);
  const char* className() const override { return "NSData"; }

  CFIndex length() const { return static_cast<CFIndex>(bytes_.size()); }
  // Valid until the data changes; null for empty data.
  const UInt8* bytes() const { return bytes_.empty() ? nullptr : bytes_.data(); }

 protected:
  std::vector<UInt8> bytes_;
};

class NSMutableData : public NSData {
 public:
  const char* className() const override { return "NSMutableData"; }
  void appendBytes(const UInt8* bytes, CFIndex length);
};

using CFDataRef = NSData*;
using CFMutableDataRef = NSMutableData*;

// New data holding a copy of `length` bytes; the caller releases it.
CFDataRef CFDataCreate(CFAllocatorRef allocator, const UInt8* bytes, CFIndex length);
// New empty growable data; `capacity` 0 means no limit. The caller releases it.
CFMutableDataRef CFDataCreateMutable(CFAllocatorRef allocator, CFIndex capacity);
void CFDataAppendBytes(CFMutableDataRef data, const UInt8* bytes, CFIndex length);
CFIndex CFDataGetLength(CFDataRef data);
const UInt8* CFDataGetBytePtr(CFDataRef data);
