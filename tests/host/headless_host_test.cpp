/*
 * Drives the headless host through scripts and checks what comes out: the events wait() returns,
 * the log, the snapshot files and the references held on surfaces. Time is virtual and counted in
 * microseconds; wait() and sleep_until() move it, and a script's seconds count from the clock's
 * start. Script() turns text into actions for the host, and Drain() collects events up to a
 * deadline. Runs that end the process happen in EXPECT_EXIT's child, so variables set there do not
 * reach later tests. Tests that set the environment in this process unset it again themselves.
 */
#include "host/headless/headless_host.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "handles/cairo_handles.h"
#include "handles/glib_handles.h"

namespace host::headless {
namespace {

// A script that does not parse makes std::get throw std::bad_variant_access, so a typo in a test's
// script fails that test instead of running it with no actions.
std::vector<ScriptAction> Script(const std::string& text) {
  return std::get<std::vector<ScriptAction>>(ParseScript(text));
}

// Takes events until wait() reports that nothing more is due by the deadline, which leaves the
// clock at the deadline. Later steps rely on that: a beep after Drain(h, 1'000'000) is logged at
// 1.000000.
std::vector<InputEvent> Drain(HeadlessHost& h, Instant deadline) {
  std::vector<InputEvent> events;
  InputEvent e;
  while (h.wait(deadline, e)) events.push_back(e);
  return events;
}

// A file that cannot be opened gives an empty string, so a missing log shows up as a failed
// comparison.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A fresh folder under the test's temporary directory, removed afterwards.
class TempDir {
 public:
  // path_ copies the name, so it does not depend on the temporary handle, which is gone once the
  // initializer ends.
  TempDir() : path_(GlibString(g_dir_make_tmp("headless-XXXXXX", nullptr)).get()) {}
  // The removal is recursive because tests leave files, FIFOs and subfolders behind. A failure is
  // only recorded, since a destructor cannot return from the test.
  ~TempDir() {
    std::string command = "rm -rf '" + path_ + "'";
    if (std::system(command.c_str()) != 0) ADD_FAILURE() << "could not remove " << path_;
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The clock starts at 5 s, and 600 s of waiting put it at 605 s: a wait that finds nothing returns
// false and moves the clock to its deadline.
TEST(VirtualClock, WaitingWithNothingDueJumpsToTheDeadline) {
  HeadlessHost h({.clock_start = 5'000'000, .end_after_script = false});
  InputEvent e;
  EXPECT_FALSE(h.wait(h.now() + 600'000'000, e));  // ten minutes
  EXPECT_EQ(h.now(), 605'000'000);
  // A deadline in the past polls and leaves the clock where it is.
  EXPECT_FALSE(h.wait(1, e));
  EXPECT_EQ(h.now(), 605'000'000);
  // Sleeping moves the same clock as waiting does.
  h.sleep_until(606'000'000);
  EXPECT_EQ(h.now(), 606'000'000);
  h.clock().set(10);  // tests may put it anywhere, backwards too
  EXPECT_EQ(h.now(), 10);
}

// Script times are offsets from clock_start: with a start at 100 s, the action at 0.5 comes at
// 100'500'000 and the one at 2 at 102'000'000.
TEST(HeadlessScript, ActionsArriveAtTheirTimeFromTheStart) {
  HeadlessHost h({.clock_start = 100'000'000,
                  .script = Script("0.5 click 10 20 shift\n1.5 key a command\n2 quit\n"),
                  .end_after_script = false});
  WindowId w = h.create_window({.content = {0, 0, 64, 32}, .title = "t"});
  h.show_window(w);
  InputEvent e;
  // Showing the window has already queued its focus event, so a wait whose deadline is the present
  // time still finds one.
  ASSERT_TRUE(h.wait(h.now(), e));
  EXPECT_EQ(e.kind, EventKind::kFocusIn);

  // Nothing is due before the first action's time.
  EXPECT_FALSE(h.wait(100'400'000, e));
  EXPECT_EQ(h.now(), 100'400'000);

  // One click gives a press and a release, both stamped with the action's own time and not with
  // the deadline of 101'000'000.
  auto events = Drain(h, 101'000'000);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, EventKind::kMouseDown);
  EXPECT_EQ(events[1].kind, EventKind::kMouseUp);
  for (const InputEvent& c : events) {
    EXPECT_EQ(c.when, 100'500'000);
    EXPECT_EQ(c.window, w);
    EXPECT_EQ(c.x, 10);
    EXPECT_EQ(c.y, 20);
    EXPECT_EQ(c.button, 1);
    EXPECT_EQ(c.modifiers, unsigned{kShift});
  }

  // The deadline is huge but finite, so the drain can end by reaching it once the script is used
  // up.
  events = Drain(h, kForever - 1);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, EventKind::kKeyDown);
  EXPECT_EQ(events[0].text, "a");
  // The script's "command" arrives as the Ctrl modifier.
  EXPECT_EQ(events[0].modifiers, unsigned{kCtrl});
  EXPECT_EQ(events[1].kind, EventKind::kKeyUp);
  EXPECT_EQ(events[2].kind, EventKind::kQuitRequest);
  EXPECT_EQ(events[2].when, 102'000'000);
  // A quit request is aimed at no window, hence the id 0.
  EXPECT_EQ(events[2].window, 0u);
}

// All actions share the time 1, so this also checks that actions due together keep the script's
// order. The twelve actions give fourteen events: rclick makes two, and showing the window adds
// the first focus event.
TEST(HeadlessScript, PointerKeyFocusAndResizeActionsGiveTheirEvents) {
  HeadlessHost h({.script = Script("1 rclick 5 6 option\n"
                                   "1 press 1 2\n1 drag 3 4\n1 release 3 4\n1 move 7 8\n"
                                   "1 leave\n"
                                   "1 keydown z\n1 repeat z\n1 keyup z shift\n"
                                   "1 unfocus\n1 focus\n1 resize 640 480\n"),
                  .end_after_script = false});
  WindowId w = h.create_window({.content = {0, 0, 64, 32}});
  h.show_window(w);
  auto events = Drain(h, 2'000'000);
  struct Want {
    EventKind kind;
    int button;
    // A mask of the buttons held after the event: button 1 is bit 1 and button 3 is bit 4, so the
    // right button's press shows 4 and its release 0. A drag has button 0, as none changed, but
    // buttons 1.
    unsigned buttons;
    double x, y;
    const char* text;
    bool repeat;
  };
  const Want want[] = {
      {EventKind::kFocusIn, 0, 0, 0, 0, "", false},
      {EventKind::kMouseDown, 3, 4, 5, 6, "", false},
      {EventKind::kMouseUp, 3, 0, 5, 6, "", false},
      {EventKind::kMouseDown, 1, 1, 1, 2, "", false},
      {EventKind::kMouseMoved, 0, 1, 3, 4, "", false},
      {EventKind::kMouseUp, 1, 0, 3, 4, "", false},
      {EventKind::kMouseMoved, 0, 0, 7, 8, "", false},
      {EventKind::kMouseExited, 0, 0, 0, 0, "", false},
      {EventKind::kKeyDown, 0, 0, 0, 0, "z", false},
      {EventKind::kKeyDown, 0, 0, 0, 0, "z", true},
      {EventKind::kKeyUp, 0, 0, 0, 0, "z", false},
      {EventKind::kFocusOut, 0, 0, 0, 0, "", false},
      {EventKind::kFocusIn, 0, 0, 0, 0, "", false},
      {EventKind::kResized, 0, 0, 0, 0, "", false},
  };
  // Must stop the test on a mismatch, because the loop below runs over events and indexes want
  // with the same number.
  ASSERT_EQ(events.size(), std::size(want));
  for (std::size_t i = 0; i < events.size(); ++i) {
    const InputEvent& e = events[i];
    EXPECT_EQ(e.kind, want[i].kind) << i;
    EXPECT_EQ(e.window, w) << i;
    EXPECT_EQ(e.button, want[i].button) << i;
    EXPECT_EQ(e.buttons, want[i].buttons) << i;
    EXPECT_EQ(e.x, want[i].x) << i;
    EXPECT_EQ(e.y, want[i].y) << i;
    EXPECT_EQ(e.text, want[i].text) << i;
    EXPECT_EQ(e.repeat, want[i].repeat) << i;
  }
  // The fields Want does not hold are checked by position: 1 is the press of rclick, 10 the keyup
  // with shift and 13 the resize.
  EXPECT_EQ(events[1].modifiers, unsigned{kAlt});
  EXPECT_EQ(events[10].modifiers, unsigned{kShift});
  EXPECT_EQ(events[13].width, 640);
  EXPECT_EQ(events[13].height, 480);
  // The resize also changes the window's stored request, not just the event.
  EXPECT_EQ(h.window(w)->request.content.width, 640);
}

// Sleeping hands out no events, so the action due at 1 s stays pending. It is stamped with the
// time of the wait that delivers it, 3 s, not with its script time.
TEST(HeadlessScript, AnActionMissedWhileSleepingComesAtTheNextWait) {
  HeadlessHost h({.script = Script("1 quit\n"), .end_after_script = false});
  h.sleep_until(3'000'000);
  InputEvent e;
  ASSERT_TRUE(h.wait(h.now(), e));
  EXPECT_EQ(e.kind, EventKind::kQuitRequest);
  EXPECT_EQ(e.when, 3'000'000);
}

// Without end_after_script = false, the host adds a terminate event after the last action. It
// carries that action's time, 1 s, although the drain would wait until 2 s.
TEST(HeadlessScript, TheScriptsEndEndsTheProgramAtItsLastActionsTime) {
  HeadlessHost h({.script = Script("1 quit\n")});
  auto events = Drain(h, 2'000'000);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, EventKind::kQuitRequest);
  EXPECT_EQ(events[1].kind, EventKind::kTerminate);
  EXPECT_EQ(events[1].when, 1'000'000);

