// The window system's rectangles, points and sizes: the 2D context's types
// under their window-system names. Screen and window coordinates have their
// origin at the bottom left with y growing upward.
#pragma once

#include "cg/cg_geometry.h"

using NSPoint = CGPoint;
using NSSize = CGSize;
using NSRect = CGRect;

inline NSRect NSMakeRect(CGFloat x, CGFloat y, CGFloat w, CGFloat h) { return {x, y, w, h}; }
inline NSPoint NSMakePoint(CGFloat x, CGFloat y) { return {x, y}; }
inline bool NSPointInRect(NSPoint p, NSRect r) {
  return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}
