/*
 * Checks LoadPDFPicture by calling it directly, on good and broken documents. A test loads one
 * file, reads the fields of the record it gets and hands the record to KillPicture. A good file
 * must give a document, the file's data and bounds taken from the first page; a bad one still
 * gives a record, but with null pointers and zero bounds, so failure is told by pdfDocument and
 * not by the handle.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fixture_table.h"
#include "pict/pictures.h"

namespace {

namespace fs = std::filesystem;
using picttest::FixturePath;

TEST(LoadPDFPicture, BoundsAreTheFirstPagesMediaBox) {
  PicHandle pic = LoadPDFPicture(FixturePath("images/two_pages.pdf"));
  ASSERT_NE(pic->pdfDocument, nullptr);
  EXPECT_EQ(pic->image, nullptr);
  ASSERT_NE(pic->pdfData, nullptr);
  // The data must be as long as the whole file, so a load that stopped short would show here.
  EXPECT_EQ(CFDataGetLength(pic->pdfData.get()),
            static_cast<CFIndex>(fs::file_size(FixturePath("images/two_pages.pdf"))));
  EXPECT_EQ(pic->bounds.top, 0);
  EXPECT_EQ(pic->bounds.left, 0);
  EXPECT_EQ(pic->bounds.bottom, 100);
  EXPECT_EQ(pic->bounds.right, 200);
  KillPicture(pic);
}

// A media box away from the origin converts field by field: x 50, y 30,
// width 200, height 100.
TEST(LoadPDFPicture, MediaBoxAwayFromTheOrigin) {
  PicHandle pic = LoadPDFPicture(FixturePath("images/offset_crop.PDF"));
  ASSERT_NE(pic->pdfDocument, nullptr);
  EXPECT_EQ(pic->bounds.left, 50);
  EXPECT_EQ(pic->bounds.top, 30);
  // Right and bottom are edges, not sizes: 50 + 200 = 250 and 30 + 100 = 130.
  EXPECT_EQ(pic->bounds.right, 250);
  EXPECT_EQ(pic->bounds.bottom, 130);
  KillPicture(pic);
}

TEST(LoadPDFPicture, RelativePathsFollowTheCurrentDirectory) {
  fs::path before = fs::current_path();
  // The current directory belongs to the whole process, so it is put back straight after the load,
  // before anything is checked.
  fs::current_path(FixturePath("images"));
  PicHandle pic = LoadPDFPicture("two_pages.pdf");
  fs::current_path(before);
  EXPECT_NE(pic->pdfDocument, nullptr);
  KillPicture(pic);
}

// Whatever fails, the record has no document, no data and empty bounds.
TEST(LoadPDFPicture, FailuresGiveTheEmptyPicture) {
  for (std::string file : {"broken/no_pages.pdf", "broken/not_a_pdf.pdf", "broken/empty.pdf",
                           "broken/broken_xref.pdf", "broken/truncated_half.pdf",
                           "broken/png_named.pdf", "missing.pdf"}) {
    PicHandle pic = LoadPDFPicture(FixturePath(file));
    // Must stop the test on null, as the lines below read through the handle.
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->pdfDocument, nullptr) << file;
    EXPECT_EQ(pic->pdfData, nullptr) << file;
    EXPECT_EQ(pic->image, nullptr) << file;
    EXPECT_EQ(pic->bounds.right, 0) << file;
    EXPECT_EQ(pic->bounds.bottom, 0) << file;
    KillPicture(pic);
  }
}

}  // namespace
