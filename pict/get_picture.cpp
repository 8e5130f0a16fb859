#include <sys/stat.h>

#include <cerrno>
#include <cstddef>
#include <string>

#include "foundation/bundle.h"
#include "foundation/ref.h"
#include "foundation/say.h"
#include "foundation/text_conversion.h"
#include "pict/picture_record_internal.h"
#include "pict/pictures.h"

namespace {

// The main bundle's folder as a POSIX path without a trailing slash; empty
// when the program has no bundle. The folder and the ones above it are named
// by the user, not the program: their bytes are kept as they are, UTF-8 or
// not.
std::string BundlePath() {
  const Ref<NSURL> url = adopt(CFBundleCopyBundleURL(CFBundleGetMainBundle()));
  return url ? url->path() : std::string();
}

// The file URL of `path`, taken as the bytes it is; none when no URL results.
Ref<NSURL> FileURL(const std::string& path) {
  return adopt(CFURLCreateFromFileSystemRepresentation(
      kCFAllocatorDefault, reinterpret_cast<const UInt8*>(path.data()),
      static_cast<CFIndex>(path.size()), false));
}

// The image in the file of `url`, decoded as `kind` says; none, with the
// reader's or the decoder's reason in `problem`, when the file gives none.
cg::ImageHandle DecodeImageFile(NSURL* url, PictureKind kind, std::string& problem) {
  const cg::DataProviderHandle provider(CGDataProviderCreateWithURL(url));
  cg::ImageHandle image(kind == PictureKind::kPNG
                            ? CGImageCreateWithPNGDataProvider(provider.get(), nullptr, true,
                                                               kCGRenderingIntentDefault)
                            : CGImageCreateWithJPEGDataProvider(provider.get(), nullptr, true,
                                                                kCGRenderingIntentDefault));
  if (!image) problem = cg::ProviderProblem(provider.get());
  return image;
}

// The image for `scale` device pixels per point beside the file at `path`,
// whose own image is `width` × `height`: none when there is no such file,
// which says nothing, and none after one line on stderr when the file is
// there but gives no image or one of another size than `scale` times the
// first, which could not be drawn pixel for pixel into the same rectangle.
cg::ImageHandle DeviceScaleImage(const std::string& path, PictureKind kind, int scale,
                                 std::size_t width, std::size_t height) {
  const std::string scaled = DeviceScaleName(path, scale);
  struct stat st;
  if (lstat(scaled.c_str(), &st) != 0 && errno == ENOENT) return cg::ImageHandle();
  std::string problem;
  const Ref<NSURL> url = FileURL(scaled);
  cg::ImageHandle image = url ? DecodeImageFile(url.get(), kind, problem) : cg::ImageHandle();
  if (!image) {
    pict::SayPictureProblem(scaled, problem);
    return image;
  }
  const std::size_t w = CGImageGetWidth(image.get()), h = CGImageGetHeight(image.get());
  if (w != width * static_cast<std::size_t>(scale) ||
      h != height * static_cast<std::size_t>(scale)) {
    pict::SayPictureProblem(scaled, std::to_string(w) + " × " + std::to_string(h) +
                                        " pixels, not " + std::to_string(scale) + " times " +
                                        std::to_string(width) + " × " + std::to_string(height));
    return cg::ImageHandle();
  }
  return image;
}

}  // namespace

std::string DeviceScaleName(const std::string& path, int scale) {
  const std::size_t slash = path.rfind('/');
  const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
  std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot < base) dot = path.size();
  return path.substr(0, dot) + "@" + std::to_string(scale) + "x" + path.substr(dot);
}

PicHandle GetPicture(const std::string& given) {
  // The extension is judged on the whole name but the file would be opened
  // by the part before a NUL: such a name names no picture.
  if (given.find('\0') != std::string::npos) {
    return pict::NoPicture(given, "not a file name (a NUL byte inside)");
  }

  const PictureKind kind = PictureKindForName(given);
  if (kind == PictureKind::kPDF) return LoadPDFPictureResource(given);

  std::string name = given;
  if (name.empty() || name.front() != '/') {
    name = BundlePath() + "/Contents/Resources/" + name;
    Say(name);
  }

  // The name the program gave must be text: bytes that are not UTF-8 give
  // no string, and so no URL. The path is then taken as the bytes it is, so
  // a bundle folder whose name is not UTF-8 still yields its pictures.
  const Ref<NSString> text = adopt(StringToCFString(given));
  const Ref<NSURL> url = text ? FileURL(name) : Ref<NSURL>();
  if (!url) {
    Say("No url!");
    return pict::NewEmptyPicture();
  }

  std::string problem;
  cg::ImageHandle image = DecodeImageFile(url.get(), kind, problem);
  // The reader or the decoder has said why there is no image; the picture
  // still comes back, drawing nothing, and brings no @2x image along.
  if (!image) return pict::NoPicture(name, problem);
  PicHandle pic = pict::NewEmptyPicture();
  pic->image = std::move(image);
  const std::size_t width = CGImageGetWidth(pic->image.get());
  const std::size_t height = CGImageGetHeight(pic->image.get());
  SetRect(pic->bounds, 0, 0, static_cast<double>(width), static_cast<double>(height));
  pic->image2x = DeviceScaleImage(name, kind, 2, width, height);
  pic->image3x = DeviceScaleImage(name, kind, 3, width, height);
  return pic;
}
