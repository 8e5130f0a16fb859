/*
 * Checks which host Current() hands out for the environment it finds, and how Install() overrides
 * that choice. Install(nullptr) drops the installed host, so the next Current() chooses again; the
 * tests therefore set the variables first, then call the two in that order. When no host can be
 * had, Current() ends the process with status 1 and one line on stderr, so those cases run in
 * EXPECT_EXIT's child.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/headless/headless_host.h"
#include "host/host.h"

namespace host {
namespace {

TEST(HostChoice, HeadlessIsTakenWhenAskedForByName) {
  // The variable stays set after this test; the cases below set or unset it for themselves.
  setenv("CAROMBLE_HOST", "headless", 1);
  Install(nullptr);
  EXPECT_NE(dynamic_cast<headless::HeadlessHost*>(&Current()), nullptr);
  // The host is made once and kept: a second call returns the same object.
  EXPECT_EQ(&Current(), &Current());
  // An installed host goes before the environment's choice, and the clock start of 42 shows that
  // it is this one.
  Install(std::make_unique<headless::HeadlessHost>(headless::Options{.clock_start = 42}));
  EXPECT_EQ(Current().now(), 42);
  // Leaves no installed host behind for the tests that follow.
  Install(nullptr);
}

struct ChoiceCase {
  const char* host;     // null: unset
  const char* display;  // null: unset
  const char* message;
};

// An unknown host name is refused even though a display is set.
TEST(HostChoiceDeathTest, NoUsableHostIsOneLineNamingTheVariable) {
  const ChoiceCase cases[] = {
      {"wayland", ":0", "CAROMBLE_HOST=wayland is not a host: use gtk or headless"},
      {nullptr, nullptr, "set DISPLAY, or CAROMBLE_HOST=headless"},
      {"", nullptr, "set DISPLAY, or CAROMBLE_HOST=headless"},
  };
  // If Current() returned, the child would exit with 0 and the case would fail.
  for (const ChoiceCase& c : cases) {
    EXPECT_EXIT(
        {
          if (c.host) setenv("CAROMBLE_HOST", c.host, 1); else unsetenv("CAROMBLE_HOST");
          if (c.display) setenv("DISPLAY", c.display, 1); else unsetenv("DISPLAY");
          unsetenv("WAYLAND_DISPLAY");
          Install(nullptr);
          Current();
          std::exit(0);
        },
        testing::ExitedWithCode(1), c.message);
  }
}

// Each environment GTK opens no display in, and the line that says so: the
// display tried, by the variable that named it, and the variables that
// chose the backend only when they were set. No X server or compositor
// answers at these names.
TEST(HostChoiceDeathTest, ADisplayGtkCannotOpenIsNamedWithWhatChoseIt) {
  struct Case {
    const char* host;     // CAROMBLE_HOST; null: unset
    const char* backend;  // GDK_BACKEND
    const char* x11;      // DISPLAY
    const char* wayland;  // WAYLAND_DISPLAY
    // The whole of stderr but its newline. It is compared as plain text, not as an expression, so
    // the parentheses and dots stand for themselves and any further output fails the case.
    const char* line;
  };
  // With both displays set, the Wayland one is named first.
  const Case cases[] = {
      {nullptr, nullptr, ":97", nullptr,
       "cannot open the display :97 (DISPLAY): no X server there accepts the connection"},
      {"gtk", nullptr, ":97", nullptr,
       "CAROMBLE_HOST=gtk: cannot open the display :97 (DISPLAY): no X server there accepts "
       "the connection"},
      {nullptr, nullptr, nullptr, "caromble-none",
       "cannot open the display caromble-none (WAYLAND_DISPLAY): no compositor there accepts "
       "the connection"},
      {nullptr, nullptr, ":97", "caromble-none",
       "cannot open the display caromble-none (WAYLAND_DISPLAY) nor :97 (DISPLAY): no "
       "compositor or X server there accepts the connection"},
      {"gtk", nullptr, nullptr, nullptr,
       "CAROMBLE_HOST=gtk: no display to open windows on: set DISPLAY or WAYLAND_DISPLAY"},
      {nullptr, "bogus", ":97", nullptr,
       "GDK_BACKEND=bogus: GTK cannot open a display with it (DISPLAY is :97)"},
      {nullptr, "x11", nullptr, "caromble-none",
       "GDK_BACKEND=x11: GTK cannot open a display with it (WAYLAND_DISPLAY is caromble-none)"},
      // Outside bytes are quoted as text, not sent to the terminal.
      {nullptr, nullptr, ":97\x1b[2J", nullptr,
       "cannot open the display :97\\x1b[2J (DISPLAY): no X server there accepts the "
       "connection"},
  };
  for (const Case& c : cases) {
    // Names the row in a failure, since the rows share one EXPECT_EXIT.
    SCOPED_TRACE(c.line);
    EXPECT_EXIT(
        {
          const auto put = [](const char* name, const char* value) {
            // Null has to unset the variable, not skip it: a DISPLAY inherited from the session
            // running the tests would otherwise change the line.
            if (value) setenv(name, value, 1); else unsetenv(name);
          };
          put("CAROMBLE_HOST", c.host);
          put("GDK_BACKEND", c.backend);
          put("DISPLAY", c.x11);
          put("WAYLAND_DISPLAY", c.wayland);
          Install(nullptr);
          Current();
          std::exit(0);
        },
        testing::ExitedWithCode(1), testing::Eq(std::string(c.line) + "\n"));
  }
}

}  // namespace
}  // namespace host
