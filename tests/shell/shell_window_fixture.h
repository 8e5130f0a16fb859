// Each case gets a fresh headless host (with its own script) and the shell
// started anew on it; afterwards the windows it left are closed and the
// shell is put back as it was at start.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "shell/trelkit.h"
#include "trelkit_state.h"

// What the handlers of a case saw, in order.
inline std::string g_seen;

class ShellWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    g_seen.clear();
    install("", false);
    RestartTrelkit();
  }

  void TearDown() override { ResetTrelkitState(); }

  // A fresh headless host running `script`; with `end`, the run ends once
  // the script has (as a termination signal would end it).
  host::headless::HeadlessHost& install(const std::string& script, bool end = true) {
    auto parsed = host::headless::ParseScript(script);
    host::headless::Options options;
    options.script = std::get<std::vector<host::headless::ScriptAction>>(parsed);
    options.end_after_script = end;
    options.frames_dir = testing::TempDir();
    auto h = std::make_unique<host::headless::HeadlessHost>(std::move(options));
    host_ = h.get();
    host::Install(std::move(h));
    return *host_;
  }

  // Runs the loop and returns what it printed on standard output.
  static std::string run() {
    testing::internal::CaptureStdout();
    TrelMain();
    return testing::internal::GetCapturedStdout();
  }

  // Calls `f` and returns what it printed on standard output.
  template <class F>
  static std::string printed(F f) {
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
  }

  // Dispatches every event the host has queued, as the run loop would.
  static void pump() {
    while (NSEvent* e = NSApp->nextEventMatchingMask(NSEventMaskAny, nullptr, nullptr, true)) {
      NSApp->sendEvent(e);
    }
  }
  // Delivers one host event (and whatever was queued before it).
  void deliver(host::InputEvent e) {
    host_->post(std::move(e));
    pump();
  }
  void deliver(host::EventKind kind, NSWindow* w, double x = 0, double y = 0,
               unsigned modifiers = 0, int button = 1, unsigned buttons = 0) {
    host::InputEvent e;
    e.kind = kind;
    e.window = w ? w->host_window() : 0;
    e.x = x;
    e.y = y;
    e.modifiers = modifiers;
    e.button = button;
    e.buttons = buttons;
    deliver(std::move(e));
  }
  void key(host::EventKind kind, NSWindow* w, const std::string& text, unsigned modifiers = 0,
           bool repeat = false) {
    host::InputEvent e;
    e.kind = kind;
    e.window = w->host_window();
    e.text = text;
    e.modifiers = modifiers;
    e.repeat = repeat;
    deliver(std::move(e));
  }

  static std::uint32_t pixel(cairo_surface_t* s, int x, int y) {
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    return *reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(s) +
                                                   x * 4);
  }

  host::headless::HeadlessHost* host_ = nullptr;
};
