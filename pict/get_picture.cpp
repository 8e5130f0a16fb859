#include <string>

#include "foundation/bundle.h"
#include "foundation/ref.h"
#include "foundation/say.h"
#include "foundation/text_conversion.h"
#include "pict/picture_record_internal.h"
#include "pict/pictures.h"

namespace {

// The main bundle's folder as a POSIX path without a trailing slash; empty
// when the program has no bundle.
std::string BundlePath() {
  const Ref<NSURL> url = adopt(CFBundleCopyBundleURL(CFBundleGetMainBundle()));
  if (!url) return {};
  const Ref<NSString> path = adopt(CFURLCopyFileSystemPath(url.get(), kCFURLPOSIXPathStyle));
  return CFStringToString(path.get());
}

}  // namespace

PicHandle GetPicture(const std::string& given) {
  // The extension is judged on the whole name but the file would be opened
  // by the part before a NUL: such a name names no picture.
  if (given.find('\0') != std::string::npos) return pict::NewEmptyPicture();

  const PictureKind kind = PictureKindForName(given);
  if (kind == PictureKind::kPDF) return LoadPDFPictureResource(given);

  std::string name = given;
  if (name.empty() || name.front() != '/') {
    name = BundlePath() + "/Contents/Resources/" + name;
    Say(name);
  }

  // Bytes that are not UTF-8 give no string, and so no URL.
  const Ref<NSString> string = adopt(CFStringCreateWithBytes(
      kCFAllocatorDefault, reinterpret_cast<const UInt8*>(name.data()),
      static_cast<CFIndex>(name.size()), kCFStringEncodingUTF8, false));
  const Ref<NSURL> url =
      adopt(string ? CFURLCreateWithFileSystemPath(kCFAllocatorDefault, string.get(),
                                                   kCFURLPOSIXPathStyle, false)
                   : nullptr);
  if (!url) {
    Say("No url!");
    return pict::NewEmptyPicture();
  }

  const cg::DataProviderHandle provider(CGDataProviderCreateWithURL(url.get()));
  PicHandle pic = pict::NewEmptyPicture();
  pic->image.reset(
      kind == PictureKind::kPNG
          ? CGImageCreateWithPNGDataProvider(provider.get(), nullptr, true,
                                             kCGRenderingIntentDefault)
          : CGImageCreateWithJPEGDataProvider(provider.get(), nullptr, true,
                                              kCGRenderingIntentDefault));
  SetRect(pic->bounds, 0, 0, static_cast<double>(CGImageGetWidth(pic->image.get())),
          static_cast<double>(CGImageGetHeight(pic->image.get())));
  return pic;
}
