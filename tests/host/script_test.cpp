/*
 * Feeds script text to `ParseScript` and checks which side of its result comes back: the list of
 * actions, or a `ScriptError` with a line number and a message. Well-formed scripts go through
 * `ParseOk`, which unwraps the list, while the tables of malformed ones look at the error directly
 * and search its message for a fragment. The last tests concern how a message quotes the offending
 * token: shortened at a character boundary, with control bytes escaped.
 */
#include "host/headless/script.h"

#include <gtest/gtest.h>

namespace host::headless {
namespace {

// A parse error is recorded as a failure but does not stop the caller, which gets an empty list.
// Callers therefore assert the size before they index it.
std::vector<ScriptAction> ParseOk(const std::string& text) {
  auto result = ParseScript(text);
  if (auto* e = std::get_if<ScriptError>(&result)) {
    ADD_FAILURE() << "line " << e->line << ": " << e->message;
    return {};
  }
  return std::get<std::vector<ScriptAction>>(result);
}

TEST(Script, ReadsEveryActionWithItsArguments) {
  auto actions = ParseOk(
      "# a comment, then a blank line\n"
      "\n"
      "0.25 click 100 40.5 shift command\n"
      "1 key q command\n"
      "1 key space\n"
      "2 quit\n"
      "2.5 close\r\n"
      "3 snapshot frame-01\n"
      "4.000001 end\n");
  ASSERT_EQ(actions.size(), 7u);
  EXPECT_EQ(actions[0].kind, ActionKind::kClick);
  EXPECT_EQ(actions[0].at, 250000);
  EXPECT_EQ(actions[0].x, 100);
  EXPECT_EQ(actions[0].y, 40.5);
  EXPECT_EQ(actions[0].modifiers, kShift | kCtrl);
  EXPECT_EQ(actions[0].line, 3);
  EXPECT_EQ(actions[1].kind, ActionKind::kKey);
  EXPECT_EQ(actions[1].text, "q");
  // Blanks separate the arguments, so the space key is written as a word and arrives as the
  // character itself.
  EXPECT_EQ(actions[2].text, " ");
  EXPECT_EQ(actions[3].kind, ActionKind::kQuit);
  // This line ends in CR LF; the carriage return must not become part of the action's name or
  // count as an argument.
  EXPECT_EQ(actions[4].kind, ActionKind::kClose);
  EXPECT_EQ(actions[5].kind, ActionKind::kSnapshot);
  EXPECT_EQ(actions[5].text, "frame-01");
  EXPECT_EQ(actions[6].kind, ActionKind::kEnd);
  EXPECT_EQ(actions[6].at, 4000001);
}

TEST(Script, ModifiersMapToTheKeysThatPlayThem) {
  // Three actions at the same time are accepted, since only an earlier time is an error. The last
  // key is two bytes in UTF-8 yet counts as one character.
  auto actions = ParseOk("0 key x control\n0 key x option\n0 key é\n");
  ASSERT_EQ(actions.size(), 3u);
  EXPECT_EQ(actions[0].modifiers, kSuper);
  EXPECT_EQ(actions[1].modifiers, kAlt);
  EXPECT_EQ(actions[2].text, "é");
}

// `line` counts from 1, blank lines included, and `says` is a fragment of the message, not the
// whole of it.
struct BadLine {
  std::string text;
  int line;
  std::string says;
};

TEST(Script, MalformedLinesAreNamedByNumber) {
  // The texts holding a NUL are built with an explicit length, because a string made from a plain
  // literal would stop at that byte.
  const BadLine cases[] = {
      {"1 quit\nsoon quit\n", 2, "not a time"},
      {"-1 quit\n", 1, "not a time"},
      {"nan quit\n", 1, "not a time"},
      {"1\n", 1, "action must follow"},
      {"1 jump\n", 1, "unknown action 'jump'"},
      {"1 click 10\n", 1, "click needs X and Y"},
      {"1 click ten 10\n", 1, "click needs X and Y"},
      {"1 click 1 2 hyper\n", 1, "unknown modifier 'hyper'"},
      {"1 key\n", 1, "key needs a character"},
      {"1 key ab\n", 1, "one character"},
      {"1 quit now\n", 1, "takes no arguments"},
      {"1 rclick 3\n", 1, "rclick needs X and Y"},
      {"1 drag 1 x\n", 1, "drag needs X and Y"},
      {"1 repeat\n", 1, "repeat needs a character"},
      {"1 leave 3\n", 1, "takes no arguments"},
      {"1 resize 0 10\n", 1, "resize needs a WIDTH and HEIGHT"},
      {"1 resize 10\n", 1, "resize needs a WIDTH and HEIGHT"},
      {"1 snapshot\n", 1, "snapshot needs one NAME"},
      {"1 snapshot ../escape\n", 1, "snapshot needs one NAME"},
      {"1 snapshot .hidden\n", 1, "snapshot needs one NAME"},
      {"\n\n2 quit\n1 quit\n", 4, "earlier than the line before"},
      // Numbers are decimal: the C library's other forms are no numbers here.
      {"0x10 quit\n", 1, "'0x10' is not a time"},
      {"1e1 quit\n0X1p4 quit\n", 2, "is not a time"},
      {"infinity quit\n", 1, "not a time"},
      {"1 click 0x10 5\n", 1, "click needs X and Y"},
      // A side beyond the limit would make surfaces of gigabytes.
      {"1 resize 8193 10\n", 1, "resize needs a WIDTH and HEIGHT from 1 to 8192"},
      {"1 resize 30000 30000\n", 1, "resize needs a WIDTH and HEIGHT"},
      {"1 snapshot " + std::string(201, 'a') + "\n", 1, "snapshot needs one NAME"},
      // A NUL byte would hide the rest of the file from readers of text.
      {std::string("1 quit\n2 qu\0it\n3 quit\n", 21), 2, "a NUL byte"},
      {std::string("1 quit\n\0", 9), 2, "a NUL byte"},
  };
  for (const BadLine& c : cases) {
    auto result = ParseScript(c.text);
    auto* e = std::get_if<ScriptError>(&result);
    // Ends the whole test at the first text that parses, as the next lines dereference `e`.
    ASSERT_NE(e, nullptr) << c.text;
    EXPECT_EQ(e->line, c.line) << c.text;
    EXPECT_NE(e->message.find(c.says), std::string::npos) << c.text << " -> " << e->message;
  }
}

TEST(Script, ResizeTakesSidesUpToTheLimit) {
  auto actions = ParseOk("1 resize 8192 1\n");
  ASSERT_EQ(actions.size(), 1u);
  // A resize carries its width in `x` and its height in `y`.
  EXPECT_EQ(actions[0].x, 8192);
  EXPECT_EQ(actions[0].y, 1);
}

// A message names a long token by a short prefix, however long the token.
TEST(Script, MessagesQuoteOnlyAPrefixOfALongToken) {
  const std::string huge(1 << 20, '7');
  const std::string wide = "\xC3\xA9" + std::string(1 << 20, 'e');  // é, then more
  // The huge token stands in each position a message can quote. After "2 quit", the time 1.777...
  // is a valid number and fails only for being earlier. The last literal is split because the hex
  // escape would otherwise swallow the letters e as further digits.
  const BadLine cases[] = {
      {huge + "x quit\n", 1, "'" + huge.substr(0, kQuotedBytes) + "...' is not a time"},
      {"1 " + huge + "\n", 1, "unknown action '77777"},
      {"1 key " + huge + "\n", 1, "not '77777"},
      {"1 click 1 2 " + huge + "\n", 1, "unknown modifier '77777"},
      {"2 quit\n1." + huge + " quit\n", 2, "time 1.7777"},
      {"1 fly" + wide + "\n", 1, "unknown action 'fly\xC3\xA9" "eee"},
  };
  for (const BadLine& c : cases) {
    auto result = ParseScript(c.text);
    auto* e = std::get_if<ScriptError>(&result);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->line, c.line);
    EXPECT_NE(e->message.find(c.says), std::string::npos) << e->message.substr(0, 500);
    // Bounds the whole message, against a token of 1048576 bytes; the output on failure is cut as
    // well.
    EXPECT_LT(e->message.size(), 300u) << e->message.substr(0, 500);
  }
  // The cut falls at a character's start: 31 bytes of 'a' then a two-byte
  // character that would straddle the limit.
  const std::string straddle = std::string(31, 'a') + "\xC3\xA9" + "tail";
  EXPECT_EQ(ShortenedForMessage(straddle), std::string(31, 'a') + "...");
  EXPECT_EQ(ShortenedForMessage("short"), "short");
}

// A token that carries terminal controls or bytes that are not UTF-8 is
// quoted escaped, so an error message cannot retitle or clear the terminal.
TEST(Script, ErrorsQuoteControlBytesEscaped) {
  // The doubled backslashes in `says` expect the escape spelled out as visible text: byte 0x1b
  // becomes the four characters \x1b.
  const struct {
    std::string text;
    const char* says;
  } cases[] = {
      {"1 key \x1b]0;PWNED\x07\x1b[2J\n", "'\\x1b]0;PWNED\\x07\\x1b[2J'"},
      {"1 fly\xff\x1b[2J\n", "'fly\\xff\\x1b[2J'"},
      {"\x1b[31m1 quit\n", "'\\x1b[31m1'"},
  };
  for (const auto& c : cases) {
    auto result = ParseScript(c.text);
    auto* e = std::get_if<ScriptError>(&result);
    ASSERT_NE(e, nullptr) << c.text;
    EXPECT_NE(e->message.find(c.says), std::string::npos) << e->message;
    // Without the cast, bytes from 0x80 up would be negative where `char` is signed, and would be
    // taken for control bytes.
    for (char ch : e->message) EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20) << e->message;
  }
}

}  // namespace
}  // namespace host::headless
