/// @file
/// The one seam between Caromble's platform layer and the window system.
///
/// Everything above this interface (appkit, toolbox, quickdraw) reads time,
/// receives input and shows pixels only through it, so the headless backend
/// can replay a whole game on a virtual clock and the gtk backend can run it
/// on a real X server with the same code above.
///
/// Coordinates here are the host's: screen and window positions in pixels
/// with the origin at the top left and y growing downward. Conversion from the
/// application kit's bottom-left screen coordinates happens in one place
/// above this seam (the window class), never in a backend.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/api.h"
#include "handles/pixel_region.h"

/// The window system as the platform layer sees it: time, input, native
/// windows and their pixels.
namespace host {

/// Microseconds on the host's monotonic clock. The headless backend's clock
/// is virtual and starts wherever it is told to.
using Instant = std::int64_t;
/// A deadline that never comes.
constexpr Instant kForever = INT64_MAX;

/// A native window, named by a small number the backend hands out. 0 is none.
using WindowId = std::uint32_t;

/// A rectangle of the screen in pixels, top-left origin.
struct ScreenRect {
  int x = 0,       ///< Left edge.
      y = 0,       ///< Top edge.
      width = 0,   ///< Width in pixels.
      height = 0;  ///< Height in pixels.
};

// A box of a surface's pixels and a region of them, the types the
// graphics context and the windows name pixels with too
// (handles/pixel_region.h).
using ::PixelRect;
using ::PixelRegion;
using ::Bounds;
using ::Intersect;

/// Every pixel of any surface.
constexpr PixelRect kWholeSurface{0, 0, INT32_MAX, INT32_MAX};

/// What the application asks of a new native window. It starts hidden.
struct WindowRequest {
  ScreenRect content;          ///< content area in screen pixels, top-left origin
  std::string title{};         ///< the title bar's text, UTF-8
  bool titled = true;          ///< whether the window has a title bar
  bool closable = true;        ///< whether the title bar has a close box
  bool miniaturizable = true;  ///< whether the window can be minimised
  bool resizable = false;      ///< whether the user can resize the window
};

/// Modifier keys in the host's own terms; the application kit maps them to
/// its flags (Ctrl plays Command, Alt plays Option, Super plays Control).
enum Modifier : unsigned {
  kShift = 1u << 0,  ///< Shift.
  kCtrl = 1u << 1,   ///< Ctrl.
  kAlt = 1u << 2,    ///< Alt.
  kSuper = 1u << 3,  ///< Super (the logo key).
};

/// The kinds of input events.
enum class EventKind {
  kMouseDown,      ///< button 1, 2 or 3 pressed; see `button`
  kMouseUp,        ///< button 1, 2 or 3 released; see `button`
  kMouseMoved,     ///< pointer motion; `buttons` tells which are held
  kMouseEntered,   ///< the pointer entered the window's content area
  kMouseExited,    ///< the pointer left the window's content area
  kKeyDown,        ///< `text` is the key's UTF-8 text, `repeat` its auto-repeat
  kKeyUp,          ///< a key was released; see `text`
  kCloseRequest,   ///< the title-bar close box or the window manager's close
  kFocusIn,        ///< the window became the focused one
  kFocusOut,       ///< the window stopped being the focused one
  kResized,        ///< the content area got a new size; see `width`, `height`
  kQuitRequest,    ///< the application's Quit command, from outside the menus
  kTerminate,      ///< SIGTERM, SIGINT or the end of a headless script
  kOpenFiles,      ///< documents handed to the program; see `paths`
  kMenuItem,       ///< a native menu item was chosen; see `menu_item`
};

/// One input event as the host queues it.
struct InputEvent {
  EventKind kind = EventKind::kMouseMoved;  ///< what happened
  WindowId window = 0;             ///< 0 for application-wide events
  Instant when = 0;                ///< host clock when the event arrived
  double x = 0,                    ///< content x coordinate, from the left
      y = 0;                       ///< content y coordinate, from the top
  int button = 0;                  ///< 1 left, 2 middle, 3 right
  unsigned buttons = 0;            ///< bit 0 left, bit 1 middle, bit 2 right, during motion
  unsigned modifiers = 0;          ///< Modifier bits
  std::string text;                ///< key text, UTF-8
  unsigned keyval = 0;             ///< the backend's key symbol, for diagnostics
  bool repeat = false;             ///< for kKeyDown, whether it is the key's auto-repeat
  std::vector<std::string> paths;  ///< the documents' paths, for kOpenFiles
  int menu_item = 0;               ///< the chosen item's MenuEntry::id, for kMenuItem
  int width = 0,                   ///< new content width in points, for kResized
      height = 0;                  ///< new content height in points, for kResized
};

/// The program as the desktop knows it. `id` is the reverse-DNS application
/// id that names its launcher and its icon, so the desktop can tie each window
/// to them; `name` is shown in the title bar, task switcher and taskbar for a
/// window whose title is empty; `icon_files` are PNG files of the program's
/// icon at the sizes its windows offer the desktop, one file a size (none
/// for no icon of its own).
struct Application {
  std::string id{};                       ///< The reverse-DNS application id.
  std::string name{};                     ///< The name the desktop shows.
  std::vector<std::string> icon_files{};  ///< PNG files of the icon, one a size.
};

/// One entry of a menu as a backend shows it: an item, a separator, or a
/// submenu (`submenu` set; `items` holds its entries and may be empty).
struct MenuEntry {
  int id = 0;                      ///< reported back in InputEvent::menu_item when chosen
  std::string title{};             ///< UTF-8
  bool separator = false;          ///< whether the entry is a separator
  bool enabled = true;             ///< whether the item can be chosen; greyed out if not
  std::string key{};               ///< the shortcut's key as UTF-8 text; empty for none
  unsigned modifiers = 0;          ///< Modifier bits the shortcut needs
  std::string action{};            ///< the action's name ("terminate:"), for scripted choices
  bool submenu = false;            ///< whether the entry is a submenu
  std::vector<MenuEntry> items{};  ///< a submenu's entries, in order
};

/// The application's menu bar: its top-level menus, left to right. The first
/// one is the application menu; when its title is empty the bar shows
/// `application_name` in its place.
struct MenuModel {
  std::string application_name{};  ///< Shown for an application menu without a title.
  std::vector<MenuEntry> menus{};   ///< The top-level menus, left to right.
};

/// A window system backend: the operations everything above this seam uses.
/// Backends fill it in; a test may install its own with Install.
class CAROMBLE_API Host {
 public:
  /// Closes what the backend holds of the window system.
  virtual ~Host() = default;

