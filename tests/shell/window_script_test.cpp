// Whole runs of the loop on the headless host with a script: the view's
// handlers get what the script's input means, and a window without draw
// handler shows its grey in the dumped pixels.
#include <cairo.h>

#include <cstdio>

#include "handles/cairo_handles.h"
#include "shell_window_fixture.h"

namespace {

// Each handler appends one bracketed mark to g_seen, so a single string records both the calls and
// their order. With %#x a zero mask prints as plain 0, without the 0x prefix, which is why an
// event without modifiers reads "[down 0,0 0]".
void Mouse(NSView*, CGPoint p, SInt32 m, void*) {
  char line[64];
  std::snprintf(line, sizeof line, "[down %g,%g %#x]", p.x, p.y, static_cast<unsigned>(m));
  g_seen += line;
}
void Key(NSView*, char k, SInt32 m, void*) {
  char line[64];
  std::snprintf(line, sizeof line, "[key %c %#x]", k, static_cast<unsigned>(m));
  g_seen += line;
}
void KeyUp(NSView*, char k, SInt32 m, void*) {
  char line[64];
  std::snprintf(line, sizeof line, "[up %c %#x]", k, static_cast<unsigned>(m));
  g_seen += line;
}
// Shared by the handlers that leave out the modifier mask, so their marks carry the point alone.
void Named(const char* what, CGPoint p) {
  char line[64];
  std::snprintf(line, sizeof line, "[%s %g,%g]", what, p.x, p.y);
  g_seen += line;
}
void MouseUp(NSView*, CGPoint p, SInt32, void*) { Named("up", p); }
void RightDown(NSView*, CGPoint p, SInt32, void*) { Named("rdown", p); }
void RightUp(NSView*, CGPoint p, SInt32, void*) { Named("rup", p); }
void Dragged(NSView*, CGPoint p, SInt32, void*) { Named("drag", p); }

using WindowScriptTest = ShellWindowTest;

TEST_F(WindowScriptTest, ScriptedInputReachesEveryHandlerInTheViewsCoordinates) {
  install("1 click 0 0\n"
          "2 click 511 341 shift command\n"
          "3 rclick 10 20 option\n"
          "4 press 5 5\n4 drag 6 7\n4 drag 8 9\n4 release 8 9\n"
          "5 key q control\n"
          "6 quit\n");
  NSWindow* w = TrelNewWindow(0, 0, 512, 342, "", true);
  TrelSetWindowHandler(w, Mouse, Key, nullptr, nullptr, nullptr, nullptr);
  auto* view = static_cast<TrelView*>(w->contentView());
  // TrelSetWindowHandler has parameters for the mouse-down and key-down handlers only; the others
  // are set straight on the view.
  view->mouseUpProc = MouseUp;
  view->rightMouseProc = RightDown;
  view->rightMouseUpProc = RightUp;
  view->mouseDraggedProc = Dragged;
  view->keyUpProc = KeyUp;
  run();
  // A click or rclick gives a down and an up at the same point. The mask 0x120000 is shift 0x20000
  // plus command 0x100000. The key-up arrives with 0 although the key went down with control,
  // 0x40000.
  EXPECT_EQ(g_seen,
            "[down 0,0 0][up 0,0]"
            "[down 511,341 0x120000][up 511,341]"
            "[rdown 10,20][rup 10,20]"
            "[down 5,5 0][drag 6,7][drag 8,9][up 8,9]"
            "[key q 0x40000][up q 0]");
}

TEST_F(WindowScriptTest, AutomaticRepeatsReachTheKeyHandlerUnlessTheyAreIgnored) {
  for (bool ignore : {false, true}) {
    install("1 keydown x\n1.5 repeat x\n1.6 repeat x\n2 keyup x\n3 quit\n");
    // Both passes run inside one test, so the marks of the first must go before the second is
    // compared.
    g_seen.clear();
    gIgnoreRepeat = ignore;
    NSWindow* w = TrelNewWindow(0, 0, 50, 50, "", true);
    TrelSetWindowHandler(w, nullptr, Key, nullptr, nullptr, nullptr, nullptr);
    run();
    // One press and two repeats give three calls, or one when repeats are ignored. No keyUpProc is
    // set, so the keyup leaves no mark.
    EXPECT_EQ(g_seen, ignore ? "[key x 0]" : "[key x 0][key x 0][key x 0]") << ignore;
  }
}

TEST_F(WindowScriptTest, WithoutDrawHandlerTheSnapshotIsGreyFromCornerToCorner) {
  install("1 snapshot grey-view\n2 quit\n");
  NSWindow* w = TrelNewWindow(0, 0, 64, 40, "", true);
  TrelSetWindowHandler(w, Mouse, nullptr, nullptr, nullptr, nullptr, nullptr);
  run();
  std::string path = testing::TempDir() + "/grey-view.png";
  const CairoSurface png(cairo_image_surface_create_from_png(path.c_str()));
  ASSERT_EQ(cairo_surface_status(png.get()), CAIRO_STATUS_SUCCESS) << path;
  ASSERT_EQ(cairo_image_surface_get_width(png.get()), 64);
  ASSERT_EQ(cairo_image_surface_get_height(png.get()), 40);
  std::uint32_t grey = pixel(png.get(), 0, 0);
  // 0.9 * 255 is 229.5, so with a tolerance of 1 both 229 and 230 pass, whichever way the drawing
  // rounds.
  EXPECT_NEAR(static_cast<int>(grey & 0xff), 0.9 * 255, 1);
  EXPECT_EQ(grey >> 24, 0xffu) << "opaque";
  for (int y = 0; y < 40; ++y) {
    // ASSERT ends the test at the first wrong pixel instead of reporting up to 2560 of them.
    for (int x = 0; x < 64; ++x) ASSERT_EQ(pixel(png.get(), x, y), grey) << x << "," << y;
  }
  std::remove(path.c_str());
}

}  // namespace
