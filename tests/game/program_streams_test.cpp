// Both programs started with their standard streams in the states a user's
// shell or a service manager can leave them: closed, or on a full device.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sysexits.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "child_stream.h"

extern char** environ;

namespace {

const std::string kBin = std::string(CAROMBLE_BINARY_DIR) + "/bin/";

struct Started {
  int status = -1;
  std::string err;  // stderr, when it was left open
  std::string log;  // the $CAROMBLE_LOG file
};

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs `program` headless on `script`, with the streams named in `closed`
// (0, 1, 2) closed and stdout on `out` when it is given.
Started Start(const std::string& program, const std::string& script,
              const std::vector<int>& closed, const char* out = nullptr) {
  Started started;
  char dir_template[] = "/tmp/caromble-streams-XXXXXX";
  const std::string dir = mkdtemp(dir_template);
  const std::string script_path = dir + "/game.script";
  const std::string log_path = dir + "/game.log";
  std::ofstream(script_path) << script;

  std::vector<std::string> vars = {"CAROMBLE_HOST=headless", "CAROMBLE_SCRIPT=" + script_path,
                                   "CAROMBLE_LOG=" + log_path, "CAROMBLE_FRAMES=" + dir};
  for (char** e = environ; *e; ++e) {
    if (std::strncmp(*e, "CAROMBLE_", 9) != 0) vars.push_back(*e);
  }
  std::vector<char*> envp;
  for (std::string& v : vars) envp.push_back(v.data());
  envp.push_back(nullptr);

  int err[2];
  if (pipe(err) != 0) return started;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, err[0]);
  posix_spawn_file_actions_addclose(&actions, err[1]);
  if (out) posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out, O_WRONLY, 0);
  for (int fd : closed) posix_spawn_file_actions_addclose(&actions, fd);
  std::string path = kBin + program;
  char* argv[] = {path.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(err[1]);
  if (spawned == 0) {
    // The program's end shows as the end of its stderr. One still running
    // after a minute hangs, and is stopped.
    if (!ReadUntilClosed(err[0], pid, started.err)) {
      started.err += "(still running after a minute: stopped)\n";
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) started.status = WEXITSTATUS(status);
  }
  close(err[0]);
  started.log = Contents(log_path);
  std::filesystem::remove_all(dir);
  return started;
}

struct ClosedCase {
  const char* program;
  const char* script;  // makes the program print on stdout or stderr
  std::vector<int> closed;
};

// A menu with no such item makes the headless host write a line on stderr
// after the log is open; caromble also prints its own messages on stdout.
const ClosedCase kClosed[] = {
    {"caromble", "1 key a\n2 quit\n", {STDOUT_FILENO}},
    {"caromble", "1 key a\n2 quit\n", {STDIN_FILENO, STDOUT_FILENO}},
    {"caromble-classic", "1 menu Nothing\n2 key a\n", {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}},
};

// With a stream closed, the log the program opens would otherwise take its
// descriptor and with it the program's messages.
TEST(ProgramStreams, MessagesNeverLandInTheLogWhenAStreamStartsClosed) {
  for (const ClosedCase& c : kClosed) {
    const Started run = Start(c.program, c.script, c.closed);
    EXPECT_EQ(run.status, 0) << c.program;
    EXPECT_EQ(run.log.find("Key"), std::string::npos) << c.program << " log:\n" << run.log;
    EXPECT_EQ(run.log.find("headless script"), std::string::npos)
        << c.program << " log:\n" << run.log;
  }
}

// Output lost on a full device is said once, and the status tells.
TEST(ProgramStreams, AWriteErrorOnStdoutIsReportedAndTheStatusSaysSo) {
  const Started run = Start("caromble", "1 key a\n2 quit\n", {}, "/dev/full");
  EXPECT_EQ(run.status, EX_IOERR);
  EXPECT_EQ(run.err, "write error on standard output\n");
}

// A script that types `keys` keys, each of which caromble answers with a
// line on stdout, and quits.
std::string Typing(int keys) {
  std::string script;
  for (int i = 1; i <= keys; ++i) script += std::to_string(i / 1000.0) + " key a\n";
  return script + std::to_string(keys / 1000.0 + 1) + " quit\n";
}

// A stdout that nobody reads (a pipe into a program that never reads it)
// no longer stops the game: it plays to its end, leaves with its own
// status, and says on stderr how many of its lines were dropped.
TEST(ProgramStreams, AStdoutNobodyReadsNeverStopsTheGame) {
  char dir_template[] = "/tmp/caromble-unread-XXXXXX";
  const std::string dir = mkdtemp(dir_template);
  const std::string fifo = dir + "/stdout.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Held open and never read, so the pipe fills and stays full.
  const int unread = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(unread, 0);
  const Started run = Start("caromble", Typing(20'000), {}, fifo.c_str());
  close(unread);
  std::filesystem::remove_all(dir);
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(std::regex_match(run.err,
                               std::regex("standard output was not read: [0-9]+ lines dropped\n")))
      << run.err;
}

}  // namespace
