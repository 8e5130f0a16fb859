// The headless backend's script: one action per line, `SECONDS ACTION ARGS`,
// times in seconds on the virtual clock from the start of the program.
//
//   1.5 click 100 40 shift     left click at content (100, 40) of the front window
//   1.5 rclick 100 40          right click there
//   1.6 press 10 10            left button down, then motion with it held
//   1.7 drag 20 15               (drag), and the button up again (release);
//   1.8 release 20 15            move is motion with no button held
//   1.9 move 30 30
//   1.9 leave                  the pointer leaves the front window
//   2   key q command          a key press (down and up) with its text and modifiers
//   2   keydown q              only the press, an automatic repeat of it,
//   2.1 repeat q                 or only the release
//   2.2 keyup q
//   2.3 unfocus                the front window loses the keyboard focus, or
//   2.4 focus                    gets it back
//   2.5 resize 640 480         the front window's content area gets a new size
//   3   quit                   the application's Quit command (its menu item when
//                              the menu bar has one)
//   3   menu Hide              chooses the menu item with that title
//   3   close                  the front window's close box
//   4   snapshot start         the front window's pixels to $CAROMBLE_FRAMES/start.png
//   9   end                    as if the process had received SIGTERM
//
// Modifiers are shift, control, option and command. Blank lines and lines
// starting with '#' are ignored. Times may not decrease from line to line.
// A resize gives each side 1 to 8192 pixels.
#pragma once

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "host/host.h"

namespace host::headless {

enum class ActionKind {
  kClick, kKey, kQuit, kClose, kSnapshot, kEnd, kMenu,
  kRightClick, kPress, kDrag, kRelease, kMove, kLeave,
  kKeyDown, kRepeat, kKeyUp, kFocus, kUnfocus, kResize,
};

struct ScriptAction {
  Instant at = 0;  // microseconds after the start of the program
  ActionKind kind = ActionKind::kEnd;
  double x = 0, y = 0;     // pointer actions; resize: width and height
  unsigned modifiers = 0;  // pointer and key actions: host Modifier bits
  std::string text;        // key: its UTF-8 text; snapshot: the name; menu: the title
  int line = 0;            // where it was written, for messages
};

struct ScriptError {
  int line = 0;
  std::string message;
};

// Messages quote at most this many bytes of what a script holds: a line may
// be any length, the message that names it stays one readable line.
constexpr std::size_t kQuotedBytes = 32;

// `token` as a message quotes it: whole when short, else its first
// kQuotedBytes or fewer bytes followed by "..."; control bytes and bytes
// that are not UTF-8 escaped (PlainText), so a script cannot write to the
// terminal through an error message.
std::string ShortenedForMessage(const std::string& token);

// Parses a whole script. On success the actions come in file order. Times
// and coordinates are decimal numbers; a NUL byte anywhere is an error.
std::variant<std::vector<ScriptAction>, ScriptError> ParseScript(const std::string& text);

}  // namespace host::headless