  // With no script there is nothing to wait for, so the terminate event comes at once, at time 0.
  HeadlessHost empty({});
  InputEvent e;
  ASSERT_TRUE(empty.wait(kForever, e));
  EXPECT_EQ(e.kind, EventKind::kTerminate);
  EXPECT_EQ(e.when, 0);
}

// The script names no window: close goes to the one shown last. Showing b takes the focus from a,
// which gives the pair of focus events before the close request.
TEST(HeadlessScript, CloseGoesToTheFrontWindowAndFocusFollows) {
  HeadlessHost h({.script = Script("1 close\n"), .end_after_script = false});
  WindowId a = h.create_window({});
  WindowId b = h.create_window({});
  h.show_window(a);
  h.show_window(b);
  EXPECT_EQ(h.front_window(), b);
  auto events = Drain(h, 2'000'000);
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].kind, EventKind::kFocusIn);
  EXPECT_EQ(events[1].kind, EventKind::kFocusOut);
  EXPECT_EQ(events[1].window, a);
  EXPECT_EQ(events[2].kind, EventKind::kFocusIn);
  EXPECT_EQ(events[2].window, b);
  EXPECT_EQ(events[3].kind, EventKind::kCloseRequest);
  EXPECT_EQ(events[3].window, b);

  // A close request alone closes nothing; the program does it here. Focus then returns to a, and
  // b, being gone, gets no focus-out event.
  h.close_window(b);
  EXPECT_EQ(h.front_window(), a);
  EXPECT_EQ(h.window(b), nullptr);
  events = Drain(h, 2'000'000);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, EventKind::kFocusIn);
  EXPECT_EQ(events[0].window, a);
}

