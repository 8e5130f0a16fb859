/*
 * Runs one shared application object against a scripted headless host to check launch notices,
 * event fetching, action routing and exit, then loads nibs from a temporary bundle. In the
 * application cases a script line becomes a host event, next() takes it from the queue, and
 * sendEvent() turns a quit or an end into terminate:. The application and its delegate write to
 * g_calls, which the cases compare as an ordered log. A case that fetches events installs its host
 * first; teardown detaches the delegate and drains the pool before it removes the host.
 */
#include "appkit/application.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "appkit/date.h"
#include "appkit/nib.h"
#include "appkit/screen.h"
#include "handles/glib_handles.h"
#include "host/headless/headless_host.h"
#include "hostile_files.h"

namespace {

using host::headless::HeadlessHost;

// At file scope because the application object outlives a single case; SetUp empties it, so a case
// starts with no calls from the one before.
std::vector<std::string> g_calls;
// The bytes each opened name keeps, or "(text)" for a UTF-8 name.
std::vector<std::string> g_bytes;

// The program's own application class, as a shell derives it.
class RecordingApp : public NSApplication {
 public:
  // Recording instead of calling the base keeps the test process running, since
  // NSApplication::terminate exits with code 0.
  void terminate(NSObject*) override { g_calls.push_back("terminate:"); }
};

class RecordingDelegate : public NSObject, public NSApplicationDelegate {
 public:
  void applicationDidFinishLaunching(NSNotification* n) override {
    g_calls.push_back("launched " + n->name());
  }
  // Joins the names into one log line with a space before each, and refills g_bytes from empty, so
  // g_bytes describes the latest call.
  void application_openFiles(NSApplication*, NSArray* files) override {
    std::string line = "open";
    g_bytes.clear();
    for (CFIndex i = 0; i < files->count(); ++i) {
      auto* name = static_cast<NSString*>(files->objectAtIndex(i));
      line += " " + name->utf8();
      g_bytes.push_back(name->file_name_bytes() ? *name->file_name_bytes() : "(text)");
    }
    g_calls.push_back(line);
  }
  // Claims about: alone, without asking NSObject, so another selector that succeeds in a case was
  // carried out by the application itself.
  bool respondsToSelector(SEL sel) const override { return sel == sel_registerName("about:"); }
  bool performSelector(SEL sel, NSObject*) override {
    if (sel != sel_registerName("about:")) return false;
    g_calls.push_back("delegate about:");
    return true;
  }
};

class ApplicationTest : public testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    app_ = NSApplication::sharedApplication<RecordingApp>();
    app_->setDelegate(&delegate_);
  }
  void TearDown() override {
    // The delegate is a member of the fixture and dies with it, while the application stays for
    // the next case and must not keep the pointer.
    app_->setDelegate(nullptr);
    pool_.reset();  // what the case autoreleased goes while its host is there
    host::Install(nullptr);
  }
  // A script that does not parse makes std::get throw, which fails the case. The reference is
  // taken before the move and stays usable while that host is installed.
  HeadlessHost& install(const std::string& script, bool end = false) {
    auto h = std::make_unique<HeadlessHost>(host::headless::Options{
        .script = std::get<std::vector<host::headless::ScriptAction>>(
            host::headless::ParseScript(script)),
        .end_after_script = end});
    HeadlessHost& ref = *h;
    host::Install(std::move(h));
    return ref;
  }
  // Waits without a practical time limit and removes the event from the queue, so repeated calls
  // walk through the script.
  NSEvent* next() {
    return app_->nextEventMatchingMask(NSEventMaskAny, NSDate::distantFuture(),
                                       NSDefaultRunLoopMode, true);
  }

  // Optional so that TearDown can end the pool by hand; left to its destructor, it would outlive
  // the installed host.
  std::optional<ScopedAutoreleasePool> pool_{std::in_place};
  RecordingDelegate delegate_;
  NSApplication* app_ = nullptr;
};

TEST_F(ApplicationTest, TheApplicationIsOneInstanceOfTheProgramsClass) {
  EXPECT_NE(dynamic_cast<RecordingApp*>(app_), nullptr);
  EXPECT_EQ(NSApplication::sharedApplication(), app_);
  EXPECT_EQ(NSApp, app_);
}

TEST_F(ApplicationTest, TheLaunchNoticeComesBeforeTheFirstEvent) {
  install("0 quit\n");
  // finishLaunching delivers both notices with no event fetched, so the quit due at 0 is logged
  // only after next() and sendEvent(). The second name contains a space: the logged line stands
  // for two files, not three.
  app_->set_launch_files({"/tmp/a.txt", "b c"});
  app_->finishLaunching();
  EXPECT_EQ(g_calls, (std::vector<std::string>{
                         "launched NSApplicationDidFinishLaunchingNotification",
                         "open /tmp/a.txt b c"}));
  app_->sendEvent(next());
  EXPECT_EQ(g_calls.back(), "terminate:");
}

