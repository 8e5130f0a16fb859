// A program on the one-bit classic toolbox, built outside the project
// against the installed library alone.
//
// It opens one window and runs its own polling loop: each pass takes at
// most one event, moves a square one step (inverted off at its old place
// and on at its new one, bouncing off the frame), shows the window and
// sleeps to the next tick. A click prints where it was, in the window's
// coordinates, and draws a small cross there; any key ends the loop. The
// window system's requests to end the program arrive as a key with code 0,
// so they end it the same way.
#include <caromble/classic.h>

#include <cstdarg>
#include <cstdio>

namespace {

constexpr short kWidth = 240;
constexpr short kHeight = 160;
constexpr short kSquare = 12;

// Writes one line on standard output at once, so that a pipe sees each
// line as it happens.
__attribute__((format(printf, 1, 2))) void Report(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::vprintf(format, args);
  va_end(args);
  std::putchar('\n');
  std::fflush(stdout);
}

// The window's fixed drawing: a frame two pixels wide inside its edge and
// the line of help text.
void DrawBackground(const Rect& content) {
  EraseRect(&content);
  Rect frame = content;
  InsetRect(&frame, 4, 4);
  PenSize(2, 2);
  FrameRect(&frame);
  PenNormal();
  TextFont(0);
  TextSize(12);
  MoveTo(14, 24);
  DrawString("Click to mark; any key quits");
}

void DrawCross(Point where) {
  MoveTo(static_cast<short>(where.h - 4), static_cast<short>(where.v - 4));
  LineTo(static_cast<short>(where.h + 4), static_cast<short>(where.v + 4));
  MoveTo(static_cast<short>(where.h - 4), static_cast<short>(where.v + 4));
  LineTo(static_cast<short>(where.h + 4), static_cast<short>(where.v - 4));
}

// One step of the square inside `field`, reversing a direction at an edge.
void Step(Rect& square, short& dh, short& dv, const Rect& field) {
  InvertRect(&square);
  if (square.left + dh < field.left || square.right + dh > field.right) dh = static_cast<short>(-dh);
  if (square.top + dv < field.top || square.bottom + dv > field.bottom) dv = static_cast<short>(-dv);
  OffsetRect(&square, dh, dv);
  InvertRect(&square);
}

}  // namespace

int main() {
  Rect content;
  SetRect(&content, 0, 0, kWidth, kHeight);
  WindowPtr window = NewWindow(nullptr, &content, "Classic Bounce", /*visible=*/false, noGrowDocProc,
                               kFirstWindowOfClass, /*goAwayFlag=*/false, 0);
  BitMap screen;
  GetQDGlobalsScreenBits(&screen);
  MoveWindow(window, static_cast<short>((screen.bounds.right - kWidth) / 2),
             static_cast<short>((screen.bounds.bottom - kHeight) / 2), /*front=*/true);
  ShowWindow(window);
  SetPortWindowPort(window);
  CGrafPtr port = GetWindowPort(window);
  DrawBackground(content);

  Rect field = content;
  InsetRect(&field, 6, 6);
  field.top = 32;
  Rect square;
  SetRect(&square, 20, 40, 20 + kSquare, 40 + kSquare);
  InvertRect(&square);
  short dh = 3, dv = 2;

  const std::uint32_t start = TickCount();
  int steps = 0;
  bool done = false;
  while (!done) {
    EventRecord event;
    if (GetNextEvent(everyEvent, &event)) {
      if (event.what == mouseDown) {
        GlobalToLocal(&event.where);
        Report("mouse down at %d,%d", event.where.h, event.where.v);
        DrawCross(event.where);
      } else if (event.what == keyDown) {
        const unsigned code = event.message & charCodeMask;
        if (code >= 0x20 && code < 0x7f) {
          Report("key '%c'", static_cast<char>(code));
        } else {
          Report("key 0x%02x", code);
        }
        done = true;
      }
    }
    Step(square, dh, dv, field);
    ++steps;
    QDFlushPortBuffer(port, nullptr);
    WaitForTickChange();
  }
  Report("%d steps in %u ticks", steps, static_cast<unsigned>(TickCount() - start));
  DisposeWindow(window);
  return 0;
}
