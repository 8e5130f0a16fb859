#include "host/headless/headless_host.h"

#include <fcntl.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <stdio_ext.h>
#include <sys/stat.h>
#include <sysexits.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "foundation/file_contents.h"
#include "foundation/plain_text.h"
#include "handles/file_descriptor.h"

namespace host::headless {

namespace {

// How long the virtual clock may run on after the script's end before the
// run is declared stuck. A program that honours the end quits at once.
constexpr Instant kGraceAfterEnd = 60'000'000;

constexpr ScreenRect kScreen{0, 0, 1280, 1024};

// An hour of play scripted densely is a few hundred KiB: a script beyond
// this is no script.
constexpr std::size_t kMaxScriptBytes = std::size_t{16} << 20;

// Set by the signal handler, read by `wait`: the only state shared with it.
volatile std::sig_atomic_t g_signalled = 0;

extern "C" void NoteSignal(int) { g_signalled = 1; }

[[noreturn]] void FailStart(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  std::exit(1);
}

std::string AbsolutePath(const char* path) {
  const GlibString cwd(g_get_current_dir());
  const GlibString full(g_canonicalize_filename(path, cwd.get()));
  return full.get();
}

double SecondsSince(Instant start, Instant t) { return static_cast<double>(t - start) / 1e6; }

// The log is the record the run was asked to keep: a run that cannot keep
// it says so in one line and ends with status 74 (EX_IOERR) instead of
// passing for a run that logged nothing.
[[noreturn]] void FailLog(const std::string& path, int error) {
  struct stat st {};
  const bool unread_fifo = error == ENXIO && stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
  std::fprintf(stderr, "CAROMBLE_LOG=%s: %s\n", PlainText(path).c_str(),
               unread_fifo ? "a FIFO that no process reads" : std::strerror(error));
  std::exit(EX_IOERR);
}

// Opening a FIFO for writing waits for a reader; without blocking, a FIFO
// nobody reads fails at once (ENXIO) instead of hanging the start. Once
// open, writes block as usual, so a FIFO with a reader takes every line.
std::FILE* OpenLog(const std::string& path) {
  FileDescriptor fd(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666));
  if (!fd) FailLog(path, errno);
  const int flags = fcntl(fd.get(), F_GETFL);
  if (flags < 0 || fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) < 0) FailLog(path, errno);
  std::FILE* log = fdopen(fd.get(), "w");
  if (!log) FailLog(path, errno);
  // The stream owns the descriptor now.
  (void)fd.release();
  return log;
}

}  // namespace

HeadlessHost::HeadlessHost(Options options)
    : clock_(options.clock_start), options_(std::move(options)) {
  for (ScriptAction& a : options_.script) a.at += clock_.start();
  if (!options_.log_path.empty()) log_ = OpenLog(options_.log_path);
  // An empty script ends the program as soon as it waits for input.
  if (options_.script.empty() && options_.end_after_script) {
    queue(EventKind::kTerminate, 0);
    ended_ = true;
    ended_at_ = clock_.now();
  }
}

HeadlessHost::~HeadlessHost() {
  if (log_) std::fclose(log_);
  // Only a host from `fromEnvironment` installed handlers, so one constructed directly leaves the
  // process's signal handling alone.
  if (owns_signals_) {
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
  }
}

std::unique_ptr<HeadlessHost> HeadlessHost::from_environment() {
  Options options;
  if (const char* start = std::getenv("CAROMBLE_CLOCK_START"); start && *start) {
    char* end = nullptr;
    double seconds = std::strtod(start, &end);
    if (*end != '\0' || !(seconds >= 0 && seconds <= 1e12)) {
      FailStart(std::string("CAROMBLE_CLOCK_START=") + start +
                 ": not a number of seconds between 0 and 1e12");
    }
    options.clock_start = std::llround(seconds * 1e6);
  }
  if (const char* path = std::getenv("CAROMBLE_SCRIPT"); path && *path) {
    // A script may come from a pipe or /dev/stdin as well as from a file,
    // and is read to its end; a device that never ends, or a file far
    // larger than any script, stops at the limit instead of taking the
    // memory.
    const FileContents file =
        ReadFileContents(path, kMaxScriptBytes, FileAccept::kRegularFileOrStream);
    if (!file.ok) FailStart("CAROMBLE_SCRIPT=" + file.message(path));
    // The whole file, NUL bytes and all, so that the parser can refuse them.
    auto parsed = ParseScript(file.bytes);
    if (auto* e = std::get_if<ScriptError>(&parsed)) {
      FailStart("CAROMBLE_SCRIPT " + PlainText(path) + ":" + std::to_string(e->line) + ": " +
                 e->message);
    }
    options.script = std::move(std::get<std::vector<ScriptAction>>(parsed));
  }
  // Both paths are fixed now: the program changes its directory later.
  const char* frames = std::getenv("CAROMBLE_FRAMES");
  options.frames_dir = AbsolutePath(frames && *frames ? frames : ".");
  if (const char* log = std::getenv("CAROMBLE_LOG"); log && *log) {
    options.log_path = AbsolutePath(log);
  }
  auto host = std::make_unique<HeadlessHost>(std::move(options));
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  // A second signal while the first is still being honoured stops the
  // process the usual way.
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  host->owns_signals_ = true;
  return host;
}

