// The gtk host of the test process on the test's X server, shared by the
// tests of its windows and of its menu bar: installed once per suite, with
// a wait for one kind of event and xdotool for real input.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/host.h"

namespace host {

class GtkHostFixture : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "these tests need an X server";
    setenv("CAROMBLE_HOST", "gtk", 1);
    install(nullptr);
    current();
  }
  static void TearDownTestSuite() { install(nullptr); }

  Host& h() { return current(); }

  // Runs the wait until an event of `kind` arrives or `within` has passed.
  bool wait_for(EventKind kind, InputEvent& out, Instant within) {
    Instant give_up = h().now() + within;
    while (h().now() < give_up) {
      if (h().wait(give_up, out) && out.kind == kind) return true;
    }
    return false;
  }

  static void xdotool(const std::string& args) {
    std::string command = "xdotool " + args;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
};

}  // namespace host
