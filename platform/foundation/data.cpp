/*
 * Holds bytes in a vector that copies what it is given; the CF functions add null checks around
 * the methods.
 */
#include "foundation/data.h"

// A null pointer or a length of zero or less gives empty data.
NSData::NSData(const UInt8* bytes, CFIndex length) {
  if (bytes && length > 0) bytes_.assign(bytes, bytes + length);
}

void NSMutableData::appendBytes(const UInt8* bytes, CFIndex length) {
  if (bytes && length > 0) bytes_.insert(bytes_.end(), bytes, bytes + length);
}

CFDataRef CFDataCreate(CFAllocatorRef, const UInt8* bytes, CFIndex length) {
  return new NSData(bytes, length);
}

// The capacity is ignored, so the buffer grows as needed.
CFMutableDataRef CFDataCreateMutable(CFAllocatorRef, CFIndex) { return new NSMutableData(); }

void CFDataAppendBytes(CFMutableDataRef data, const UInt8* bytes, CFIndex length) {
  if (data) data->appendBytes(bytes, length);
}

CFIndex CFDataGetLength(CFDataRef data) { return data ? data->length() : 0; }

const UInt8* CFDataGetBytePtr(CFDataRef data) { return data ? data->bytes() : nullptr; }
