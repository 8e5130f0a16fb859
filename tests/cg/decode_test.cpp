// Decoding PNG and JPEG files from data objects and files, and refusing
// everything that is not a complete image within the limits.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "declared_jpeg.h"
#include "fixtures.h"

namespace cgtest {
namespace {

// Draws `image` 1:1 into an ARGB32 surface of its size, transparent first.
CairoSurface Unpack(CGImageRef image) {
  const int w = static_cast<int>(CGImageGetWidth(image));
  const int h = static_cast<int>(CGImageGetHeight(image));
  CairoSurface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
  cg::ContextHandle c(
      CGCairoContextCreate(s.get(), static_cast<CGFloat>(w), static_cast<CGFloat>(h), false));
  CGContextDrawImage(c.get(), CGRectMake(0, 0, static_cast<CGFloat>(w), static_cast<CGFloat>(h)),
                     image);
  return s;
}

int To8(std::uint16_t v) { return (v * 255 + 32767) / 65535; }

// Levels that every bit depth holds exactly: 0 and full for 1 bit, the
// 2^d steps for 2 and 4 bits, four steps for 8 bits; 16-bit samples stay at
// the extremes, which read the same whether the file counts as linear or
// sRGB (libpng's simplified reading takes 16-bit files without gAMA for
// linear light).
std::uint16_t Level(int i, int depth) {
  const int n = depth == 16 ? 2 : depth == 8 ? 4 : 1 << depth;
  return static_cast<std::uint16_t>(65535 * (i % n) / (n - 1));
}

struct PngCase {
  const char* name;
  int color_type, depth;
  bool interlaced = false;
  bool trns = false;
};

constexpr PngCase kPngCases[] = {
    {"gray1", 0, 1},        {"gray2", 0, 2},         {"gray4", 0, 4},
    {"gray8", 0, 8},        {"gray16", 0, 16},       {"gray_alpha8", 4, 8},
    {"gray_alpha16", 4, 16}, {"rgb8", 2, 8},         {"rgb16", 2, 16},
    {"rgba8", 6, 8},        {"rgba16", 6, 16},       {"palette1", 3, 1},
    {"palette2", 3, 2},     {"palette4", 3, 4},      {"palette8", 3, 8},
    {"palette8_trns", 3, 8, false, true},            {"gray8_trns", 0, 8, false, true},
    {"rgb8_trns", 2, 8, false, true},                {"rgb16_trns", 2, 16, false, true},
    {"rgba8_interlaced", 6, 8, true},                {"gray2_interlaced", 0, 2, true},
    {"palette4_interlaced", 3, 4, true},             {"rgb16_interlaced", 2, 16, true},
    {"gray16_interlaced", 0, 16, true},              {"rgba16_interlaced", 6, 16, true},
    {"gray_alpha16_interlaced", 4, 16, true},        {"rgb16_trns_interlaced", 2, 16, true, true},
};

// Every colour type and bit depth, with and without tRNS and interlacing,
// decodes to the pixels that were encoded.
TEST(PngDecoding, EveryColourTypeAndDepth) {
  for (const PngCase& pc : kPngCases) {
    SCOPED_TRACE(pc.name);
    PngLayout layout;
    layout.width = 9;
    layout.height = 7;
    layout.color_type = pc.color_type;
    layout.bit_depth = pc.depth;
    layout.interlaced = pc.interlaced;
    layout.trns = pc.trns;
    const bool gray = pc.color_type == 0 || pc.color_type == 4;
    const bool alpha = pc.color_type == 4 || pc.color_type == 6;
    const int sample_depth = pc.color_type == 3 ? 8 : pc.depth;
    const int palette_size = pc.color_type == 3 ? std::min(4, 1 << pc.depth) : 0;
    auto pixel = [&](int x, int y) -> Rgba16 {
      Rgba16 p;
      if (palette_size) {
        static const Rgba16 k[4] = {{65535, 0, 0, 65535},
                                    {0, 65535, 0, 32896},
                                    {0, 0, 65535, 0},
                                    {65535, 65535, 65535, 65535}};
        p = k[(x + 2 * y) % palette_size];
        if (!pc.trns) p.a = 65535;
        return p;
      }
      p.r = Level(x + y, sample_depth);
      p.g = gray ? p.r : Level(2 * x + y, sample_depth);
      p.b = gray ? p.r : Level(x + 3 * y, sample_depth);
      // Alpha at full, half and none; half is 128/255 exactly in 8 bits.
      p.a = !alpha ? 65535 : (x % 3 == 0 ? 65535 : x % 3 == 1 ? 32896 : 0);
      if (pc.depth == 16 && alpha && x % 3 == 1) p.a = 65535;
      return p;
    };
    layout.trns_color = pixel(1, 0);
    Bytes png = EncodePng(layout, pixel);
    ASSERT_FALSE(png.empty());
    cg::ImageHandle image = PngFromBytes(png);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(CGImageGetWidth(image.get()), 9u);
    EXPECT_EQ(CGImageGetHeight(image.get()), 7u);
    CairoSurface s = Unpack(image.get());
    for (int y = 0; y < 7; ++y) {
      for (int x = 0; x < 9; ++x) {
        Rgba16 want = pixel(x, y);
        if (pc.trns && pc.color_type != 3) {
          const Rgba16 t = layout.trns_color;
          want.a = (want.r == t.r && want.g == t.g && want.b == t.b) ? 0 : 65535;
        }
        // Drawn with the first row at the top of an unflipped context, the
        // image's row y is the surface's row y.
        Pixel got = PixelAt(s.get(), x, y);
        EXPECT_NEAR(got.a, To8(want.a), 1) << x << "," << y;
        if (want.a == 0) continue;
        const int tolerance = want.a == 65535 ? 1 : 2;
        EXPECT_NEAR(got.r, To8(want.r), tolerance) << x << "," << y;
        EXPECT_NEAR(got.g, To8(want.g), tolerance) << x << "," << y;
        EXPECT_NEAR(got.b, To8(want.b), tolerance) << x << "," << y;
      }
    }
  }
}

// The interlaced 16-bit files take their own road through the decoder; they
// must come out exactly as their non-interlaced twins, mid-tones and
// partial alpha included.
TEST(PngDecoding, Interlaced16BitMatchesNonInterlaced) {
  for (int color_type : {0, 2, 4, 6}) {
    SCOPED_TRACE(color_type);
    PngLayout layout;
    layout.width = 17;
    layout.height = 11;
    layout.color_type = color_type;
    layout.bit_depth = 16;
    auto pixel = [](int x, int y) {
      return Rgba16{static_cast<std::uint16_t>(x * 3855), static_cast<std::uint16_t>(y * 5957),
                    static_cast<std::uint16_t>((x * y * 911) % 65536),
                    static_cast<std::uint16_t>(65535 - x * 2000)};
    };
    cg::ImageHandle plain = PngFromBytes(EncodePng(layout, pixel));
    layout.interlaced = true;
    cg::ImageHandle interlaced = PngFromBytes(EncodePng(layout, pixel));
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(interlaced, nullptr);
    CairoSurface a = Unpack(plain.get());
    CairoSurface b = Unpack(interlaced.get());
    for (int y = 0; y < 11; ++y) {
      for (int x = 0; x < 17; ++x) {
        Pixel p = PixelAt(a.get(), x, y), q = PixelAt(b.get(), x, y);
        EXPECT_NEAR(p.a, q.a, 1) << x << "," << y;
        if (p.a < 16) continue;  // colour of nearly clear pixels is noise
        // libpng's own 16-to-8 conversion looks its gamma up in a table of
        // coarse steps, which shows most in the steep dark end of the curve;
        // premultiplying in 8 bits adds a step of its own.
        auto tolerance = [](int v) { return v < 64 ? 8 : 4; };
        EXPECT_NEAR(p.r, q.r, tolerance(p.r)) << x << "," << y;
        EXPECT_NEAR(p.g, q.g, tolerance(p.g)) << x << "," << y;
        EXPECT_NEAR(p.b, q.b, tolerance(p.b)) << x << "," << y;
      }
    }
  }
}

struct JpegCase {
  const char* name;
  JpegKind kind;
};

constexpr JpegCase kJpegCases[] = {
    {"baseline", JpegKind::kBaseline}, {"progressive", JpegKind::kProgressive},
    {"gray", JpegKind::kGray},         {"cmyk", JpegKind::kCmyk},
    {"ycck", JpegKind::kYcck},
};

// Quadrants of flat colour come back as those colours (within JPEG's loss).
TEST(JpegDecoding, EveryFlavour) {
  const Rgb8 quadrant[4] = {{230, 20, 20}, {20, 200, 40}, {30, 40, 220}, {250, 250, 250}};
  for (const JpegCase& jc : kJpegCases) {
    SCOPED_TRACE(jc.name);
    auto pixel = [&](int x, int y) { return quadrant[(x >= 16) + 2 * (y >= 16)]; };
    Bytes jpeg = EncodeJpeg(jc.kind, 32, 32, pixel);
    cg::ImageHandle image = JpegFromBytes(jpeg);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(CGImageGetWidth(image.get()), 32u);
    EXPECT_EQ(CGImageGetHeight(image.get()), 32u);
    CairoSurface s = Unpack(image.get());
    for (int q = 0; q < 4; ++q) {
      const int x = 8 + 16 * (q % 2), y = 8 + 16 * (q / 2);
      Pixel got = PixelAt(s.get(), x, y);
      Rgb8 want = quadrant[q];
      if (jc.kind == JpegKind::kGray) want = {want.r, want.r, want.r};
      EXPECT_NEAR(got.r, want.r, 8) << "quadrant " << q;
      EXPECT_NEAR(got.g, want.g, 8) << "quadrant " << q;
      EXPECT_NEAR(got.b, want.b, 8) << "quadrant " << q;
      EXPECT_EQ(got.a, 255);
    }
  }
}

// A PNG with a valid IHDR chunk (and CRC) declaring the given size and
// nothing after it.
Bytes PngHeader(std::uint32_t width, std::uint32_t height) {
  Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  auto be32 = [&](std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(v >> s));
  };
  be32(width);
  be32(height);
  b.insert(b.end(), {8, 6, 0, 0, 0});
  be32(static_cast<std::uint32_t>(crc32(0, b.data() + 12, 17)));
  return b;
}

Bytes Cut(Bytes b, std::size_t keep) {
  b.resize(std::min(keep, b.size()));
  return b;
}

Bytes Flip(Bytes b, std::size_t at) {
  b[at] ^= 0xFF;
  return b;
}

enum class As { kPng, kJpeg, kPdf };

TEST(MalformedInput, GivesNothing) {
  PngLayout layout;
  layout.width = 32;
  layout.height = 32;
  const Bytes png = EncodePng(layout, [](int x, int y) {
    return Rgba16{static_cast<std::uint16_t>(x * 2000), static_cast<std::uint16_t>(y * 2000), 0,
                  65535};
  });
  const Bytes jpeg = EncodeJpeg(JpegKind::kBaseline, 32, 32, [](int x, int y) {
    return Rgb8{static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 8), 0};
  });
  const Bytes progressive = EncodeJpeg(JpegKind::kProgressive, 32, 32, [](int x, int y) {
    return Rgb8{static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 8), 0};
  });
  const Bytes pdf = MakePdf("0 0 10 10", "", "0 0 1 rg 0 0 5 5 re f");
  const std::string text = "%!PS-Adobe-3.0\nnot a document\n";
  struct Case {
    const char* name;
    Bytes bytes;
    As as;
  };
  const Case cases[] = {
      {"empty png", {}, As::kPng},
      {"png signature only", Cut(png, 8), As::kPng},
      {"png header only", Cut(png, 33), As::kPng},
      {"png truncated in its data", Cut(png, png.size() / 2), As::kPng},
      {"png missing its last data byte", Cut(png, png.size() - 13), As::kPng},
      {"png wrong signature", Flip(png, 1), As::kPng},
      {"png damaged header crc", Flip(png, 30), As::kPng},
      {"png huge declared size", PngHeader(1u << 30, 1u << 30), As::kPng},
      {"png side over the limit", PngHeader(16385, 1), As::kPng},
      {"png too many pixels", PngHeader(9000, 9000), As::kPng},
      {"jpeg given to png", jpeg, As::kPng},
      {"empty jpeg", {}, As::kJpeg},
      {"jpeg start marker only", Cut(jpeg, 2), As::kJpeg},
      {"jpeg truncated", Cut(jpeg, jpeg.size() / 2), As::kJpeg},
      {"jpeg without its end", Cut(jpeg, jpeg.size() - 2), As::kJpeg},
      {"progressive jpeg truncated", Cut(progressive, progressive.size() * 2 / 3), As::kJpeg},
      {"jpeg wrong signature", Flip(jpeg, 0), As::kJpeg},
      {"jpeg huge declared size", JpegDeclaring(jpeg, 60000, 60000), As::kJpeg},
      {"jpeg side over the limit", JpegDeclaring(jpeg, 16385, 8), As::kJpeg},
      {"png given to jpeg", png, As::kJpeg},
      {"empty pdf", {}, As::kPdf},
      {"text given to pdf", Bytes(text.begin(), text.end()), As::kPdf},
      {"pdf header only", Cut(pdf, 9), As::kPdf},
      {"png given to pdf", png, As::kPdf},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    switch (k.as) {
      case As::kPng: EXPECT_EQ(PngFromBytes(k.bytes), nullptr); break;
      case As::kJpeg: EXPECT_EQ(JpegFromBytes(k.bytes), nullptr); break;
      case As::kPdf: EXPECT_EQ(PdfFromBytes(k.bytes), nullptr); break;
    }
  }
  // Every shorter cut of the files fails too (a PNG is whole without its
  // end chunk: all its pixels are there; a JPEG needs its end marker).
  for (std::size_t keep = 0; keep + 12 < png.size(); ++keep) {
    EXPECT_EQ(PngFromBytes(Cut(png, keep)), nullptr) << "png cut to " << keep;
  }
  for (const Bytes* file : {&jpeg, &progressive}) {
    for (std::size_t keep = 0; keep < file->size(); ++keep) {
      EXPECT_EQ(JpegFromBytes(Cut(*file, keep)), nullptr) << "jpeg cut to " << keep;
    }
  }
  // The untouched files decode, so the cases above fail for their damage.
  EXPECT_NE(PngFromBytes(png), nullptr);
  EXPECT_NE(JpegFromBytes(jpeg), nullptr);
  EXPECT_NE(JpegFromBytes(progressive), nullptr);
  EXPECT_NE(PdfFromBytes(pdf), nullptr);
}

