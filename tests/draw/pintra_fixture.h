// Every test starts from Pintra's initial module state, whatever an earlier
// test in the same process left behind.
#pragma once

#include <gtest/gtest.h>

#include "draw/pintra.h"

namespace drawtest {

inline void ResetPintraState() {
  gCurrentPoint = MakePt(0, 0);
  gPenSize = 0;
  gRecordingRgn = false;
  gRgnInRecording = nullptr;
  gRecordingPolygon = false;
  gPolygonInProgress = nullptr;
  gArrowAtStart = gArrowAtEnd = false;
  gHead = gNock = ArrowStyle{};
  gCurrentFontName = "Geneva";
  gCurrentFontSize = 12;
  gTextFace = 0;
  gExtendValue = 1.5;
}

class PintraTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetPintraState(); }
  void TearDown() override { ResetPintraState(); }
};

}  // namespace drawtest
