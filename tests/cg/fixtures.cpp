/*
 * Turns a function giving the colour at (x, y) into PNG or JPEG bytes, and page text into PDF
 * bytes, all in memory. Those bytes then go through one shared helper that wraps them in data and
 * a data provider and hands the provider to a decoder, so tests read them the way a loaded file is
 * read. At the other end, two readers take pixels back out of Cairo image surfaces, flushing them
 * first so that pending drawing is in the bytes. The functions share no state, so they can be
 * called in any order.
 */
#include "fixtures.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>

#include <jpeglib.h>

namespace cgtest {
namespace {

// Called by libpng for each chunk of output; the io pointer is the Bytes that EncodePng handed to
// png_set_write_fn.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

// Scales a 16-bit sample to the given depth, rounding to nearest: at depth 8, 40000 becomes (40000
// * 255 + 32767) / 65535 = 156, and at depth 1 anything from 32768 up becomes 1. At depth 16 the
// value comes back unchanged, and the largest product plus the rounding term still fits in 32
// unsigned bits.
std::uint16_t Narrow(std::uint16_t v, int depth) {
  const unsigned max = (1u << depth) - 1;
  return static_cast<std::uint16_t>((v * max + 32767) / 65535);
}

}  // namespace

Bytes EncodePng(const PngLayout& layout, const std::function<Rgba16(int, int)>& pixel) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // An error in the libpng calls below jumps back to this point, and the caller gets empty bytes.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, AppendBytes, NoFlush);
  png_set_IHDR(png, info, layout.width, layout.height, layout.bit_depth, layout.color_type,
               layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);

  // Palette images: one entry per distinct colour, in order of appearance.
  std::vector<png_color> palette;
  std::vector<png_byte> palette_alpha;
  std::map<std::uint64_t, int> index_of;
  // Packs all four samples into one 64-bit key, so colours that differ only in their low bytes get
  // separate palette entries even though the entries keep just the high bytes.
  auto key = [](Rgba16 p) {
    return (std::uint64_t{p.r} << 48) | (std::uint64_t{p.g} << 32) | (std::uint64_t{p.b} << 16) |
           p.a;
  };
  // The palette has to be complete before the header is written, so palette images call pixel
  // twice for each position, here and when the rows are filled. It must give the same colour both
  // times, because the second pass looks the index up by that colour.
  if (layout.color_type == PNG_COLOR_TYPE_PALETTE) {
    for (int y = 0; y < layout.height; ++y) {
      for (int x = 0; x < layout.width; ++x) {
        Rgba16 p = pixel(x, y);
        if (index_of.count(key(p))) continue;
        index_of[key(p)] = static_cast<int>(palette.size());
        palette.push_back({static_cast<png_byte>(p.r >> 8), static_cast<png_byte>(p.g >> 8),
                           static_cast<png_byte>(p.b >> 8)});
        palette_alpha.push_back(static_cast<png_byte>(p.a >> 8));
      }
    }
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (layout.trns) {
      png_set_tRNS(png, info, palette_alpha.data(), static_cast<int>(palette_alpha.size()),
                   nullptr);
    }
  } else if (layout.trns) {
    // Gray images use the gray field and RGB images the other three, so filling them all serves
    // both. Narrow is also what the pixels go through, so a pixel given as trns_color matches it
    // exactly after rounding.
    png_color_16 t{};
    t.gray = Narrow(layout.trns_color.r, layout.bit_depth);
    t.red = Narrow(layout.trns_color.r, layout.bit_depth);
    t.green = Narrow(layout.trns_color.g, layout.bit_depth);
    t.blue = Narrow(layout.trns_color.b, layout.bit_depth);
    png_set_tRNS(png, info, nullptr, 0, &t);
  }
  png_write_info(png, info);
  // Rows below hold one sample per byte even at depths 1, 2 and 4; this makes libpng pack them
  // down to the real depth.
  if (layout.bit_depth < 8) png_set_packing(png);

