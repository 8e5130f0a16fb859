#include "foundation/data.h"
#include "foundation/object.h"
#include "foundation/url.h"

#include <gtest/gtest.h>

namespace {

// Counts its own destruction so the tests can see when the last reference went.
class Tracked : public NSObject {
 public:
  explicit Tracked(int* destroyed) : destroyed_(destroyed) {}

 protected:
  ~Tracked() override { ++*destroyed_; }

 private:
  int* destroyed_;
};

TEST(Selectors, SameNameSameSelector) {
  EXPECT_EQ(sel_registerName("terminate:"), sel_registerName("terminate:"));
  EXPECT_NE(sel_registerName("terminate:"), sel_registerName("timerAction:"));
  EXPECT_STREQ(sel_getName(sel_registerName("hide:")), "hide:");
}

TEST(ReferenceCounts, LastReleaseDestroys) {
  int destroyed = 0;
  auto* object = new Tracked(&destroyed);
  object->retain();
  object->release();
  EXPECT_EQ(destroyed, 0);
  object->release();
  EXPECT_EQ(destroyed, 1);
}

TEST(AutoreleasePools, ObjectsLiveUntilTheirPoolGoes) {
  int destroyed = 0;
  auto* pool = new NSAutoreleasePool();
  autoreleased(new Tracked(&destroyed));
  EXPECT_EQ(destroyed, 0);
  pool->release();
  EXPECT_EQ(destroyed, 1);
}

TEST(AutoreleasePools, AScopedPoolDrainsWhenItsScopeEnds) {
  int destroyed = 0;
  {
    ScopedAutoreleasePool pool;
    EXPECT_EQ(NSAutoreleasePool::depth(), 1u);
    autoreleased(new Tracked(&destroyed));
    EXPECT_EQ(destroyed, 0);
  }
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(NSAutoreleasePool::depth(), 0u);
}

TEST(AutoreleasePools, ReleasingAnOuterPoolDrainsTheInnerOnes) {
  int destroyed = 0;
  auto* outer = new NSAutoreleasePool();
  autoreleased(new Tracked(&destroyed));
  auto* inner = new NSAutoreleasePool();
  autoreleased(new Tracked(&destroyed));
  outer->release();
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(NSAutoreleasePool::depth(), 0u);
  inner->release();  // already drained: nothing more happens
  EXPECT_EQ(destroyed, 2);
}

TEST(Data, GrowableDataOwnsACopy) {
  CFMutableDataRef data = CFDataCreateMutable(kCFAllocatorDefault, 0);
  UInt8 bytes[] = {1, 2, 3};
  CFDataAppendBytes(data, bytes, 3);
  bytes[0] = 9;
  CFDataAppendBytes(data, bytes, 1);
  ASSERT_EQ(CFDataGetLength(data), 4);
  EXPECT_EQ(CFDataGetBytePtr(data)[0], 1);
  EXPECT_EQ(CFDataGetBytePtr(data)[3], 9);
  CFRelease(data);
  EXPECT_EQ(CFDataGetLength(nullptr), 0);
}

TEST(Urls, FileSystemRepresentationRespectsTheBuffer) {
  CFStringRef path = CFStringCreateWithCString(nullptr, "/tmp/x/", kCFStringEncodingUTF8);
  CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, path, kCFURLPOSIXPathStyle, true);
  ASSERT_NE(url, nullptr);
  UInt8 buffer[7];
  EXPECT_TRUE(CFURLGetFileSystemRepresentation(url, true, buffer, 7));
  EXPECT_STREQ(reinterpret_cast<char*>(buffer), "/tmp/x");
  EXPECT_FALSE(CFURLGetFileSystemRepresentation(url, true, buffer, 6));
  CFRelease(url);
  CFRelease(path);
}

}  // namespace
