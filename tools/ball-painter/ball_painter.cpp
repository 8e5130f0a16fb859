// Paints the game's ball picture: a 16 × 16 round ball with an alpha channel,
// lit from the upper left, and writes it as a PNG.
//
//   ball-painter OUT.png [SCALE]
//
// SCALE (1, 2 or 3; 1 when left out) paints the same ball for that many
// device pixels per point: 16·SCALE pixels square, each pixel sampled over
// its own 1/SCALE of the picture, so caromble2@2x.png is the drawing the
// 1x file samples, at twice the resolution.
//
// The picture is computed from a description, not drawn by hand: a sphere of
// radius 7.5 points (pixels at scale 1) centred in the square, red, with
// diffuse shading, a little ambient light, a white highlight and a soft
// darkening towards the rim. Each pixel is sampled 8 × 8 times; the share of samples inside the
// disc becomes the pixel's alpha, so the edge is smooth against any
// background. Only double arithmetic is used, so the same file comes out on
// every run.
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 16;  // points, whatever the scale
constexpr int kSamples = 8;
constexpr int kMaxScale = 3;
constexpr double kRadius = 7.5;

struct Vec {
  double x, y, z;
};

Vec Normalized(Vec v) {
  double n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return {v.x / n, v.y / n, v.z / n};
}

double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The colour of the sphere's surface above the point (x, y) of the disc,
// with (x, y) relative to the centre, y growing downward.
Vec Shade(double x, double y) {
  const Vec base{0.82, 0.12, 0.10};
  const Vec light = Normalized({-0.55, -0.65, 0.75});  // upper left, in front
  const Vec eye{0.0, 0.0, 1.0};
  double z = std::sqrt(std::max(0.0, kRadius * kRadius - x * x - y * y));
  Vec n = Normalized({x, y, z});
  double diffuse = std::max(0.0, Dot(n, light));
  // Reflection of the light about the normal, for the highlight.
  double nl = Dot(n, light);
  Vec reflected{2 * nl * n.x - light.x, 2 * nl * n.y - light.y, 2 * nl * n.z - light.z};
  double specular = std::pow(std::max(0.0, Dot(reflected, eye)), 24.0) * 0.9;
  double rim = 0.75 + 0.25 * n.z;  // a darker edge makes it read as round
  double ambient = 0.22;
  auto channel = [&](double c) {
    return std::clamp((c * (ambient + 0.85 * diffuse)) * rim + specular, 0.0, 1.0);
  };
  return {channel(base.x), channel(base.y), channel(base.z)};
}

// Paints `scale` pixels per point into `rgba`, 16·scale pixels square. At
// scale 1 the sample points are those of the original painting exactly
// (dividing by 1 changes no bit), so the 1x file stays what it was.
void Paint(png_byte* rgba, int scale) {
  const int size = kSize * scale;
  for (int row = 0; row < size; ++row) {
    for (int col = 0; col < size; ++col) {
      Vec sum{0, 0, 0};
      int inside = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          double x = (col + (sx + 0.5) / kSamples) / scale - kSize / 2.0;
          double y = (row + (sy + 0.5) / kSamples) / scale - kSize / 2.0;
          if (x * x + y * y > kRadius * kRadius) continue;
          Vec c = Shade(x, y);
          sum = {sum.x + c.x, sum.y + c.y, sum.z + c.z};
          ++inside;
        }
      }
      png_byte* px = rgba + 4 * (row * size + col);
      if (inside == 0) {
        std::memset(px, 0, 4);
        continue;
      }
      auto byte = [](double v) { return static_cast<png_byte>(std::lround(v * 255.0)); };
      px[0] = byte(sum.x / inside);
      px[1] = byte(sum.y / inside);
      px[2] = byte(sum.z / inside);
      px[3] = byte(static_cast<double>(inside) / (kSamples * kSamples));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  int scale = 1;
  if (argc == 3) {
    const std::string given = argv[2];
    scale = given.size() == 1 && given[0] >= '1' && given[0] <= '0' + kMaxScale ? given[0] - '0' : 0;
  }
  if ((argc != 2 && argc != 3) || scale == 0) {
    std::fprintf(stderr, "usage: ball-painter OUT.png [SCALE]  (SCALE 1, 2 or 3)\n");
    return 2;
  }
  const int size = kSize * scale;
  std::vector<png_byte> rgba(static_cast<std::size_t>(size) * size * 4);
  Paint(rgba.data(), scale);

  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size);
  image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&image, argv[1], 0, rgba.data(), 0, nullptr)) {
    std::fprintf(stderr, "ball-painter: cannot write %s: %s\n", argv[1], image.message);
    return 1;
  }
  return 0;
}