// The folder is declared before the host, so the host is destroyed first and the folder is removed
// after it.
TEST(HeadlessOutput, BeepsAndSnapshotsAreLoggedAndSnapshotsWritten) {
  TempDir dir;
  std::string log = dir.path() + "/run.log";
  HeadlessHost h({.script = Script("0.5 snapshot early\n2 snapshot late\n"),
                  .end_after_script = false,
                  .frames_dir = dir.path() + "/frames",
                  .log_path = log});
  WindowId w = h.create_window({.content = {0, 0, 4, 3}});
  h.show_window(w);
  h.sleep_until(250'000);
  h.beep();
  Drain(h, 1'000'000);  // "early": nothing presented yet, so no file

  CairoSurface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 3));
  CairoContext cr(cairo_create(s.get()));
  cairo_set_source_rgb(cr.get(), 1, 0, 0);
  cairo_paint(cr.get());
  // The context holds a reference to its surface, so it is released once the drawing is done.
  cr.reset();
  h.present(w, s.get());
  s.reset();  // the host keeps its own reference
  h.beep();
  Drain(h, 3'000'000);

  EXPECT_EQ(h.beep_count(), 2);
  EXPECT_FALSE(g_file_test((dir.path() + "/frames/early.png").c_str(), G_FILE_TEST_EXISTS));
  const CairoSurface png(
      cairo_image_surface_create_from_png((dir.path() + "/frames/late.png").c_str()));
  ASSERT_EQ(cairo_surface_status(png.get()), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(png.get()), 4);
  auto* pixel = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(png.get()));
  // An ARGB32 pixel is one 32-bit number with alpha in the top byte, then red, green and blue:
  // opaque red is 0xFFFF0000.
  EXPECT_EQ(pixel[0], 0xFFFF0000u);

  // The host still exists here, so its lines must have reached the file already. The early
  // snapshot fails with "no window" although one is shown, because that window has presented no
  // picture yet.
  EXPECT_EQ(ReadFile(log),
            "0.250000 beep 1\n"
            "0.500000 snapshot early failed: no window\n"
            "1.000000 beep 2\n"
            "2.000000 snapshot late\n");
}

