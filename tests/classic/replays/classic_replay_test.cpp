// Whole runs of the caromble-classic program on the headless host, replayed
// from the scripts in this folder: how it ends, when it beeps, and what its
// window shows, compared with one-bit reference pictures.
#include <gtest/gtest.h>


#include "one_bit_picture.h"
#include "replay_run.h"
#include "replay_script.h"
#include "replay_test.h"

namespace {

const std::string kProgram = std::string(CAROMBLE_BINARY_DIR) + "/bin/caromble-classic";
const std::string kHere = std::string(CAROMBLE_TEST_DIR) + "/replays/";

std::string Script(const std::string& name) {
  return replay::ReadScript(kHere + name + ".script");
}

using replay::PlannedHits;

class ClassicReplay : public replay::ReplayTest {
 protected:
  replay::Run play(const std::string& script, const std::string& clock_start = "100") {
    return keep(replay::RunProgram(
        kProgram, script, {{"CAROMBLE_HOST", "headless"}, {"CAROMBLE_CLOCK_START", clock_start}}));
  }

  void expect_completed_game(const std::string& clock_start);
};

std::string Snapshot(const replay::Run& run, const std::string& name) {
  return run.frames_dir + "/" + name + ".png";
}

void ExpectSnapshot(const replay::Run& run, const std::string& name) {
  EXPECT_EQ(replay::CompareOneBit(Snapshot(run, name), kHere + "reference/" + name + ".png"), "");
}

bool Logged(const replay::Run& run, const std::string& what) {
  for (const auto& line : run.log_lines) {
    if (line.find(what) != std::string::npos) return true;
  }
  return false;
}

// The program ends by exiting with status 0, having printed nothing.
void ExpectCleanEnd(const replay::Run& run) {
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.stdout_lines.empty()) << run.stdout_lines.front();
}

TEST_F(ClassicReplay, TheFirstFrameShowsTheFirstGameAndAKeyEndsTheProgram) {
  const replay::Run run = play(Script("first_frame"));
  ExpectCleanEnd(run);
  // The ball one step on from (112, 144), the target showing 9, the clock
  // at 0, the separator line and the credit line, in black and white.
  ExpectSnapshot(run, "first_frame");
  EXPECT_FALSE(Logged(run, "snapshot late"));
}

// However the program is told to stop, it ends at the next whole cell
// through the loop's own end, with status 0.
TEST_F(ClassicReplay, AKeyAClosingRequestAndTerminationAllEndItCleanly) {
  for (const char* ending : {"0.5 key q", "0.5 key space", "0.5 close", "0.5 end"}) {
    const replay::Run run = play(std::string(ending) + "\n5 snapshot late\n");
    SCOPED_TRACE(ending);
    ExpectCleanEnd(run);
    EXPECT_FALSE(Logged(run, "snapshot late"));
  }
}

TEST_F(ClassicReplay, AClickDrawsItsBumperAtOnceAndTheBallTurnsThere) {
  const replay::Run run = play(Script("bumper_placed"));
  ExpectCleanEnd(run);
  ExpectSnapshot(run, "bumper_placed");
  ExpectSnapshot(run, "turned");
}

// Compares the bottom strip left of the best-time box, which the zoom's
// outer figures cross and nothing else draws after start-up.
void ExpectSameCreditStrip(const std::string& a, const std::string& b) {
  replay::OneBitPicture pa, pb;
  ASSERT_TRUE(replay::ReadOneBit(a, pa)) << a;
  ASSERT_TRUE(replay::ReadOneBit(b, pb)) << b;
  int differing = 0;
  for (int y = 322; y < 342; ++y) {
    for (int x = 0; x < 430; ++x) differing += pa.black_at(x, y) != pb.black_at(x, y);
  }
  EXPECT_EQ(differing, 0);
}

void ClassicReplay::expect_completed_game(const std::string& clock_start) {
  const std::string script = Script("completed_game");
  const replay::Run run = play(script, clock_start);
  ExpectCleanEnd(run);
  const auto planned = PlannedHits(script);
  const auto beeps = replay::BeepTimes(run);
  ASSERT_EQ(planned.size(), 9u);
  ASSERT_EQ(beeps.size(), 9u);
  // Each beep in the very pass the planner foresaw.
  for (std::size_t n = 0; n < 9; ++n) EXPECT_NEAR(beeps[n], planned[n], 1e-5) << n;
  // The zoom left no trace in the strip; the new game is on the playfield
  // and the best time, 9 seconds, beside the clock.
  ExpectSameCreditStrip(Snapshot(run, "before_end"), Snapshot(run, "after_game"));
  ExpectSnapshot(run, "after_game");
}

TEST_F(ClassicReplay, ACompletedGameLeavesTheStripAsItWasAndShowsTheBestTime) {
  expect_completed_game("100");
}

// The same game across the wrap of the 32-bit tick counter: the same passes
// and hits, and the best time is still its true length.
TEST_F(ClassicReplay, AGameAcrossTheTickWrapKeepsItsTrueLength) { expect_completed_game("71582784"); }

}  // namespace
