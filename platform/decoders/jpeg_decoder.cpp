// JPEG through libjpeg-turbo from memory: baseline and progressive, in
// grayscale, YCbCr, RGB, CMYK and YCCK. Errors and warnings both end the
// decoding through the error manager's longjmp, so a truncated or corrupt
// file gives no image rather than one padded with grey.
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include "decoders/image_decoders.h"
#include "foundation/plain_text.h"

namespace {

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf escape;
  char message[JMSG_LENGTH_MAX];  // libjpeg's words for what ended the decoding
};

[[noreturn]] void Escape(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  std::longjmp(err->escape, 1);
}

[[noreturn]] void OnError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  err->base.format_message(cinfo, err->message);
  Escape(cinfo);
}

// Warnings (premature end of data, corrupt entropy data) mean that the
// decoder would go on with made-up pixels: treat them as errors.
void OnMessage(j_common_ptr cinfo, int level) {
  if (level < 0) OnError(cinfo);
}

void OnOutputMessage(j_common_ptr) {}

// A progressive file can hold an unbounded number of tiny scans, each costing
// a pass over the whole image; beyond a sane count the file is refused.
void OnProgress(j_common_ptr cinfo) {
  auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (d->input_scan_number > decoders::kMaxJpegScans) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::snprintf(err->message, sizeof err->message, "more than %d scans",
                  decoders::kMaxJpegScans);
    Escape(cinfo);
  }
}

struct Decoder {
  jpeg_decompress_struct cinfo;
  ErrorManager err;
  jpeg_progress_mgr progress;
};

std::uint8_t Mul255(unsigned a, unsigned b) { return static_cast<std::uint8_t>((a * b + 127) / 255); }

}  // namespace

decoders::DecodedImage decoders::DecodeJpeg(const std::uint8_t* bytes, std::size_t length,
                                            const DecodeLimits& limits) {
  if (!bytes || length < 3 || bytes[0] != 0xFF || bytes[1] != 0xD8) {
    return {nullptr, "not a JPEG image"};
  }

  // Everything that must be freed after a longjmp lives outside the
  // setjmp's frame: the decoder, the row buffer and the size's problem,
  // whose owners are not changed after the setjmp, and the surface, a plain
  // volatile pointer while the decoder may jump and owned once it is done.
  const auto d = std::make_unique<Decoder>();
  const auto cmyk_row = std::make_unique<std::vector<std::uint8_t>>();
  const auto size_problem = std::make_unique<std::string>();
  cairo_surface_t* volatile surface = nullptr;

  d->cinfo.err = jpeg_std_error(&d->err.base);
  d->err.base.error_exit = OnError;
  d->err.base.emit_message = OnMessage;
  d->err.base.output_message = OnOutputMessage;
  d->err.message[0] = '\0';
  volatile bool ok = false;
  if (setjmp(d->err.escape) == 0) {
    jpeg_create_decompress(&d->cinfo);
    d->progress.progress_monitor = OnProgress;
    d->cinfo.progress = &d->progress;
    jpeg_mem_src(&d->cinfo, bytes, static_cast<unsigned long>(length));
    jpeg_read_header(&d->cinfo, TRUE);
    *size_problem = ImageSizeProblem(d->cinfo.image_width, d->cinfo.image_height, limits);
    if (size_problem->empty()) {
      const bool cmyk =
          d->cinfo.jpeg_color_space == JCS_CMYK || d->cinfo.jpeg_color_space == JCS_YCCK;
      // libjpeg-turbo writes Cairo's pixel order directly.
      d->cinfo.out_color_space = cmyk ? JCS_CMYK : kLittleEndian ? JCS_EXT_BGRA : JCS_EXT_ARGB;
      jpeg_start_decompress(&d->cinfo);
      const int w = static_cast<int>(d->cinfo.output_width);
      const int h = static_cast<int>(d->cinfo.output_height);
      surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
      if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        std::uint8_t* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        cmyk_row->resize(static_cast<std::size_t>(w) * 4);
        // Files written with an Adobe marker store CMYK inverted.
        const bool inverted = d->cinfo.saw_Adobe_marker;
        while (d->cinfo.output_scanline < d->cinfo.output_height) {
          std::uint8_t* out = data + static_cast<std::ptrdiff_t>(d->cinfo.output_scanline) * stride;
          JSAMPROW row = cmyk ? cmyk_row->data() : out;
          jpeg_read_scanlines(&d->cinfo, &row, 1);
          if (!cmyk) continue;
          for (int x = 0; x < w; ++x) {
            const std::uint8_t* s = cmyk_row->data() + x * 4;
            unsigned c = s[0], m = s[1], y = s[2], k = s[3];
            if (!inverted) {
              c = 255 - c;
              m = 255 - m;
              y = 255 - y;
              k = 255 - k;
            }
            // Now each ink is stored as its absence: white is 255.
            std::uint8_t* p = out + x * 4;
            p[kRedByte] = Mul255(c, k);
            p[kGreenByte] = Mul255(m, k);
            p[kBlueByte] = Mul255(y, k);
            p[kAlphaByte] = 255;
          }
        }
        jpeg_finish_decompress(&d->cinfo);
        cairo_surface_mark_dirty(surface);
        ok = true;
      }
    }
  }
  jpeg_destroy_decompress(&d->cinfo);
  CairoSurface decoded(surface);
  if (ok) return {std::move(decoded), {}};
  if (!size_problem->empty()) return {nullptr, *size_problem};
  if (d->err.message[0] == '\0') return {nullptr, "no memory for the image"};
  return {nullptr, "damaged JPEG image (" + PlainText(d->err.message) + ")"};
}
