// Ports and the current port.
#include "quickdraw/raster_internal.h"

namespace {

constexpr Pattern kBlack{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
constexpr Pattern kWhite{};

// Stands in as the current port until the program sets one: it has no
// pixels, so drawing into it changes nothing.
GrafPort& NoPort() {
  static GrafPort port = [] {
    GrafPort p;
    InitPort(&p);
    return p;
  }();
  return port;
}

GrafPtr gThePort = nullptr;

}  // namespace

namespace qd {

GrafPort& CurrentPort() { return gThePort ? *gThePort : NoPort(); }

}  // namespace qd

void InitPort(GrafPtr port) {
  if (!port) return;
  *port = GrafPort{};
  // There is no screen bitmap to draw into (windows have bitmaps of their
  // own), so a new port starts without pixels and nothing clips it but its
  // bitmap, once it has one.
  port->visRect = qd::kWideOpen;
  port->clipRect = qd::kWideOpen;
  port->bkPat = kWhite;
  port->pnPat = kBlack;
  port->pnSize = {1, 1};
  port->pnMode = patCopy;
  port->txFont = 0;
  port->txMode = srcOr;
  port->txSize = 0;
}

void OpenPort(GrafPtr port) {
  if (!port) return;
  InitPort(port);
  gThePort = port;
}

void ClosePort(GrafPtr port) {
  if (port && gThePort == port) gThePort = nullptr;
}

void SetPort(GrafPtr port) { gThePort = port; }

void GetPort(GrafPtr* port) {
  if (port) *port = gThePort;
}

CGrafPtr GetQDGlobalsThePort() { return gThePort; }

void SetPortBits(const BitMap* bm) {
  if (bm) qd::CurrentPort().portBits = *bm;
}

void PortSize(short width, short height) {
  GrafPort& port = qd::CurrentPort();
  port.portRect.right = static_cast<short>(port.portRect.left + width);
  port.portRect.bottom = static_cast<short>(port.portRect.top + height);
}

void ClipRect(const Rect* r) {
  if (r) qd::CurrentPort().clipRect = *r;
}

Rect* GetPortBounds(CGrafPtr port, Rect* rect) {
  if (!rect) return rect;
  *rect = port ? port->portRect : Rect{};
  return rect;
}

const BitMap* GetPortBitMapForCopyBits(CGrafPtr port) {
  return port ? &port->portBits : nullptr;
}
