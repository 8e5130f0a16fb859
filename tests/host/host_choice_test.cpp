/*
 * Checks how the shared host is picked from the environment, and that a failed pick ends the
 * process with status 1 and a message. The tests set the variables first, then call
 * install(nullptr), so that the next current() chooses by them.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/headless/headless_host.h"
#include "host/host.h"

namespace host {
namespace {

TEST(HostChoice, HeadlessIsTakenWhenAskedForByName) {
  setenv("CAROMBLE_HOST", "headless", 1);
  install(nullptr);
  EXPECT_NE(dynamic_cast<headless::HeadlessHost*>(&current()), nullptr);
  EXPECT_EQ(&current(), &current());
  install(std::make_unique<headless::HeadlessHost>(headless::Options{.clock_start = 42}));
  EXPECT_EQ(current().now(), 42);
  // Keeps the host with the fixed clock from staying installed after this test.
  install(nullptr);
}

struct ChoiceCase {
  const char* host;     // null: unset
  const char* display;  // null: unset
  const char* message;
};

TEST(HostChoiceDeathTest, NoUsableHostIsOneLineNamingTheVariable) {
  const ChoiceCase cases[] = {
      {"wayland", ":0", "CAROMBLE_HOST=wayland is not a host: use gtk or headless"},
      {nullptr, nullptr, "set DISPLAY, or CAROMBLE_HOST=headless"},
      {"", nullptr, "set DISPLAY, or CAROMBLE_HOST=headless"},
  };
  for (const ChoiceCase& c : cases) {
    // The block runs in a child process, so its environment changes do not reach the next case.
    // The exit(0) is reached only if current() returns, and its status then fails the expected 1.
    EXPECT_EXIT(
        {
          if (c.host) setenv("CAROMBLE_HOST", c.host, 1); else unsetenv("CAROMBLE_HOST");
          if (c.display) setenv("DISPLAY", c.display, 1); else unsetenv("DISPLAY");
          unsetenv("WAYLAND_DISPLAY");
          install(nullptr);
          current();
          std::exit(0);
        },
        testing::ExitedWithCode(1), c.message);
  }
}

}  // namespace
}  // namespace host
