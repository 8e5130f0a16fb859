// A fixture for replay tests: each run's folder of snapshots and log is
// removed at the end of a test that passed, and kept for a look when it
// failed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "replay_run.h"

namespace replay {

class ReplayTest : public testing::Test {
 protected:
  void TearDown() override {
    if (HasFailure()) return;
    for (const auto& dir : dirs_) std::filesystem::remove_all(dir);
  }

  // Notes `run`'s folder for removal and hands the run back.
  replay::Run keep(replay::Run run) {
    if (!run.frames_dir.empty()) dirs_.push_back(run.frames_dir);
    return run;
  }

 private:
  std::vector<std::string> dirs_;
};

}  // namespace replay
