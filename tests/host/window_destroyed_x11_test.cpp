// Both programs with their window destroyed by another X client, as
// `xdotool windowclose` does: each ends at once with one stderr line saying
// so and status 69, as for a lost display, with no X error, GDK warning or
// GTK critical on the way, whether it paints all the time (the classic
// game) or waits for input behind a menu bar.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "host/host.h"
// Last: Xlib defines macros (None, Bool, Status) that the headers above use
// as names.
#include "x11_handles.h"
#include "x11_program.h"

namespace {

using namespace std::chrono_literals;

struct DestroyCase {
  const char* program;
  // What the program prints once it has started, so that the destroy meets
  // it running its event loop.
  const char* started;
};

constexpr DestroyCase kCases[] = {
    {"caromble", "Finished launching\n"},
    {"caromble-classic", ""},  // prints nothing
};

std::string ProgramPath(const std::string& name) { return CAROMBLE_BINARY_DIR "/bin/" + name; }

// Waits for the program to end, with the patience of a loaded machine, and
// gives how long that took from `since`.
std::chrono::steady_clock::duration EndOf(X11Program& program,
                                          std::chrono::steady_clock::time_point since) {
  const auto give_up = since + kProgramPatience;
  while (!program.exited() && std::chrono::steady_clock::now() < give_up) usleep(2'000);
  return std::chrono::steady_clock::now() - since;
}

TEST(WindowDestroyed, AnotherClientDestroyingTheWindowEndsTheProgramWithOneLine) {
  for (const DestroyCase& c : kCases) {
    SCOPED_TRACE(c.program);
    X11Program program(ProgramPath(c.program), {{"NO_AT_BRIDGE", "1"}});
    const unsigned long window = program.window();
    ASSERT_NE(window, 0u) << program.err();
    ASSERT_TRUE(program.wait_out(c.started)) << program.out();

    // A second connection destroys the window, as xdotool would.
    XConnection other(XOpenDisplay(nullptr));
    ASSERT_NE(other, nullptr);
    XDestroyWindow(other.get(), window);
    XSync(other.get(), False);
    const auto destroyed = std::chrono::steady_clock::now();
    other.reset();

    const auto took = EndOf(program, destroyed);
    ASSERT_TRUE(program.exited()) << program.err().substr(0, 2000);
    EXPECT_EQ(program.wait(), host::kDisplayLostStatus);
    EXPECT_EQ(program.err(),
              std::string(c.program) + ": its window was destroyed by another program\n");
    // The program reads the destroy with its next events and ends there;
    // before, the classic program kept running without a window.
    EXPECT_LT(took, 1s);
  }
}

}  // namespace
