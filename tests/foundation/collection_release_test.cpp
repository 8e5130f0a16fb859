/*
 * Builds nested arrays and dictionaries, releases the outermost and reads reference counts to see
 * that each level let go of what it held. A collection that someone else still holds must stay
 * whole.
 */
#include "foundation/collection_release.h"

#include <gtest/gtest.h>

#include "foundation/array.h"
#include "foundation/dictionary.h"
#include "foundation/ref.h"
#include "foundation/string.h"

namespace {

// A million levels: released by recursion, this overflows any stack.
constexpr int kDepth = 1000000;

TEST(CollectionRelease, CollectionsNestedAnyDepthAreReleasedWithoutRecursion) {
  const Ref<NSString> key = adopt(NSString::create_with_utf8("k"));
  NSObject* innermost = new NSArray();
  NSObject* outer = innermost;
  for (int i = 0; i < kDepth; ++i) {
    NSObject* next;
    // Arrays and dictionaries alternate, so releasing one kind has to lead on to the other without
    // recursion too.
    if (i % 2 == 0) {
      auto* array = new NSArray();
      array->addObject(outer);
      next = array;
    } else {
      auto* dict = new NSDictionary();
      dict->setObject(outer, key.get());
      next = dict;
    }
    outer->release();  // the new container holds it now
    outer = next;
  }
  // This drops the only reference left to the chain, so one call takes down all the levels.
  outer->release();
  EXPECT_EQ(key->retainCount(), 1u);  // every dictionary gave its key back
}

TEST(CollectionRelease, AnInnerCollectionHeldElsewhereKeepsItsContents) {
  const Ref<NSString> text = adopt(NSString::create_with_utf8("kept"));
  auto* inner = new NSArray();
  inner->addObject(text.get());
  auto* outer = new NSArray();
  outer->addObject(inner);
  outer->addObject(text.get());
  // One reference is the test's own, one is inner's and one is outer's; releasing outer takes away
  // just its own.
  EXPECT_EQ(text->retainCount(), 3u);
  outer->release();
  ASSERT_EQ(inner->retainCount(), 1u);
  ASSERT_EQ(inner->count(), 1);
  EXPECT_EQ(inner->objectAtIndex(0), text.get());
  EXPECT_EQ(text->retainCount(), 2u);
  inner->release();
  EXPECT_EQ(text->retainCount(), 1u);
}

}  // namespace
