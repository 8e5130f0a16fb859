/*
 * Checks how lists of file names reach the open and print hooks, and what is printed and answered
 * on the way. The lists arrive by direct calls to the application's delegate, through a drop event
 * posted to the headless host, or from command-line arguments handed over before launch finishes.
 * The hooks are plain functions that record what they get in globals, which the tests compare
 * alongside the captured standard output. One host serves the fixture's tests, while the toolkit
 * is restarted before each of them and reset after it.
 */
#include "shell/documents.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "appkit/launch_documents.h"
#include "handles/glib_handles.h"
#include "host/headless/headless_host.h"
#include "shell/trelkit.h"
#include "trelkit_state.h"

namespace {

std::vector<StringArr> g_lists;
void Keep(const StringArr& files) { g_lists.push_back(files); }

NSArray* Names(const std::vector<std::string>& list) {
  auto* array = autoreleased(new NSArray());
  for (const std::string& n : list) array->addObject(NSString::stringWithUTF8String(n.c_str()));
  return array;
}

class Documents : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    host::Install(std::make_unique<host::headless::HeadlessHost>(
        host::headless::Options{.end_after_script = false}));
  }
  void SetUp() override {
    g_lists.clear();
    RestartTrelkit();
  }
  void TearDown() override { ResetTrelkitState(); }
  static std::string open(NSArray* files) {
    testing::internal::CaptureStdout();
    NSApp->delegate()->application_openFiles(NSApp, files);
    return testing::internal::GetCapturedStdout();
  }
  // The captured text is the return value, so the delegate's answer comes back through the
  // reference.
  static std::string print(NSArray* files, unsigned& answer) {
    testing::internal::CaptureStdout();
    answer = NSApp->delegate()->application_printFiles(NSApp, files, nullptr, true);
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(Documents, OpeningPrintsTheCountAndNamesThenCallsTheHookOnce) {
  EXPECT_EQ(open(Names({"/tmp/a.pict", "b c"})), "");  // no hook: ignored
  gOpenFilesProc = Keep;
  EXPECT_EQ(open(Names({"/tmp/a.pict", "b c"})), "2\n/tmp/a.pict\nb c\n");
  ASSERT_EQ(g_lists.size(), 1u);
  EXPECT_EQ(g_lists[0], (StringArr{"/tmp/a.pict", "b c"}));
  EXPECT_EQ(open(Names({})), "");  // nothing to open
  EXPECT_EQ(g_lists.size(), 1u);
}

TEST_F(Documents, PrintingWithoutAHookAnswersFailureAndPrintsNothing) {
  unsigned answer = 0;
  EXPECT_EQ(print(Names({"x"}), answer), "");
  EXPECT_EQ(answer, 3u);
  gPrintFilesProc = Keep;
  EXPECT_EQ(print(Names({}), answer), "");
  // With a hook set, an empty list is answered with 1 although the hook is not called; with no
  // hook the answer is 3, even for a list that has names.
  EXPECT_EQ(answer, 1u);
  EXPECT_TRUE(g_lists.empty());
  EXPECT_EQ(print(Names({"r\xC3\xA9sum\xC3\xA9.pdf"}), answer), "1\nr\xC3\xA9sum\xC3\xA9.pdf\n");
  EXPECT_EQ(answer, 1u);
  EXPECT_EQ(g_lists.at(0), StringArr{"r\xC3\xA9sum\xC3\xA9.pdf"});
}

TEST_F(Documents, FilesDroppedOnAWindowReachTheHook) {
  gOpenFilesProc = Keep;
  host::InputEvent drop;
  drop.kind = host::EventKind::kOpenFiles;
  drop.paths = {"/home/u/one.png", "/home/u/two words.jpg"};
  // The cast holds because SetUpTestSuite installed a HeadlessHost as the current host.
  static_cast<host::headless::HeadlessHost&>(host::Current()).post(drop);
  testing::internal::CaptureStdout();
  NSApp->sendEvent(NSApp->nextEventMatchingMask(NSEventMaskAny, nullptr, NSDefaultRunLoopMode, true));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "2\n/home/u/one.png\n/home/u/two words.jpg\n");
  ASSERT_EQ(g_lists.size(), 1u);
}

