#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fixture_table.h"
#include "pict/pictures.h"
#include "program_run.h"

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

// The picture's one line gives the reason the document was not read: the
// module's own when there is no module to read it with, "not a PDF
// document" only when the module turned the file down. picture-probe (in no
// bundle, so it looks for the module beside itself) is copied into a folder
// with or without the module.
TEST(LoadPDFPicture, ThePicturesLineSaysWhyTheDocumentWasNotRead) {
  const fs::path bin = CAROMBLE_BINARY_DIR "/bin";
  struct Case {
    const char* name;
    bool module;
    const char* fixture;
    const char* reason;  // what follows the file's name on the picture's line
  } cases[] = {
      {"no module", false, "images/two_pages.pdf", "PDF documents cannot be read: "},
      {"the module, not a PDF", true, "broken/not_a_pdf.pdf", "not a PDF document"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    fs::copy_file(bin / "picture-probe", fs::path(dir.path()) / "picture-probe");
    if (c.module) {
      fs::copy_file(CAROMBLE_BINARY_DIR "/lib/caromble-modules/caromble-pdf.so",
                    fs::path(dir.path()) / "caromble-pdf.so");
    }
    const std::string file = dir.path() + "/page.pdf";
    fs::copy_file(FixturePath(c.fixture), file);
    const ProgramRun run = RunProgram(dir.path() + "/picture-probe", {}, {file});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "none\n");
    // The picture's line is the last one.
    ASSERT_FALSE(run.err.empty());
    const std::string body = run.err.substr(0, run.err.size() - 1);
    const std::string last = body.substr(body.rfind('\n') + 1);
    EXPECT_EQ(last.rfind(file + ": " + c.reason, 0), 0u) << run.err;
    if (!c.module) {
      EXPECT_NE(last.find("caromble-pdf.so: cannot open shared object file"), std::string::npos)
          << run.err;
    }
  }
}

}  // namespace
