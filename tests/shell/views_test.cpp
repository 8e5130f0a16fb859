/*
 * Sends host events to the content view of a 64 by 48 window and checks which handlers run, what
 * they are given, what is painted and where the focus goes. The handlers append bracketed entries
 * to g_seen, whose address also serves as the user pointer, so one string comparison covers the
 * choice of handler, the order, the arguments and the pointer. Input sent with deliver() or key()
 * is queued and dispatched before the call returns. Drawing is deferred: invalidating only marks a
 * view, so the tests ask for the display themselves.
 */
#include <cairo.h>

#include <cmath>
#include <cstdio>

#include "shell_window_fixture.h"

namespace {

using host::EventKind;

// A wrong user pointer adds text to the entry, so the comparison of g_seen fails without a
// separate check. The # flag prints zero as plain 0 and other values with 0x, as in "[down 63,47
// 0x120000]".
std::string Format(const char* what, CGPoint p, SInt32 modifiers, void* user) {
  char line[128];
  std::snprintf(line, sizeof line, "[%s %g,%g %#x%s]", what, p.x, p.y,
                static_cast<unsigned>(modifiers), user == &g_seen ? "" : " wrong user data");
  return line;
}

// One mouse handler per field, so the test sees which one was called.
constexpr const char* kMouseNames[] = {"down", "up", "rdown", "rup", "drag", "entered",
                                       "exited", "moved"};
// N picks the name from kMouseNames and must stay within 0 to 7. Each N is a function of its own,
// so tests can also compare a handler field with MouseHandler<1> by address.
template <int N>
void MouseHandler(NSView*, CGPoint where, SInt32 modifiers, void* user) {
  g_seen += Format(kMouseNames[N], where, modifiers, user);
}

void KeyHandler(NSView*, char key, SInt32 modifiers, void* user) {
  char line[64];
  // The cast matters for codes above 0x7f: where char is signed, 0x8e would otherwise be widened
  // to a negative int and print as ffffff8e.
  std::snprintf(line, sizeof line, "[key %02x %#x%s]", static_cast<unsigned char>(key),
                static_cast<unsigned>(modifiers), user == &g_seen ? "" : " wrong user data");
  g_seen += line;
}

void KeyUpHandler(NSView*, char key, SInt32 modifiers, void*) {
  char line[64];
  std::snprintf(line, sizeof line, "[keyup %02x %#x]", static_cast<unsigned char>(key),
                static_cast<unsigned>(modifiers));
  g_seen += line;
}

// Leaves out the user pointer check, as it is installed with a null pointer.
void OtherKeyHandler(NSView*, char, SInt32, void*) { g_seen += "[other key]"; }

void DrawHandler(NSView* view, CGContextRef context, CGRect rect, void* user) {
  char line[128];
  // Needs a view that is in a window, because the context it was given is compared with that
  // window's own.
  std::snprintf(line, sizeof line, "[draw %gx%g%s%s]", rect.width, rect.height,
                context == view->window()->graphicsContext()->graphicsPort() ? "" : " wrong context",
                user == &g_seen ? "" : " wrong user data");
  g_seen += line;
}

class ViewsTest : public ShellWindowTest {
 protected:
  void SetUp() override {
    // The base class goes first: it installs the host and starts the shell that TrelNewWindow
    // works with.
    ShellWindowTest::SetUp();
    window = TrelNewWindow(0, 0, 64, 48, "views", true);
    // The cast is unchecked and relies on TrelNewWindow giving the window a TrelView as its
    // content view.
    view = static_cast<TrelView*>(window->contentView());
    // Dispatches whatever opening the window queued, so that a test sees only the events it sends.
    pump();
  }
  NSWindow* window = nullptr;
  TrelView* view = nullptr;
};

TEST_F(ViewsTest, NewViewStartsWithGreyBackgroundFlippedAndNoHandlers) {
  // Without a window no view tree owns the new view, so the test adopts the reference and has to
  // release it.
  Ref<TrelView> free_standing = adopt(TrelNewView(nullptr, 3, 4, 30, 20));
  TrelView* v = free_standing.get();
  EXPECT_EQ(v->window(), nullptr);
  EXPECT_EQ(v->frame().x, 3);
  EXPECT_EQ(v->frame().y, 4);
  EXPECT_EQ(v->frame().width, 30);
  EXPECT_EQ(v->frame().height, 20);
  EXPECT_TRUE(v->autoresizesSubviews());
  EXPECT_TRUE(v->isFlipped());
  EXPECT_EQ(v->gRed, 0.9);
  EXPECT_EQ(v->gGreen, 0.9);
  EXPECT_EQ(v->gBlue, 0.9);
  EXPECT_EQ(v->gAlpha, 1.0);
  EXPECT_EQ(v->lastTrack, 0);
  EXPECT_EQ(v->drawProc, nullptr);
  EXPECT_EQ(v->mouseProc, nullptr);
  EXPECT_EQ(v->keyProc, nullptr);
  EXPECT_EQ(v->mouseMovedProc, nullptr);
  EXPECT_EQ(v->scrollWheelProc, nullptr);
  EXPECT_FALSE(v->focused);
  EXPECT_EQ(std::string(v->className()), "TrelView");
  // A key handler on a view in no window focuses nothing.
  TrelSetViewHandler(v, nullptr, KeyHandler, nullptr, nullptr);
  EXPECT_FALSE(v->focused);
  // Releases the only reference, so v must not be used from here on.
  free_standing.reset();

  TrelView* inside = TrelNewView(window, 5, 6, 10, 10);
  EXPECT_EQ(inside->superview(), view);
  EXPECT_EQ(inside->window(), window);
  EXPECT_EQ(inside->retainCount(), 1u) << "the window's view tree owns it";
}

TEST_F(ViewsTest, WithoutDrawHandlerTheWholeBoundsAreOpaqueGrey) {
  // Draws at once, without waiting for the run loop to find the window marked.
  window->display();
  cairo_surface_t* s = window->backing_surface();
  for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 47}, {63, 47}, {30, 20}}) {
    std::uint32_t p = pixel(s, x, y);
    EXPECT_EQ(p >> 24, 0xffu);
    for (int shift : {16, 8, 0}) {
      // 0.9 * 255 is 229.5, so the tolerance of 1 accepts rounding to either 229 or 230.
      EXPECT_NEAR(static_cast<int>((p >> shift) & 0xff), 0.9 * 255, 1) << x << "," << y;
    }
  }
  // However small the area asked for, the fill covers the whole view. The
  // black goes through the window's context, the only one that draws
  // into its surface.
  CGContextRef port = window->graphicsContext()->graphicsPort();
  CGContextSetRGBFillColor(port, 0, 0, 0, 1);
  CGContextFillRect(port, CGRectMake(0, 0, 64, 48));
  // drawRect is called directly here, outside a redraw, so the test has to set the current context
  // itself and clear it afterwards.
  NSGraphicsContext::setCurrentContext(window->graphicsContext());
  view->drawRect(NSMakeRect(0, 0, 1, 1));
  NSGraphicsContext::setCurrentContext(nullptr);
  // Pixel 63,47 lies far outside the 1 by 1 area asked for. It matches the corner and is no longer
  // black, so the fill went past that area.
  EXPECT_EQ(pixel(s, 63, 47), pixel(s, 0, 0));
  EXPECT_NE(pixel(s, 63, 47), 0xff000000u);
  // The fields are the colour.
  view->gRed = 1;
  view->gGreen = 0;
  view->gBlue = 0;
  window->display();
  EXPECT_EQ(pixel(s, 10, 10), 0xffff0000u);
}