  /// Tells the host who the program is, before its first window; windows
  /// made later are tied to it. A window's title stays the one it was given:
  /// only the desktop shows the application's name in place of an empty one.
  virtual void set_application(const Application& application) = 0;

  /// Creates a hidden native window. Never fails on a usable host.
  virtual WindowId create_window(const WindowRequest& request) = 0;
  /// Moves the content area's top-left corner to (x, y) in screen pixels.
  virtual void move_window(WindowId w, int x, int y) = 0;
  /// Shows the window on the screen.
  virtual void show_window(WindowId w) = 0;
  /// Destroys the native window; its id is not handed out again.
  virtual void close_window(WindowId w) = 0;
  /// Sets the window's title bar text (UTF-8).
  virtual void set_title(WindowId w, const std::string& title) = 0;
  /// Minimises the window to the desktop's task bar, or brings it back.
  virtual void set_minimized(WindowId w, bool minimized) = 0;
  /// Pixels per point of the window (2 on a HiDPI desktop). The application
  /// sizes its backing surface by it.
  virtual int scale_factor(WindowId w) = 0;

  /// Shows `surface` as the window's content. The surface stays owned by the
  /// caller and must live until the next present or close of that window;
  /// its device scale says how many pixels make a point. The host paints
  /// from it only while it has control (in a call of this seam), so the
  /// caller may draw the next frame into it in place before presenting it
  /// again. `changed` (in the surface's pixels) holds every pixel that may
  /// differ from the last present of the same surface on that window; the
  /// pixels outside it are the ones shown already, so a backend need look
  /// at and send no more. A surface other than the last one presented there
  /// is shown whole.
  virtual void present(WindowId w, cairo_surface_t* surface, const PixelRegion& changed) = 0;
  /// Shows `surface`, as the region form, with one changed box.
  void present(WindowId w, cairo_surface_t* surface, const PixelRect& changed) {
    present(w, surface, PixelRegion{changed});
  }
  /// Shows the whole of `surface`.
  void present(WindowId w, cairo_surface_t* surface) { present(w, surface, kWholeSurface); }

