// Whole games of the caromble program on the headless host, replayed from
// the scripts in this folder: what it prints, when it beeps, and what its
// window shows, compared with reference pictures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "replay_run.h"
#include "replay_script.h"
#include "replay_test.h"

namespace {

const std::string kProgram = std::string(CAROMBLE_BINARY_DIR) + "/bin/caromble";
const std::string kHere = std::string(CAROMBLE_TEST_DIR) + "/replays/";

std::string Script(const std::string& name) {
  return replay::ReadScript(kHere + name + ".script");
}

using replay::PlannedHits;

class CarombleReplay : public replay::ReplayTest {
 protected:
  replay::Run Run(const std::string& script, const std::map<std::string, std::string>& env) {
    return keep(replay::RunProgram(kProgram, script, env));
  }
  replay::Run replay(const std::string& name, const std::string& clock_start) {
    return Run(Script(name), {{"CAROMBLE_HOST", "headless"}, {"CAROMBLE_CLOCK_START", clock_start}});
  }
};

void ExpectSnapshot(const replay::Run& run, const std::string& name) {
  EXPECT_EQ(replay::ComparePng(run.frames_dir + "/" + name + ".png",
                               kHere + "reference/" + name + ".png"),
            "");
}

// Every line on standard output is one of the system's own messages.
void ExpectOnlyOwnMessages(const replay::Run& run) {
  static const std::set<std::string> kOwn = {
      "Finished launching",
      "TrelApplication.terminate",
      "Trying to quit",
      "Leaving TrelMain correctly",
      "Warning: replace TrelWindow by TrelSetWindowHandler",
      "windowDidBecomeKey",
      "windowDidBecomeMain",
      "windowDidResignKey",
      "windowDidResignMain",
      "delegate windowShouldClose",
      "delegate windowWillClose",
      "isReleasedWhenClosed",
      "TrelDisposeWindow OK",
  };
  for (const auto& line : run.stdout_lines) {
    const bool picture_path = line.size() > 14 && line.front() == '/' &&
                              line.substr(line.size() - 14) == "/caromble2.png";
    const bool key = line.rfind("Key ", 0) == 0;
    EXPECT_TRUE(kOwn.count(line) || picture_path || key) << "unexpected line: " << line;
  }
}

// The quit road: asked, tried, the loop left, and a normal exit.
void ExpectQuitRoad(const replay::Run& run) {
  EXPECT_EQ(run.status, 0);
  ASSERT_FALSE(run.stdout_lines.empty());
  EXPECT_EQ(run.stdout_lines.back(), "Leaving TrelMain correctly");
  EXPECT_THAT(run.stdout_lines, ::testing::Contains("Trying to quit"));
}

TEST_F(CarombleReplay, TheFirstFrameShowsTheFirstGame) {
  const replay::Run run = replay("first_frame", "100");
  ExpectQuitRoad(run);
  ExpectOnlyOwnMessages(run);
  EXPECT_EQ(std::count(run.stdout_lines.begin(), run.stdout_lines.end(),
                       "Warning: replace TrelWindow by TrelSetWindowHandler"),
            1);
  // Ball, the target showing 9, the clock at 0, the line and the credit.
  ExpectSnapshot(run, "first_frame");
}

TEST_F(CarombleReplay, AClickPlacesABumperAndTheBallTurns) {
  const replay::Run run = replay("bumper_turn", "100");
  ExpectQuitRoad(run);
  ExpectSnapshot(run, "before_click");
  ExpectSnapshot(run, "turned");
}

TEST_F(CarombleReplay, AHitBeepsAndMovesTheTarget) {
  const std::string script = Script("first_hit");
  const replay::Run run = replay("first_hit", "100");
  ExpectQuitRoad(run);
  const auto beeps = replay::BeepTimes(run);
  ASSERT_EQ(beeps.size(), 1u);
  // The beep comes in the frame the planner foresaw, on the tick after it.
  EXPECT_NEAR(beeps[0], PlannedHits(script).at(0) + 0.008, 0.009);
  ExpectSnapshot(run, "first_hit");
}

TEST_F(CarombleReplay, ACompletedGameShowsTheBestTime) {
  const std::string script = Script("completed_game");
  const replay::Run run = replay("completed_game", "100");
  ExpectQuitRoad(run);
  ExpectOnlyOwnMessages(run);
  const auto planned = PlannedHits(script);
  const auto beeps = replay::BeepTimes(run);
  ASSERT_EQ(beeps.size(), 9u);
  ASSERT_EQ(planned.size(), 9u);
  for (std::size_t n = 0; n < 9; ++n) EXPECT_NEAR(beeps[n], planned[n] + 0.008, 0.009) << n;
  // The frame after the game: a new game, and the best-time box beside the
  // clock, which every redraw now draws.
  ExpectSnapshot(run, "after_game");
}

TEST_F(CarombleReplay, AGameAcrossTheTickWrapKeepsItsTrueLength) {
  const replay::Run run = replay("wrap_game", "71582784");
  ExpectQuitRoad(run);
  EXPECT_EQ(replay::BeepTimes(run).size(), 9u);
  // The best-time box shows 14, the game's length across the wrap.
  ExpectSnapshot(run, "after_wrap");
}

TEST_F(CarombleReplay, KeysAreLogged) {
  const replay::Run run = Run("0.10 key a\n0.20 key space\n0.30 key \xe2\x86\x92\n0.40 quit\n",
                              {{"CAROMBLE_HOST", "headless"}});
  ExpectQuitRoad(run);
  ExpectOnlyOwnMessages(run);
  std::vector<std::string> keys;
  for (const auto& line : run.stdout_lines) {
    if (line.rfind("Key", 0) == 0) keys.push_back(line);
  }
  // The arrow has no 8-bit form: its line is just "Key ", with no NUL byte.
  EXPECT_THAT(keys, ::testing::ElementsAre("Key a", "Key  ", "Key "));
}

TEST_F(CarombleReplay, ClosingTheWindowEndsTheProgram) {
  // The frame timer keeps running while the quit goes through; it must not
  // draw into the closed window (the sanitizer build would catch it).
  // A script ends the program after its last action, so a later snapshot
  // keeps this one going: the program must have ended before it.
  const replay::Run run = Run("0.50 close\n5 snapshot late\n", {{"CAROMBLE_HOST", "headless"}});
  ExpectQuitRoad(run);
  ExpectOnlyOwnMessages(run);
  EXPECT_THAT(run.stdout_lines, ::testing::Contains("TrelDisposeWindow OK"));
  EXPECT_EQ(std::count(run.stdout_lines.begin(), run.stdout_lines.end(),
                       "TrelApplication.terminate"),
            1);
  for (const auto& line : run.log_lines) EXPECT_EQ(line.find("snapshot late"), std::string::npos);
}

}  // namespace
