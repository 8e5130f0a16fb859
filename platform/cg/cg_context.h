/// @file
/// The 2D graphics context: a current path, a graphics state (colours, line
/// width, blend mode, shadow, transform, clip, text settings) with a stack to
/// save and restore it, and the painting operations.
///
/// User space has its origin at the bottom left with y growing upward unless
/// the context's owner flipped it (origin top left, y down); see
/// cg_cairo_context.h. Every operation accepts a null context, does nothing
/// and yields zeros.
#pragma once

#include <cstddef>
#include <cstdint>

#include "api/api.h"
#include "cg/cg_color.h"
#include "cg/cg_geometry.h"
#include "cg/cg_path.h"

struct CGContext;
/// A graphics context, counted; opaque outside this library.
using CGContextRef = CGContext*;

/// How drawing combines with what is already there. Modes not listed are
/// ignored (the mode in force stays).
using CGBlendMode = std::int32_t;
constexpr CGBlendMode kCGBlendModeNormal = 0;    ///< Source over.
constexpr CGBlendMode kCGBlendModeMultiply = 1;  ///< Multiply.
constexpr CGBlendMode kCGBlendModeScreen = 2;    ///< Screen.
constexpr CGBlendMode kCGBlendModeXOR = 25;      ///< Porter-Duff exclusive-or.

/// Takes one more reference to `c` and returns it; null is passed through.
CAROMBLE_API CGContextRef CGContextRetain(CGContextRef c);
/// Gives back one reference to `c`; null is ignored.
CAROMBLE_API void CGContextRelease(CGContextRef c);

/// Pushes a copy of the graphics state onto the state stack.
CAROMBLE_API void CGContextSaveGState(CGContextRef c);
/// Pops the graphics state last saved. A restore without a matching save
/// does nothing.
CAROMBLE_API void CGContextRestoreGState(CGContextRef c);

/// Sets the fill colour; components from 0 to 1.
CAROMBLE_API void CGContextSetRGBFillColor(CGContextRef c, CGFloat red, CGFloat green,
                                           CGFloat blue, CGFloat alpha);
/// Sets the stroke colour; components from 0 to 1.
CAROMBLE_API void CGContextSetRGBStrokeColor(CGContextRef c, CGFloat red, CGFloat green,
                                             CGFloat blue, CGFloat alpha);
/// Sets the fill colour to `color`'s components.
CAROMBLE_API void CGContextSetFillColorWithColor(CGContextRef c, CGColorRef color);
/// Sets the stroke colour to `color`'s components.
CAROMBLE_API void CGContextSetStrokeColorWithColor(CGContextRef c, CGColorRef color);
/// Sets the width of strokes, in user-space units. Negative widths are ignored.
CAROMBLE_API void CGContextSetLineWidth(CGContextRef c, CGFloat width);
/// Sets how later drawing combines with what is there (see CGBlendMode).
CAROMBLE_API void CGContextSetBlendMode(CGContextRef c, CGBlendMode mode);

/// Later drawing casts a shadow of `color` (none: no shadow), moved by
/// `offset` in the context's base space, whose y grows upward whatever the
/// transform or the flip, and softened by `blur` (a radius in base-space
/// units). The shadow is part of the graphics state.
CAROMBLE_API void CGContextSetShadowWithColor(CGContextRef c, CGSize offset, CGFloat blur,
                                              CGColorRef color);
/// The same with black at one third opacity.
CAROMBLE_API void CGContextSetShadow(CGContextRef c, CGSize offset, CGFloat blur);

// The current path. It is not part of the graphics state; painting it
// empties it. Points are taken through the transform in force when they are
// added.

/// Empties the current path.
CAROMBLE_API void CGContextBeginPath(CGContextRef c);
/// Starts a new subpath at (x, y).
CAROMBLE_API void CGContextMoveToPoint(CGContextRef c, CGFloat x, CGFloat y);
/// Adds a line from the current point to (x, y).
CAROMBLE_API void CGContextAddLineToPoint(CGContextRef c, CGFloat x, CGFloat y);
/// Adds a quadratic curve to (x, y): control point first, then the end point.
CAROMBLE_API void CGContextAddQuadCurveToPoint(CGContextRef c, CGFloat cpx, CGFloat cpy,
                                               CGFloat x, CGFloat y);
/// Adds a cubic curve to (x, y) with the control points (cp1x, cp1y) and
/// (cp2x, cp2y).
CAROMBLE_API void CGContextAddCurveToPoint(CGContextRef c, CGFloat cp1x, CGFloat cp1y,
                                           CGFloat cp2x, CGFloat cp2y, CGFloat x, CGFloat y);
/// Closes the current subpath with a line back to its start.
CAROMBLE_API void CGContextClosePath(CGContextRef c);
/// Adds `rect` as a closed subpath.
CAROMBLE_API void CGContextAddRect(CGContextRef c, CGRect rect);
/// Adds the subpaths of `path`.
CAROMBLE_API void CGContextAddPath(CGContextRef c, CGPathRef path);
/// Whether the current path is empty; true for a null context.
CAROMBLE_API bool CGContextIsPathEmpty(CGContextRef c);