// A window keeps one reference to the surface it last showed, and gives it
// back when another replaces it, when it closes and when the host goes.
TEST(HeadlessOutput, AWindowHoldsOnlyTheSurfaceItLastShowed) {
  const CairoSurface first(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 3));
  const CairoSurface second(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 3));
  // A count of 1 is the test's own handle, and 2 means that a window holds the surface as well.
  // Presenting the same surface twice must therefore give 2, not 3.
  auto refs = [](const CairoSurface& s) { return cairo_surface_get_reference_count(s.get()); };
  {
    HeadlessHost h({.end_after_script = false});
    WindowId closed = h.create_window({.content = {0, 0, 4, 3}});
    WindowId open = h.create_window({.content = {0, 0, 4, 3}});
    h.present(closed, first.get());
    h.present(closed, first.get());
    EXPECT_EQ(refs(first), 2u);
    h.present(closed, second.get());
    EXPECT_EQ(refs(first), 1u);
    EXPECT_EQ(refs(second), 2u);
    h.close_window(closed);
    EXPECT_EQ(refs(second), 1u);
    h.present(open, first.get());
    EXPECT_EQ(refs(first), 2u);
  }
  // The window still open had kept this surface; destroying the host gave the reference back.
  EXPECT_EQ(refs(first), 1u);
}

