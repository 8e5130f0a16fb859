// A program built on the shared library, with no modules of its own beside
// it, finds the PDF module in the library's folder of modules
// (lib/caromble-1/pintra/ beside lib/libcaromble-pintra.so.1).
#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "pict/pictures.h"

namespace {

// A one-page PDF document of `width` x `height` points, written by Cairo.
void WritePdf(const std::string& path, double width, double height) {
  cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_rectangle(cr, 4, 4, width / 2, height / 2);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

TEST(LibraryModules, AProgramWithoutModulesOpensThePdfModuleBesideTheLibrary) {
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  ASSERT_FALSE(std::filesystem::exists(self.parent_path() / "caromble-pdf.so"))
      << "the test needs a folder without modules";

  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("caromble-library-modules-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "page.pdf").string();
  WritePdf(path, 40, 30);

  PicHandle pic = LoadPDFPicture(path);
  ASSERT_NE(pic, nullptr);
  EXPECT_TRUE(pic->pdfDocument) << "the PDF module was not found";
  EXPECT_EQ(pic->bounds.right - pic->bounds.left, 40);
  EXPECT_EQ(pic->bounds.bottom - pic->bounds.top, 30);
  KillPicture(pic);
  std::filesystem::remove_all(folder);
}

}  // namespace