// Painting. Fills use the non-zero winding rule unless named even-odd;
// strokes are centred on the path.

/// Fills the current path (non-zero winding) with the fill colour and empties it.
CAROMBLE_API void CGContextFillPath(CGContextRef c);
/// Fills the current path (even-odd) with the fill colour and empties it.
CAROMBLE_API void CGContextEOFillPath(CGContextRef c);
/// Strokes the current path with the stroke colour and line width and empties it.
CAROMBLE_API void CGContextStrokePath(CGContextRef c);
/// Fills `rect` with the fill colour; the current path is left alone.
CAROMBLE_API void CGContextFillRect(CGContextRef c, CGRect rect);
/// Strokes the outline of `rect`, centred on its edges; the current path is
/// left alone.
CAROMBLE_API void CGContextStrokeRect(CGContextRef c, CGRect rect);
/// Narrows the clip to `rect`.
CAROMBLE_API void CGContextClipToRect(CGContextRef c, CGRect rect);
/// Narrows the clip to the current path (non-zero winding), which it empties.
CAROMBLE_API void CGContextClip(CGContextRef c);

// The transform from user space to the context's base space. Each change
// acts before the transform in force.

/// Moves the user space's origin by (tx, ty).
CAROMBLE_API void CGContextTranslateCTM(CGContextRef c, CGFloat tx, CGFloat ty);
/// Scales user space by (sx, sy).
CAROMBLE_API void CGContextScaleCTM(CGContextRef c, CGFloat sx, CGFloat sy);
/// Turns user space by `radians`, counterclockwise with y up.
CAROMBLE_API void CGContextRotateCTM(CGContextRef c, CGFloat radians);
/// Applies `transform` before the transform in force.
CAROMBLE_API void CGContextConcatCTM(CGContextRef c, CGAffineTransform transform);
/// The transform in force, relative to the base space of a flipped or
/// unflipped context, so a fresh context answers the identity.
CAROMBLE_API CGAffineTransform CGContextGetCTM(CGContextRef c);

// Text. Text space is mapped into user space by the text matrix, whose
// translation is the text position; glyphs are drawn upright in text space
// (y up), so in a flipped context without a mirroring text matrix they come
// out upside down.

/// How text is painted.
using CGTextDrawingMode = std::int32_t;
constexpr CGTextDrawingMode kCGTextFill = 0;        ///< Glyphs filled with the fill colour.
constexpr CGTextDrawingMode kCGTextStroke = 1;      ///< Glyphs stroked with the stroke colour.
constexpr CGTextDrawingMode kCGTextFillStroke = 2;  ///< Glyphs filled, then stroked.
constexpr CGTextDrawingMode kCGTextInvisible = 3;   ///< Nothing painted; the position advances.

/// How text bytes are read.
using CGTextEncoding = std::int32_t;
constexpr CGTextEncoding kCGEncodingFontSpecific = 0;  ///< The font's own encoding; refused.
constexpr CGTextEncoding kCGEncodingMacRoman = 1;      ///< Mac Roman, the one encoding taken.

/// Sets the text matrix, its translation being the text position.
CAROMBLE_API void CGContextSetTextMatrix(CGContextRef c, CGAffineTransform matrix);
/// The text matrix, its translation being the text position.
CAROMBLE_API CGAffineTransform CGContextGetTextMatrix(CGContextRef c);
/// Selects the face named `name` (a classic face name, optionally followed by
/// " Bold", " Italic" or " Bold Italic"; see cg_font.h) at `size` user-space
/// units. Texts are read in `encoding`, which must be Mac Roman. An unknown
/// name or another encoding leaves the selection as it was.
CAROMBLE_API void CGContextSelectFont(CGContextRef c, const char* name, CGFloat size,
                                      CGTextEncoding encoding);
/// Sets how text is painted (see CGTextDrawingMode).
CAROMBLE_API void CGContextSetTextDrawingMode(CGContextRef c, CGTextDrawingMode mode);
/// Sets the text position, the text matrix's translation.
CAROMBLE_API void CGContextSetTextPosition(CGContextRef c, CGFloat x, CGFloat y);
/// The text position, the text matrix's translation.
CAROMBLE_API CGPoint CGContextGetTextPosition(CGContextRef c);
/// Draws `length` bytes of text from the text position on the baseline,
/// fill and stroke following the text drawing mode, and moves the text
/// position past the last glyph by the glyphs' real advances. Without a
/// selected font nothing is drawn and the position does not advance.
CAROMBLE_API void CGContextShowText(CGContextRef c, const char* bytes, std::size_t length);
/// The same from (x, y), which becomes the text position first.
CAROMBLE_API void CGContextShowTextAtPoint(CGContextRef c, CGFloat x, CGFloat y,
                                           const char* bytes, std::size_t length);
