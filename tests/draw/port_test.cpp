// Binding views as the current port: the context is the one current at the
// moment of binding, it stays until the next binding, an absent one draws
// nothing, and there is only ever one port record.
#include <gtest/gtest.h>

#include "appkit/screen.h"
#include "appkit/view.h"
#include "appkit/window.h"
#include "canvas.h"
#include "cg/cg_cairo_context.h"
#include "cg/cg_handles.h"
#include "cg/ns_graphics_context.h"
#include "foundation/ref.h"
#include "handles/cairo_handles.h"
#include "pintra_fixture.h"

namespace {

using drawtest::Canvas;
using drawtest::PintraTest;

// The inherited reset covers the pen, recording, arrow and font settings but not thePort,
// gFontExists, gFlipMode or qd. A binding made by one test therefore survives into the next, so
// each test here binds before it looks at the port.
class PortTest : public PintraTest {};

TEST_F(PortTest, BindingWithNoDrawingInProgressHasNoContextButTheViewFrame) {
  NSGraphicsContext::setCurrentContext(nullptr);
  const Ref<NSView> v = make<NSView>(NSMakeRect(10, 20, 300, 200));
  SetPort(v.get());
  ASSERT_NE(thePort, nullptr);
  EXPECT_EQ(thePort->context, nullptr);
  Rect r;
  GetPortBounds(thePort, r);
  // The bounds are the view's frame written as edges, origin included: bottom is 20 + 200 and
  // right is 10 + 300.
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.bottom, 220);
  EXPECT_EQ(r.right, 310);
}

TEST_F(PortTest, AnAbsentContextAcceptsDrawingAndOnlyTheModuleStateChanges) {
  NSGraphicsContext::setCurrentContext(nullptr);
  const Ref<NSView> v = make<NSView>(NSMakeRect(0, 0, 64, 64));
  SetPort(v.get());
  MoveTo(5, 5);
  Line(10, 0);
  LineTo(20, 30);
  PenSize(3);
  PenMode(10);
  Rect r;
  SetRect(r, 0, 0, 16, 16);
  FrameRect(r);
  EraseRect(r);
  // The pen went from (5, 5) by the relative Line to (15, 5), then by the absolute LineTo to (20,
  // 30). FrameRect and EraseRect leave it there.
  EXPECT_EQ(gCurrentPoint.h, 20);
  EXPECT_EQ(gCurrentPoint.v, 30);
  EXPECT_EQ(gPenSize, 3);
  // No text can be measured without a context; the pen stays where it was.
  DrawString("123");
  EXPECT_EQ(gCurrentPoint.h, 20);
  EXPECT_EQ(gCurrentPoint.v, 30);
}

TEST_F(PortTest, DrawingGoesToTheContextCapturedAtBinding) {
  Canvas other(32, 32);
  Canvas bound(32, 32);  // bound last
  // `other` becomes current without being bound: the port still draws into
  // `bound`.
  NSGraphicsContext current(other.context(), true);
  NSGraphicsContext::setCurrentContext(&current);
  PenSize(2);
  MoveTo(2, 16);
  LineTo(30, 16);
  // `current` is a local object, so it is taken down as the current context before it goes out of
  // scope.
  NSGraphicsContext::setCurrentContext(nullptr);
  EXPECT_GT(bound.inked_pixels(0, 0, 32, 32), 0);
  EXPECT_EQ(other.inked_pixels(0, 0, 32, 32), 0);
}

TEST_F(PortTest, ThePortHoldsOnToItsContext) {
  CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 16, 16));
  cg::ContextHandle owned(CGCairoContextCreate(surface.get(), 16, 16, true));
  // Kept only to compare identities once `owned` is empty; it holds no reference of its own.
  CGContextRef context = owned.get();
  const Ref<NSView> v = make<NSView>(NSMakeRect(0, 0, 16, 16));
  NSGraphicsContext current(context, true);
  NSGraphicsContext::setCurrentContext(&current);
  SetPort(v.get());
  NSGraphicsContext::setCurrentContext(nullptr);
  // The owner lets go (a window closing, say); drawing between two
  // bindings still reaches a live context.
  owned.reset();
  MoveTo(0, 8);
  LineTo(16, 8);
  EXPECT_EQ(thePort->context, context);
  SetPort(v.get());  // nothing current: the last reference goes
  EXPECT_EQ(thePort->context, nullptr);
}