// Each leak would show in FillCorner's result: the colour as red instead of black, the clip as an
// unpainted 63,47, and the shift by 30 as an unpainted 0,0.
void ChangeEverything(NSView*, CGContextRef c, CGRect, void*) {
  CGContextSetRGBFillColor(c, 1, 0, 0, 1);
  CGContextSetLineWidth(c, 9);
  CGContextClipToRect(c, CGRectMake(0, 0, 1, 1));
  CGContextTranslateCTM(c, 30, 30);
}

void FillCorner(NSView*, CGContextRef c, CGRect, void*) {
  CGContextFillRect(c, CGRectMake(0, 0, 64, 48));
}

TEST_F(ViewsTest, WhatADrawHandlerChangesInTheContextDoesNotOutliveItsCall) {
  // Both redraws in one context with no fresh state between them: the
  // view's own save and restore keep them apart.
  NSGraphicsContext::setCurrentContext(window->graphicsContext());
  view->drawProc = ChangeEverything;
  view->drawRect(view->bounds());
  view->drawProc = FillCorner;
  view->drawRect(view->bounds());
  NSGraphicsContext::setCurrentContext(nullptr);
  cairo_surface_t* s = window->backing_surface();
  EXPECT_EQ(pixel(s, 0, 0), 0xff000000u) << "black, the default fill";
  EXPECT_EQ(pixel(s, 63, 47), 0xff000000u) << "not clipped, not moved";
}

