// Text: the text matrix and position, font selection and showing Mac Roman
// text.
#include "cg/cg_context.h"
#include "cg/context_internal.h"

void CGContextSetTextMatrix(CGContextRef c, CGAffineTransform matrix) {
  if (c) c->state.text_matrix = matrix;
}

CGAffineTransform CGContextGetTextMatrix(CGContextRef c) {
  return c ? c->state.text_matrix : CGAffineTransform{0, 0, 0, 0, 0, 0};
}

void CGContextSelectFont(CGContextRef c, const char* name, CGFloat size, CGTextEncoding encoding) {
  if (!c || !name || encoding != kCGEncodingMacRoman) return;
  ATSFontRef font = CGFontFindByName(name);
  if (!font) return;
  c->state.font = font;
  c->state.font_size = size;
}

void CGContextSetTextDrawingMode(CGContextRef c, CGTextDrawingMode mode) {
  if (c && mode >= kCGTextFill && mode <= kCGTextInvisible) c->state.text_mode = mode;
}

void CGContextSetTextPosition(CGContextRef c, CGFloat x, CGFloat y) {
  if (!c) return;
  c->state.text_matrix.tx = x;
  c->state.text_matrix.ty = y;
}

CGPoint CGContextGetTextPosition(CGContextRef c) {
  if (!c) return CGPointZero;
  return {c->state.text_matrix.tx, c->state.text_matrix.ty};
}

void CGContextShowText(CGContextRef c, const char* bytes, std::size_t length) {
  if (!c || !bytes || length == 0) return;
}

void CGContextShowTextAtPoint(CGContextRef c, CGFloat x, CGFloat y, const char* bytes,
                              std::size_t length) {
  CGContextSetTextPosition(c, x, y);
  CGContextShowText(c, bytes, length);
}