TEST_F(PortTest, EveryBindingReusesTheOnePortRecord) {
  const Ref<NSView> first = make<NSView>(NSMakeRect(0, 0, 100, 50));
  const Ref<NSView> second = make<NSView>(NSMakeRect(5, 6, 7, 8));
  SetPort(first.get());
  // The pointer is taken before the second binding and read after it, so the new edges show that
  // the record was rewritten in place: right is 5 + 7, bottom is 6 + 8.
  const GWorldPtr kept = thePort;
  SetPort(second.get());
  EXPECT_EQ(thePort, kept);
  EXPECT_EQ(kept->portRect.left, 5);
  EXPECT_EQ(kept->portRect.top, 6);
  EXPECT_EQ(kept->portRect.right, 12);
  EXPECT_EQ(kept->portRect.bottom, 14);
}

TEST_F(PortTest, EveryBindingClearsTheFontAndSetsTheFlipMode) {
  const Ref<NSView> v = make<NSView>(NSMakeRect(0, 0, 10, 10));
  // Both values are set wrong before each round, so only the binding itself can put them right.
  // The second round binds the same view again, which must not be skipped as already bound.
  for (int i = 0; i < 2; ++i) {
    gFontExists = true;
    gFlipMode = 0;
    UseNSViewContext(v.get());
    EXPECT_FALSE(gFontExists);
    EXPECT_EQ(gFlipMode, 1);
  }
}

TEST_F(PortTest, AFlippedContextGetsAMirroringTextMatrix) {
  for (bool flipped : {true, false}) {
    CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8));
    cg::ContextHandle context(CGCairoContextCreate(surface.get(), 8, 8, flipped));
    const Ref<NSView> v = make<NSView>(NSMakeRect(0, 0, 8, 8));
    NSGraphicsContext current(context.get(), flipped);
    NSGraphicsContext::setCurrentContext(&current);
    SetPort(v.get());
    NSGraphicsContext::setCurrentContext(nullptr);
    const CGAffineTransform m = CGContextGetTextMatrix(context.get());
    EXPECT_EQ(m.a, 1);
    // With v growing downward, glyphs would come out upside down; a d of -1 mirrors them back
    // upright. An unflipped context needs no mirroring and keeps 1.
    EXPECT_EQ(m.d, flipped ? -1 : 1) << "flipped " << flipped;
    // Nothing is current now, so this binding drops the port's reference to the context before the
    // round's context and surface are destroyed.
    SetPort(v.get());
  }
}

TEST_F(PortTest, InitGrafRecordsTheMainScreenOnce) {
  const Ref<NSView> v = make<NSView>(NSMakeRect(0, 0, 10, 10));
  SetPort(v.get());  // the first binding runs InitGraf
  ASSERT_TRUE(gQDInitialized);
  const Rect screen = NSRectToRect(NSScreen::mainScreen()->frame());
  // Sizes are compared rather than edges, so the check does not depend on where the screen's
  // origin lies.
  EXPECT_EQ(qd.screenBounds.right - qd.screenBounds.left, screen.right - screen.left);
  EXPECT_EQ(qd.screenBounds.bottom - qd.screenBounds.top, screen.bottom - screen.top);
  EXPECT_GT(qd.screenBounds.right, 0);
  // A later call does not look again.
  qd.screenBounds.right = 1;
  InitGraf();
  SetPort(v.get());
  EXPECT_EQ(qd.screenBounds.right, 1);
  // qd is outside the fixture's reset, and InitGraf will not fill it in again, so the forged width
  // has to be undone here for later tests.
  qd.screenBounds = screen;
}

TEST_F(PortTest, SetPortWindowPortBindsTheContentView) {
  const Ref<NSWindow> window = make<NSWindow>(
      NSMakeRect(100, 100, 512, 342), NSWindowStyleMaskTitled, NSBackingStoreBuffered, false);
  // The Ref owns the window. A window that also released itself on close would be let go twice.
  window->setReleasedWhenClosed(false);
  window->setContentView(make<NSView>(NSMakeRect(0, 0, 512, 342)).get());
  SetPortWindowPort(window.get());
  Rect r;
  GetPortBounds(thePort, r);
  // The window sits at (100, 100) on the screen, yet the bounds start at 0: they come from the
  // content view's frame, not the window's.
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.bottom, 342);
  EXPECT_EQ(r.right, 512);
  window->close();
}

TEST_F(PortTest, BindingNothingLeavesThePortAsItWas) {
  const Ref<NSView> v = make<NSView>(NSMakeRect(1, 2, 30, 40));
  SetPort(v.get());
  SetPort(nullptr);
  SetPortWindowPort(nullptr);
  ASSERT_NE(thePort, nullptr);
  // Binding null neither clears the port nor touches its rectangle, which still has the edges 1 +
  // 30 and 2 + 40 of the last real view.
  EXPECT_EQ(thePort->portRect.right, 31);
  EXPECT_EQ(thePort->portRect.bottom, 42);
}

}  // namespace
