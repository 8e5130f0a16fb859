#include "handles/handle.h"
#include "foundation/object.h"
#include "foundation/ref.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

class Counted : public NSObject {
 public:
  explicit Counted(int* destroyed) : destroyed_(destroyed) {}

 protected:
  ~Counted() override { ++*destroyed_; }

 private:
  int* destroyed_;
};

TEST(Ref, AdoptTakesOverTheCreatorsReference) {
  int destroyed = 0;
  {
    Ref<Counted> a = adopt(new Counted(&destroyed));
    EXPECT_EQ(a->retainCount(), 1u);
    Ref<Counted> b = a;
    EXPECT_EQ(a->retainCount(), 2u);
    Ref<NSObject> base = std::move(b);
    EXPECT_FALSE(b);
    EXPECT_EQ(a->retainCount(), 2u);
  }
  EXPECT_EQ(destroyed, 1);
}

TEST(Ref, MakeHoldsTheNewObjectsOneReference) {
  int destroyed = 0;
  {
    Ref<Counted> made = make<Counted>(&destroyed);
    EXPECT_EQ(made->retainCount(), 1u);
  }
  EXPECT_EQ(destroyed, 1);
}

TEST(Ref, RetainAddsAReferenceOfItsOwn) {
  int destroyed = 0;
  auto* object = new Counted(&destroyed);
  {
    Ref<Counted> held = retained(object);
    EXPECT_EQ(object->retainCount(), 2u);
  }
  EXPECT_EQ(object->retainCount(), 1u);
  Ref<Counted> last = adopt(object);
  last.reset();
  EXPECT_EQ(destroyed, 1);
}

TEST(Ref, LeakHandsTheReferenceToTheCaller) {
  int destroyed = 0;
  Ref<Counted> a = adopt(new Counted(&destroyed));
  Counted* raw = a.leak();
  EXPECT_FALSE(a);
  EXPECT_EQ(destroyed, 0);
  raw->release();
  EXPECT_EQ(destroyed, 1);
}

int freed = 0;
void FreeInt(int* p) {
  ++freed;
  delete p;
}

TEST(Handle, FreesWithTheLibrarysRoutineOnceAndNeverNull) {
  freed = 0;
  { Handle<int, FreeInt> h(new int(3)); }
  { Handle<int, FreeInt> none; }
  EXPECT_EQ(freed, 1);
}

// A C routine that hands a new handle back through its last argument, or
// stores nothing when it has none to give.
bool MakeInt(int value, int** result) {
  if (value < 0) return false;
  *result = new int(value);
  return true;
}

TEST(Handle, OutTakesWhatTheRoutineStoresAndKeepsTheHandleOtherwise) {
  freed = 0;
  {
    Handle<int, FreeInt> h;
    ASSERT_TRUE(MakeInt(4, out(h)));
    ASSERT_TRUE(h);
    EXPECT_EQ(*h, 4);
    // The first call's result survives a second call that stores nothing.
    EXPECT_FALSE(MakeInt(-1, out(h)));
    EXPECT_EQ(*h, 4);
    // A new result replaces the old one, which is given back.
    ASSERT_TRUE(MakeInt(5, out(h)));
    EXPECT_EQ(*h, 5);
    EXPECT_EQ(freed, 1);
  }
  EXPECT_EQ(freed, 2);
}

}  // namespace
