/*
 * Checks selectors, reference counts, autorelease pools and the C-style data and URL functions.
 * The ownership tests share an object that adds one to a counter of the test when it is destroyed,
 * which shows at which release it went.
 */
#include "foundation/data.h"
#include "foundation/object.h"
#include "foundation/ref.h"
#include "foundation/url.h"

#include <gtest/gtest.h>

namespace {

// Counts its own destruction so the tests can see when the last reference went.
class Tracked : public NSObject {
 public:
  // The counter is only pointed to, so it must outlive the object.
  explicit Tracked(int* destroyed) : destroyed_(destroyed) {}

 protected:
  // Protected, so a test cannot delete the object or put it on the stack; it has to go through
  // release().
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
  // A new object starts with one reference: retain makes it two, and the second release brings it
  // to zero.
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
  // The reference from new passes to the pool, so the test must not release the object itself.
  autoreleased(new Tracked(&destroyed));
  EXPECT_EQ(destroyed, 0);
  pool->release();
  EXPECT_EQ(destroyed, 1);
}

TEST(AutoreleasePools, AScopedPoolDrainsWhenItsScopeEnds) {
  int destroyed = 0;
  {
    ScopedAutoreleasePool pool;
    // An exact depth holds only if no earlier test left a pool open.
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
  // Pools nest as a stack, so draining the outer one takes the inner one's object as well.
  outer->release();
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(NSAutoreleasePool::depth(), 0u);
  inner->release();  // already drained: nothing more happens
  EXPECT_EQ(destroyed, 2);
}

TEST(Data, GrowableDataOwnsACopy) {
  const Ref<NSMutableData> data = adopt(CFDataCreateMutable(kCFAllocatorDefault, 0));
  UInt8 bytes[] = {1, 2, 3};
  CFDataAppendBytes(data.get(), bytes, 3);
  // Changed after the first append: byte 0 must still read 1, while the second append brings in
  // the 9.
  bytes[0] = 9;
  CFDataAppendBytes(data.get(), bytes, 1);
  ASSERT_EQ(CFDataGetLength(data.get()), 4);
  EXPECT_EQ(CFDataGetBytePtr(data.get())[0], 1);
  EXPECT_EQ(CFDataGetBytePtr(data.get())[3], 9);
  EXPECT_EQ(CFDataGetLength(nullptr), 0);
}

TEST(Urls, FileSystemRepresentationRespectsTheBuffer) {
  const Ref<NSString> path =
      adopt(CFStringCreateWithCString(nullptr, "/tmp/x/", kCFStringEncodingUTF8));
  const Ref<NSURL> url =
      adopt(CFURLCreateWithFileSystemPath(nullptr, path.get(), kCFURLPOSIXPathStyle, true));
  ASSERT_NE(url, nullptr);
  // Seven bytes hold the six characters of /tmp/x and the closing zero, the trailing slash being
  // dropped; with six the call must fail.
  UInt8 buffer[7];
  EXPECT_TRUE(CFURLGetFileSystemRepresentation(url.get(), true, buffer, 7));
  EXPECT_STREQ(reinterpret_cast<char*>(buffer), "/tmp/x");
  EXPECT_FALSE(CFURLGetFileSystemRepresentation(url.get(), true, buffer, 6));
}

}  // namespace
