/// @file
/// Byte buffers: immutable data and growable data, with the CoreFoundation
/// calls over them.
#pragma once

#include <cstdint>
#include <vector>

#include "api/api.h"
#include "foundation/object.h"

/// An immutable buffer of bytes.
class CAROMBLE_API NSData : public NSObject {
 public:
  /// Empty data.
  NSData() = default;
  /// A copy of the `length` bytes at `bytes`; empty when `bytes` is null or
  /// `length` is not positive.
  NSData(const UInt8* bytes, CFIndex length);
  const char* className() const override { return "NSData"; }

  /// The number of bytes.
  CFIndex length() const { return static_cast<CFIndex>(bytes_.size()); }
  /// The bytes, valid until the data changes; null for empty data.
  const UInt8* bytes() const { return bytes_.empty() ? nullptr : bytes_.data(); }

 protected:
  /// The bytes held.
  std::vector<UInt8> bytes_;
};

/// A buffer of bytes that grows at its end.
class CAROMBLE_API NSMutableData : public NSData {
 public:
  const char* className() const override { return "NSMutableData"; }
  /// Appends a copy of the `length` bytes at `bytes`; nothing when `bytes`
  /// is null or `length` is not positive.
  void appendBytes(const UInt8* bytes, CFIndex length);
};

/// The CoreFoundation view of NSData.
using CFDataRef = NSData*;
/// The CoreFoundation view of NSMutableData.
using CFMutableDataRef = NSMutableData*;

/// New data holding a copy of `length` bytes; the caller releases it.
CAROMBLE_API CFDataRef CFDataCreate(CFAllocatorRef allocator, const UInt8* bytes, CFIndex length);
/// New empty growable data; `capacity` 0 means no limit. The caller releases it.
CAROMBLE_API CFMutableDataRef CFDataCreateMutable(CFAllocatorRef allocator, CFIndex capacity);
/// Appends a copy of `length` bytes to `data`; a null `data` is ignored.
CAROMBLE_API void CFDataAppendBytes(CFMutableDataRef data, const UInt8* bytes, CFIndex length);
/// The number of bytes in `data`; 0 for null.
CAROMBLE_API CFIndex CFDataGetLength(CFDataRef data);
/// The bytes of `data`, valid until it changes; null for empty or null data.
CAROMBLE_API const UInt8* CFDataGetBytePtr(CFDataRef data);