TEST_F(ViewsTest, InvalidatingOnlyMarksTheDrawHandlerRunsAtTheNextDisplay) {
  // The window call puts the draw handler and the user pointer on the content view, which is why
  // the entry reports 64x48.
  TrelSetWindowHandler(window, nullptr, nullptr, DrawHandler, nullptr, nullptr, &g_seen);
  EXPECT_EQ(g_seen, "") << "registration marks the window, it does not draw";
  NSWindow::display_windows_needing_display();
  EXPECT_EQ(g_seen, "[draw 64x48]");
  g_seen.clear();
  // Two marks before one display give a single draw, and the null calls do nothing.
  TrelInvalView(view);
  TrelInvalWindow(window);
  TrelInvalView(nullptr);
  TrelInvalWindow(nullptr);
  EXPECT_EQ(g_seen, "");
  // The application's own update also draws marked windows, as display_windows_needing_display
  // does above.
  NSApp->updateWindows();
  EXPECT_EQ(g_seen, "[draw 64x48]");
}

TEST_F(ViewsTest, AClickAtTheTopLeftCornerArrivesAsTheOrigin) {
  TrelSetViewHandler(view, MouseHandler<0>, nullptr, nullptr, &g_seen);
  deliver(EventKind::kMouseDown, window, 0, 0);
  // Modifiers arrive as AppKit flags: the host's Ctrl becomes 0x100000 and Shift 0x20000, together
  // 0x120000. Alt and Super on the next line give 0x80000 and 0x40000, together 0xc0000.
  deliver(EventKind::kMouseDown, window, 63, 47, host::kShift | host::kCtrl);
  deliver(EventKind::kMouseDown, window, 10.5, 20.25, host::kAlt | host::kSuper);
  EXPECT_EQ(g_seen, "[down 0,0 0][down 63,47 0x120000][down 10.5,20.25 0xc0000]");
}

TEST_F(ViewsTest, EachMouseEventReachesItsOwnHandlerField) {
  view->mouseProc = MouseHandler<0>;
  view->mouseUpProc = MouseHandler<1>;
  view->rightMouseProc = MouseHandler<2>;
  view->rightMouseUpProc = MouseHandler<3>;
  view->mouseDraggedProc = MouseHandler<4>;
  view->mouseEnteredProc = MouseHandler<5>;
  view->mouseExitProc = MouseHandler<6>;
  view->mouseMovedProc = MouseHandler<7>;
  view->userDataPtr = &g_seen;
  // Sets up the tracking rectangle; without one the view gets no entered or exited events.
  view->viewBoundsDidChange(nullptr);
  window->setAcceptsMouseMovedEvents(true);
  deliver(EventKind::kMouseMoved, window, 1, 2);         // entered, moved
  deliver(EventKind::kMouseDown, window, 3, 4);
  // The last argument is the set of buttons held. With 1 in it, the same kind of event that
  // counted as a move above arrives as a drag.
  deliver(EventKind::kMouseMoved, window, 5, 6, 0, 0, 1);  // dragged
  deliver(EventKind::kMouseUp, window, 5, 6);
  // Button 3 is the right one and has its own pair of handlers; the middle button, 2, has no field
  // here and leaves no entry.
  deliver(EventKind::kMouseDown, window, 7, 8, 0, 3);
  deliver(EventKind::kMouseUp, window, 7, 8, 0, 3);
  deliver(EventKind::kMouseDown, window, 9, 9, 0, 2);    // middle: nothing
  deliver(EventKind::kMouseUp, window, 9, 9, 0, 2);
  deliver(EventKind::kMouseExited, window, 9, 9);
  EXPECT_EQ(g_seen,
            "[entered 1,2 0][moved 1,2 0][down 3,4 0][drag 5,6 0][up 5,6 0]"
            "[rdown 7,8 0][rup 7,8 0][exited 9,9 0]");
}