TEST(Decoding, DecodeArraysAreRefused) {
  PngLayout layout;
  const Bytes png = EncodePng(layout, [](int, int) { return Rgba16{0, 0, 0, 65535}; });
  Ref<NSData> data = MakeData(png);
  cg::DataProviderHandle provider(CGDataProviderCreateWithCFData(data.get()));
  const CGFloat decode[] = {1, 0, 1, 0, 1, 0};
  EXPECT_EQ(cg::ImageHandle(CGImageCreateWithPNGDataProvider(provider.get(), decode, true,
                                                             kCGRenderingIntentDefault)),
            nullptr);
}

class ProviderFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("cg_provider_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string write(const std::string& name, const Bytes& bytes) {
    std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  static cg::ImageHandle png_from_file(const std::string& path) {
    Ref<NSString> s =
        adopt(CFStringCreateWithCString(nullptr, path.c_str(), kCFStringEncodingUTF8));
    Ref<NSURL> url =
        adopt(CFURLCreateWithFileSystemPath(nullptr, s.get(), kCFURLPOSIXPathStyle, false));
    cg::DataProviderHandle provider(CGDataProviderCreateWithURL(url.get()));
    return cg::ImageHandle(
        CGImageCreateWithPNGDataProvider(provider.get(), nullptr, true, kCGRenderingIntentDefault));
  }

  std::filesystem::path dir_;
};