  /// The main screen's frame in screen pixels, top-left origin.
  virtual ScreenRect screen_frame() = 0;

  /// Blocks until an input event is queued or `deadline` passes, whichever
  /// comes first. Returns true and fills `out` with the oldest queued event,
  /// or returns false at the deadline. A deadline in the past polls.
  virtual bool wait(Instant deadline, InputEvent& out) = 0;

  /// As `wait`, for a caller that may as well be woken at any instant from
  /// `earliest` on (a timer whose firing anywhere in the tick that holds it
  /// leads to the same paced step). A host that pays for each wake-up, on a
  /// real clock, only polls once `earliest` has passed: it returns the
  /// oldest event queued by then, or false at once, so the caller does its
  /// work in the wake-up it is in instead of another. One on a virtual clock
  /// waits to the deadline as `wait` does, so a replay stays exact.
  virtual bool wait_within(Instant earliest, Instant deadline, InputEvent& out) {
    (void)earliest;
    return wait(deadline, out);
  }

  /// Sleeps until `deadline` without taking events off the queue: input that
  /// arrives meanwhile waits for the next `wait`. Used for pacing: a sleep
  /// of at most a frame costs one wake-up, whatever arrives meanwhile.
  virtual void sleep_until(Instant deadline) = 0;

  /// The monotonic clock, in microseconds.
  virtual Instant now() = 0;

  /// Sounds the system beep once: the desktop's alert sound where it can
  /// play one, otherwise the display's bell.
  virtual void beep() = 0;

  /// Shows `menu` as the menu bar of every titled window, those open now and
  /// those made later, above the content area, whose size stays as asked.
  /// An empty model takes the bar away. Choosing an item queues a kMenuItem
  /// event with its id. Shortcuts are only shown: their keys still arrive as
  /// kKeyDown events, and the application matches them itself.
  virtual void set_menu_bar(const MenuModel& menu) = 0;
  /// Shows the item numbered `item` of the menu bar enabled or greyed out,
  /// in place: a menu that is open stays open and shows the change. An
  /// unknown number is ignored.
  virtual void set_menu_item_enabled(int item, bool enabled) = 0;
};

/// The exit status of a program whose display went away under it (the X
/// server or the compositor ended, the session closed), after one stderr
/// line naming the display: EX_UNAVAILABLE, which no other failure uses.
constexpr int kDisplayLostStatus = 69;

/// The host of this process, made on first use from CAROMBLE_HOST ("gtk" or
/// "headless"); with none set, gtk when a display is there. Without a usable
/// host it prints one line to stderr naming the variable and exits with 1:
/// `no display to open windows on: set DISPLAY, or CAROMBLE_HOST=headless to
/// run without one` with neither variable set, `CAROMBLE_HOST=NAME is not a
/// host: use gtk or headless` for another name, and a line naming the
/// display GTK could not open otherwise.
CAROMBLE_API Host& Current();

/// Installs `h` as the process's host (tests; a program's start-up). The
/// previous host is destroyed.
CAROMBLE_API void Install(std::unique_ptr<Host> h);

}  // namespace host