// A launch name that is not UTF-8 is handed on, not dropped, and its
// string keeps the bytes that name the file.
TEST_F(ApplicationTest, LaunchNamesOfAnyBytesAreHandedOn) {
  install("0 quit\n");
  // The byte 0xff cannot occur in UTF-8, so the readable name shows U+FFFD, encoded as EF BF BD,
  // in its place, while file_name_bytes() keeps the original. The valid name "ok" has no separate
  // bytes and is noted as "(text)".
  app_->set_launch_files({"/tmp/\xff.txt", "ok"});
  app_->finishLaunching();
  EXPECT_EQ(g_calls.back(), "open /tmp/\xEF\xBF\xBD.txt ok");
  ASSERT_EQ(g_bytes.size(), 2u);
  EXPECT_EQ(g_bytes[0], "/tmp/\xff.txt");
  EXPECT_EQ(g_bytes[1], "(text)");
}

TEST_F(ApplicationTest, QuitAndTerminationBothSendTerminate) {
  install("1 quit\n2 end\n");
  NSEvent* quit = next();
  NSEvent* end = next();
  EXPECT_EQ(quit->type(), NSEventTypeAppKitDefined);
  // Script times are seconds: the 2 of "2 end" comes back as timestamp 2.0.
  EXPECT_DOUBLE_EQ(end->timestamp(), 2.0);
  app_->sendEvent(quit);
  app_->sendEvent(end);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"terminate:", "terminate:"}));
}

TEST_F(ApplicationTest, EventsOutsideTheMaskWaitTheirTurn) {
  // One key line yields a press and a release. The mask passes over both while the quit behind
  // them is taken, and both must then come out in their original order.
  HeadlessHost& h = install("1 key a\n2 quit\n");
  // Take only application-kit events: the key presses stay queued.
  NSEvent* e = app_->nextEventMatchingMask(NSEventMask{1} << NSEventTypeAppKitDefined,
                                           NSDate::distantFuture(), NSDefaultRunLoopMode, true);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->host_event().kind, host::EventKind::kQuitRequest);
  // The host clock counts microseconds: reaching the quit at 2 s moved it to 2,000,000, past the
  // key at 1 s.
  EXPECT_EQ(h.now(), 2'000'000);
  // Peeking leaves the event in place.
  NSEvent* peeked = app_->nextEventMatchingMask(NSEventMaskAny, NSDate::distantFuture(),
                                                NSDefaultRunLoopMode, false);
  ASSERT_NE(peeked, nullptr);
  EXPECT_EQ(peeked->type(), NSEventTypeKeyDown);
  EXPECT_EQ(next(), peeked);
  EXPECT_EQ(peeked->characters()->utf8(), "a");
  EXPECT_EQ(next()->type(), NSEventTypeKeyUp);
}

TEST_F(ApplicationTest, ActionsReachTheApplicationThenItsDelegate) {
  // terminate: is the application's own, and about: falls through to the delegate. hide: succeeds
  // though the delegate denies it, so the application performs it, leaving no log entry; fly: has
  // no taker and gives false.
  EXPECT_TRUE(app_->tryToPerform(sel_registerName("terminate:"), nullptr));
  EXPECT_TRUE(app_->tryToPerform(sel_registerName("about:"), nullptr));
  EXPECT_TRUE(app_->tryToPerform(sel_registerName("hide:"), nullptr));
  EXPECT_FALSE(app_->tryToPerform(sel_registerName("fly:"), nullptr));
  EXPECT_EQ(g_calls, (std::vector<std::string>{"terminate:", "delegate about:"}));
}

TEST_F(ApplicationTest, TheMainScreenIsTheHostsScreen) {
  install("");
  NSRect frame = NSScreen::mainScreen()->frame();
  EXPECT_EQ(frame.x, 0);
  EXPECT_EQ(frame.y, 0);
  EXPECT_EQ(frame.width, 1280);
  // The appkit fixture's make_window flips its y coordinate against this same height of 1024.
  EXPECT_EQ(frame.height, 1024);
}

TEST(NSApplicationDeathTest, PlainTerminateEndsTheProcess) {
  // The base class's terminate: ends the process; only a subclass keeps it alive.
  NSApplication* app = NSApplication::sharedApplication<RecordingApp>();
  // The qualified call bypasses RecordingApp's override. EXPECT_EXIT runs it in a child process,
  // so the exit does not end the test run; the empty pattern accepts any error output.
  EXPECT_EXIT(app->NSApplication::terminate(nullptr), testing::ExitedWithCode(0), "");
}

