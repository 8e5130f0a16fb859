// The PNG and JPEG decoders' refusals, each with its reason, and the limits
// a caller chooses; what they decode, pixel by pixel, is tested through the
// 2D context's images in tests/cg.
#include "decoders/image_decoders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "declared_jpeg.h"
#include "declared_png.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A picture fixture of the picture tests: real files of every kind.
Bytes Fixture(const std::string& name) {
  // A file that cannot be opened gives an empty vector rather than an error, which is why the test
  // asserts a minimum size before using the fixtures.
  std::ifstream in(std::string(CAROMBLE_SOURCE_DIR) + "/tests/pict/fixtures/images/" + name,
                   std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Copies by iterator range, so zero bytes inside the string are kept.
Bytes Of(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Takes its own copy, leaving the caller's bytes whole for later cases. A length beyond the end
// would pad with zeros instead of cutting.
Bytes Cut(Bytes b, std::size_t keep) {
  b.resize(keep);
  return b;
}

// Names the decoder to call, not the kind of the bytes, so that a JPEG can be handed to the PNG
// decoder and the reverse.
enum class As { kPng, kJpeg };

// One input and the exact message it must produce. The limits come last with a default, so only
// the icon cases spell them out.
struct Refusal {
  const char* name;
  Bytes bytes;
  As as;
  std::string problem;  // a trailing '*' matches any rest
  decoders::DecodeLimits limits = decoders::kPictureLimits;
};

TEST(Decoders, EveryRefusalSaysWhy) {
  const Bytes png = Fixture("rgba8.png");
  const Bytes jpeg = Fixture("baseline420.jpg");
  ASSERT_GT(png.size(), 100u);
  ASSERT_GT(jpeg.size(), 100u);
  // 33 bytes are the PNG signature (8) and the whole IHDR chunk (25), so the size is known but no
  // pixel data follows. 1 × 20000 breaks the side limit in height alone. 9000 × 9000 passes that
  // limit, yet at four bytes a pixel needs 324,000,000 bytes, more than the 268,435,456 in 256
  // MiB. A height of 0x7FFFFFFF is turned down by libpng itself, hence the different wording.
  const Refusal cases[] = {
      {"empty png", {}, As::kPng, "not a PNG image"},
      {"jpeg given to png", jpeg, As::kPng, "not a PNG image"},
      {"png header only", Cut(png, 33), As::kPng, "damaged PNG image (*"},
      {"png cut in its data", Cut(png, png.size() / 2), As::kPng, "damaged PNG image (*"},
      {"png of 30000 × 30000", Of(DeclaredPng(30000, 30000)), As::kPng,
       "image larger than 16384 × 16384 pixels (30000 × 30000)"},
      {"png of 1 × 20000", Of(DeclaredPng(1, 20000)), As::kPng,
       "image larger than 16384 × 16384 pixels (1 × 20000)"},
      {"png beyond libpng's own limit", Of(DeclaredPng(1, 0x7FFFFFFF)), As::kPng,
       "damaged PNG image (Invalid IHDR data)"},
      {"png of too many pixels", Of(DeclaredPng(9000, 9000)), As::kPng,
       "image larger than 256 MiB of pixels (9000 × 9000)"},
      {"png over the icon's side", Of(DeclaredPng(1025, 16)), As::kPng,
       "image larger than 1024 × 1024 pixels (1025 × 16)", decoders::kIconLimits},
      {"empty jpeg", {}, As::kJpeg, "not a JPEG image"},
      {"png given to jpeg", png, As::kJpeg, "not a JPEG image"},
      {"jpeg cut", Cut(jpeg, jpeg.size() / 2), As::kJpeg, "damaged JPEG image (*"},
      {"jpeg of 60000 × 60000", JpegDeclaring(jpeg, 60000, 60000), As::kJpeg,
       "image larger than 16384 × 16384 pixels (60000 × 60000)"},
      {"jpeg over the icon's side", JpegDeclaring(jpeg, 2000, 8), As::kJpeg,
       "image larger than 1024 × 1024 pixels (2000 × 8)", decoders::kIconLimits},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    const decoders::DecodedImage got =
        c.as == As::kPng ? decoders::DecodePng(c.bytes.data(), c.bytes.size(), c.limits)
                         : decoders::DecodeJpeg(c.bytes.data(), c.bytes.size(), c.limits);
    // A refusal must not hand back a partly decoded surface along with its message.
    EXPECT_EQ(got.surface, nullptr);
    if (c.problem.back() == '*') {
      const std::string start = c.problem.substr(0, c.problem.size() - 1);
      // Searching backwards from position 0 can match only at the start, which makes this a prefix
      // test.
      EXPECT_EQ(got.problem.rfind(start, 0), 0u) << got.problem;
      // The prefix ends in an opening bracket, so one further character could be just the closing
      // one; at least two are required.
      EXPECT_GT(got.problem.size(), start.size() + 1) << "libraries' own words follow";
    } else {
      EXPECT_EQ(got.problem, c.problem);
    }
  }
  // The untouched files decode, so the cases above fail for their damage;
  // the icon's limits take a small image as pictures do.
  for (const decoders::DecodeLimits& limits : {decoders::kPictureLimits, decoders::kIconLimits}) {
    const decoders::DecodedImage a = decoders::DecodePng(png.data(), png.size(), limits);
    const decoders::DecodedImage b = decoders::DecodeJpeg(jpeg.data(), jpeg.size(), limits);
    // Asserted before the sizes are read, so a failed decode stops the test with its reason.
    ASSERT_NE(a.surface, nullptr) << a.problem;
    ASSERT_NE(b.surface, nullptr) << b.problem;
    EXPECT_EQ(a.problem, "");
    EXPECT_EQ(cairo_image_surface_get_width(a.surface.get()), 24);
    EXPECT_EQ(cairo_image_surface_get_height(a.surface.get()), 16);
    EXPECT_GT(cairo_image_surface_get_width(b.surface.get()), 0);
  }
}

}  // namespace
