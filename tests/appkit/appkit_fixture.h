// A headless host of the test's own for every case, and the windows a case
// opened closed again afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "appkit/event.h"
#include "appkit/view.h"
#include "appkit/window.h"
#include "host/headless/headless_host.h"

// Hands `subview` to `view`, which holds it from then on as a window's view
// tree owns its views, and returns it.
template <class V>
V* AddSubview(NSView* view, const Ref<V>& subview) {
  view->addSubview(subview.get());
  return subview.get();
}
// Hands `content` to `window` in the same way.
template <class V>
V* SetContentView(NSWindow* window, const Ref<V>& content) {
  window->setContentView(content.get());
  return content.get();
}

class AppkitTest : public ::testing::Test {
 protected:
  void SetUp() override { install_host(1); }

  void TearDown() override {
    std::vector<NSWindow*> open = NSWindow::windows();
    for (NSWindow* w : open) {
      w->setDelegate(nullptr);
      w->close();
    }
    host::Install(nullptr);
  }

  void install_host(int scale) {
    host::headless::Options options;
    options.end_after_script = false;
    options.scale = scale;
    auto h = std::make_unique<host::headless::HeadlessHost>(std::move(options));
    host_ = h.get();
    host::Install(std::move(h));
  }

  // A window whose content area's top-left corner is at (x, y) on the
  // host's screen (top-left origin), with an empty view as content.
  static NSWindow* make_window(CGFloat x, CGFloat y, CGFloat w, CGFloat h) {
    return new NSWindow(NSMakeRect(x, 1024 - y - h, w, h),
                        NSWindowStyleMaskTitled | NSWindowStyleMaskClosable,
                        NSBackingStoreBuffered, false);
  }

  // An event as the host would deliver it to `w`.
  static Ref<NSEvent> event(NSWindow* w, host::EventKind kind, double x, double y, int button = 1,
                            unsigned buttons = 0, unsigned modifiers = 0) {
    host::InputEvent in;
    in.kind = kind;
    in.window = w->host_window();
    in.x = x;
    in.y = y;
    in.button = button;
    in.buttons = buttons;
    in.modifiers = modifiers;
    return make<NSEvent>(in, w, w->content_rect().height);
  }

  static void send(NSWindow* w, const Ref<NSEvent>& e) { w->sendEvent(e.get()); }

  // The pixel at (x, y) of the window's backing surface, 0xAARRGGBB.
  static std::uint32_t pixel(NSWindow* w, int x, int y) {
    cairo_surface_t* s = w->backing_surface();
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    return *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
  }

  host::headless::HeadlessHost* host_ = nullptr;
};

// A view that records what reaches it, in order.
class RecordingView : public NSView {
 public:
  RecordingView(NSRect frame, bool flipped, std::vector<std::string>* log)
      : NSView(frame), flipped_(flipped), log_(log) {}
  bool isFlipped() const override { return flipped_; }
  bool acceptsFirstResponder() override { return accepts_; }
  bool becomeFirstResponder() override {
    note("become");
    return true;
  }
  bool resignFirstResponder() override {
    note("resign");
    return resigns_;
  }
  void mouseDown(NSEvent* e) override { note_at("down", e); }
  void mouseUp(NSEvent* e) override { note_at("up", e); }
  void rightMouseDown(NSEvent* e) override { note_at("rdown", e); }
  void rightMouseUp(NSEvent* e) override { note_at("rup", e); }
  void otherMouseDown(NSEvent* e) override { note_at("odown", e); }
  void mouseDragged(NSEvent* e) override { note_at("drag", e); }
  void rightMouseDragged(NSEvent* e) override { note_at("rdrag", e); }
  void mouseMoved(NSEvent* e) override { note_at("moved", e); }
  void mouseEntered(NSEvent* e) override { note_at("entered", e); }
  void mouseExited(NSEvent* e) override { note_at("exited", e); }
  void keyDown(NSEvent* e) override { note("key " + e->characters()->utf8()); }
  void keyUp(NSEvent* e) override { note("keyup " + e->characters()->utf8()); }
  void drawRect(NSRect r) override {
    note("draw " + std::to_string(static_cast<int>(r.width)) + "x" +
         std::to_string(static_cast<int>(r.height)));
    if (on_draw) on_draw(this);
  }

  void note(const std::string& what) {
    if (log_) log_->push_back(name + " " + what);
  }
  void note_at(const std::string& what, NSEvent* e) {
    NSPoint p = convertPoint(e->locationInWindow(), nullptr);
    note(what + " " + std::to_string(static_cast<int>(p.x)) + "," +
         std::to_string(static_cast<int>(p.y)));
  }

  std::string name = "v";
  bool accepts_ = false;
  bool resigns_ = true;
  void (*on_draw)(RecordingView*) = nullptr;

 private:
  bool flipped_;
  // Not owned; several views may share one log to record their relative order. Null turns
  // recording off.
  std::vector<std::string>* log_;
};
