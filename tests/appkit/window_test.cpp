/*
 * Checks what a window passes to its host and how it answers events coming back. The tests act on
 * a window directly or send it a host event, then read the host's record of that window, the
 * window's own state, or a log filled by a delegate. Window rectangles count y up from the bottom
 * of a 1280 × 1024 screen while the host counts down from the top, so expected values flip between
 * the two. A window releases itself on close unless told not to, so a host id needed later is read
 * before the close.
 */
#include <algorithm>

#include "appkit/screen.h"
#include "appkit_fixture.h"

namespace {

using host::EventKind;

TEST_F(AppkitTest, MainScreenIsTheHostsScreenWithItsOriginAtTheBottomLeft) {
  NSRect f = NSScreen::mainScreen()->frame();
  EXPECT_EQ(f.x, 0);
  EXPECT_EQ(f.y, 0);
  EXPECT_EQ(f.width, 1280);
  EXPECT_EQ(f.height, 1024);
}

// Bottom-left content rectangles and where the host is asked to put them.
struct Placement {
  NSRect content;
  host::ScreenRect want;
};
// The host's y is the screen height minus the content's y and height: the second row gives 1024 -
// 500 - 100 = 424, and the last gives 1024 - 0 - 20 = 1004, with x 10.4 rounded to 10.
constexpr Placement kPlacements[] = {
    {{0, 682, 512, 342}, {0, 0, 512, 342}},         // the top-left corner of the screen
    {{100, 500, 200, 100}, {100, 424, 200, 100}},   // somewhere in the middle
    {{0, 0, 1280, 1024}, {0, 0, 1280, 1024}},       // the whole screen
    {{10.4f, 0, 30, 20}, {10, 1004, 30, 20}},       // bottom edge, fractions rounded
};

TEST_F(AppkitTest, ContentRectangleBecomesTheHostsTopLeftRectangle) {
  for (const Placement& p : kPlacements) {
    auto* w = new NSWindow(p.content, NSWindowStyleMaskTitled, NSBackingStoreBuffered, false);
    const auto* state = host_->window(w->host_window());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->request.content.x, p.want.x);
    EXPECT_EQ(state->request.content.y, p.want.y);
    EXPECT_EQ(state->request.content.width, p.want.width);
    EXPECT_EQ(state->request.content.height, p.want.height);
    EXPECT_FALSE(state->shown) << "a new window starts hidden";
    w->close();
  }
}

TEST_F(AppkitTest, StyleMaskBitsReachTheHost) {
  auto* w = new NSWindow({0, 0, 10, 10}, NSWindowStyleMaskTitled | NSWindowStyleMaskResizable,
                         NSBackingStoreBuffered, false);
  // A reference into the host's record of the window, which goes away with the native window, so
  // it is read before the close.
  const auto& request = host_->window(w->host_window())->request;
  EXPECT_TRUE(request.titled);
  EXPECT_FALSE(request.closable);
  EXPECT_FALSE(request.miniaturizable);
  EXPECT_TRUE(request.resizable);
  w->close();
}

// The host's record is updated in place, so one pointer serves both moves. Centring gives (384,
// 341); the origin (20, 30) is a bottom-left one, so the host sees y = 1024 - 30 - 342 = 652.
TEST_F(AppkitTest, CenterAndMovePlaceTheContentArea) {
  NSWindow* w = make_window(0, 0, 512, 342);
  w->center();
  const auto* state = host_->window(w->host_window());
  EXPECT_EQ(state->request.content.x, (1280 - 512) / 2);
  EXPECT_EQ(state->request.content.y, (1024 - 342) / 2);
  w->setFrameOrigin({20, 30});
  EXPECT_EQ(state->request.content.x, 20);
  EXPECT_EQ(state->request.content.y, 1024 - 30 - 342);
}

TEST_F(AppkitTest, TitleGoesToTheHostAndNullShowsEmpty) {
  NSWindow* w = make_window(0, 0, 10, 10);
  const Ref<NSString> t = adopt(NSString::create_with_utf8("Caf\xc3\xa9"));
  w->setTitle(t.get());
  EXPECT_EQ(host_->window(w->host_window())->request.title, "Caf\xc3\xa9");
  w->setTitle(nullptr);
  EXPECT_EQ(host_->window(w->host_window())->request.title, "");
}

