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

}  // namespace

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
  const Ref<NSURL> url = adopt(
      text ? CFURLCreateFromFileSystemRepresentation(
                 kCFAllocatorDefault, reinterpret_cast<const UInt8*>(name.data()),
                 static_cast<CFIndex>(name.size()), false)
           : nullptr);
  if (!url) {
    Say("No url!");
    return pict::NewEmptyPicture();
  }

  const cg::DataProviderHandle provider(CGDataProviderCreateWithURL(url.get()));
  cg::ImageHandle image(kind == PictureKind::kPNG
                            ? CGImageCreateWithPNGDataProvider(provider.get(), nullptr, true,
                                                               kCGRenderingIntentDefault)
                            : CGImageCreateWithJPEGDataProvider(provider.get(), nullptr, true,
                                                                kCGRenderingIntentDefault));
  // The reader or the decoder has said why there is no image; the picture
  // still comes back, drawing nothing.
  if (!image) return pict::NoPicture(name, cg::ProviderProblem(provider.get()));
  PicHandle pic = pict::NewEmptyPicture();
  pic->image = std::move(image);
  SetRect(pic->bounds, 0, 0, static_cast<double>(CGImageGetWidth(pic->image.get())),
          static_cast<double>(CGImageGetHeight(pic->image.get())));
  return pic;
}