WindowId HeadlessHost::create_window(const WindowRequest& request) {
  // Ids start at 1 and are not reused, which leaves 0 free to mean no window. The new window is
  // not in `shown_` yet, so it cannot be the front window until `show_window`.
  WindowId id = next_window_++;
  windows_[id].request = request;
  return id;
}

void HeadlessHost::move_window(WindowId w, int x, int y) {
  if (auto it = windows_.find(w); it != windows_.end()) {
    it->second.request.content.x = x;
    it->second.request.content.y = y;
  }
}

void HeadlessHost::show_window(WindowId w) {
  auto it = windows_.find(w);
  if (it == windows_.end()) return;
  // Read before the stacking order changes, since afterwards the front window is `w` itself.
  // Showing the window that is already in front therefore queues no focus events.
  WindowId previous = front_window();
  it->second.shown = true;
  std::erase(shown_, w);
  shown_.push_back(w);
  // As a window manager would, focus moves to the window brought forward.
  if (previous != w) {
    if (previous) queue(EventKind::kFocusOut, previous);
    queue(EventKind::kFocusIn, w);
  }
}

void HeadlessHost::close_window(WindowId w) {
  auto it = windows_.find(w);
  if (it == windows_.end()) return;
  windows_.erase(it);
  // Must be read before `w` leaves `shown_`. With windows 1, 2 and 3 stacked in that order,
  // closing 3 gives the focus to 2, while closing 1 queues nothing.
  bool was_front = front_window() == w;
  std::erase(shown_, w);
  // Events still waiting for the closed window are dropped, so the program is not handed input for
  // a window it has just destroyed. Events for window 0, such as termination, stay.
  std::erase_if(queue_, [w](const InputEvent& e) { return e.window == w; });
  if (was_front && front_window()) queue(EventKind::kFocusIn, front_window());
}

void HeadlessHost::set_title(WindowId w, const std::string& title) {
  if (auto it = windows_.find(w); it != windows_.end()) it->second.request.title = title;
}

void HeadlessHost::set_minimized(WindowId w, bool minimized) {
  if (auto it = windows_.find(w); it != windows_.end()) it->second.minimized = minimized;
}

int HeadlessHost::scale_factor(WindowId) { return options_.scale; }

void HeadlessHost::present(WindowId w, cairo_surface_t* surface, const PixelRegion& changed) {
  auto it = windows_.find(w);
  if (it == windows_.end() || !surface) return;
  WindowState& state = it->second;
  const PixelRect all{0, 0, cairo_image_surface_get_width(surface),
                      cairo_image_surface_get_height(surface)};
  state.changed_region.clear();
  // The same surface presented again has only the reported areas changed, clipped to its bounds; a
  // different one counts as changed throughout. Comparing pointers is sound because the reference
  // held in `presented` keeps the old surface alive, so its address cannot be reused by a new one.
  if (surface == state.presented.get()) {
    for (const PixelRect& r : changed) {
      const PixelRect in = Intersect(r, all);
      if (in.width > 0) state.changed_region.push_back(in);
    }
  } else {
    state.changed_region.push_back(all);
  }
  state.changed = Bounds(state.changed_region);
  if (surface != state.presented.get()) state.presented.reset(cairo_surface_reference(surface));
  ++state.presents;
}

ScreenRect HeadlessHost::screen_frame() { return kScreen; }

