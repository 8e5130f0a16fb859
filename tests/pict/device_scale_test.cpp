// Pictures at the device's resolution: an image file NAME.EXT with
// NAME@2x.EXT (and NAME@3x.EXT) beside it brings them along, and a port
// with that many device pixels per point draws them into the same
// rectangle, one image pixel on each device pixel. At one pixel per point
// nothing changes.
#include <cairo.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "appkit/view.h"
#include "cg/cg_cairo_context.h"
#include "cg/cg_handles.h"
#include "cg/ns_graphics_context.h"
#include "decoders/decode_limits.h"
#include "decoders/image_decoders.h"
#include "draw/pintra.h"
#include "foundation/ref.h"
#include "handles/cairo_handles.h"
#include "handles/glib_handles.h"
#include "pict/pictures.h"
#include "program_run.h"

namespace {

// A flipped port of `width` × `height` points over a surface of `scale`
// device pixels per point, filled white, bound as a window's redraw binds
// its view.
class ScaledPort {
 public:
  ScaledPort(int width, int height, int scale)
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * scale, height * scale)),
        scale_(scale) {
    CairoContext cr(cairo_create(surface_.get()));
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    cr.reset();
    cairo_surface_set_device_scale(surface_.get(), scale, scale);
    context_.reset(CGCairoContextCreate(surface_.get(), width, height, true));
    view_ = make<NSView>(NSMakeRect(0, 0, width, height));
    NSGraphicsContext graphics(context_.get(), true);
    NSGraphicsContext::setCurrentContext(&graphics);
    SetPort(view_.get());
    NSGraphicsContext::setCurrentContext(nullptr);
  }
  ~ScaledPort() {
    SetPort(view_.get());  // lets the port drop this context
  }
  ScaledPort(const ScaledPort&) = delete;
  ScaledPort& operator=(const ScaledPort&) = delete;

  // The premultiplied ARGB of device pixel (x, y).
  std::uint32_t pixel(int x, int y) {
    cairo_surface_flush(surface_.get());
    const unsigned char* row = cairo_image_surface_get_data(surface_.get()) +
                               y * cairo_image_surface_get_stride(surface_.get());
    return reinterpret_cast<const std::uint32_t*>(row)[x];
  }
  int scale() const { return scale_; }

 private:
  CairoSurface surface_;
  int scale_;
  cg::ContextHandle context_;
  Ref<NSView> view_;
};

// Writes a PNG of `size` × `size` pixels of one opaque colour.
void WriteSolidPng(const std::string& path, int size, double r, double g, double b) {
  CairoSurface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size));
  CairoContext cr(cairo_create(s.get()));
  cairo_set_source_rgb(cr.get(), r, g, b);
  cairo_paint(cr.get());
  cr.reset();
  ASSERT_EQ(cairo_surface_write_to_png(s.get(), path.c_str()), CAIRO_STATUS_SUCCESS);
}

constexpr std::uint32_t kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff;

TEST(DeviceScaleName, InsertsTheScaleBeforeTheExtensionOfTheLastComponent) {
  struct Case {
    std::string path;
    int scale;
    std::string want;
  };
  for (const Case& c : {Case{"caromble2.png", 2, "caromble2@2x.png"},
                        Case{"/a/b/ball.JPG", 3, "/a/b/ball@3x.JPG"},
                        Case{"ball.tar.png", 2, "ball.tar@2x.png"},
                        Case{"ab", 2, "ab@2x"},
                        Case{"/dir.d/ab", 2, "/dir.d/ab@2x"},
                        Case{"/tmp/.png", 2, "/tmp/@2x.png"}}) {
    EXPECT_EQ(DeviceScaleName(c.path, c.scale), c.want) << c.path;
  }
}

TEST(DeviceScaleImages, AreLoadedWithTheImageAndLeaveItsBounds) {
  ScratchDir dir;
  WriteSolidPng(dir.path() + "/ball.png", 16, 1, 0, 0);
  WriteSolidPng(dir.path() + "/ball@2x.png", 32, 0, 1, 0);
  WriteSolidPng(dir.path() + "/ball@3x.png", 48, 0, 0, 1);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  PicHandle pic = GetPicture(dir.path() + "/ball.png");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_NE(pic->image, nullptr);
  EXPECT_EQ(CGImageGetWidth(pic->image.get()), 16u);
  EXPECT_EQ(CGImageGetWidth(pic->image2x.get()), 32u);
  EXPECT_EQ(CGImageGetWidth(pic->image3x.get()), 48u);
  EXPECT_EQ(pic->bounds.right, 16);
  EXPECT_EQ(pic->bounds.bottom, 16);
  KillPicture(pic);
}

