/*
 * Drives the table that links controls to callbacks and variables, and checks what a menu choice,
 * a control action or a text edit does with it. The tests fill the table through
 * AppendCommandCallback or its Ext form, then call the controller directly or let a control send
 * its action to it. Most callbacks write to the shared log g_calls, so one comparison shows which
 * ran and in what order. The fixture restarts the toolkit and empties that log before each test.
 * Where an entry carries a variable, its value type decides what is stored there, and the store
 * comes before the callback.
 */
#include "shell/commands.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <string>
#include <vector>

#include "appkit/color_well.h"
#include "appkit/matrix.h"
#include "appkit/menu_item.h"
#include "appkit/pop_up_button.h"
#include "appkit/text_field.h"
#include "host/headless/headless_host.h"
#include "shell/trelkit.h"
#include "trelkit_state.h"

namespace {

// Shared by the recording callbacks, which are plain functions and have nowhere else to put their
// results. A test that dispatches again and wants only the new calls clears it in between.
std::vector<std::string> g_calls;

void Record(const char* name) { g_calls.push_back(std::string("cb ") + name); }
// Has the signature of Record but another address and prefix, so it counts as a different callback
// and would show in the log if it ran.
void RecordOther(const char* name) { g_calls.push_back(std::string("other ") + name); }
// Logs userData as an integer and does not dereference it, so a test can pass a small number cast
// to a pointer: 7 from a text field logs "proc NSTextField 7".
void RecordControl(id control, void* userData) {
  g_calls.push_back("proc " + std::string(control->className()) + " " +
                    std::to_string(reinterpret_cast<std::intptr_t>(userData)));
}

NSString* Str(const std::string& text) { return NSString::stringWithUTF8String(text.c_str()); }

class Commands : public testing::Test {
 protected:
  // The host is installed once and serves all the tests of the suite; only the toolkit's own state
  // is renewed for each test.
  static void SetUpTestSuite() {
    host::Install(std::make_unique<host::headless::HeadlessHost>(host::headless::Options{}));
  }
  void SetUp() override {
    g_calls.clear();
    RestartTrelkit();
  }
  void TearDown() override { ResetTrelkitState(); }