TEST(Nib, ANibIsFoundByNameAndMustBeWellFormed) {
  const GlibString dir(g_dir_make_tmp("nib-XXXXXX", nullptr));
  std::string root = dir.get();
  std::string resources = root + "/N.app/Contents/Resources";
  g_mkdir_with_parents(resources.c_str(), 0755);
  g_file_set_contents((resources + "/Main.nib").c_str(), "<interface/>", -1, nullptr);
  g_file_set_contents((resources + "/Broken.ui").c_str(), "<interface>", -1, nullptr);
  const Ref<NSBundle> bundle = adopt(NSBundle::create_with_path(root + "/N.app"));
  ScopedAutoreleasePool pool;

  NSString* name = NSString::stringWithUTF8String("Main");
  const Ref<NSNib> nib = adopt(NSNib::create_with_nib_named(name, bundle.get()));
  ASSERT_NE(nib, nullptr);
  NSArray* objects = nullptr;
  EXPECT_TRUE(nib->instantiateNibWithOwner(NSApp, &objects));
  ASSERT_NE(objects, nullptr);
  // The self-closed root is well formed but holds no object, so success gives an empty array
  // rather than null.
  EXPECT_EQ(objects->count(), 0);

  const Ref<NSNib> broken =
      adopt(NSNib::create_with_nib_named(NSString::stringWithUTF8String("Broken"), bundle.get()));
  // Creation finds the file by name, as .ui here and .nib above, and succeeds even when the
  // contents are malformed; the error appears at instantiateNibWithOwner().
  ASSERT_NE(broken, nullptr);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(broken->instantiateNibWithOwner(NSApp, nullptr));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Broken.ui"), std::string::npos);

  // Nesting beyond the limit is malformed, and so is a NUL byte.
  std::string deep;
  // The tags balance, so the depth is what is wrong: 200,000 levels at 8 + 9 bytes make 3.4
  // million bytes.
  for (int i = 0; i < 200000; ++i) deep += "<object>";
  for (int i = 0; i < 200000; ++i) deep += "</object>";
  g_file_set_contents((resources + "/Deep.ui").c_str(), deep.c_str(), -1, nullptr);
  // The length is explicit because -1 would stop at the NUL: 11 bytes of opening tag, the NUL and
  // 12 bytes of closing tag make 24. That puts the NUL at character 12, as the expected message
  // says.
  g_file_set_contents((resources + "/Nul.ui").c_str(), "<interface>\0</interface>", 24, nullptr);
  struct Refused {
    const char* name;
    const char* says;
  };
  const Refused refused[] = {
      {"Deep", "Deep.ui: Error on line 1 char"},
      {"Nul", "Nul.ui: Error on line 1 char 12: a NUL byte"},
  };
  for (const Refused& r : refused) {
    const Ref<NSNib> bad =
        adopt(NSNib::create_with_nib_named(NSString::stringWithUTF8String(r.name), bundle.get()));
    ASSERT_NE(bad, nullptr);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(bad->instantiateNibWithOwner(NSApp, nullptr));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(r.says), std::string::npos) << said;
    // The first newline must be the last character, hence one line. Empty text would also pass
    // here, both sides being npos; the check before excludes it.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
  }

  // A nib that would hang the open, never end or take the memory is
  // refused at once, with one line.
  for (const HostileFile& f : MakeHostileFiles(root, "x", kMaxNibBytes)) {
    // Each file takes the same nib name in turn, so the round ends by deleting it to free the name
    // for the next.
    ASSERT_EQ(rename(f.path.c_str(), (resources + "/Hostile.nib").c_str()), 0);
    const Ref<NSNib> hostile =
        adopt(NSNib::create_with_nib_named(NSString::stringWithUTF8String("Hostile"), bundle.get()));
    ASSERT_NE(hostile, nullptr) << f.path;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(hostile->instantiateNibWithOwner(NSApp, nullptr));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              resources + "/Hostile.nib: " + f.problem + "\n");
    ASSERT_EQ(std::system(("rm -rf '" + resources + "/Hostile.nib'").c_str()), 0);
  }

  // Unlike a malformed nib, a missing one or a null name already fails at creation.
  EXPECT_EQ(NSNib::create_with_nib_named(NSString::stringWithUTF8String("None"), bundle.get()),
            nullptr);
  EXPECT_EQ(NSNib::create_with_nib_named(nullptr, bundle.get()), nullptr);

  std::string command = "rm -rf '" + root + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
}

}  // namespace