TEST_F(ViewsTest, ATrackingRectangleIsReplacedWhenTheBoundsChange) {
  view->mouseEnteredProc = MouseHandler<5>;
  view->userDataPtr = &g_seen;
  deliver(EventKind::kMouseMoved, window, 1, 1);
  EXPECT_EQ(g_seen, "") << "no tracking rectangle yet";
  view->viewBoundsDidChange(nullptr);
  SInt32 first = view->lastTrack;
  // 0 is the value of a view that has no tracking rectangle yet, so a real one must differ from
  // it.
  EXPECT_NE(first, 0);
  view->viewBoundsDidChange(nullptr);
  EXPECT_NE(view->lastTrack, first);
  // The new identifier alone would not show that the old rectangle was removed. If both stayed,
  // the count would be 2.
  EXPECT_EQ(view->tracking_rects().size(), 1u);
  deliver(EventKind::kMouseMoved, window, 2, 2);
  EXPECT_EQ(g_seen, "[entered 2,2 0]");
}

TEST_F(ViewsTest, AnEventWithoutHandlerIsConsumed) {
  // A view inside the content view, with no handlers of its own: a press on
  // it must not reach the content view's handler.
  view->mouseProc = MouseHandler<0>;
  view->userDataPtr = &g_seen;
  // The returned pointer can be dropped because the window's view tree owns the view. It covers 0
  // to 20 in both directions, so the press at 5,5 lands on it and the one at 30,30 on the content
  // view.
  TrelNewView(window, 0, 0, 20, 20);
  deliver(EventKind::kMouseDown, window, 5, 5);
  deliver(EventKind::kMouseDown, window, 30, 30);
  EXPECT_EQ(g_seen, "[down 30,30 0]");
}

struct KeyText {
  const char* text;
  unsigned char want;
};
constexpr KeyText kKeyTexts[] = {
    {"a", 'a'},
    {"ab", 'a'},        // several characters: the first
    {"\xc3\xa9", 0x8e},  // é in Mac Roman
    {"\xe2\x82\xac", 0xdb},  // € in Mac Roman
    {"\xe2\x98\x83", 0},  // a snowman has no Mac Roman form: 0
    {"", 0},             // a key without text (an arrow, a function key)
};

TEST_F(ViewsTest, KeysArriveAsTheirFirstMacRomanCharacterOrZero) {
  TrelSetViewHandler(view, nullptr, KeyHandler, nullptr, &g_seen);
  for (const KeyText& k : kKeyTexts) {
    g_seen.clear();
    // Ctrl is held for each text and changes only the modifiers, not the character: "a" still
    // gives "[key 61 0x100000]".
    key(EventKind::kKeyDown, window, k.text, host::kCtrl);
    char want[32];
    std::snprintf(want, sizeof want, "[key %02x 0x100000]", k.want);
    EXPECT_EQ(g_seen, want) << "text '" << k.text << "'";
  }
}

TEST_F(ViewsTest, KeyReleasesAlwaysCarryNoModifiers) {
  // TrelSetViewHandler has no parameter for key releases, so the field is set directly. The key
  // handler is still needed, since it is what lets the view take the focus and so receive keys.
  view->keyUpProc = KeyUpHandler;
  TrelSetViewHandler(view, nullptr, KeyHandler, nullptr, &g_seen);
  key(EventKind::kKeyUp, window, "q", host::kShift | host::kCtrl);
  EXPECT_EQ(g_seen, "[keyup 71 0]");
}

