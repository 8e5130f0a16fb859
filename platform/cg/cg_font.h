// Fonts by classic face name, mapped to installed faces by one fixed table
// (see README.md), and their metrics read from the real font file.
#pragma once

#include <cstdint>

#include "cg/cg_geometry.h"
#include "foundation/string.h"

// A font, or 0 for none.
using ATSFontRef = std::uint32_t;
using ATSOptionFlags = std::uint32_t;
using OSStatus = std::int32_t;
constexpr ATSOptionFlags kATSOptionFlagsDefault = 0;
constexpr OSStatus noErr = 0;
// The font reference names no font.
constexpr OSStatus kATSInvalidFontErr = -980;

// Horizontal metrics of a font of size 1: distances above the baseline are
// positive, below it negative (descent, underline position).
struct ATSFontMetrics {
  std::uint32_t version;
  CGFloat ascent;
  CGFloat descent;
  CGFloat leading;              // extra space between lines
  CGFloat avgAdvanceWidth;
  CGFloat maxAdvanceWidth;
  CGFloat capHeight;
  CGFloat xHeight;
  CGFloat italicAngle;          // degrees, counterclockwise from vertical
  CGFloat underlinePosition;    // top of the underline
  CGFloat underlineThickness;
};

// The font of a classic face name such as "Geneva", "Geneva Bold" or
// "Geneva-Bold"; 0 when the name is not in the table or its face is not
// installed. No other face is substituted.
ATSFontRef ATSFontFindFromPostScriptName(CFStringRef name, ATSOptionFlags options);
// The same for a NUL-terminated UTF-8 name.
ATSFontRef CGFaceTableFind(const char* name);

OSStatus ATSFontGetHorizontalMetrics(ATSFontRef font, ATSOptionFlags options,
                                     ATSFontMetrics* metrics);