// A missing @2x file is the normal case and says nothing; a file that is
// there but gives no image of twice the size is left out with one line,
// and the picture keeps its image.
TEST(DeviceScaleImages, AMissingOneIsSilentAndABadOneIsOneLine) {
  ScratchDir dir;
  const std::string base = dir.path() + "/ball.png";
  const std::string scaled = dir.path() + "/ball@2x.png";
  WriteSolidPng(base, 16, 1, 0, 0);
  struct Case {
    const char* what;
    std::string problem;  // empty: no line
  };
  const Case cases[] = {
      {"missing", ""},
      {"fifo", "not a regular file"},
      {"folder", "not a regular file"},
      {"device", "not a regular file"},
      {"text", "not a PNG image"},
      {"dangling link", "No such file or directory"},
      {"wrong size", "20 × 20 pixels, not 2 times 16 × 16"},
      {"same size", "16 × 16 pixels, not 2 times 16 × 16"},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    if (what == "fifo") {
      ASSERT_EQ(mkfifo(scaled.c_str(), 0600), 0);
    }
    if (what == "folder") {
      ASSERT_EQ(mkdir(scaled.c_str(), 0700), 0);
    }
    if (what == "device") {
      ASSERT_EQ(symlink("/dev/zero", scaled.c_str()), 0);
    }
    if (what == "text") std::ofstream(scaled) << "no picture\n";
    if (what == "dangling link") {
      ASSERT_EQ(symlink("nowhere.png", scaled.c_str()), 0);
    }
    if (what == "wrong size") WriteSolidPng(scaled, 20, 0, 1, 0);
    if (what == "same size") WriteSolidPng(scaled, 16, 0, 1, 0);

    testing::internal::CaptureStderr();
    PicHandle pic = GetPicture(base);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(pic->image, nullptr) << what;
    EXPECT_EQ(pic->image2x, nullptr) << what;
    EXPECT_EQ(pic->image3x, nullptr) << what;
    EXPECT_EQ(err, c.problem.empty() ? "" : scaled + ": " + c.problem + "\n") << what;
    KillPicture(pic);
    if (what == "folder") {
      rmdir(scaled.c_str());
    } else {
      unlink(scaled.c_str());
    }
  }
}

// A picture that fails brings nothing along and says so once, for itself.
TEST(DeviceScaleImages, APictureThatFailsLooksForNoneBesideIt) {
  ScratchDir dir;
  std::ofstream(dir.path() + "/ball.png") << "no picture\n";
  WriteSolidPng(dir.path() + "/ball@2x.png", 32, 0, 1, 0);
  testing::internal::CaptureStderr();
  PicHandle pic = GetPicture(dir.path() + "/ball.png");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), dir.path() + "/ball.png: not a PNG image\n");
  EXPECT_EQ(pic->image, nullptr);
  EXPECT_EQ(pic->image2x, nullptr);
  EXPECT_EQ(pic->bounds.right, 0);
  KillPicture(pic);
}

