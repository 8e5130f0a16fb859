// Growing a window's damage box by box.
#include "quickdraw/damage_region_internal.h"

#include <algorithm>

namespace qd {

namespace {

long Area(const Box& b) { return b.empty() ? 0 : static_cast<long>(b.width()) * b.height(); }

Box Around(const Box& a, const Box& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// Overlapping boxes must become one, so that no pixel is shown twice; near
// ones may, when the box around both wastes little.
bool JoinWith(const Box& a, const Box& b) {
  return !a.intersect(b).empty() || Area(Around(a, b)) - Area(a) - Area(b) <= DamageRegion::kSlack;
}

}  // namespace

void DamageRegion::add(const Box& b) {
  if (b.empty()) return;
  // Most drawing lands where the frame drew already (a character inside the
  // box its text erased): nothing to add.
  for (const Box& k : boxes_) {
    if (k.intersect(b).width() == b.width() && k.intersect(b).height() == b.height()) return;
  }
  Box grown = b;
  // Each join may make the grown box meet boxes it missed before, so the
  // search starts over until none is left to take in.
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
      if (!JoinWith(boxes_[i], grown)) continue;
      grown = Around(grown, boxes_[i]);
      boxes_[i] = boxes_.back();
      boxes_.pop_back();
      joined = true;
      break;
    }
  }
  if (boxes_.size() >= kMaxBoxes) {
    for (const Box& k : boxes_) grown = Around(grown, k);
    boxes_.clear();
  }
  boxes_.push_back(grown);
}

}  // namespace qd
