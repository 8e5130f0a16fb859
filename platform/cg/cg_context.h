// The 2D graphics context: a current path, a graphics state (colours, line
// width, blend mode, shadow, transform, clip, text settings) with a stack to
// save and restore it, and the painting operations.
//
// User space has its origin at the bottom left with y growing upward unless
// the context's owner flipped it (origin top left, y down); see
// cg_cairo_context.h. Every operation accepts a null context, does nothing
// and yields zeros.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cg/cg_color.h"
#include "cg/cg_geometry.h"
#include "cg/cg_path.h"

struct CGContext;
using CGContextRef = CGContext*;

// How drawing combines with what is already there. Modes not listed are
// ignored (the mode in force stays).
using CGBlendMode = std::int32_t;
constexpr CGBlendMode kCGBlendModeNormal = 0;    // source over
constexpr CGBlendMode kCGBlendModeMultiply = 1;
constexpr CGBlendMode kCGBlendModeScreen = 2;
constexpr CGBlendMode kCGBlendModeXOR = 25;      // Porter-Duff exclusive-or

CGContextRef CGContextRetain(CGContextRef c);
void CGContextRelease(CGContextRef c);

// Graphics state. A restore without a matching save does nothing.
void CGContextSaveGState(CGContextRef c);
void CGContextRestoreGState(CGContextRef c);

void CGContextSetRGBFillColor(CGContextRef c, CGFloat red, CGFloat green, CGFloat blue,
                              CGFloat alpha);
void CGContextSetRGBStrokeColor(CGContextRef c, CGFloat red, CGFloat green, CGFloat blue,
                                CGFloat alpha);
void CGContextSetFillColorWithColor(CGContextRef c, CGColorRef color);
void CGContextSetStrokeColorWithColor(CGContextRef c, CGColorRef color);
// Negative widths are ignored.
void CGContextSetLineWidth(CGContextRef c, CGFloat width);
void CGContextSetBlendMode(CGContextRef c, CGBlendMode mode);

// Later drawing casts a shadow of `color` (none: no shadow), moved by
// `offset` in the context's base space, whose y grows upward whatever the
// transform or the flip, and softened by `blur` (a radius in base-space
// units). The shadow is part of the graphics state.
void CGContextSetShadowWithColor(CGContextRef c, CGSize offset, CGFloat blur, CGColorRef color);
// The same with black at one third opacity.
void CGContextSetShadow(CGContextRef c, CGSize offset, CGFloat blur);

// The current path. It is not part of the graphics state; painting it
// empties it. Points are taken through the transform in force when they are
// added.
void CGContextBeginPath(CGContextRef c);
void CGContextMoveToPoint(CGContextRef c, CGFloat x, CGFloat y);
void CGContextAddLineToPoint(CGContextRef c, CGFloat x, CGFloat y);
// Control point first, then the end point.
void CGContextAddQuadCurveToPoint(CGContextRef c, CGFloat cpx, CGFloat cpy, CGFloat x,
                                  CGFloat y);
void CGContextAddCurveToPoint(CGContextRef c, CGFloat cp1x, CGFloat cp1y, CGFloat cp2x,
                              CGFloat cp2y, CGFloat x, CGFloat y);
void CGContextClosePath(CGContextRef c);
void CGContextAddRect(CGContextRef c, CGRect rect);
void CGContextAddPath(CGContextRef c, CGPathRef path);
bool CGContextIsPathEmpty(CGContextRef c);

// Painting. Fills use the non-zero winding rule unless named even-odd;
// strokes are centred on the path.
void CGContextFillPath(CGContextRef c);
void CGContextEOFillPath(CGContextRef c);
void CGContextStrokePath(CGContextRef c);
void CGContextFillRect(CGContextRef c, CGRect rect);
void CGContextStrokeRect(CGContextRef c, CGRect rect);
// Narrows the clip to `rect`, or to the current path (which it empties).
void CGContextClipToRect(CGContextRef c, CGRect rect);
void CGContextClip(CGContextRef c);

// The transform from user space to the context's base space. Each change
// acts before the transform in force.
void CGContextTranslateCTM(CGContextRef c, CGFloat tx, CGFloat ty);
void CGContextScaleCTM(CGContextRef c, CGFloat sx, CGFloat sy);
void CGContextRotateCTM(CGContextRef c, CGFloat radians);
void CGContextConcatCTM(CGContextRef c, CGAffineTransform transform);
// Relative to the base space of a flipped or unflipped context, so a fresh
// context answers the identity.
CGAffineTransform CGContextGetCTM(CGContextRef c);

// Text. Text space is mapped into user space by the text matrix, whose
// translation is the text position; glyphs are drawn upright in text space
// (y up), so in a flipped context without a mirroring text matrix they come
// out upside down.
using CGTextDrawingMode = std::int32_t;
constexpr CGTextDrawingMode kCGTextFill = 0;
constexpr CGTextDrawingMode kCGTextStroke = 1;
constexpr CGTextDrawingMode kCGTextFillStroke = 2;
constexpr CGTextDrawingMode kCGTextInvisible = 3;

using CGTextEncoding = std::int32_t;
constexpr CGTextEncoding kCGEncodingFontSpecific = 0;
constexpr CGTextEncoding kCGEncodingMacRoman = 1;

void CGContextSetTextMatrix(CGContextRef c, CGAffineTransform matrix);
// The text matrix, its translation being the text position.
CGAffineTransform CGContextGetTextMatrix(CGContextRef c);
// Selects the face named `name` (a classic face name, optionally followed by
// " Bold", " Italic" or " Bold Italic"; see cg_font.h) at `size` user-space
// units. Texts are read in `encoding`, which must be Mac Roman. An unknown
// name or another encoding leaves the selection as it was.
void CGContextSelectFont(CGContextRef c, const char* name, CGFloat size, CGTextEncoding encoding);
void CGContextSetTextDrawingMode(CGContextRef c, CGTextDrawingMode mode);
void CGContextSetTextPosition(CGContextRef c, CGFloat x, CGFloat y);
CGPoint CGContextGetTextPosition(CGContextRef c);
// Draws `length` bytes of text from the text position (or from (x, y),
// which becomes the text position) on the baseline, fill and stroke
// following the text drawing mode, and moves the text position past the
// last glyph by the glyphs' real advances. Without a selected font nothing
// is drawn and the position does not advance.
void CGContextShowText(CGContextRef c, const char* bytes, std::size_t length);
void CGContextShowTextAtPoint(CGContextRef c, CGFloat x, CGFloat y, const char* bytes,
                              std::size_t length);
