#include "pict/picture_kind.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct KindCase {
  std::string name;
  PictureKind want;
};

// The kind comes from the last four characters only, compared as bytes.
const KindCase kKinds[] = {
    {"doc.pdf", PictureKind::kPDF},
    {"DOC.PDF", PictureKind::kPDF},
    {"/abs/path/doc.pdf", PictureKind::kPDF},
    {".pdf", PictureKind::kPDF},
    {"doc.Pdf", PictureKind::kJPEG},
    {"caromble2.png", PictureKind::kPNG},
    {"/tmp/x.PNG", PictureKind::kPNG},
    {".png", PictureKind::kPNG},
    {"ball.Png", PictureKind::kJPEG},
    {"ball.jpg", PictureKind::kJPEG},
    {"ball.JPG", PictureKind::kJPEG},
    {"ball.jpeg", PictureKind::kJPEG},
    {"ball", PictureKind::kJPEG},
    {"png", PictureKind::kJPEG},   // shorter than four: compared whole
    {"pdf", PictureKind::kJPEG},
    {"", PictureKind::kJPEG},
    {"a.png ", PictureKind::kJPEG},  // a trailing space is part of the extension
    {"a.png/", PictureKind::kJPEG},
    {"x.pdf.png", PictureKind::kPNG},
    {"x.png.pdf", PictureKind::kPDF},
    {std::string("a.pdf\0.png", 10), PictureKind::kPNG},  // judged by its real end
};

TEST(PictureKind, LastFourCharactersDecide) {
  for (const KindCase& c : kKinds) {
    EXPECT_EQ(PictureKindForName(c.name), c.want) << '"' << c.name << '"';
  }
}

}  // namespace