TEST_F(AppkitTest, ContentViewFillsTheContentArea) {
  NSWindow* w = make_window(0, 0, 512, 342);
  // The view's own frame is deliberately unlike the content area, to show that the window replaces
  // both its origin and its size.
  const Ref<NSView> v = make<NSView>(NSRect{40, 50, 10, 10});
  w->setContentView(v.get());
  EXPECT_EQ(v->window(), w);
  EXPECT_EQ(v->frame().x, 0);
  EXPECT_EQ(v->frame().y, 0);
  EXPECT_EQ(v->frame().width, 512);
  EXPECT_EQ(v->frame().height, 342);
  EXPECT_EQ(v->retainCount(), 2u) << "the window retains its content view";
  w->setContentView(nullptr);
  EXPECT_EQ(v->window(), nullptr);
  EXPECT_EQ(v->retainCount(), 1u);
}

// Records the delegate messages with what the window looked like then.
class LogDelegate : public NSWindowDelegate {
 public:
  // The log is borrowed, so it must outlive the delegate; the tests declare it first.
  explicit LogDelegate(std::vector<std::string>* log) : log_(log) {}
  bool windowShouldClose(NSWindow*) override {
    log_->push_back("shouldClose");
    return allow;
  }
  void windowWillClose(NSNotification* n) override {
    // Still on the list of open windows: not taken off the screen yet.
    const auto& open = NSWindow::windows();
    // Only compares pointers, so the check never reads through the notification's object.
    bool alive = std::find(open.begin(), open.end(), n->object()) != open.end();
    log_->push_back(std::string("willClose ") + (alive ? "alive" : "gone"));
  }
  void windowDidBecomeKey(NSNotification* n) override { note("becomeKey", n); }
  void windowDidResignKey(NSNotification* n) override { note("resignKey", n); }
  void windowDidBecomeMain(NSNotification* n) override { note("becomeMain", n); }
  void windowDidResignMain(NSNotification* n) override { note("resignMain", n); }
  void windowDidResize(NSNotification* n) override { note("resize", n); }
  // Marks a notice whose object is not `window`. A test that expects any of these notices must set
  // `window` first, or every entry ends in "(wrong object)".
  void note(const char* what, NSNotification* n) {
    log_->push_back(std::string(what) + (n->object() == window ? "" : " (wrong object)"));
  }
  bool allow = true;
  NSWindow* window = nullptr;

 private:
  std::vector<std::string>* log_;
};

// A view that notes its own end, to see when the window let it go.
class MortalView : public NSView {
 public:
  MortalView(bool* gone) : NSView({0, 0, 1, 1}), gone_(gone) {}

 protected:
  // Protected, so outside code cannot delete the view directly; the flag is set when the last
  // reference is released. The bool it points to must outlive the view.
  ~MortalView() override { *gone_ = true; }

 private:
  bool* gone_;
};

TEST_F(AppkitTest, CloseTellsTheDelegateFirstThenReleasesTheWindow) {
  std::vector<std::string> log;
  LogDelegate delegate(&log);
  bool gone = false;
  NSWindow* w = make_window(0, 0, 100, 100);
  SetContentView(w, make<MortalView>(&gone));
  w->setDelegate(&delegate);
  w->orderFrontRegardless();
  // Read now because `w` is dangling after the close. The log holds no "shouldClose": calling
  // close() does not ask the delegate, unlike a close request from the host.
  host::WindowId id = w->host_window();
  w->close();
  EXPECT_EQ(log, (std::vector<std::string>{"willClose alive"}));
  EXPECT_TRUE(gone) << "a window released when closed is gone after close";
  EXPECT_EQ(host_->window(id), nullptr) << "the native window is closed";
  EXPECT_TRUE(NSWindow::windows().empty());
}

TEST_F(AppkitTest, WindowKeptWhenClosedCanBeShownAgain) {
  std::vector<std::string> log;
  LogDelegate delegate(&log);
  // Takes over the reference the window was created with, without adding one. That is why the
  // window must not release itself on close: the same reference would be dropped twice.
  const Ref<NSWindow> w = adopt(make_window(0, 0, 100, 100));
  w->setReleasedWhenClosed(false);
  w->setDelegate(&delegate);
  w->close();
  w->close();
  EXPECT_EQ(log.size(), 1u) << "closing a closed window does nothing";
  EXPECT_EQ(w->retainCount(), 1u);
  w->orderFrontRegardless();
  EXPECT_TRUE(w->isVisible());
  // The host window is looked up afresh, since the earlier one was closed and ordering front has
  // to provide one again.
  ASSERT_NE(host_->window(w->host_window()), nullptr);
  EXPECT_TRUE(host_->window(w->host_window())->shown);
  w->close();
}

