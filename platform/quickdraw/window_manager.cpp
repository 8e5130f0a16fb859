// Windows: records, their ports and native windows, and the stacking order.
#include "quickdraw/window_manager.h"

#include "quickdraw/raster_internal.h"
#include "quickdraw/window_record_internal.h"
#include "toolbox/application_identity.h"

#include <algorithm>
#include <string>

namespace {

// Title bytes are Latin-1, as text drawing reads them; the host wants UTF-8.
std::string TitleText(ConstStr255Param title) {
  std::string out;
  for (std::size_t i = 0; i < title.length(); ++i) {
    const unsigned char c = title.chars()[i];
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

bool Known(WindowRef window) {
  const auto& list = qd::WindowList();
  return window && std::find(list.begin(), list.end(), window) != list.end();
}

void BringToFront(WindowRef window) {
  auto& list = qd::WindowList();
  std::erase(list, window);
  list.push_back(window);
}

}  // namespace

namespace qd {

std::vector<WindowRecord*>& WindowList() {
  static std::vector<WindowRecord*> list;
  return list;
}

WindowRecord* WindowForNative(host::WindowId id) {
  for (WindowRecord* w : WindowList()) {
    if (w->native == id) return w;
  }
  return nullptr;
}

}  // namespace qd

WindowRef NewWindow(void* /*wStorage*/, const Rect* boundsRect, ConstStr255Param title,
                    bool visible, short theProc, WindowRef behind, bool goAwayFlag,
                    std::int32_t refCon) {
  if (!boundsRect) return nullptr;
  auto* w = new WindowRecord;
  w->procID = theProc;
  w->goAwayFlag = goAwayFlag;
  w->refCon = refCon;
  w->origin = {boundsRect->top, boundsRect->left};

  const int width = std::max(0, boundsRect->right - boundsRect->left);
  const int height = std::max(0, boundsRect->bottom - boundsRect->top);
  InitPort(&w->port);
  w->port.window = w;
  const short rowBytes = static_cast<short>(((width + 15) / 16) * 2);
  w->bits.assign(static_cast<std::size_t>(rowBytes) * height, 0);
  w->port.portBits.baseAddr = w->bits.data();
  w->port.portBits.rowBytes = rowBytes;
  SetRect(&w->port.portBits.bounds, 0, 0, static_cast<short>(width), static_cast<short>(height));
  w->pixels = w->port.portBits;
  w->port.portRect = w->port.portBits.bounds;
  w->port.visRect = w->port.portRect;

  host::WindowRequest request;
  request.content = {boundsRect->left, boundsRect->top, width, height};
  request.title = TitleText(title);
  // The dialog kinds have no title bar; the document kinds do, and only a
  // window asked for with a close box gets one.
  request.titled = theProc != dBoxProc && theProc != plainDBox && theProc != altDBoxProc;
  request.closable = request.titled && goAwayFlag;
  request.miniaturizable = request.titled;
  request.resizable = false;
  // The desktop learns who the program is before its window is made, so
  // the window is tied to the program's launcher and shows its icon.
  AnnounceApplication();
  w->native = host::Current().create_window(request);

  auto& list = qd::WindowList();
  if (behind == nullptr) {
    list.insert(list.begin(), w);
  } else {
    list.push_back(w);
  }
  if (visible) ShowWindow(w);
  return w;
}

void DisposeWindow(WindowRef window) {
  if (!Known(window)) return;
  std::erase(qd::WindowList(), window);
  if (GetQDGlobalsThePort() == &window->port) SetPort(nullptr);
  host::Current().close_window(window->native);
  delete window;
}

void MoveWindow(WindowRef window, short hGlobal, short vGlobal, bool front) {
  if (!Known(window)) return;
  window->origin = {vGlobal, hGlobal};
  host::Current().move_window(window->native, hGlobal, vGlobal);
  if (front) BringToFront(window);
}

void ShowWindow(WindowRef window) {
  if (!Known(window) || window->visible) return;
  window->visible = true;
  // The first frame goes to the host before the window appears, so it never
  // shows anything but the port's pixels.
  qd::PresentWindow(*window);
  host::Current().show_window(window->native);
}

void SelectWindow(WindowRef window) {
  if (Known(window)) BringToFront(window);
}

WindowRef FrontWindow() {
  const auto& list = qd::WindowList();
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if ((*it)->visible) return *it;
  }
  return nullptr;
}

CGrafPtr GetWindowPort(WindowRef window) { return Known(window) ? &window->port : nullptr; }

void SetPortWindowPort(WindowRef window) {
  if (Known(window)) SetPort(&window->port);
}

WindowRef GetWindowFromPort(CGrafPtr port) {
  return port && Known(port->window) ? port->window : nullptr;
}

std::int32_t GetWRefCon(WindowRef window) { return Known(window) ? window->refCon : 0; }