  // Runs `f` and returns what it printed.
  static std::string printed(const std::function<void()>& f) {
    // GoogleTest allows one capture of standard output at a time, so `f` must not call printed
    // itself.
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(Commands, TrelInitMakesTheController) {
  // An assertion that stops the test, because the lines after it dereference the controller.
  ASSERT_NE(gCommandController, nullptr);
  // Selectors are looked up by their text, so the trailing colon belongs to the name.
  EXPECT_TRUE(gCommandController->respondsToSelector(sel_registerName("doMenuCommand:")));
  EXPECT_TRUE(gCommandController->respondsToSelector(sel_registerName("viewAction:")));
  EXPECT_TRUE(gCommandController->respondsToSelector(sel_registerName("controlTextDidChange:")));
}

TEST_F(Commands, AutomaticNamesCountFromOneAndEveryCallUsesOneUp) {
  EXPECT_EQ(GetAutoCommandName().str(), "cmd1");
  EXPECT_EQ(GetAutoCommandName().str(), "cmd2");
  // The counter holds the last number used, not the next one: 41 here gives cmd42.
  gCommandNumber = 41;
  EXPECT_EQ(GetAutoCommandName().str(), "cmd42");
}

TEST_F(Commands, TheFirstRegistrationOfAControlStays) {
  NSMenuItem* item = autoreleased(new NSMenuItem(Str("Open"), nullptr, Str("")));
  EXPECT_EQ(printed([&] { AppendCommandCallback(item, "open", Record); }), "");
  // Again with the same callback: silently ignored.
  EXPECT_EQ(printed([&] { AppendCommandCallback(item, "again", Record); }), "");
  // With another callback: a warning, and still the first entry.
  EXPECT_EQ(printed([&] { AppendCommandCallback(item, "other", RecordOther); }),
            "Warning! Double command with different callbacks! Ignored.\n");
  // Three registrations of the same item have left one entry.
  ASSERT_EQ(CommandData.size(), 1u);
  // The log must read "cb open": neither the later name "again" nor the other callback has
  // replaced what the first registration stored.
  gCommandController->doMenuCommand(item);
  EXPECT_EQ(g_calls, std::vector<std::string>{"cb open"});

  EXPECT_EQ(printed([&] { AppendCommandCallback(nullptr, "lost", Record); }),
            "lost with nil control\n");
  // A nil control is reported by name but adds no entry, so the count is still 1.
  EXPECT_EQ(CommandData.size(), 1u);

  // Names are cut to 255 characters.
  NSMenuItem* longer = autoreleased(new NSMenuItem(Str("Long"), nullptr, Str("")));
  AppendCommandCallback(longer, Str255(std::string(300, 'n')), Record);
  EXPECT_EQ(CommandData.back().name.str(), std::string(255, 'n'));
}

// A callback that registers further commands for the same sender while a
// dispatch is under way; they wait for the next dispatch.
NSObject* g_sender = nullptr;
// Pushes straight into CommandData, because AppendCommandCallback would ignore a second
// registration for a control that is already in the table.
void RegisterMore(const char* name) {
  g_calls.push_back(std::string("more ") + name);
  // Many appends, so the table surely moves in memory.
  for (int i = 0; i < 100; ++i) CommandData.push_back({"late", g_sender, Record, nullptr, nullptr, -1, nullptr});
}

TEST_F(Commands, DispatchVisitsOnlyTheEntriesThereAtItsStart) {
  NSTextField* field = autoreleased(new NSTextField(NSMakeRect(0, 0, 10, 10)));
  // Must be set before the dispatch: RegisterMore gets only a name and finds the sender through
  // this global.
  g_sender = field;
  AppendCommandCallbackExt(field, "first", RegisterMore, nullptr, nullptr, -1, nullptr);
  gCommandController->viewAction(field);
  // The table had one entry when this dispatch began, so one call is logged although 100 entries
  // for the same sender were added during it.
  EXPECT_EQ(g_calls, std::vector<std::string>{"more first"});
  g_calls.clear();
  gCommandController->doMenuCommand(field);
  // Now 101 entries are there at the start: the first one and the 100 late ones. RegisterMore runs
  // again and adds 100 more, which must not be visited either, or the count would exceed 101.
  ASSERT_EQ(g_calls.size(), 101u);
  EXPECT_EQ(g_calls[0], "more first");
  EXPECT_EQ(g_calls[1], "cb late");
}

TEST_F(Commands, OnlyTheSendersEntriesRunInOrderCallbackThenControlProc) {
  NSTextField* a = autoreleased(new NSTextField(NSMakeRect(0, 0, 10, 10)));
  NSTextField* b = autoreleased(new NSTextField(NSMakeRect(0, 0, 10, 10)));
  std::int32_t number = 5;
  // Value type 3 with a null variable: there is nowhere to store a value, and both procedures
  // still run.
  AppendCommandCallbackExt(a, "a", Record, reinterpret_cast<void*>(7), nullptr, 3, RecordControl);
  AppendCommandCallbackExt(b, "b", Record, nullptr, &number, 3, nullptr);
  AppendCommandCallbackExt(autoreleased(new NSTextField(NSMakeRect(0, 0, 1, 1))), "quiet", nullptr,
                           nullptr, nullptr, 0, nullptr);
  gCommandController->viewAction(a);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"cb a", "proc NSTextField 7"}));
  // Still 5 because b was not the sender, so its entry neither stored a value nor ran its
  // callback.
  EXPECT_EQ(number, 5);

  // A sender not in the table and an entry with no procedures do nothing.
  g_calls.clear();
  gCommandController->viewAction(autoreleased(new NSTextField(NSMakeRect(0, 0, 1, 1))));
  gCommandController->doMenuCommand(a);  // menu dispatch calls the callback only
  EXPECT_EQ(g_calls, std::vector<std::string>{"cb a"});
}

// The value stored must be in place before the procedures run.
std::int32_t g_seen = 0;
// Points at a local variable of the test that sets it, so SeeValue may run only while that test is
// running.
std::int32_t* g_watched = nullptr;
void SeeValue(const char*) { g_seen = *g_watched; }

TEST_F(Commands, TextChangesUpdateTheVariableBeforeTheCallback) {
  NSTextField* field = autoreleased(new NSTextField(NSMakeRect(0, 0, 10, 10)));
  // Edits reach the controller through the delegate, while clicks go through target and action;
  // the two routes are set up separately in this test.
  field->setDelegate(gCommandController.get());
  std::int32_t value = 0;
  g_watched = &value;
  AppendCommandCallbackExt(field, "count", SeeValue, nullptr, &value, 3, nullptr);
  field->user_did_edit_text(Str("12"));
  EXPECT_EQ(value, 12);
  // SeeValue copied the variable while it ran; 12 here means the new value was already in place,
  // where a late store would have left 0.
  EXPECT_EQ(g_seen, 12);
  field->user_did_edit_text(Str("12x"));
  // Text that is not wholly a number stores 0; it neither keeps the earlier 12 nor takes the
  // leading digits.
  EXPECT_EQ(value, 0);
  // Text set in code tells nobody.
  field->setStringValue(Str("99"));
  EXPECT_EQ(value, 0);

  // Through target/action, as a control sends it.
  field->setTarget(gCommandController.get());
  field->setAction(sel_registerName("viewAction:"));
  // Sends viewAction: with the field as sender, which reads the "99" that setStringValue left
  // there without a notice.
  field->performClick(field);
  EXPECT_EQ(value, 99);
}

