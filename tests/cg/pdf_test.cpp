// PDF documents: pages, boxes as the file gives them, and pages drawn in
// their default user space whatever their crop box or rotation.
#include <gtest/gtest.h>

#include "fixtures.h"

namespace cgtest {
namespace {

void ExpectRect(CGRect r, CGFloat x, CGFloat y, CGFloat w, CGFloat h) {
  EXPECT_FLOAT_EQ(r.x, x);
  EXPECT_FLOAT_EQ(r.y, y);
  EXPECT_FLOAT_EQ(r.width, w);
  EXPECT_FLOAT_EQ(r.height, h);
}

TEST(PdfDocument, PagesCountFromOne) {
  cg::PDFDocumentHandle doc = PdfFromBytes(MakePdf("0 0 10 10", "", "", 3));
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(CGPDFDocumentGetNumberOfPages(doc.get()), 3u);
  EXPECT_EQ(CGPDFDocumentGetPage(doc.get(), 0), nullptr);
  EXPECT_EQ(CGPDFDocumentGetPage(doc.get(), 4), nullptr);
  CGPDFPageRef first = CGPDFDocumentGetPage(doc.get(), 1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(CGPDFPageGetPageNumber(first), 1u);
  EXPECT_EQ(CGPDFPageGetPageNumber(CGPDFDocumentGetPage(doc.get(), 3)), 3u);
  // A page belongs to its document: asking again gives the same page.
  EXPECT_EQ(CGPDFDocumentGetPage(doc.get(), 1), first);
}

// Boxes come in PDF points as the file states them, origin included; the
// crop box defaults to the media box and the other boxes to the crop box.
TEST(PdfDocument, BoxesAsTheFileGivesThem) {
  struct Case {
    const char* media;
    const char* crop;
    CGRect want_media, want_crop;
  };
  const Case cases[] = {
      {"0 0 612 792", "", {0, 0, 612, 792}, {0, 0, 612, 792}},
      {"10 5 50 25", "15 7 45 25", {10, 5, 40, 20}, {15, 7, 30, 18}},
      {"-20 -10 20 10", "", {-20, -10, 40, 20}, {-20, -10, 40, 20}},
      {"0 0 100 100", "-10 -10 50 200", {0, 0, 100, 100}, {0, 0, 50, 100}},  // clipped to media
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.media);
    cg::PDFDocumentHandle doc = PdfFromBytes(MakePdf(k.media, k.crop, ""));
    ASSERT_NE(doc, nullptr);
    CGPDFPageRef page = CGPDFDocumentGetPage(doc.get(), 1);
    const CGRect m = k.want_media, c = k.want_crop;
    ExpectRect(CGPDFPageGetBoxRect(page, kCGPDFMediaBox), m.x, m.y, m.width, m.height);
    ExpectRect(CGPDFPageGetBoxRect(page, kCGPDFCropBox), c.x, c.y, c.width, c.height);
    ExpectRect(CGPDFPageGetBoxRect(page, kCGPDFTrimBox), c.x, c.y, c.width, c.height);
    ExpectRect(CGPDFPageGetBoxRect(page, 7), 0, 0, 0, 0);
  }
}

// Draws page 1 of `pdf` unscaled into a white W × H unflipped context and
// returns the surface.
CairoSurface DrawPage(const Bytes& pdf, int w, int h, CGBlendMode mode = kCGBlendModeNormal) {
  CairoSurface s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
  cg::ContextHandle c(
      CGCairoContextCreate(s.get(), static_cast<CGFloat>(w), static_cast<CGFloat>(h), false));
  CGContextSetRGBFillColor(c.get(), 1, 1, 1, 1);
  CGContextFillRect(c.get(), CGRectMake(0, 0, static_cast<CGFloat>(w), static_cast<CGFloat>(h)));
  CGContextSetBlendMode(c.get(), mode);
  cg::PDFDocumentHandle doc = PdfFromBytes(pdf);
  CGContextDrawPDFPage(c.get(), CGPDFDocumentGetPage(doc.get(), 1));
  return s;
}

// The colour at user-space point (x, y) of an unflipped surface of height h.
Pixel At(const CairoSurface& s, int x, int y) {
  return PixelAt(s.get(), x, cairo_image_surface_get_height(s.get()) - 1 - y);
}

// The page lands in its default user space: a square the file puts at
// (20..30, 10..20) is drawn there, whatever the media and crop boxes'
// corners; outside the crop box nothing is drawn.
TEST(PdfDrawing, PageInDefaultUserSpace) {
  const std::string content = "1 0 0 rg 20 10 10 10 re f 0 0 1 rg 2 2 6 6 re f";
  struct Case {
    const char* media;
    const char* crop;
    bool blue_shows;  // the square at 2..8 lies inside the crop box
    int rotate;
  };
  const Case cases[] = {
      {"0 0 40 30", "", true, 0},
      {"1 1 40 30", "", true, 0},
      {"0 0 40 30", "10 5 40 30", false, 0},
      {"-5 -5 60 40", "0 0 35 25", true, 0},
      {"0 0 40 30", "", true, 90},
      {"0 0 40 30", "", true, 180},
      {"0 0 40 30", "", true, 270},
      {"0 0 40 30", "10 5 40 30", false, 90},
      {"-5 -5 60 40", "0 0 35 25", true, 180},
      {"0 0 40 30", "10 5 40 30", false, 270},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.media) + " / " + k.crop + " / " + std::to_string(k.rotate));
    CairoSurface s = DrawPage(MakePdf(k.media, k.crop, content, 1, k.rotate), 64, 48);
    Pixel red = At(s, 25, 15);
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(red.g, 0);
    for (auto [x, y] : {std::pair{19, 15}, {31, 15}, {25, 9}, {25, 21}}) {
      Pixel p = At(s, x, y);
      EXPECT_EQ(p.g, 255) << "beside the square at " << x << "," << y;
    }
    Pixel blue = At(s, 5, 5);
    EXPECT_EQ(blue.b == 255 && blue.r == 0, k.blue_shows);
  }
}

// The context's blend mode applies to the page as a whole.
TEST(PdfDrawing, BlendModeAppliesToThePage) {
  CairoSurface s =
      DrawPage(MakePdf("0 0 40 30", "", "1 0 0 rg 20 10 10 10 re f"), 64, 48, kCGBlendModeXOR);
  // Where the page draws, exclusive-or with the opaque white background
  // leaves nothing (black on RGB24). The page has no paper of its own:
  // elsewhere, on the page or beyond it, the background stays.
  EXPECT_EQ(At(s, 25, 15).r, 0);
  EXPECT_EQ(At(s, 5, 5).r, 255);
  EXPECT_EQ(At(s, 50, 40).r, 255);
}

}  // namespace
}  // namespace cgtest
