// The committed ball pictures, 1x and @2x: their shape, and that each is
// what the painter draws, so the files and their description cannot drift
// apart.
#include <gtest/gtest.h>
#include <png.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const std::string kBall = CAROMBLE_SOURCE_DIR "/resources/caromble2.png";
const std::string kBall2x = CAROMBLE_SOURCE_DIR "/resources/caromble2@2x.png";

struct Rgba {
  std::vector<png_byte> pixels;
  unsigned width = 0, height = 0;
  png_uint_32 file_format = 0;
};

Rgba Decode(const std::string& path) {
  Rgba out;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
  out.file_format = image.format;
  image.format = PNG_FORMAT_RGBA;
  out.pixels.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) return {};
  out.width = image.width;
  out.height = image.height;
  return out;
}

int Alpha(const Rgba& img, int x, int y) { return img.pixels[4 * (y * img.width + x) + 3]; }
int Luma(const Rgba& img, int x, int y) {
  const png_byte* p = &img.pixels[4 * (y * img.width + x)];
  return (p[0] * 3 + p[1] * 6 + p[2]) / 10;
}

TEST(BallPicture, IsASixteenPixelRoundBallWithAlpha) {
  Rgba ball = Decode(kBall);
  ASSERT_EQ(ball.width, 16u);
  ASSERT_EQ(ball.height, 16u);
  EXPECT_TRUE(ball.file_format & PNG_FORMAT_FLAG_ALPHA) << "the file keeps an alpha channel";
  // Clear outside the disc, opaque inside, soft in between.
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      double r = std::hypot(x + 0.5 - 8, y + 0.5 - 8);
      if (r > 8.3) {
        EXPECT_EQ(Alpha(ball, x, y), 0) << x << "," << y;
      } else if (r < 6.5) {
        EXPECT_EQ(Alpha(ball, x, y), 255) << x << "," << y;
      }
    }
  }
  // Round: the coverage is the same under the square's eight symmetries.
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      EXPECT_EQ(Alpha(ball, x, y), Alpha(ball, 15 - x, y));
      EXPECT_EQ(Alpha(ball, x, y), Alpha(ball, y, x));
    }
  }
  // Shaded: lit from the upper left, darker towards the lower right.
  EXPECT_GT(Luma(ball, 5, 5), Luma(ball, 8, 8));
  EXPECT_GT(Luma(ball, 8, 8), Luma(ball, 11, 11));
}

// Both committed files, the 1x and the @2x one, against a fresh painting at
// their scale.
TEST(BallPicture, IsWhatThePainterDraws) {
  struct Case {
    std::string file, scale;
    unsigned size;
  };
  for (const Case& c : {Case{kBall, "", 16}, Case{kBall2x, " 2", 32}}) {
    std::string fresh = "/tmp/pict-ball-" + std::to_string(getpid()) + ".png";
    std::string command = CAROMBLE_BINARY_DIR "/bin/ball-painter " + fresh + c.scale;
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    Rgba painted = Decode(fresh);
    std::remove(fresh.c_str());
    Rgba committed = Decode(c.file);
    ASSERT_EQ(painted.width, c.size);
    EXPECT_EQ(painted.pixels, committed.pixels)
        << c.file << " is stale: remake it with build/bin/ball-painter" << c.scale;
  }
}

// The @2x ball is the same ball: each 2 × 2 block of it averages to about
// the 1x pixel it covers (within the steps of the 8 × 8 samples of each
// pixel that give its alpha), and it too is round.
TEST(BallPicture, TheDoubleSizeBallIsTheSameBall) {
  Rgba ball = Decode(kBall), big = Decode(kBall2x);
  ASSERT_EQ(big.width, 32u);
  ASSERT_EQ(big.height, 32u);
  EXPECT_TRUE(big.file_format & PNG_FORMAT_FLAG_ALPHA);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      int alpha = 0;
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) alpha += Alpha(big, 2 * x + dx, 2 * y + dy);
      }
      EXPECT_NEAR(alpha / 4.0, Alpha(ball, x, y), 8) << x << "," << y;
      if (Alpha(ball, x, y) == 255) {
        int luma = 0;
        for (int dy = 0; dy < 2; ++dy) {
          for (int dx = 0; dx < 2; ++dx) luma += Luma(big, 2 * x + dx, 2 * y + dy);
        }
        EXPECT_NEAR(luma / 4.0, Luma(ball, x, y), 6) << x << "," << y;
      }
    }
  }
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      EXPECT_EQ(Alpha(big, x, y), Alpha(big, 31 - x, y));
      EXPECT_EQ(Alpha(big, x, y), Alpha(big, y, x));
    }
  }
}

}  // namespace
