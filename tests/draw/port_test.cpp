// Binding views as the current port: the context is the one current at the
// moment of binding, it stays until the next binding, an absent one draws
// nothing, and there is only ever one port record.
#include <gtest/gtest.h>

#include "appkit/screen.h"
#include "appkit/view.h"
#include "appkit/window.h"
#include "canvas.h"
#include "cg/cg_cairo_context.h"
#include "cg/ns_graphics_context.h"
#include "pintra_fixture.h"

namespace {

using drawtest::Canvas;
using drawtest::PintraTest;

class PortTest : public PintraTest {};

// A view that lives for one test.
struct ScopedView {
  explicit ScopedView(NSRect frame) : view(new NSView(frame)) {}
  ~ScopedView() { view->release(); }
  NSView* view;
};

TEST_F(PortTest, BindingWithNoDrawingInProgressHasNoContextButTheViewFrame) {
  NSGraphicsContext::setCurrentContext(nullptr);
  ScopedView v(NSMakeRect(10, 20, 300, 200));
  SetPort(v.view);
  ASSERT_NE(thePort, nullptr);
  EXPECT_EQ(thePort->context, nullptr);
  Rect r;
  GetPortBounds(thePort, r);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.bottom, 220);
  EXPECT_EQ(r.right, 310);
}

TEST_F(PortTest, AnAbsentContextAcceptsDrawingAndOnlyTheModuleStateChanges) {
  NSGraphicsContext::setCurrentContext(nullptr);
  ScopedView v(NSMakeRect(0, 0, 64, 64));
  SetPort(v.view);
  MoveTo(5, 5);
  Line(10, 0);
  LineTo(20, 30);
  PenSize(3);
  PenMode(10);
  Rect r;
  SetRect(r, 0, 0, 16, 16);
  FrameRect(r);
  EraseRect(r);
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
  NSGraphicsContext::setCurrentContext(nullptr);
  EXPECT_GT(bound.InkedPixels(0, 0, 32, 32), 0);
  EXPECT_EQ(other.InkedPixels(0, 0, 32, 32), 0);
}

TEST_F(PortTest, ThePortHoldsOnToItsContext) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 16, 16);
  CGContextRef context = CGCairoContextCreate(surface, 16, 16, true);
  ScopedView v(NSMakeRect(0, 0, 16, 16));
  NSGraphicsContext current(context, true);
  NSGraphicsContext::setCurrentContext(&current);
  SetPort(v.view);
  NSGraphicsContext::setCurrentContext(nullptr);
  // The owner lets go (a window closing, say); drawing between two
  // bindings still reaches a live context.
  CGContextRelease(context);
  MoveTo(0, 8);
  LineTo(16, 8);
  EXPECT_EQ(thePort->context, context);
  SetPort(v.view);  // nothing current: the last reference goes
  EXPECT_EQ(thePort->context, nullptr);
  cairo_surface_destroy(surface);
}

TEST_F(PortTest, EveryBindingReusesTheOnePortRecord) {
  ScopedView first(NSMakeRect(0, 0, 100, 50));
  ScopedView second(NSMakeRect(5, 6, 7, 8));
  SetPort(first.view);
  const GWorldPtr kept = thePort;
  SetPort(second.view);
  EXPECT_EQ(thePort, kept);
  EXPECT_EQ(kept->portRect.left, 5);
  EXPECT_EQ(kept->portRect.top, 6);
  EXPECT_EQ(kept->portRect.right, 12);
  EXPECT_EQ(kept->portRect.bottom, 14);
}

TEST_F(PortTest, EveryBindingClearsTheFontAndSetsTheFlipMode) {
  ScopedView v(NSMakeRect(0, 0, 10, 10));
  for (int i = 0; i < 2; ++i) {
    gFontExists = true;
    gFlipMode = 0;
    UseNSViewContext(v.view);
    EXPECT_FALSE(gFontExists);
    EXPECT_EQ(gFlipMode, 1);
  }
}

TEST_F(PortTest, AFlippedContextGetsAMirroringTextMatrix) {
  for (bool flipped : {true, false}) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8);
    CGContextRef context = CGCairoContextCreate(surface, 8, 8, flipped);
    ScopedView v(NSMakeRect(0, 0, 8, 8));
    NSGraphicsContext current(context, flipped);
    NSGraphicsContext::setCurrentContext(&current);
    SetPort(v.view);
    NSGraphicsContext::setCurrentContext(nullptr);
    const CGAffineTransform m = CGContextGetTextMatrix(context);
    EXPECT_EQ(m.a, 1);
    EXPECT_EQ(m.d, flipped ? -1 : 1) << "flipped " << flipped;
    SetPort(v.view);
    CGContextRelease(context);
    cairo_surface_destroy(surface);
  }
}

TEST_F(PortTest, InitGrafRecordsTheMainScreenOnce) {
  ScopedView v(NSMakeRect(0, 0, 10, 10));
  SetPort(v.view);  // the first binding runs InitGraf
  ASSERT_TRUE(gQDInitialized);
  const Rect screen = NSRectToRect(NSScreen::mainScreen()->frame());
  EXPECT_EQ(qd.screenBounds.right - qd.screenBounds.left, screen.right - screen.left);
  EXPECT_EQ(qd.screenBounds.bottom - qd.screenBounds.top, screen.bottom - screen.top);
  EXPECT_GT(qd.screenBounds.right, 0);
  // A later call does not look again.
  qd.screenBounds.right = 1;
  InitGraf();
  SetPort(v.view);
  EXPECT_EQ(qd.screenBounds.right, 1);
  qd.screenBounds = screen;
}

TEST_F(PortTest, SetPortWindowPortBindsTheContentView) {
  NSWindow* window = new NSWindow(NSMakeRect(100, 100, 512, 342), NSWindowStyleMaskTitled,
                                  NSBackingStoreBuffered, false);
  window->setReleasedWhenClosed(false);
  NSView* content = new NSView(NSMakeRect(0, 0, 512, 342));
  window->setContentView(content);
  content->release();
  SetPortWindowPort(window);
  Rect r;
  GetPortBounds(thePort, r);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.bottom, 342);
  EXPECT_EQ(r.right, 512);
  window->close();
  window->release();
}

TEST_F(PortTest, BindingNothingLeavesThePortAsItWas) {
  ScopedView v(NSMakeRect(1, 2, 30, 40));
  SetPort(v.view);
  SetPort(nullptr);
  SetPortWindowPort(nullptr);
  ASSERT_NE(thePort, nullptr);
  EXPECT_EQ(thePort->portRect.right, 31);
  EXPECT_EQ(thePort->portRect.bottom, 42);
}

}  // namespace
