#include "host/headless/script.h"

#include "foundation/plain_text.h"

#include <glib.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <utility>

namespace host::headless {

namespace {

// The longest script time accepted: far beyond any run, and small enough
// that microseconds stay exact in 64 bits.
constexpr double kMaxSeconds = 1e9;
// The largest side a resize may give a window: wider than any screen, and
// small enough that the window's surfaces stay a few hundred MiB at most.
constexpr double kMaxSide = 8192;
// Snapshot names become file names, which the file system limits to 255
// bytes with the ".png" after them.
constexpr std::size_t kMaxSnapshotName = 200;

// A decimal number: digits with an optional sign, point and exponent. The C
// library alone would also read hexadecimal ("0x10"), "inf" and "nan", and
// would read a decimal comma under some locales.
bool ParseNumber(const std::string& token, double& out) {
  if (token.empty() ||
      token.find_first_not_of("0123456789+-.eE") != std::string::npos) {
    return false;
  }
  char* end = nullptr;
  out = g_ascii_strtod(token.c_str(), &end);
  return end == token.c_str() + token.size() && std::isfinite(out);
}

std::string Quoted(const std::string& token) { return "'" + ShortenedForMessage(token) + "'"; }

bool ParseModifier(const std::string& word, unsigned& modifiers) {
  // Command is the application's primary modifier, Ctrl on this desktop;
  // Option is Alt and Control is Super, as the application kit maps them.
  if (word == "shift") modifiers |= kShift;
  else if (word == "command") modifiers |= kCtrl;
  else if (word == "option") modifiers |= kAlt;
  else if (word == "control") modifiers |= kSuper;
  else return false;
  return true;
}

// A snapshot name becomes a file name inside the frames folder, so it may
// not climb out of it or hide itself.
bool ValidSnapshotName(const std::string& name) {
  if (name.empty() || name[0] == '.' || name.size() > kMaxSnapshotName) return false;
  for (char c : name) {
    if (!g_ascii_isalnum(c) && c != '-' && c != '_' && c != '.') return false;
  }
  return true;
}

template <std::size_t N>
const ActionKind* FindVerb(const std::pair<const char*, ActionKind> (&table)[N],
                            const std::string& verb) {
  for (const auto& [name, kind] : table) {
    if (verb == name) return &kind;
  }
  return nullptr;
}

// Actions at a point of the front window's content area.
const ActionKind* PointerAction(const std::string& verb) {
  static constexpr std::pair<const char*, ActionKind> kVerbs[] = {
      {"click", ActionKind::kClick}, {"rclick", ActionKind::kRightClick},
      {"press", ActionKind::kPress}, {"drag", ActionKind::kDrag},
      {"release", ActionKind::kRelease}, {"move", ActionKind::kMove},
  };
  return FindVerb(kVerbs, verb);
}

// Actions with one character.
const ActionKind* KeyAction(const std::string& verb) {
  static constexpr std::pair<const char*, ActionKind> kVerbs[] = {
      {"key", ActionKind::kKey}, {"keydown", ActionKind::kKeyDown},
      {"repeat", ActionKind::kRepeat}, {"keyup", ActionKind::kKeyUp},
  };
  return FindVerb(kVerbs, verb);
}

// Actions without arguments.
const ActionKind* PlainAction(const std::string& verb) {
  static constexpr std::pair<const char*, ActionKind> kVerbs[] = {
      {"quit", ActionKind::kQuit}, {"close", ActionKind::kClose},
      {"end", ActionKind::kEnd}, {"leave", ActionKind::kLeave},
      {"focus", ActionKind::kFocus}, {"unfocus", ActionKind::kUnfocus},
  };
  return FindVerb(kVerbs, verb);
}

}  // namespace

std::string ShortenedForMessage(const std::string& token) {
  if (token.size() <= kQuotedBytes) return PlainText(token);
  // Cut at a character's start, so that UTF-8 text stays whole.
  std::size_t cut = kQuotedBytes;
  while (cut > 0 && (static_cast<unsigned char>(token[cut]) & 0xC0) == 0x80) --cut;
  return PlainText(token.substr(0, cut)) + "...";
}

std::variant<std::vector<ScriptAction>, ScriptError> ParseScript(const std::string& text) {
  std::vector<ScriptAction> actions;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  Instant previous = 0;
  while (std::getline(lines, line)) {
    ++number;
    // A NUL would end the text early for every reader after this one, so
    // the rest of the line and of the file would silently go.
    if (line.find('\0') != std::string::npos) {
      return ScriptError{number, "a NUL byte is not text"};
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty() || w[0][0] == '#') continue;

    auto fail = [&](std::string message) {
      return ScriptError{number, std::move(message)};
    };
    double seconds = 0;
    if (!ParseNumber(w[0], seconds) || seconds < 0 || seconds > kMaxSeconds) {
      return fail(Quoted(w[0]) + " is not a time in seconds");
    }
    if (w.size() < 2) return fail("an action must follow the time");

    ScriptAction a;
    a.at = std::llround(seconds * 1e6);
    a.line = number;
    const std::string& verb = w[1];
    std::size_t first_modifier = w.size();
    if (const ActionKind* pointer = PointerAction(verb)) {
      a.kind = *pointer;
      if (w.size() < 4 || !ParseNumber(w[2], a.x) || !ParseNumber(w[3], a.y)) {
        return fail(verb + " needs X and Y: SECONDS " + verb + " X Y [modifiers]");
      }
      first_modifier = 4;
    } else if (verb == "resize") {
      a.kind = ActionKind::kResize;
      if (w.size() != 4 || !ParseNumber(w[2], a.x) || !ParseNumber(w[3], a.y) || a.x < 1 ||
          a.y < 1 || a.x > kMaxSide || a.y > kMaxSide) {
        return fail("resize needs a WIDTH and HEIGHT from 1 to 8192: SECONDS resize W H");
      }
    } else if (const ActionKind* key = KeyAction(verb)) {
      a.kind = *key;
      if (w.size() < 3) return fail(verb + " needs a character: SECONDS " + verb + " C [modifiers]");
      a.text = w[2] == "space" ? " " : w[2];
      if (!g_utf8_validate(a.text.data(), static_cast<gssize>(a.text.size()), nullptr) ||
          g_utf8_strlen(a.text.c_str(), -1) != 1) {
        return fail("key takes one character (or the word space), not " + Quoted(w[2]));
      }
      first_modifier = 3;
    } else if (verb == "snapshot") {
      a.kind = ActionKind::kSnapshot;
      if (w.size() != 3 || !ValidSnapshotName(w[2])) {
        return fail("snapshot needs one NAME of letters, digits, '-', '_' and '.', at most 200 long");
      }
      a.text = w[2];
    } else if (verb == "menu") {
      // The title is the rest of the line, spaces and all.
      a.kind = ActionKind::kMenu;
      std::size_t at = line.find("menu");
      std::string title = line.substr(at + 4);
      title.erase(0, title.find_first_not_of(" \t"));
      title.erase(title.find_last_not_of(" \t") + 1);
      if (title.empty()) return fail("menu needs the TITLE of an item: SECONDS menu TITLE");
      a.text = title;
    } else if (const ActionKind* plain = PlainAction(verb)) {
      a.kind = *plain;
      if (w.size() != 2) return fail(verb + " takes no arguments");
    } else {
      return fail("unknown action " + Quoted(verb) +
                  " (use click, rclick, press, drag, release, move, leave, key, keydown, "
                  "repeat, keyup, focus, unfocus, resize, quit, menu, close, snapshot or end)");
    }
    for (std::size_t i = first_modifier; i < w.size(); ++i) {
      if (!ParseModifier(w[i], a.modifiers)) {
        return fail("unknown modifier " + Quoted(w[i]) + " (use shift, control, option or command)");
      }
    }
    if (a.at < previous) return fail("time " + ShortenedForMessage(w[0]) + " is earlier than the line before");
    previous = a.at;
    actions.push_back(std::move(a));
  }
  return actions;
}

}  // namespace host::headless
