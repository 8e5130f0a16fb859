// The window system's graphics context: a CGContextRef together with
// whether the view drawn through it is flipped, and the one that is current
// while a view draws.
#pragma once

#include "cg/cg_context.h"
#include "cg/cg_handles.h"

class NSGraphicsContext {
 public:
  // Retains `port` for as long as the object lives.
  NSGraphicsContext(CGContextRef port, bool flipped);
  ~NSGraphicsContext();
  NSGraphicsContext(const NSGraphicsContext&) = delete;
  NSGraphicsContext& operator=(const NSGraphicsContext&) = delete;

  // The context of the view being drawn, or null when no drawing is in
  // progress. The window system sets it around each redraw and clears it
  // afterwards; it does not own it.
  static NSGraphicsContext* currentContext();
  static void setCurrentContext(NSGraphicsContext* context);

  CGContextRef graphicsPort() const { return port_.get(); }
  bool isFlipped() const { return flipped_; }
  void set_flipped(bool flipped) { flipped_ = flipped; }

 private:
  cg::ContextHandle port_;
  bool flipped_;
};
