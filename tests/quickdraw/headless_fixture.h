// Tests of windows and events run on a headless host of their own, with no
// script, whose clock and input the test drives.
#pragma once

#include "host/headless/headless_host.h"
#include "quickdraw/event_manager.h"
#include "quickdraw/window_manager.h"
#include "quickdraw/window_record_internal.h"

#include <gtest/gtest.h>

#include <memory>

// Options for a headless host that never ends the program by itself.
inline host::headless::Options Quiet() {
  host::headless::Options o;
  o.end_after_script = false;
  return o;
}

class HeadlessTest : public testing::Test {
 protected:
  void SetUp() override { install(std::make_unique<host::headless::HeadlessHost>(Quiet())); }

  void TearDown() override {
    while (!qd_windows_.empty()) {
      DisposeWindow(qd_windows_.back());
      qd_windows_.pop_back();
    }
    // Leaves nothing queued for the next test.
    EventRecord e;
    while (GetNextEvent(everyEvent, &e)) {
    }
    SetEventMask(static_cast<EventMask>(everyEvent & ~keyUpMask));
    host::Install(nullptr);
  }

  void install(std::unique_ptr<host::headless::HeadlessHost> h) {
    host_ = h.get();
    host::Install(std::move(h));
  }

  // A window kept for disposal at the end of the test.
  WindowRef make_window(short left, short top, short width, short height, bool visible = false) {
    Rect r;
    SetRect(&r, left, top, static_cast<short>(left + width), static_cast<short>(top + height));
    WindowRef w = NewWindow(nullptr, &r, "", visible, zoomDocProc, kFirstWindowOfClass, false, 0);
    qd_windows_.push_back(w);
    return w;
  }
  void forget(WindowRef w) { std::erase(qd_windows_, w); }

  host::InputEvent input(host::EventKind kind, WindowRef w = nullptr) {
    host::InputEvent e;
    e.kind = kind;
    e.window = w ? w->native : 0;
    return e;
  }

  host::headless::HeadlessHost* host_ = nullptr;

 private:
  std::vector<WindowRef> qd_windows_;
};