  const int channels = layout.color_type == PNG_COLOR_TYPE_GRAY         ? 1
                       : layout.color_type == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                       : layout.color_type == PNG_COLOR_TYPE_RGB        ? 3
                       : layout.color_type == PNG_COLOR_TYPE_RGB_ALPHA  ? 4
                                                                      : 1;
  const int bytes_per_sample = layout.bit_depth == 16 ? 2 : 1;
  // Every row stays in memory until png_write_image, which goes over the image several times when
  // it is interlaced. The outer vector is sized once, so the row pointers stay valid.
  std::vector<std::vector<png_byte>> rows(static_cast<std::size_t>(layout.height));
  std::vector<png_bytep> row_pointers;
  for (int y = 0; y < layout.height; ++y) {
    auto& row = rows[static_cast<std::size_t>(y)];
    row.resize(static_cast<std::size_t>(layout.width * channels * bytes_per_sample));
    std::size_t o = 0;
    auto put = [&](std::uint16_t v) {
      if (bytes_per_sample == 2) {
        // PNG stores 16-bit samples high byte first, whatever the machine's own order.
        row[o++] = static_cast<png_byte>(v >> 8);
        row[o++] = static_cast<png_byte>(v & 0xFF);
      } else {
        row[o++] = static_cast<png_byte>(Narrow(v, layout.bit_depth));
      }
    };
    for (int x = 0; x < layout.width; ++x) {
      Rgba16 p = pixel(x, y);
      switch (layout.color_type) {
        case PNG_COLOR_TYPE_PALETTE: row[o++] = static_cast<png_byte>(index_of[key(p)]); break;
        case PNG_COLOR_TYPE_GRAY: put(p.r); break;
        case PNG_COLOR_TYPE_GRAY_ALPHA: put(p.r); put(p.a); break;
        case PNG_COLOR_TYPE_RGB: put(p.r); put(p.g); put(p.b); break;
        default: put(p.r); put(p.g); put(p.b); put(p.a); break;
      }
    }
    row_pointers.push_back(row.data());
  }
  png_write_image(png, row_pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

Bytes EncodeJpeg(JpegKind kind, int width, int height,
                 const std::function<Rgb8(int, int)>& pixel, int quality) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  // The standard error manager ends the process on a fatal error, so there is no failure result to
  // handle here.
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  const bool cmyk = kind == JpegKind::kCmyk || kind == JpegKind::kYcck;
  if (kind == JpegKind::kGray) {
    cinfo.input_components = 1;
    cinfo.in_color_space = JCS_GRAYSCALE;
  } else if (cmyk) {
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_CMYK;
  } else {
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
  }
  // Needs in_color_space already set, and resets the other parameters, so the colour space,
  // quality and progression calls have to follow it.
  jpeg_set_defaults(&cinfo);
  if (kind == JpegKind::kCmyk) jpeg_set_colorspace(&cinfo, JCS_CMYK);
  if (kind == JpegKind::kYcck) jpeg_set_colorspace(&cinfo, JCS_YCCK);
  jpeg_set_quality(&cinfo, quality, TRUE);
  // The scan script depends on the number of components and the JPEG colour space, so this comes
  // after both are settled.
  if (kind == JpegKind::kProgressive) jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<unsigned char> row(static_cast<std::size_t>(width * cinfo.input_components));
  while (cinfo.next_scanline < cinfo.image_height) {
    const int y = static_cast<int>(cinfo.next_scanline);
    for (int x = 0; x < width; ++x) {
      Rgb8 p = pixel(x, y);
      unsigned char* o = row.data() + x * cinfo.input_components;
      if (kind == JpegKind::kGray) {
        o[0] = p.r;
      } else if (cmyk) {
        // Plain CMY from RGB with no black ink, stored inverted as files
        // with an Adobe marker (which libjpeg writes for CMYK) have it.
        o[0] = p.r;  // inverted cyan = red
        o[1] = p.g;
        o[2] = p.b;
        o[3] = 255;  // inverted black: no ink
      } else {
        o[0] = p.r;
        o[1] = p.g;
        o[2] = p.b;
      }
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  // Finishing flushes the last data and sets buffer and size to their final values. The library
  // allocated that memory but leaves it to the caller, hence the copy and the free below.
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

Bytes MakePdf(const std::string& media_box, const std::string& crop_box,
              const std::string& content, int pages, int rotate) {
  std::vector<std::string> objects;
  std::string kids;
  // Objects are numbered by their place in the list: 1 is the catalog, 2 the page tree, and page i
  // takes 3 + 2i with its content stream at 4 + 2i. The second page is thus object 5 and its
  // content object 6. The push order below must keep to this.
  for (int i = 0; i < pages; ++i) kids += std::to_string(3 + 2 * i) + " 0 R ";
  objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
  objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) +
                    " >>");
  for (int i = 0; i < pages; ++i) {
    std::string page = "<< /Type /Page /Parent 2 0 R /MediaBox [" + media_box + "]";
    if (!crop_box.empty()) page += " /CropBox [" + crop_box + "]";
    if (rotate) page += " /Rotate " + std::to_string(rotate);
    page += " /Resources << >> /Contents " + std::to_string(4 + 2 * i) + " 0 R >>";
    objects.push_back(page);
    // Length counts the content alone, not the line break put before endstream.
    objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
                      "\nendstream");
  }
  std::string out = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // Taken just before the object is appended, so it is the byte position of its "N 0 obj" line,
    // which the cross-reference table needs.
    offsets.push_back(out.size());
    out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = out.size();
  // The table also holds the free entry 0, so its count is one more than the objects: a one-page
  // file has 4 objects and 5 entries.
  out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t off : offsets) {
    char line[32];
    // Each entry must be exactly 20 bytes, which is why there is a space before the line break.
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", off);
    out += line;
  }
  out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return Bytes(out.begin(), out.end());
}

