// Runs the built caromble program once, headless or on the test's X server,
// and collects what it left: its exit status, its standard output, the
// headless log and the snapshots.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace replay {

struct Run {
  int status = -1;                  // exit status, or -1 when it did not exit normally
  std::vector<std::string> stdout_lines;
  std::vector<std::string> log_lines;  // $CAROMBLE_LOG
  std::string frames_dir;           // where the snapshots went
};

// Runs `program` with the given environment added to the test's own (a
// value of "" removes a variable) and `script` written to a file named by
// CAROMBLE_SCRIPT.
Run RunProgram(const std::string& program, const std::string& script,
               const std::map<std::string, std::string>& env);

// The log lines "SECONDS beep N", as their times.
std::vector<double> BeepTimes(const Run& run);

// Compares the PNG at `actual` with the reference PNG `reference`; on a
// difference (or with CAROMBLE_UPDATE_REFERENCES set, always) copies the
// actual picture over the reference when updating, and returns a message
// naming the differing pixels. Empty when they are the same.
std::string ComparePng(const std::string& actual, const std::string& reference);

}  // namespace replay