bool HeadlessHost::wait(Instant deadline, InputEvent& out) {
  for (;;) {
    // Checked on every turn of the loop. The termination event joins the back of the queue, so
    // events that arrived earlier are still delivered first.
    if (g_signalled) {
      g_signalled = 0;
      queue(EventKind::kTerminate, 0);
    }
    // Delivering a queued event does not move the clock. For example, at time 0 with a deadline of
    // 5 s and a click due at 2 s, the clock goes to 2 s, this call returns the press, and the next
    // call returns the release, still at 2 s.
    if (!queue_.empty()) {
      out = std::move(queue_.front());
      queue_.pop_front();
      return true;
    }
    // Script actions due by the deadline happen first, on their own time;
    // an action whose time has passed (the program slept) happens now.
    if (next_action_ < options_.script.size() && options_.script[next_action_].at <= deadline) {
      // The index moves on before the action is performed, so each action runs once. The reference
      // stays valid because the script is not altered during the run.
      const ScriptAction& action = options_.script[next_action_++];
      clock_.advance_to(action.at);
      perform(action);
      // Termination is queued behind whatever the last action produced. The `ended_` test prevents
      // a second one when the script closes with its own `end`.
      if (next_action_ == options_.script.size() && options_.end_after_script && !ended_) {
        queue(EventKind::kTerminate, 0);
        ended_ = true;
        ended_at_ = clock_.now();
      }
      // Goes round again rather than returning, because an action may queue nothing, as a snapshot
      // does; the next action may then be due before the same deadline.
      continue;
    }
    // With an endless deadline and no event or action left, nothing but a signal could wake the
    // program, so the run stops instead of hanging.
    if (deadline == kForever) give_up("the program waits for input and none is left to come");
    sleep_until(deadline);
    return false;
  }
}

void HeadlessHost::sleep_until(Instant deadline) {
  // If the script ended at 5 s, sleeping until 65 s is still allowed and any later deadline stops
  // the run. Script actions passed over by a direct call are not performed here; the next `wait`
  // that finds the queue empty picks them up.
  if (ended_ && deadline > ended_at_ + kGraceAfterEnd) {
    give_up("the program kept running 60 s after the script's end");
  }
  clock_.advance_to(deadline);
}

void HeadlessHost::beep() {
  ++beeps_;
  log("beep " + std::to_string(beeps_));
}

void HeadlessHost::post(InputEvent event) {
  event.when = clock_.now();
  queue_.push_back(std::move(event));
}

// The pointer leads into a map, so it survives the creation and closing of other windows and
// dangles only once `w` itself is closed.
const HeadlessHost::WindowState* HeadlessHost::window(WindowId w) const {
  auto it = windows_.find(w);
  return it == windows_.end() ? nullptr : &it->second;
}

namespace {

// Where a PNG being written goes, and the first write error it met.
struct PngSink {
  int fd;
  int error = 0;
};

cairo_status_t WritePngBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* sink = static_cast<PngSink*>(closure);
  while (length > 0) {
    const ssize_t n = write(sink->fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      sink->error = n < 0 ? errno : EIO;
      return CAIRO_STATUS_WRITE_ERROR;
    }
    data += n;
    length -= static_cast<unsigned int>(n);
  }
  return CAIRO_STATUS_SUCCESS;
}

// Writes `surface` as a PNG into a new file beside `path` and renames it
// into place, so whatever was at `path` (a link to another file, say) is
// replaced, never written through, and a reader never sees half a picture.
// Returns the reason it failed, or an empty string; a failure leaves no
// file behind.
std::string WritePngReplacing(cairo_surface_t* surface, const std::string& path) {
  std::string temporary = path + ".XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  // The new file is made for its owner alone; a snapshot gets the mode any
  // file the program makes would get.
  const mode_t mask = umask(0);
  umask(mask);
  std::string why;
  if (fchmod(fd, 0666 & ~mask) != 0) why = std::strerror(errno);
  PngSink sink{fd};
  if (why.empty()) {
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, WritePngBytes, &sink);
    if (status != CAIRO_STATUS_SUCCESS) {
      why = sink.error ? std::strerror(sink.error) : cairo_status_to_string(status);
    }
  }
  if (close(fd) != 0 && why.empty()) why = std::strerror(errno);
  if (why.empty() && std::rename(temporary.c_str(), path.c_str()) != 0) why = std::strerror(errno);
  if (!why.empty()) unlink(temporary.c_str());
  return why;
}

}  // namespace