TEST_F(ViewsTest, AutomaticRepeatsReachTheHandlerUnlessIgnored) {
  TrelSetViewHandler(view, nullptr, KeyHandler, nullptr, &g_seen);
  for (bool ignore : {false, true}) {
    // A global of the shell, left true by the last round; the reset in TearDown puts it back to
    // false.
    gIgnoreRepeat = ignore;
    g_seen.clear();
    key(EventKind::kKeyDown, window, "x");
    key(EventKind::kKeyDown, window, "x", 0, true);
    key(EventKind::kKeyDown, window, "x", 0, true);
    // The first press is not a repeat and passes either way, so there is one entry when repeats
    // are ignored and three when they are not.
    EXPECT_EQ(g_seen, ignore ? "[key 78 0]" : "[key 78 0][key 78 0][key 78 0]");
  }
}

TEST_F(ViewsTest, AKeyHandlerMakesTheViewFirstResponder) {
  EXPECT_FALSE(view->acceptsFirstResponder());
  TrelSetViewHandler(view, nullptr, KeyHandler, nullptr, &g_seen);
  EXPECT_TRUE(view->acceptsFirstResponder());
  EXPECT_EQ(window->firstResponder(), view);
  EXPECT_TRUE(view->focused);
  // Installing again while it is first responder keeps `focused` true.
  TrelSetViewHandler(view, nullptr, KeyHandler, nullptr, &g_seen);
  EXPECT_TRUE(view->focused);
  // Focus moving to another view clears it and marks the view.
  NSWindow::display_windows_needing_display();
  TrelView* other = TrelNewView(window, 0, 0, 5, 5);
  TrelSetViewHandler(other, nullptr, OtherKeyHandler, nullptr, nullptr);
  EXPECT_FALSE(view->focused);
  EXPECT_TRUE(view->needsDisplay());
  EXPECT_TRUE(other->focused);
  // Only the first responder gets the key: KeyHandler is still installed on the content view but
  // adds nothing.
  key(EventKind::kKeyDown, window, "k");
  EXPECT_EQ(g_seen, "[other key]");
}

TEST_F(ViewsTest, WithoutKeyHandlerAViewCannotBeFocusedAndGetsNoKeys) {
  TrelSetViewHandler(view, nullptr, nullptr, nullptr, &g_seen);
  TrelSetFocus(view);
  // The request is turned down and the window itself remains first responder.
  EXPECT_EQ(window->firstResponder(), window);
  EXPECT_FALSE(view->focused);
  // A handler for releases alone does not make the view focusable, so the release goes unseen as
  // well.
  view->keyUpProc = KeyUpHandler;
  key(EventKind::kKeyDown, window, "k");
  key(EventKind::kKeyUp, window, "k");
  EXPECT_EQ(g_seen, "");
  TrelSetFocus(nullptr);
}

TEST_F(ViewsTest, InstallingAgainReplacesTheMainHandlersAndKeepsTheOthers) {
  view->mouseUpProc = MouseHandler<1>;
  view->keyUpProc = KeyUpHandler;
  TrelSetViewHandler(view, MouseHandler<0>, KeyHandler, DrawHandler, &g_seen);
  // Null arguments overwrite and do not mean "leave as it is": the three handlers and the user
  // pointer are all cleared. The mouse-up and key-up fields are not among the parameters and
  // survive.
  InstallTrelViewHandler(view, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(view->mouseProc, nullptr);
  EXPECT_EQ(view->keyProc, nullptr);
  EXPECT_EQ(view->drawProc, nullptr);
  EXPECT_EQ(view->userDataPtr, nullptr);
  EXPECT_EQ(view->mouseUpProc, MouseHandler<1>);
  EXPECT_EQ(view->keyUpProc, KeyUpHandler);
  TrelSetViewHandler(nullptr, MouseHandler<0>, nullptr, nullptr, nullptr);  // ignored
}

}  // namespace
