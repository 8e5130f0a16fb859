// The PDF module: Poppler is mapped only once a PDF document is read, and
// a program whose module is missing, of another version or another kind
// reads no document, says why in one line and goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cg/cg_pdf.h"
#include "cg/cg_handles.h"
#include "fixtures.h"
#include "program_run.h"

namespace {

namespace fs = std::filesystem;

bool Mapped(const std::string& library) {
  std::ifstream maps("/proc/self/maps");
  std::stringstream text;
  text << maps.rdbuf();
  return text.str().find("/" + library) != std::string::npos;
}

// CTest runs each case in a process of its own, so nothing has read a PDF
// document before this one does.
TEST(PdfModule, PopplerIsMappedOnlyOnceADocumentIsRead) {
  EXPECT_FALSE(Mapped("libpoppler"));
  const cg::PDFDocumentHandle document(
      cgtest::PdfFromBytes(cgtest::MakePdf("0 0 20 10", "", "0 0 1 rg 0 0 10 10 re f")));
  ASSERT_NE(document.get(), nullptr);
  EXPECT_EQ(CGPDFDocumentGetNumberOfPages(document.get()), 1u);
  EXPECT_TRUE(Mapped("caromble-pdf.so"));
  EXPECT_TRUE(Mapped("libpoppler"));
}

struct ModuleCase {
  const char* name;
  const char* module;  // what is put at caromble-pdf.so; null for nothing
  const char* problem;
};

// picture-probe (a program that is not in a bundle, so it looks beside
// itself) copied into a folder with each kind of module.
TEST(PdfModule, AProgramWithoutAUsableModuleReadsNoDocumentAndSaysWhy) {
  const fs::path bin = CAROMBLE_BINARY_DIR "/bin";
  const ModuleCase cases[] = {
      {"missing", nullptr, "caromble-pdf.so: cannot open shared object file"},
      {"another version", CAROMBLE_WRONG_VERSION_MODULE, "caromble-pdf.so: version 999, not 1"},
      {"another module", CAROMBLE_BINARY_DIR "/lib/caromble-modules/caromble-sound.so",
       "caromble-pdf.so: no caromble_pdf_module in it"},
      {"the module", CAROMBLE_BINARY_DIR "/lib/caromble-modules/caromble-pdf.so", nullptr},
  };
  for (const ModuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    fs::copy_file(bin / "picture-probe", fs::path(dir.path()) / "picture-probe");
    if (c.module) fs::copy_file(c.module, fs::path(dir.path()) / "caromble-pdf.so");
    const cgtest::Bytes pdf = cgtest::MakePdf("0 0 20 10", "", "0 0 1 rg 0 0 10 10 re f");
    const std::string file =
        dir.file("page.pdf", std::string(reinterpret_cast<const char*>(pdf.data()), pdf.size()));
    const ProgramRun run = RunProgram(dir.path() + "/picture-probe", {}, {file});
    if (!c.problem) {
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.out, "ok 20 10\n");
      EXPECT_EQ(run.err, "");
      continue;
    }
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "none\n");
    // One line for the module, the first time a document is asked for,
    // then the picture's own.
    const std::string first = run.err.substr(0, run.err.find('\n'));
    EXPECT_EQ(first.rfind("cg: PDF documents cannot be read: " + dir.path() + "/", 0), 0u)
        << run.err;
    EXPECT_NE(first.find(c.problem), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;
  }
}

}  // namespace