bool HeadlessHost::snapshot(const std::string& name) {
  const WindowState* front = window(front_window());
  if (!front || !front->presented) {
    std::fprintf(stderr, "headless snapshot %s: no window has shown anything yet\n",
                 PlainText(name).c_str());
    log("snapshot " + name + " failed: no window");
    return false;
  }
  g_mkdir_with_parents(options_.frames_dir.c_str(), 0755);
  const std::string path = options_.frames_dir + "/" + name + ".png";
  cairo_surface_flush(front->presented.get());
  const std::string why = WritePngReplacing(front->presented.get(), path);
  if (!why.empty()) {
    std::fprintf(stderr, "headless snapshot %s: %s: %s\n", PlainText(name).c_str(),
                 PlainText(path).c_str(), why.c_str());
    log("snapshot " + name + " failed: " + why);
    return false;
  }
  log("snapshot " + name);
  return true;
}

namespace {

// The input events of one pointer or key action of the script, in order.
std::vector<InputEvent> InputFor(const ScriptAction& a, WindowId front) {
  struct Step {
    EventKind kind;
    int button;
    unsigned buttons;  // held during and after the step
    bool repeat;
  };
  std::vector<Step> steps;
  switch (a.kind) {
    case ActionKind::kClick:
      steps = {{EventKind::kMouseDown, 1, 1u, false}, {EventKind::kMouseUp, 1, 0, false}};
      break;
    case ActionKind::kRightClick:
      steps = {{EventKind::kMouseDown, 3, 4u, false}, {EventKind::kMouseUp, 3, 0, false}};
      break;
    case ActionKind::kPress: steps = {{EventKind::kMouseDown, 1, 1u, false}}; break;
    case ActionKind::kDrag: steps = {{EventKind::kMouseMoved, 0, 1u, false}}; break;
    case ActionKind::kRelease: steps = {{EventKind::kMouseUp, 1, 0, false}}; break;
    case ActionKind::kMove: steps = {{EventKind::kMouseMoved, 0, 0, false}}; break;
    case ActionKind::kLeave: steps = {{EventKind::kMouseExited, 0, 0, false}}; break;
    case ActionKind::kKey:
      steps = {{EventKind::kKeyDown, 0, 0, false}, {EventKind::kKeyUp, 0, 0, false}};
      break;
    case ActionKind::kKeyDown: steps = {{EventKind::kKeyDown, 0, 0, false}}; break;
    case ActionKind::kRepeat: steps = {{EventKind::kKeyDown, 0, 0, true}}; break;
    case ActionKind::kKeyUp: steps = {{EventKind::kKeyUp, 0, 0, false}}; break;
    default: break;
  }
  bool key = a.kind == ActionKind::kKey || a.kind == ActionKind::kKeyDown ||
             a.kind == ActionKind::kRepeat || a.kind == ActionKind::kKeyUp;
  std::vector<InputEvent> events;
  for (const Step& step : steps) {
    InputEvent e;
    e.kind = step.kind;
    e.window = front;
    e.modifiers = a.modifiers;
    e.repeat = step.repeat;
    if (key) {
      e.text = a.text;
      e.keyval = g_utf8_get_char(a.text.c_str());
    } else {
      e.x = a.x;
      e.y = a.y;
      e.button = step.button;
      e.buttons = step.buttons;
    }
    events.push_back(std::move(e));
  }
  return events;
}

}  // namespace

