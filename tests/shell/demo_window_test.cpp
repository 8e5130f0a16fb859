// The demo's window on the headless host, run as a user runs it: what its
// handlers report on stderr while stdout keeps the shell's own lines.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "handles/cairo_handles.h"
#include "program_run.h"

namespace {

const std::string kDemo = CAROMBLE_BINARY_DIR "/bin/trelkit-demo";

// The script file and the dumped frames share one scratch directory, so a snapshot named clicked
// ends up as clicked.png beside run.script. The caller owns the directory and must keep it until
// the images have been read.
ProgramRun Demo(const ScratchDir& dir, const std::string& script) {
  return RunProgram(kDemo, {{"CAROMBLE_HOST", "headless"},
                            {"CAROMBLE_SCRIPT", dir.file("run.script", script)},
                            {"CAROMBLE_FRAMES", dir.path()},
                            {"CAROMBLE_CLOCK_START", ""}});
}

TEST(DemoWindow, ClicksAndKeysReachTheHandlersAndTheCloseBoxClosesTheWindow) {
  ScratchDir dir;
  // The window is already gone when the click at 4 arrives, so that action is reported by its line
  // in the script, 6, and the quit at 5 brings no close notices of its own.
  ProgramRun run = Demo(dir,
                        "1 click 0 0\n"
                        "1.5 rclick 319 199 shift\n"
                        "2 key a command\n"
                        "2.5 key \xc3\xa9 option\n"
                        "3 close\n"
                        "4 click 5 5\n"  // no window left to click
                        "5 quit\n");
  EXPECT_EQ(run.out,
            "Finished launching\n"
            "windowDidBecomeKey\n"
            "windowDidBecomeMain\n"
            "delegate windowShouldClose\n"
            "delegate windowWillClose\n"
            "isReleasedWhenClosed\n"
            "TrelDisposeWindow OK\n"
            "TrelApplication.terminate\n"
            "Trying to quit\n"
            "Leaving TrelMain correctly\n");
  // Of the inputs, only the left click is followed by another draw. The modifier masks are 0x20000
  // for shift, 0x100000 for command and 0x80000 for option. The é is sent as two UTF-8 bytes and
  // reported as the single Mac Roman byte 0x8e.
  EXPECT_EQ(run.err,
            "demo: draw 320x200\n"
            "demo: mouse down at 0,0 modifiers 0\n"
            "demo: draw 320x200\n"
            "demo: right mouse down at 319,199 modifiers 0x20000\n"
            "demo: key 'a' modifiers 0x100000\n"
            "demo: key 0x8e modifiers 0x80000\n"
            "demo: close asked, agreed\n"
            "demo: window disposed\n"
            "headless script line 6: pointer action with no window open\n");
  EXPECT_EQ(run.status, 0);
}

TEST(DemoWindow, AClickShowsWhereItLandedInTheDumpedPixels) {
  ScratchDir dir;
  ProgramRun run = Demo(dir, "1 click 100 50\n2 snapshot clicked\n3 quit\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const CairoSurface png(
      cairo_image_surface_create_from_png((dir.path() + "/clicked.png").c_str()));
  ASSERT_EQ(cairo_surface_status(png.get()), CAIRO_STATUS_SUCCESS);
  auto at = [&](int x, int y) {
    const unsigned char* d = cairo_image_surface_get_data(png.get());
    // Rows are stride bytes apart and a pixel takes 4 bytes, so (100, 50) sits at 50 * stride +
    // 400. Read as one 32-bit word, the top byte is alpha: 0xffff0000 is opaque red.
    return *reinterpret_cast<const std::uint32_t*>(
        d + y * cairo_image_surface_get_stride(png.get()) + x * 4);
  };
  EXPECT_EQ(at(100, 50), 0xffff0000u);
  // The red square has its corner at the click and is 8 pixels wide: x from 100 to 107 is red, 108
  // is white again.
  EXPECT_EQ(at(107, 57), 0xffff0000u);
  EXPECT_EQ(at(108, 50), 0xffffffffu);
  EXPECT_EQ(at(0, 0), 0xff193380u);
}

}  // namespace