// Every kind of variable the value types fill, each with a value that no
// case stores, so a case that stores nothing shows.
struct Variables {
  std::string text = "untouched";
  // The cases with types -1 and 8 expect to find this value unchanged, which proves that nothing
  // was written.
  std::int32_t integer = -777;
  std::uint8_t byte = 0xEE;
  Str255 pascal = "untouched";
  double real = -777.5;
  NSColor* color = nullptr;
};

// One row of the table test. The control is built only when its case runs, and `target` picks the
// member of a fresh Variables that is to be filled. The address passes as void*, so the compiler
// cannot check it: the member must have the type that valueType writes, such as a byte for 2 or a
// double for 5 and 7.
struct ValueCase {
  const char* what;
  std::function<NSControl*()> control;
  std::int32_t valueType;
  std::function<void*(Variables&)> target;
  std::function<void(const Variables&)> check;
};

NSControl* FieldWith(const std::string& text) {
  auto* f = autoreleased(new NSTextField(NSMakeRect(0, 0, 10, 10)));
  f->setStringValue(Str(text));
  return f;
}

// Runs each value type against a control whose content tells the right reading from a wrong one.
// For type 2 the text is 258, which is 0x102, so the low 8 bits give 2.
TEST_F(Commands, ViewActionStoresTheValueTheTypeNames) {
  // Made once and captured by both lambdas of the colour case, which compares pointers, not colour
  // components.
  NSColor* red = NSColor::colorWithCalibratedRed(1, 0, 0, 1);
  const ValueCase cases[] = {
      {"0: text", [] { return FieldWith("héllo"); }, 0, [](Variables& v) -> void* { return &v.text; },
       [](const Variables& v) { EXPECT_EQ(v.text, "héllo"); }},
      {"1: matrix tag of the selected cell",
       [] {
         auto* m = autoreleased(new NSMatrix(NSMakeRect(0, 0, 10, 10), 2, 2));
         // The tag differs from the cell's row and column, so 42 can only come from the tag.
         m->cellAtRow(1, 0)->setTag(42);
         m->selectCellAtRow(1, 0);
         return m;
       },
       1, [](Variables& v) -> void* { return &v.integer; },
       [](const Variables& v) { EXPECT_EQ(v.integer, 42); }},
      {"1: matrix with nothing selected",
       [] { return autoreleased(new NSMatrix(NSMakeRect(0, 0, 10, 10), 1, 3)); }, 1,
       [](Variables& v) -> void* { return &v.integer; },
       [](const Variables& v) { EXPECT_EQ(v.integer, 0); }},
      {"1: pop-up selected index",
       [] {
         auto* p = autoreleased(new NSPopUpButton(NSMakeRect(0, 0, 10, 10), false));
         p->addItemWithTitle(Str("a"));
         p->addItemWithTitle(Str("b"));
         p->addItemWithTitle(Str("c"));
         // Indexes count from 0, so this selects "c", and the case expects 2.
         p->selectItemAtIndex(2);
         p->setStringValue(Str("17"));  // not what it reads
         return p;
       },
       1, [](Variables& v) -> void* { return &v.integer; },
       [](const Variables& v) { EXPECT_EQ(v.integer, 2); }},
      {"1: empty pop-up",
       [] { return autoreleased(new NSPopUpButton(NSMakeRect(0, 0, 10, 10), false)); }, 1,
       [](Variables& v) -> void* { return &v.integer; },
       [](const Variables& v) { EXPECT_EQ(v.integer, -1); }},
      {"1: any other control's intValue", [] { return FieldWith("-31"); }, 1,
       [](Variables& v) -> void* { return &v.integer; },
       [](const Variables& v) { EXPECT_EQ(v.integer, -31); }},
      {"2: low 8 bits", [] { return FieldWith("258"); }, 2,
       [](Variables& v) -> void* { return &v.byte; },
       [](const Variables& v) { EXPECT_EQ(v.byte, 2); }},
      {"3: a decimal number", [] { return FieldWith(" -120 "); }, 3,
       [](Variables& v) -> void* { return &v.integer; },
       [](const Variables& v) { EXPECT_EQ(v.integer, -120); }},
      {"3: not a number", [] { return FieldWith("12 apples"); }, 3,
       [](Variables& v) -> void* { return &v.integer; },
       [](const Variables& v) { EXPECT_EQ(v.integer, 0); }},
      {"4: cut to 255", [] { return FieldWith(std::string(300, 'x')); }, 4,
       [](Variables& v) -> void* { return &v.pascal; },
       [](const Variables& v) { EXPECT_EQ(v.pascal.str(), std::string(255, 'x')); }},
      {"5: floatValue", [] { return FieldWith("0.25"); }, 5,
       [](Variables& v) -> void* { return &v.real; },
       [](const Variables& v) { EXPECT_EQ(v.real, 0.25); }},
      {"6: the colour, not retained",
       [red] {
         auto* w = autoreleased(new NSColorWell(NSMakeRect(0, 0, 10, 10)));
         w->setColor(red);
         return w;
       },
       6, [](Variables& v) -> void* { return &v.color; },
       [red](const Variables& v) { EXPECT_EQ(v.color, red); }},
      {"7: a real", [] { return FieldWith("2.5e2"); }, 7,
       [](Variables& v) -> void* { return &v.real; },
       [](const Variables& v) { EXPECT_EQ(v.real, 250.0); }},
      {"7: too large, saturates", [] { return FieldWith("1e999"); }, 7,
       [](Variables& v) -> void* { return &v.real; },
       [](const Variables& v) { EXPECT_EQ(v.real, DBL_MAX); }},
      {"7: too small, saturates", [] { return FieldWith("-1e999"); }, 7,
       [](Variables& v) -> void* { return &v.real; },
       [](const Variables& v) { EXPECT_EQ(v.real, -DBL_MAX); }},
      {"7: not a number", [] { return FieldWith("2,5"); }, 7,
       [](Variables& v) -> void* { return &v.real; },
       [](const Variables& v) { EXPECT_EQ(v.real, 0.0); }},
      {"-1: nothing", [] { return FieldWith("5"); }, -1,
       [](Variables& v) -> void* { return &v.integer; },
       [](const Variables& v) { EXPECT_EQ(v.integer, -777); }},
      {"8: unknown, nothing", [] { return FieldWith("5"); }, 8,
       [](Variables& v) -> void* { return &v.integer; },
       [](const Variables& v) { EXPECT_EQ(v.integer, -777); }},
      {"6 from a text field: nothing", [] { return FieldWith("red"); }, 6,
       [](Variables& v) -> void* { return &v.color; },
       [](const Variables& v) { EXPECT_EQ(v.color, nullptr); }},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the entry of the previous case, whose variable pointer refers to a Variables that has
    // gone out of scope.
    CommandData.clear();
    Variables v;
    NSControl* control = c.control();
    AppendCommandCallbackExt(control, "value", Record, nullptr, c.target(v), c.valueType, nullptr);
    g_calls.clear();
    gCommandController->viewAction(control);
    c.check(v);
    // The callback runs in each case, also in those where the type stores nothing.
    EXPECT_EQ(g_calls, std::vector<std::string>{"cb value"});
  }
}

