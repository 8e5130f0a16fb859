// The shell on its own: it starts, builds its menu bar, opens one window,
// reports that launching has finished (and the documents named on its
// command line), runs the loop until it is asked to quit (the Quit item,
// Ctrl+Q, SIGTERM or Ctrl+C), and leaves.
//
// The window's handlers say on stderr what they receive, so the whole road
// of a click, a key, a redraw and a close can be watched; stdout carries
// only the shell's own lines.
#include <cstdio>

#include "foundation/plain_text.h"
#include "shell/trelkit.h"

namespace {

// What the window shows, handed to every handler as its user data.
struct DemoState {
  bool clicked = false;
  CGPoint last_click{0, 0};
};

DemoState gState;

void AboutDemo(const char* command) { std::fprintf(stderr, "demo: about chosen (%s)\n", command); }

void OpenDocuments(const StringArr& files) {
  for (const std::string& f : files) std::fprintf(stderr, "demo: open %s\n", PlainText(f).c_str());
}

// A white field inside a dark blue frame of 10 points, and a red 8-point
// square with its top-left corner where the last click was.
void DemoDraw(NSView* view, CGContextRef context, CGRect rect, void* user) {
  auto* state = static_cast<DemoState*>(user);
  std::fprintf(stderr, "demo: draw %gx%g\n", rect.width, rect.height);
  NSRect b = view->bounds();
  CGContextSetRGBFillColor(context, 0.1f, 0.2f, 0.5f, 1);
  CGContextFillRect(context, b);
  CGContextSetRGBFillColor(context, 1, 1, 1, 1);
  CGContextFillRect(context, CGRectMake(10, 10, b.width - 20, b.height - 20));
  if (state->clicked) {
    CGContextSetRGBFillColor(context, 1, 0, 0, 1);
    CGContextFillRect(context, CGRectMake(state->last_click.x, state->last_click.y, 8, 8));
  }
}

void DemoMouse(NSView* view, CGPoint where, SInt32 modifiers, void* user) {
  auto* state = static_cast<DemoState*>(user);
  std::fprintf(stderr, "demo: mouse down at %g,%g modifiers %#x\n", where.x, where.y,
               static_cast<unsigned>(modifiers));
  state->clicked = true;
  state->last_click = where;
  TrelInvalView(view);
}

void DemoRightMouse(NSView*, CGPoint where, SInt32 modifiers, void*) {
  std::fprintf(stderr, "demo: right mouse down at %g,%g modifiers %#x\n", where.x, where.y,
               static_cast<unsigned>(modifiers));
}

void DemoKey(NSView*, char key, SInt32 modifiers, void*) {
  auto byte = static_cast<unsigned char>(key);
  if (byte >= 0x20 && byte < 0x7f) {
    std::fprintf(stderr, "demo: key '%c' modifiers %#x\n", key, static_cast<unsigned>(modifiers));
  } else {
    std::fprintf(stderr, "demo: key 0x%02x modifiers %#x\n", byte, static_cast<unsigned>(modifiers));
  }
}

SInt32 DemoClose(NSWindow*, void*) {
  std::fprintf(stderr, "demo: close asked, agreed\n");
  return 1;
}

void DemoDispose(NSWindow*, void*) { std::fprintf(stderr, "demo: window disposed\n"); }

}  // namespace

int main() {
  TrelInit();
  TrelApple("About Trelkit Demo", AboutDemo);
  gOpenFilesProc = OpenDocuments;
  NSWindow* window = TrelNewWindow(40, 60, 320, 200, "Trelkit Demo", true);
  TrelSetWindowHandler(window, DemoMouse, DemoKey, DemoDraw, DemoClose, DemoDispose, &gState);
  static_cast<TrelView*>(window->contentView())->rightMouseProc = DemoRightMouse;
  TrelMain();
  TrelClobber();
  return 0;
}
