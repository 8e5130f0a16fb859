// The committed ball picture: its shape, and that it is what the painter
// draws, so the file and its description cannot drift apart.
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

TEST(BallPicture, IsWhatThePainterDraws) {
  std::string fresh = "/tmp/pict-ball-" + std::to_string(getpid()) + ".png";
  std::string command = CAROMBLE_BINARY_DIR "/bin/ball-painter " + fresh;
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  Rgba painted = Decode(fresh);
  std::remove(fresh.c_str());
  Rgba committed = Decode(kBall);
  ASSERT_EQ(painted.width, 16u);
  EXPECT_EQ(painted.pixels, committed.pixels)
      << "resources/caromble2.png is stale: remake it with build/bin/ball-painter";
}

}  // namespace