// What each name the hook gets holds, read from the file it names.
std::vector<std::string> g_contents;
void ReadEach(const StringArr& files) {
  for (const std::string& name : files) {
    std::ifstream in(name, std::ios::binary);
    // A file that cannot be opened still adds an entry, so the contents stay in step with the
    // names and are compared pair by pair.
    g_contents.push_back(in ? std::string(std::istreambuf_iterator<char>(in), {}) : "(no file)");
  }
}

// Names on the command line are a file's bytes, UTF-8 or not: each reaches
// the hook as the path of its own file, and its line is valid UTF-8 text.
TEST_F(Documents, CommandLineNamesOfAnyBytesOpenTheirFiles) {
  const GlibString made(g_dir_make_tmp("documents-XXXXXX", nullptr));
  ASSERT_NE(made, nullptr);
  const std::string folder = made.get();
  // The first three names are not valid UTF-8: 0xff and 0xfe never occur in it, and 0xe9 would
  // need continuation bytes where a dot follows. The last two are valid, but hold an accented
  // letter and a line feed.
  const std::string names[] = {"\xff.txt", "caf\xe9.txt", "\xfe.txt", "plain \xc3\xa9.txt",
                               "line\nbreak.txt"};
  std::vector<std::string> arguments;
  for (const std::string& n : names) {
    arguments.push_back(folder + "/" + n);
    std::ofstream(arguments.back(), std::ios::binary) << "in " << n;
  }
  g_contents.clear();
  gOpenFilesProc = ReadEach;
  // The list has to be set before finishLaunching, which is the call that passes it to the hook.
  NSApp->set_launch_files(DocumentsFromArguments(arguments));
  testing::internal::CaptureStdout();
  NSApp->finishLaunching();
  const std::string out = testing::internal::GetCapturedStdout();
  // The folder is removed before the results are checked, since a failing ASSERT leaves the test
  // at once.
  std::filesystem::remove_all(folder);
  ASSERT_EQ(g_contents.size(), std::size(names));
  for (std::size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(g_contents[i], "in " + names[i]);
  EXPECT_TRUE(g_utf8_validate(out.data(), static_cast<gssize>(out.size()), nullptr));
  // Byte 0xff is printed as the four characters \xff and a line feed as \n, so each name keeps to
  // one line; the valid é passes unchanged.
  EXPECT_EQ(out, "Finished launching\n5\n" + folder + "/\\xff.txt\n" + folder +
                     "/caf\\xe9.txt\n" + folder + "/\\xfe.txt\n" + folder +
                     "/plain \xc3\xa9.txt\n" + folder + "/line\\nbreak.txt\n");
}

struct Arguments {
  std::vector<std::string> given;
  std::vector<std::string> documents;
};

TEST(LaunchDocuments, OptionsAreNotDocumentsUntilADoubleDash) {
  // In the fourth case -v is dropped as an option and the first -- only ends the options, so -odd
  // name and the second -- are both kept as documents.
  const Arguments cases[] = {
      {{}, {}},
      {{"a.png", "/tmp/b c.jpg"}, {"a.png", "/tmp/b c.jpg"}},
      {{"--gtest_filter=X", "a"}, {"a"}},
      {{"-v", "--", "-odd name", "--"}, {"-odd name", "--"}},
      {{"", "~/x", "file:///not/a/uri"}, {"", "~/x", "file:///not/a/uri"}},  // as given
  };
  for (const Arguments& c : cases) EXPECT_EQ(DocumentsFromArguments(c.given), c.documents);
  // This test program's own command line holds only options (or nothing).
  EXPECT_TRUE(DocumentsFromArguments(ProcessArguments()).empty());
}

}  // namespace