Ref<NSData> MakeData(const Bytes& bytes) {
  return adopt(CFDataCreate(nullptr, bytes.data(), static_cast<CFIndex>(bytes.size())));
}

namespace {

// The release function is a template argument, so one helper serves images and documents. The
// local data and provider handles end on return, so what make returns has to hold on to whatever
// it still reads.
template <class T, auto Free, class F>
Handle<T, Free> FromBytes(const Bytes& bytes, F make) {
  Ref<NSData> data = MakeData(bytes);
  cg::DataProviderHandle provider(CGDataProviderCreateWithCFData(data.get()));
  return Handle<T, Free>(make(provider.get()));
}

}  // namespace

cg::ImageHandle PngFromBytes(const Bytes& bytes, bool interpolate) {
  return FromBytes<CGImage, CGImageRelease>(bytes, [interpolate](CGDataProviderRef p) {
    return CGImageCreateWithPNGDataProvider(p, nullptr, interpolate, kCGRenderingIntentDefault);
  });
}

cg::ImageHandle JpegFromBytes(const Bytes& bytes) {
  return FromBytes<CGImage, CGImageRelease>(bytes, [](CGDataProviderRef p) {
    return CGImageCreateWithJPEGDataProvider(p, nullptr, true, kCGRenderingIntentDefault);
  });
}

cg::PDFDocumentHandle PdfFromBytes(const Bytes& bytes) {
  return FromBytes<CGPDFDocument, CGPDFDocumentRelease>(bytes, CGPDFDocumentCreateWithProvider);
}

// Here x and y count device pixels, whatever the surface's device scale, and must lie inside it,
// as nothing checks them.
Pixel PixelAt(cairo_surface_t* surface, int x, int y) {
  cairo_surface_flush(surface);
  const std::uint8_t* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // Cairo keeps a pixel as a 32-bit word in the machine's byte order with alpha on top, so reading
  // a whole word makes the shifts right on any machine.
  std::uint32_t word;
  std::memcpy(&word, data + y * stride + x * 4, 4);
  Pixel p{static_cast<int>((word >> 16) & 0xFF), static_cast<int>((word >> 8) & 0xFF),
          static_cast<int>(word & 0xFF), static_cast<int>(word >> 24)};
  // The top byte of an RGB24 pixel is unused, so the pixel is reported as opaque.
  if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
    p.a = 255;
  } else if (p.a > 0 && p.a < 255) {
    // Undoes the premultiplying, rounding to nearest: red 64 under alpha 128 gives (64 * 255 + 64)
    // / 128 = 128. Alpha 0 is left out, since it would divide by zero, and alpha 255 needs no
    // change.
    p.r = (p.r * 255 + p.a / 2) / p.a;
    p.g = (p.g * 255 + p.a / 2) / p.a;
    p.b = (p.b * 255 + p.a / 2) / p.a;
  }
  return p;
}

std::string PixelDifference(cairo_surface_t* actual, cairo_surface_t* expected) {
  cairo_surface_flush(actual);
  cairo_surface_flush(expected);
  const int w = cairo_image_surface_get_width(actual), h = cairo_image_surface_get_height(actual);
  if (w != cairo_image_surface_get_width(expected) || h != cairo_image_surface_get_height(expected)) {
    return "the sizes differ";
  }
  const int stride = cairo_image_surface_get_stride(actual);
  // An A8 surface has one byte per pixel; other formats are taken as four. Comparing pixel by
  // pixel leaves out any padding at the end of a row.
  const int bpp = cairo_image_surface_get_format(actual) == CAIRO_FORMAT_A8 ? 1 : 4;
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* a = cairo_image_surface_get_data(actual) + y * stride;
    const std::uint8_t* e = cairo_image_surface_get_data(expected) + y * stride;
    for (int x = 0; x < w; ++x) {
      if (std::memcmp(a + x * bpp, e + x * bpp, static_cast<std::size_t>(bpp)) == 0) continue;
      // Zeroed first because an A8 pixel fills only one byte of the word that gets printed.
      std::uint32_t got = 0, want = 0;
      std::memcpy(&got, a + x * bpp, static_cast<std::size_t>(bpp));
      std::memcpy(&want, e + x * bpp, static_cast<std::size_t>(bpp));
      char text[96];
      std::snprintf(text, sizeof text, "pixel (%d, %d) is %08x, not %08x", x, y, got, want);
      return text;
    }
  }
  return "";
}

}  // namespace cgtest
