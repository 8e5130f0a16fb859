// A program on the shell, the drawing layer and the picture library, built
// outside the project against the installed libraries alone.
//
// It opens one window and redraws it whenever it is marked: a frame and a
// zigzag drawn with the pen, a line of text, the pictures of the bundle's
// resources (marble.png at its size and twice its size, and the PDF
// picture badge.pdf, drawn by the library's PDF module), a cross at every
// click, and a bar that grows along the bottom edge. A background
// timer lengthens the bar four times a second; the Sketch menu's Clear
// command takes the crosses away. Every handler prints what it received,
// one line on standard output, so a scripted run can be compared line by
// line.
#include <caromble/pictures.h>
#include <caromble/pintra.h>
#include <caromble/trelkit.h>

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

// What the window shows, handed to every handler as its user data.
struct Sketch {
  NSWindow* window = nullptr;
  PicHandle marble = nullptr;
  PicHandle badge = nullptr;
  std::vector<CGPoint> crosses;
  int ticks = 0;
};

Sketch gSketch;

// Writes one line on standard output at once, so that it keeps its place
// among the lines the libraries print themselves.
__attribute__((format(printf, 1, 2))) void Report(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::vprintf(format, args);
  va_end(args);
  std::putchar('\n');
  std::fflush(stdout);
}

void AboutSketch(const char* command) { Report("about chosen (%s)", command); }

void ClearCrosses(const char* command) {
  Report("menu command %s: %zu crosses cleared", command, gSketch.crosses.size());
  gSketch.crosses.clear();
  TrelInvalWindow(gSketch.window);
}

// The background timer's procedure: one more step of the bar.
void Tick() {
  ++gSketch.ticks;
  Report("tick %d at %.2f s", gSketch.ticks, TrelSeconds());
  TrelInvalWindow(gSketch.window);
}

void DrawSketch(NSView* view, CGContextRef, CGRect rect, void* user) {
  auto* sketch = static_cast<Sketch*>(user);
  Report("draw %gx%g", rect.width, rect.height);
  // The port is bound in the handler, where the view's context is the
  // current one; every routine below draws into it.
  SetPort(view);
  Rect bounds;
  GetPortBounds(thePort, bounds);
  const double width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;

  Rect frame;
  SetRect(frame, 6, 6, width - 6, height - 6);
  PenSize(2);
  FrameRect(frame);

  PenSize(1);
  MoveTo(20, 130);
  for (int i = 1; i <= 8; ++i) LineTo(20 + 20 * i, i % 2 == 1 ? 110 : 130);

  MoveTo(20, 34);
  DrawString("Pen, text and two pictures");

  Rect small;
  SetRect(small, 20, 50, 52, 82);
  DrawPicture(sketch->marble, small);
  Rect large;
  SetRect(large, 70, 42, 134, 106);
  DrawPicture(sketch->marble, large);
  Rect badge;
  SetRect(badge, 160, 42, 200, 82);
  DrawPicture(sketch->badge, badge);

  for (const CGPoint& c : sketch->crosses) {
    MoveTo(c.x - 4, c.y - 4);
    LineTo(c.x + 4, c.y + 4);
    MoveTo(c.x - 4, c.y + 4);
    LineTo(c.x + 4, c.y - 4);
  }

  PenSize(4);
  MoveTo(20, height - 20);
  LineTo(20 + 12 * sketch->ticks, height - 20);
}

void MouseDown(NSView*, CGPoint where, SInt32 modifiers, void* user) {
  auto* sketch = static_cast<Sketch*>(user);
  Report("mouse down at %g,%g modifiers %#x", where.x, where.y, static_cast<unsigned>(modifiers));
  sketch->crosses.push_back(where);
  TrelInvalWindow(sketch->window);
}

void KeyDown(NSView*, char key, SInt32 modifiers, void*) {
  const auto byte = static_cast<unsigned char>(key);
  if (byte >= 0x20 && byte < 0x7f) {
    Report("key '%c' modifiers %#x", key, static_cast<unsigned>(modifiers));
  } else {
    Report("key 0x%02x modifiers %#x", byte, static_cast<unsigned>(modifiers));
  }
}

SInt32 CloseAsked(NSWindow*, void*) {
  Report("close asked, agreed");
  return 1;
}

void Disposed(NSWindow*, void* user) {
  static_cast<Sketch*>(user)->window = nullptr;
  Report("window disposed");
}

}  // namespace

int main() {
  TrelInit();
  TrelApple("About Picture Window", AboutSketch);
  NSMenu* menu = TrelNewMenu("Sketch");
  TrelAppendMenuItem(menu, "Clear", "clear", "K", ClearCrosses);
  TrelAddToMenuBar(menu);

  gSketch.marble = GetPicture("marble.png");
  gSketch.badge = GetPicture("badge.pdf");
  gSketch.window = TrelNewWindow(60, 80, 240, 180, "Picture Window", true);
  TrelSetWindowHandler(gSketch.window, MouseDown, KeyDown, DrawSketch, CloseAsked, Disposed,
                       &gSketch);
  TrelBackgroundWithDuration(Tick, 0.25);

  TrelMain();
  TrelClobber();
  KillPicture(gSketch.marble);
  KillPicture(gSketch.badge);
  return 0;
}