// The loop ignores what it is told and waits on without a deadline; once no input can come any
// more, the host ends the process with status 1 instead of hanging.
TEST(HeadlessDeathTest, ARunThatOutlivesItsScriptIsStopped) {
  EXPECT_EXIT(
      {
        HeadlessHost h({.script = Script("1 end\n")});
        InputEvent e;
        while (h.wait(kForever, e)) {
        }
      },
      testing::ExitedWithCode(1), "waits for input and none is left");
  // Here each wait has a deadline, so none would hang, but the clock moves on by 20 ms a turn.
  // About 3000 turns make up the 60 s after which the host gives up.
  EXPECT_EXIT(
      {
        HeadlessHost h({.script = Script("1 end\n")});
        InputEvent e;
        for (;;) h.wait(h.now() + 20'000, e);  // a timer that never stops
      },
      testing::ExitedWithCode(1), "kept running 60 s after the script's end");
}

// Each row sets one of the two variables; message is a regular expression searched for in the
// child's stderr.
struct EnvCase {
  const char* script;  // null: no CAROMBLE_SCRIPT
  const char* clock_start;
  const char* message;
};

TEST(HeadlessDeathTest, BadEnvironmentStopsBeforeTheProgramStarts) {
  TempDir dir;
  std::string bad = dir.path() + "/bad.script";
  g_file_set_contents(bad.c_str(), "1 quit\n\n3 fly away\n", -1, nullptr);
  std::string missing = dir.path() + "/missing.script";
  // The NUL would end a text read up to its first zero byte: the file
  // must reach the parser whole so that it is refused.
  std::string nul = dir.path() + "/nul.script";
  // The size is taken from the array, less the closing zero, because a length of -1 would make
  // GLib stop at the NUL inside the text.
  const char kNul[] = "1 key a\n2 key b\0 whatever follows\n";
  g_file_set_contents(nul.c_str(), kNul, sizeof kNul - 1, nullptr);
  const EnvCase cases[] = {
      {bad.c_str(), nullptr, "bad.script:3: unknown action 'fly'"},
      {nul.c_str(), nullptr, "nul.script:2: a NUL byte"},
      {missing.c_str(), nullptr, "CAROMBLE_SCRIPT=.*missing.script"},
      {nullptr, "soon", "CAROMBLE_CLOCK_START=soon"},
      {nullptr, "-4", "CAROMBLE_CLOCK_START=-4"},
  };
  for (const EnvCase& c : cases) {
    EXPECT_EXIT(
        {
          if (c.script) setenv("CAROMBLE_SCRIPT", c.script, 1);
          if (c.clock_start) setenv("CAROMBLE_CLOCK_START", c.clock_start, 1);
          HeadlessHost::from_environment();
          std::exit(0);
        },
        testing::ExitedWithCode(1), c.message);
  }
}

// A script is read up to 16 MiB, from a file or a stream: a device that
// never ends, a FIFO whose writer never stops and a sparse file of 1 GiB
// each stop the start at once with one line, holding no more than the limit.
TEST(HeadlessDeathTest, AScriptBeyondItsLimitStopsTheStartAtOnce) {
  TempDir dir;
  const std::string sparse = dir.path() + "/sparse.script";
  const int fd = open(sparse.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  // Extending an empty file this way gives it a size of 1 GiB without writing data; it reads as
  // zeros.
  ASSERT_EQ(ftruncate(fd, off_t{1} << 30), 0);
  close(fd);
  const std::string fifo = dir.path() + "/endless.script";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = dir.path() + "/folder.script";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  // The path is a std::string because one row builds its path on the spot, and a plain pointer to
  // that would dangle.
  struct Case {
    std::string path;
    const char* message;
  };
  // The closing "\n$" lets nothing follow the message. In the last row the escape byte must be
  // printed as the text \x1b: the four backslashes are two in the expression, which match one.
  const Case cases[] = {
      {"/dev/zero", "CAROMBLE_SCRIPT=/dev/zero: larger than 16 MiB\n$"},
      {sparse, "CAROMBLE_SCRIPT=.*/sparse.script: larger than 16 MiB\n$"},
      {fifo, "CAROMBLE_SCRIPT=.*/endless.script: larger than 16 MiB\n$"},
      {folder, "CAROMBLE_SCRIPT=.*/folder.script: not a regular file or a stream\n$"},
      {dir.path() + "/\x1b[2J.script", "CAROMBLE_SCRIPT=.*/\\\\x1b\\[2J.script: No such file"},
  };
  for (const Case& c : cases) {
    EXPECT_EXIT(
        {
          // The FIFO's writer writes for as long as there is a reader.
          std::signal(SIGPIPE, SIG_IGN);
          std::thread([&] {
            // Opening blocks until somebody reads the FIFO. In the rows that use another path
            // nobody does, so the thread is detached and ends with the child.
            const int w = open(fifo.c_str(), O_WRONLY);
            // Blank lines are valid script, so only the size can be the reason for the refusal.
            const std::string block(65536, '\n');
            // With SIGPIPE ignored, a write after the reader has closed returns -1 and ends the
            // loop; otherwise the signal would kill the child before its exit status could be
            // checked.
            while (write(w, block.data(), block.size()) > 0) {
            }
          }).detach();
          setenv("CAROMBLE_SCRIPT", c.path.c_str(), 1);
          HeadlessHost::from_environment();
          std::exit(0);
        },
        testing::ExitedWithCode(1), c.message);
  }
}

// A script from a FIFO is read once its writer has written it, however
// soon the writer is done.
TEST(HeadlessEnvironment, AScriptMayComeFromAFifo) {
  TempDir dir;
  const std::string fifo = dir.path() + "/s.script";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO for writing waits for a reader, so the writer needs its own thread, and it can
  // be joined only after from_environment() has read the script.
  std::thread writer([&] { std::ofstream(fifo) << "2 quit\n"; });
  setenv("CAROMBLE_SCRIPT", fifo.c_str(), 1);
  auto h = HeadlessHost::from_environment();
  unsetenv("CAROMBLE_SCRIPT");
  writer.join();
  InputEvent e;
  ASSERT_TRUE(h->wait(kForever, e));
  EXPECT_EQ(e.kind, EventKind::kQuitRequest);
  EXPECT_EQ(e.when, 2'000'000);
}

TEST(HeadlessEnvironment, ClockStartAndScriptComeFromTheEnvironment) {
  TempDir dir;
  std::string path = dir.path() + "/s.script";
  g_file_set_contents(path.c_str(), "2 quit\n", -1, nullptr);
  setenv("CAROMBLE_SCRIPT", path.c_str(), 1);
  setenv("CAROMBLE_CLOCK_START", "71582788.25", 1);
  auto h = HeadlessHost::from_environment();
  unsetenv("CAROMBLE_SCRIPT");
  unsetenv("CAROMBLE_CLOCK_START");
  // The fraction survives the conversion to microseconds: 0.25 s is 250'000.
  EXPECT_EQ(h->now(), 71'582'788'250'000);

  // SIGTERM becomes a termination event, before the script's next action.
  std::raise(SIGTERM);
  // By default SIGTERM would have ended the test process, so the host must already be handling it
  // when from_environment() returns.
  InputEvent e;
  ASSERT_TRUE(h->wait(kForever, e));
  EXPECT_EQ(e.kind, EventKind::kTerminate);
  EXPECT_EQ(e.when, 71'582'788'250'000);
  ASSERT_TRUE(h->wait(kForever, e));
  EXPECT_EQ(e.kind, EventKind::kQuitRequest);
  // The terminate event does not cancel the script: the quit still comes 2 s after the start.
  EXPECT_EQ(e.when, 71'582'790'250'000);
}

}  // namespace
}  // namespace host::headless