void HeadlessHost::perform(const ScriptAction& a) {
  WindowId front = front_window();
  switch (a.kind) {
    case ActionKind::kClick:
    case ActionKind::kRightClick:
    case ActionKind::kPress:
    case ActionKind::kDrag:
    case ActionKind::kRelease:
    case ActionKind::kMove:
    case ActionKind::kLeave:
      if (!front) {
        std::fprintf(stderr, "headless script line %d: pointer action with no window open\n",
                     a.line);
        return;
      }
      [[fallthrough]];
    case ActionKind::kKey:
    case ActionKind::kKeyDown:
    case ActionKind::kRepeat:
    case ActionKind::kKeyUp:
      // Keys go to the front window, or to the application when none is
      // open (its menus' key equivalents still answer).
      for (InputEvent& e : InputFor(a, front)) post(std::move(e));
      return;
    case ActionKind::kFocus:
    case ActionKind::kUnfocus:
      if (front) queue(a.kind == ActionKind::kFocus ? EventKind::kFocusIn : EventKind::kFocusOut, front);
      return;
    case ActionKind::kResize:
      if (auto it = windows_.find(front); it != windows_.end()) {
        it->second.request.content.width = static_cast<int>(a.x);
        it->second.request.content.height = static_cast<int>(a.y);
        InputEvent e;
        e.kind = EventKind::kResized;
        e.window = front;
        e.width = static_cast<int>(a.x);
        e.height = static_cast<int>(a.y);
        post(std::move(e));
      }
      return;
    case ActionKind::kQuit: {
      // The Quit command is the menu's Quit item when there is one that can
      // be chosen, so the choice travels the road a click on it would.
      const MenuEntry* item = find_menu_item("terminate:", true);
      if (item && menu_item_enabled(item->id)) {
        queue_menu_choice(item->id);
      } else {
        queue(EventKind::kQuitRequest, 0);
      }
      return;
    }
    case ActionKind::kMenu:
      // A greyed-out item cannot be chosen, as with a pointer.
      if (const MenuEntry* item = find_menu_item(a.text, false)) {
        if (menu_item_enabled(item->id)) {
          queue_menu_choice(item->id);
        } else {
          std::fprintf(stderr, "headless script line %d: menu item \"%s\" is disabled\n", a.line,
                       ShortenedForMessage(a.text).c_str());
        }
      } else {
        std::fprintf(stderr, "headless script line %d: no menu item titled \"%s\"\n", a.line,
                     ShortenedForMessage(a.text).c_str());
      }
      return;
    case ActionKind::kClose:
      if (!front) {
        std::fprintf(stderr, "headless script line %d: close with no window open\n", a.line);
        return;
      }
      queue(EventKind::kCloseRequest, front);
      return;
    case ActionKind::kSnapshot:
      snapshot(a.text);
      return;
    case ActionKind::kEnd:
      queue(EventKind::kTerminate, 0);
      ended_ = true;
      ended_at_ = clock_.now();
      return;
  }
}

namespace {

const MenuEntry* FindEntry(const std::vector<MenuEntry>& entries, const std::string& wanted,
                            bool by_action) {
  for (const MenuEntry& e : entries) {
    if (!e.separator && !e.submenu && (by_action ? e.action : e.title) == wanted) return &e;
    if (const MenuEntry* inner = FindEntry(e.items, wanted, by_action)) return inner;
  }
  return nullptr;
}

// The entry numbered `id` among `entries` and their submenus, or null;
// `enabled` tells whether it and every menu holding it are enabled. For
// the model as it is and as it is changed.
template <class Entries>
auto FindNumbered(Entries& entries, int id, bool& enabled) -> decltype(&entries.front()) {
  for (auto& e : entries) {
    if (e.id == id) {
      enabled = e.enabled;
      return &e;
    }
    if (auto* inner = FindNumbered(e.items, id, enabled)) {
      enabled = enabled && e.enabled;
      return inner;
    }
  }
  return nullptr;
}

}  // namespace

void HeadlessHost::set_menu_item_enabled(int item, bool enabled) {
  bool shown = false;
  if (MenuEntry* e = FindNumbered(menu_bar_.menus, item, shown)) e->enabled = enabled;
}

bool HeadlessHost::menu_item_enabled(int item) const {
  bool enabled = false;
  return FindNumbered(menu_bar_.menus, item, enabled) && enabled;
}

const MenuEntry* HeadlessHost::find_menu_item(const std::string& title, bool by_action) const {
  return FindEntry(menu_bar_.menus, title, by_action);
}

void HeadlessHost::queue_menu_choice(int item) {
  InputEvent e;
  e.kind = EventKind::kMenuItem;
  // May be 0, since a menu item can be chosen while no window is open.
  e.window = front_window();
  e.menu_item = item;
  post(std::move(e));
}

void HeadlessHost::queue(EventKind kind, WindowId window) {
  InputEvent e;
  e.kind = kind;
  e.window = window;
  post(std::move(e));
}

void HeadlessHost::log(const std::string& what) {
  if (!log_) return;
  errno = 0;
  const bool written =
      std::fprintf(log_, "%.6f %s\n", SecondsSince(clock_.start(), clock_.now()), what.c_str()) >=
          0 &&
      std::fflush(log_) == 0;
  if (written) return;
  const int error = errno ? errno : EIO;
  // What failed to leave stays in the stream's buffer; it is dropped, so
  // closing the stream on the way out does not try it again.
  std::FILE* lost = std::exchange(log_, nullptr);
  __fpurge(lost);
  std::fclose(lost);
  FailLog(options_.log_path, error);
}

void HeadlessHost::give_up(const char* why) {
  std::fprintf(stderr, "headless host at %.6f s: %s; stopping the run\n",
               SecondsSince(clock_.start(), clock_.now()), why);
  std::fflush(stdout);
  std::exit(1);
}

}  // namespace host::headless
