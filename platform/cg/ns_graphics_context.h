/// @file
/// The window system's graphics context: a CGContextRef together with
/// whether the view drawn through it is flipped, and the one that is current
/// while a view draws.
#pragma once

#include "api/api.h"
#include "cg/cg_context.h"
#include "cg/cg_handles.h"

/// A graphics context as the window system hands it to a view.
class CAROMBLE_API NSGraphicsContext {
 public:
  /// Retains `port` for as long as the object lives.
  NSGraphicsContext(CGContextRef port, bool flipped);
  /// Releases the port.
  ~NSGraphicsContext();
  NSGraphicsContext(const NSGraphicsContext&) = delete;
  NSGraphicsContext& operator=(const NSGraphicsContext&) = delete;

  /// The context of the view being drawn, or null when no drawing is in
  /// progress. The window system sets it around each redraw and clears it
  /// afterwards; it does not own it.
  static NSGraphicsContext* currentContext();
  /// Makes `context` the current one (null: none).
  static void setCurrentContext(NSGraphicsContext* context);

  /// The 2D context drawn through (not a new reference).
  CGContextRef graphicsPort() const { return port_.get(); }
  /// Whether the view drawn through it is flipped.
  bool isFlipped() const { return flipped_; }
  /// Sets what isFlipped answers.
  void set_flipped(bool flipped) { flipped_ = flipped; }

 private:
  cg::ContextHandle port_;
  bool flipped_;
};
