/*
 * Pairs heap allocation with release: each record needs one KillPicture.
 */
#include "pict/picture_record_internal.h"

namespace pict {

PicHandle NewEmptyPicture() {
  PicHandle pic = new Picture{};
  SetRect(pic->bounds, 0, 0, 0, 0);
  return pic;
}

}  // namespace pict

// Null is accepted, as delete ignores it.
void KillPicture(PicHandle pic) { delete pic; }