TEST_F(ProviderFiles, ReadsTheFileAndNothingElse) {
  PngLayout layout;
  layout.width = 5;
  layout.height = 3;
  std::string path = write("ball.png", EncodePng(layout, [](int, int) {
    return Rgba16{65535, 0, 0, 65535};
  }));
  cg::ImageHandle image = png_from_file(path);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(CGImageGetWidth(image.get()), 5u);
  EXPECT_EQ(CGImageGetHeight(image.get()), 3u);

  EXPECT_EQ(png_from_file((dir_ / "missing.png").string()), nullptr);
  EXPECT_EQ(png_from_file(dir_.string()), nullptr);  // a directory
  EXPECT_EQ(png_from_file(write("empty.png", {})), nullptr);
  EXPECT_EQ(cg::DataProviderHandle(CGDataProviderCreateWithURL(nullptr)), nullptr);
  EXPECT_EQ(cg::DataProviderHandle(CGDataProviderCreateWithCFData(nullptr)), nullptr);
}

// The provider keeps its data object alive; the image keeps nothing of
// either.
TEST(DataProvider, RetainsItsDataAndImagesOutliveIt) {
  PngLayout layout;
  Bytes png = EncodePng(layout, [](int, int) { return Rgba16{0, 0, 65535, 65535}; });
  Ref<NSData> data = MakeData(png);
  cg::DataProviderHandle provider(CGDataProviderCreateWithCFData(data.get()));
  EXPECT_EQ(data->retainCount(), 2u);
  data.reset();  // only the provider holds it now
  cg::ImageHandle image(
      CGImageCreateWithPNGDataProvider(provider.get(), nullptr, false, kCGRenderingIntentDefault));
  provider.reset();
  ASSERT_NE(image, nullptr);
  CairoSurface s = Unpack(image.get());
  EXPECT_EQ(PixelAt(s.get(), 1, 1).b, 255);
}

}  // namespace
}  // namespace cgtest