TEST_F(AppkitTest, CloseBoxAsksTheDelegateAndClosesOnlyOnYes) {
  std::vector<std::string> log;
  LogDelegate delegate(&log);
  NSWindow* w = make_window(0, 0, 100, 100);
  w->setDelegate(&delegate);
  delegate.allow = false;
  send(w, event(w, EventKind::kCloseRequest, 0, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"shouldClose"}));
  EXPECT_EQ(NSWindow::windows().size(), 1u);
  delegate.allow = true;
  // Allowed this time, so the window is released inside this call and `w` must not be used
  // afterwards.
  send(w, event(w, EventKind::kCloseRequest, 0, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"shouldClose", "shouldClose", "willClose alive"}));
  EXPECT_TRUE(NSWindow::windows().empty());
}

TEST_F(AppkitTest, WindowWithoutCloseBoxIgnoresCloseRequests) {
  auto* w = new NSWindow({0, 0, 10, 10}, NSWindowStyleMaskTitled, NSBackingStoreBuffered, false);
  send(w, event(w, EventKind::kCloseRequest, 0, 0));
  EXPECT_EQ(NSWindow::windows().size(), 1u);
}

TEST_F(AppkitTest, FocusChangesBecomeKeyAndMainNotices) {
  std::vector<std::string> log;
  LogDelegate delegate(&log);
  NSWindow* w = make_window(0, 0, 100, 100);
  delegate.window = w;
  w->setDelegate(&delegate);
  send(w, event(w, EventKind::kFocusIn, 0, 0));
  EXPECT_TRUE(w->isKeyWindow());
  // Were this repeat not ignored, the log would hold a second "becomeKey" and "becomeMain" pair
  // before the resign notices.
  send(w, event(w, EventKind::kFocusIn, 0, 0));  // no change, no notice
  send(w, event(w, EventKind::kFocusOut, 0, 0));
  EXPECT_FALSE(w->isKeyWindow());
  EXPECT_EQ(log, (std::vector<std::string>{"becomeKey", "becomeMain", "resignKey", "resignMain"}));
}

TEST_F(AppkitTest, ShowingAWindowOnTheHeadlessHostFocusesIt) {
  NSWindow* w = make_window(0, 0, 100, 100);
  w->orderFrontRegardless();
  EXPECT_FALSE(w->isKeyWindow()) << "ordering front alone does not make it key";
  host::InputEvent in;
  // A deadline of now only polls, so the focus event must already be queued. The window becomes
  // key when such an event is sent to it, not when it is ordered front.
  ASSERT_TRUE(host_->wait(host_->now(), in));
  EXPECT_EQ(in.kind, EventKind::kFocusIn);
  EXPECT_EQ(NSWindow::window_for_host(in.window), w);
}

TEST_F(AppkitTest, ResizeGivesANewSurfaceAndTellsTheDelegate) {
  std::vector<std::string> log;
  LogDelegate delegate(&log);
  NSWindow* w = make_window(10, 20, 100, 50);
  delegate.window = w;
  w->setDelegate(&delegate);
  NSView* v = SetContentView(w, make<NSView>(NSRect{0, 0, 1, 1}));
  // Kept to compare after the resize: code holding on to the context must find the same one,
  // though the surface behind it is now 300 wide.
  CGContextRef before = w->graphicsContext()->graphicsPort();
  host::InputEvent in;
  in.kind = EventKind::kResized;
  in.window = w->host_window();
  in.width = 300;
  in.height = 80;
  send(w, make<NSEvent>(in, w, w->content_rect().height));
  EXPECT_EQ(log, (std::vector<std::string>{"resize"}));
  EXPECT_EQ(w->content_rect().width, 300);
  EXPECT_EQ(w->content_rect().height, 80);
  // The top edge stays 20 below the top of the screen, so the bottom-left y drops from 954 to 924
  // as the height grows from 50 to 80.
  EXPECT_EQ(w->content_rect().y, 1024 - 20 - 80) << "the top-left corner stays put";
  EXPECT_EQ(v->frame().width, 300);
  EXPECT_EQ(cairo_image_surface_get_width(w->backing_surface()), 300);
  EXPECT_EQ(w->graphicsContext()->graphicsPort(), before) << "the context outlives a resize";
}

TEST_F(AppkitTest, EventsForAClosedHostWindowFindNoWindow) {
  NSWindow* w = make_window(0, 0, 10, 10);
  // Saved before the close, as an event still queued for the window would carry it; looking it up
  // later must give null, not a released window.
  host::WindowId id = w->host_window();
  EXPECT_EQ(NSWindow::window_for_host(id), w);
  w->close();
  EXPECT_EQ(NSWindow::window_for_host(id), nullptr);
  EXPECT_EQ(NSWindow::window_for_host(0), nullptr);
}

}  // namespace
