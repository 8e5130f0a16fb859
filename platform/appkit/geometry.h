/// @file
/// The window system's rectangles, points and sizes: the 2D context's types
/// under their window-system names. Screen and window coordinates have their
/// origin at the bottom left with y growing upward.
#pragma once

#include "cg/cg_geometry.h"

/// A point of the window system.
using NSPoint = CGPoint;
/// A size of the window system.
using NSSize = CGSize;
/// A rectangle of the window system: its origin corner and its size.
using NSRect = CGRect;

/// The rectangle at (x, y) of width `w` and height `h`.
inline NSRect NSMakeRect(CGFloat x, CGFloat y, CGFloat w, CGFloat h) { return {x, y, w, h}; }
/// The point (x, y).
inline NSPoint NSMakePoint(CGFloat x, CGFloat y) { return {x, y}; }
/// True when `p` lies in `r`: its left and bottom edges included, its right
/// and top edges not.
inline bool NSPointInRect(NSPoint p, NSRect r) {
  return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}
