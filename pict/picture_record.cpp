/*
 * Allocates and frees picture records; a failed load prints its reason and still yields an empty
 * record.
 */
#include "pict/picture_record_internal.h"

#include <cstdio>

#include "foundation/plain_text.h"

namespace pict {

PicHandle NewEmptyPicture() {
  PicHandle pic = new Picture{};
  SetRect(pic->bounds, 0, 0, 0, 0);
  return pic;
}

PicHandle NoPicture(const std::string& path, const std::string& problem) {
  SayPictureProblem(path, problem);
  return NewEmptyPicture();
}

void SayPictureProblem(const std::string& path, const std::string& problem) {
  // Only the path is escaped; problem is printed as it comes.
  std::fprintf(stderr, "%s: %s\n", PlainText(path).c_str(), problem.c_str());
}

}  // namespace pict

// A null pic is accepted and does nothing.
void KillPicture(PicHandle pic) { delete pic; }
