// The classic build's own code in this process, on a headless host of the
// test's own: the program's start-up runs for real, and the test moves the
// ball, posts input and runs passes of the loop one at a time.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "classic_window.h"
#include "event_loop.h"
#include "game/bumpers.h"
#include "game/frontend.h"
#include "game/game_state.h"
#include "host/headless/headless_host.h"
#include "quickdraw/event_manager.h"
#include "quickdraw/window_record_internal.h"

class ClassicTest : public testing::Test {
 protected:
  void SetUp() override {
    host::headless::Options options;
    options.end_after_script = false;
    std::unique_ptr<host::headless::HeadlessHost> h = make_host(options);
    host_ = h.get();
    host::Install(std::move(h));
    // A fresh run: the generator unseeded, the game state as at start.
    randSeed = 1;
    dh = kStep;
    dv = 0;
    besttime = kNoBestTime;
    StartClassic();
  }

  // The host the front end runs on; a test may give one of its own.
  virtual std::unique_ptr<host::headless::HeadlessHost> make_host(
      const host::headless::Options& options) {
    return std::make_unique<host::headless::HeadlessHost>(options);
  }

  void TearDown() override {
    EventRecord e;
    while (GetNextEvent(everyEvent, &e)) {
    }
    if (FrontWindow()) EndClassic();
    host::Install(nullptr);
  }

  // Puts the ball at (h, v) with step (step_h, step_v), as drawn there.
  void place_ball(int h, int v, int step_h, int step_v) {
    DrawBall();  // off its old place
    hpos = h;
    vpos = v;
    dh = step_h;
    dv = step_v;
    DrawBall();
  }
  // Moves the target out of the ball's way (its cell stays drawn).
  void park_target(int h, int v) {
    targeth = h;
    targetv = v;
  }

  host::InputEvent input(host::EventKind kind) {
    host::InputEvent e;
    e.kind = kind;
    e.window = wind->native;
    return e;
  }
  // A left click at content point (h, v): its press and its release.
  void click(double h, double v) {
    host::InputEvent e = input(host::EventKind::kMouseDown);
    e.x = h;
    e.y = v;
    e.button = 1;
    host_->post(e);
    e.kind = host::EventKind::kMouseUp;
    host_->post(e);
  }
  void key(const char* text, bool repeat = false) {
    host::InputEvent e = input(host::EventKind::kKeyDown);
    e.text = text;
    e.repeat = repeat;
    host_->post(e);
  }

  // The window's pixel below and to the right of (h, v).
  bool black(int h, int v) const {
    const BitMap& bm = wind->port.portBits;
    const auto byte = static_cast<unsigned char>(bm.baseAddr[v * bm.rowBytes + h / 8]);
    return (byte >> (7 - h % 8)) & 1;
  }
  std::vector<char> window_bits() const { return wind->bits; }

  host::headless::HeadlessHost* host_ = nullptr;
};