// Each scale draws its own image, over exactly the rectangle's device
// pixels: red at 1, green (@2x) at 2, blue (@3x) at 3 and 4; without a @3x
// file, 3 draws the @2x image.
TEST(DeviceScaleImages, EachPortDrawsTheImageOfItsScale) {
  ScratchDir dir;
  WriteSolidPng(dir.path() + "/ball.png", 16, 1, 0, 0);
  WriteSolidPng(dir.path() + "/ball@2x.png", 32, 0, 1, 0);
  WriteSolidPng(dir.path() + "/ball@3x.png", 48, 0, 0, 1);
  WriteSolidPng(dir.path() + "/two.png", 16, 1, 0, 0);
  WriteSolidPng(dir.path() + "/two@2x.png", 32, 0, 1, 0);
  struct Case {
    const char* file;
    int scale;
    std::uint32_t want;
  };
  for (const Case& c : {Case{"ball.png", 1, kRed}, Case{"ball.png", 2, kGreen},
                        Case{"ball.png", 3, kBlue}, Case{"ball.png", 4, kBlue},
                        Case{"two.png", 3, kGreen}}) {
    PicHandle pic = GetPicture(dir.path() + "/" + c.file);
    ScaledPort port(40, 40, c.scale);
    Rect r;
    SetRect(r, 8, 16, 24, 32);
    DrawPicture(pic, r);
    const int s = c.scale;
    int inside = 0, outside = 0;
    for (int y = 0; y < 40 * s; ++y) {
      for (int x = 0; x < 40 * s; ++x) {
        const bool in = x >= 8 * s && x < 24 * s && y >= 16 * s && y < 32 * s;
        const std::uint32_t p = port.pixel(x, y);
        if (in) inside += p == c.want;
        if (!in) outside += p == 0xffffffff;
      }
    }
    EXPECT_EQ(inside, 16 * 16 * s * s) << c.file << " at " << s;
    EXPECT_EQ(outside, (40 * 40 - 16 * 16) * s * s) << c.file << " at " << s;
    KillPicture(pic);
  }
}

// The game's ball at two pixels per point is its @2x picture composited on
// white, pixel for pixel; at one it is what the 1x picture alone draws.
TEST(DeviceScaleImages, TheBallAtTwoPixelsPerPointIsItsDoubleSizePictureOnWhite) {
  const std::string resources = CAROMBLE_SOURCE_DIR "/resources/";
  PicHandle ball = GetPicture(resources + "caromble2.png");
  ASSERT_NE(ball->image2x, nullptr) << "resources/caromble2@2x.png is missing";

  // The reference: the @2x file decoded and composited by Cairo at whole
  // pixels onto white.
  std::string bytes;
  ASSERT_TRUE(g_file_test((resources + "caromble2@2x.png").c_str(), G_FILE_TEST_IS_REGULAR));
  {
    GlibString data;
    gsize length = 0;
    ASSERT_TRUE(
        g_file_get_contents((resources + "caromble2@2x.png").c_str(), out(data), &length, nullptr));
    bytes.assign(data.get(), length);
  }
  decoders::DecodedImage decoded =
      decoders::DecodePng(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                          decoders::kPictureLimits);
  ASSERT_NE(decoded.surface, nullptr) << decoded.problem;
  CairoSurface reference(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 32));
  CairoContext cr(cairo_create(reference.get()));
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_paint(cr.get());
  cairo_set_source_surface(cr.get(), decoded.surface.get(), 0, 0);
  cairo_paint(cr.get());
  cr.reset();
  cairo_surface_flush(reference.get());
  auto at = [&](int x, int y) {
    const unsigned char* row = cairo_image_surface_get_data(reference.get()) +
                               y * cairo_image_surface_get_stride(reference.get());
    return reinterpret_cast<const std::uint32_t*>(row)[x];
  };

  ScaledPort port(80, 80, 2);
  Rect square;
  SetRect(square, 32, 48, 48, 64);
  DrawPicture(ball, square);
  int same = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) same += port.pixel(64 + x, 96 + y) == at(x, y);
  }
  EXPECT_EQ(same, 32 * 32);
  // Nothing beside the square.
  for (auto [x, y] : {std::pair{63, 96}, {96, 96}, {64, 95}, {64, 128}}) {
    EXPECT_EQ(port.pixel(x, y), 0xffffffffu) << x << "," << y;
  }

  // At one pixel per point the ball draws as the 1x picture alone does.
  ScratchDir dir;
  const std::string alone = dir.path() + "/caromble2.png";
  ASSERT_EQ(std::system(("cp '" + resources + "caromble2.png' '" + alone + "'").c_str()), 0);
  PicHandle single = GetPicture(alone);
  ASSERT_EQ(single->image2x, nullptr);
  ScaledPort with(80, 80, 1);
  DrawPicture(ball, square);
  ScaledPort without(80, 80, 1);
  DrawPicture(single, square);
  int unchanged = 0;
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 80; ++x) unchanged += with.pixel(x, y) == without.pixel(x, y);
  }
  EXPECT_EQ(unchanged, 80 * 80);
  KillPicture(single);
  KillPicture(ball);
}

}  // namespace