TEST_F(Commands, UserChoicesInControlsReachTheTable) {
  auto* matrix = autoreleased(new NSMatrix(NSMakeRect(0, 0, 10, 10), 1, 3));
  // Tags 10, 11 and 12, so that a stored tag cannot be mistaken for a column number.
  for (long c = 0; c < 3; ++c) matrix->cellAtRow(0, c)->setTag(10 + c);
  auto* popup = autoreleased(new NSPopUpButton(NSMakeRect(0, 0, 10, 10), false));
  popup->addItemWithTitle(Str("one"));
  popup->addItemWithTitle(Str("two"));
  std::int32_t tag = 0, index = 0;
  // The casts give both list elements one type, which a braced list in a range-based for needs.
  for (NSControl* c : {static_cast<NSControl*>(matrix), static_cast<NSControl*>(popup)}) {
    c->setTarget(gCommandController.get());
    c->setAction(sel_registerName("viewAction:"));
  }
  AppendCommandCallbackExt(matrix, "matrix", Record, nullptr, &tag, 1, nullptr);
  AppendCommandCallbackExt(popup, "popup", Record, nullptr, &index, 1, nullptr);
  // Picks column 2 as a user would; the matrix itself sends viewAction: to the controller, and the
  // cell's tag, 12, lands in `tag`.
  matrix->user_did_select_cell_at_row(0, 2);
  popup->user_did_select_item_at_index(1);
  EXPECT_EQ(tag, 12);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"cb matrix", "cb popup"}));
}

}  // namespace
