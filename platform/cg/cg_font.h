/// @file
/// Fonts by classic face name, mapped to installed faces by one fixed table
/// (faces of the fonts-dejavu-core package, so that every machine draws the
/// same glyphs), and their metrics read from the real font file.
#pragma once

#include <cstdint>

#include "api/api.h"
#include "cg/cg_geometry.h"
#include "foundation/string.h"

/// A font, or 0 for none.
using ATSFontRef = std::uint32_t;
/// Options of the font routines; only kATSOptionFlagsDefault exists.
using ATSOptionFlags = std::uint32_t;
/// A result code: noErr or an error.
using OSStatus = std::int32_t;
/// No options.
constexpr ATSOptionFlags kATSOptionFlagsDefault = 0;
/// Success.
constexpr OSStatus noErr = 0;
/// The font reference names no font.
constexpr OSStatus kATSInvalidFontErr = -980;

/// Horizontal metrics of a font of size 1: distances above the baseline are
/// positive, below it negative (descent, underline position).
struct ATSFontMetrics {
  std::uint32_t version;        ///< The record's version.
  CGFloat ascent;               ///< Above the baseline.
  CGFloat descent;              ///< Below the baseline, negative.
  CGFloat leading;              ///< Extra space between lines.
  CGFloat avgAdvanceWidth;      ///< Average advance of the glyphs.
  CGFloat maxAdvanceWidth;      ///< Greatest advance of the glyphs.
  CGFloat capHeight;            ///< Height of capital letters.
  CGFloat xHeight;              ///< Height of lower-case letters without ascenders.
  CGFloat italicAngle;          ///< Degrees, counterclockwise from vertical.
  CGFloat underlinePosition;    ///< Top of the underline.
  CGFloat underlineThickness;   ///< Thickness of the underline.
};

/// The font of a classic face name such as "Geneva", "Geneva Bold" or
/// "Geneva-Bold"; 0 when the name is not in the table. Where the face the
/// table names is not installed, the closest installed face stands in, with
/// one line on standard error, "cg: the face FACE is not installed (package
/// fonts-dejavu-core); STAND-IN stands in"; with none at all the result is 0,
/// after "cg: the face FACE is not installed (package fonts-dejavu-core)".
/// Each line comes once per face.
CAROMBLE_API ATSFontRef ATSFontFindFromPostScriptName(CFStringRef name, ATSOptionFlags options);
/// The same for a NUL-terminated UTF-8 name.
CAROMBLE_API ATSFontRef CGFaceTableFind(const char* name);

/// Fills `metrics` with the size-1 metrics of `font` and answers noErr; for
/// a reference that names no font, zeros and kATSInvalidFontErr.
CAROMBLE_API OSStatus ATSFontGetHorizontalMetrics(ATSFontRef font, ATSOptionFlags options,
                                                  ATSFontMetrics* metrics);
