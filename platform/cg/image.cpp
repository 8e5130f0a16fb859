#include "cg/cg_image.h"
#include "cg/ref_counted.h"

struct CGImage : cg::RefCounted {
  std::size_t width = 0, height = 0;
};

CGImageRef CGImageCreateWithPNGDataProvider(CGDataProviderRef, const CGFloat[], bool,
                                            CGColorRenderingIntent) {
  return nullptr;
}

CGImageRef CGImageCreateWithJPEGDataProvider(CGDataProviderRef, const CGFloat[], bool,
                                             CGColorRenderingIntent) {
  return nullptr;
}

CGImageRef CGImageRetain(CGImageRef image) {
  if (image) image->retain();
  return image;
}

void CGImageRelease(CGImageRef image) {
  if (image) image->release();
}

std::size_t CGImageGetWidth(CGImageRef image) { return image ? image->width : 0; }
std::size_t CGImageGetHeight(CGImageRef image) { return image ? image->height : 0; }

void CGContextDrawImage(CGContextRef, CGRect, CGImageRef) {}
