// The gtk host's pixels on X servers of the test's own, read back from the
// server: a screen of 24 bits takes them from a shared-memory segment, in
// bands where a box is bigger than the segment; a screen of 16 bits, a
// server started without MIT-SHM, one reached over the network and one
// that cannot see this process's segments (in an IPC namespace of its own,
// as in another container) get them the other ways, with no X error said.
// Each case runs in a process of its own, since GTK opens one display a
// process.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gtk_host_fixture.h"
#include "host/gtk/gtk_shared_pixels_internal.h"
#include "host/host.h"
#include "private_x_server.h"
// Last: Xlib defines macros (None, Bool, Status) that the headers above use
// as names.
#include "x11_handles.h"

#include <X11/Xutil.h>

namespace host {
namespace {


// Premultiplied translucent pixels: every channel at most the alpha.
std::uint32_t Translucent(int x, int y) {
  const std::uint32_t a = static_cast<std::uint32_t>((x * 3 + y) & 0xff);
  const std::uint32_t r = a * static_cast<std::uint32_t>(x & 0xff) / 255;
  const std::uint32_t g = a * static_cast<std::uint32_t>(y & 0xff) / 255;
  return a << 24 | r << 16 | g << 8 | a / 2;
}

// How many segments of shared memory of the host's size the process has
// mapped (Cairo keeps one of its own where it paints).
int SharedSegments() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  int count = 0;
  while (std::getline(maps, line)) {
    if (line.find("/SYSV") == std::string::npos) continue;
    const std::size_t dash = line.find('-');
    const unsigned long long start = std::stoull(line.substr(0, dash), nullptr, 16);
    const unsigned long long end = std::stoull(line.substr(dash + 1), nullptr, 16);
    count += end - start == gtk::SharedPixels::kPixels * 4;
  }
  return count;
}

// A channel of `pixel` under `mask`, scaled to 8 bits.
std::uint32_t Channel(unsigned long pixel, unsigned long mask) {
  if (!mask) return 0;
  int shift = 0;
  while (!(mask >> shift & 1)) ++shift;
  const unsigned long most = mask >> shift;
  return static_cast<std::uint32_t>((pixel & mask) >> shift) * 255 / static_cast<std::uint32_t>(most);
}

// The screen's pixels in `box` as 0xRRGGBB, read through a connection of
// the test's own with a plain image request.
std::vector<std::uint32_t> ScreenPixels(const std::string& display, ScreenRect box) {
  std::vector<std::uint32_t> pixels;
  const XConnection connection(XOpenDisplay(display.c_str()));
  if (!connection) return pixels;
  Display* x = connection.get();
  Visual* visual = DefaultVisual(x, DefaultScreen(x));
  XImage* image = XGetImage(x, DefaultRootWindow(x), box.x, box.y, box.width, box.height,
                            AllPlanes, ZPixmap);
  if (!image) return pixels;
  for (int y = 0; y < box.height; ++y) {
    for (int col = 0; col < box.width; ++col) {
      const unsigned long p = XGetPixel(image, col, y);
      pixels.push_back(Channel(p, visual->red_mask) << 16 | Channel(p, visual->green_mask) << 8 |
                       Channel(p, visual->blue_mask));
    }
  }
  XDestroyImage(image);
  return pixels;
}

struct Server {
  const char* name;
  const char* screen;
  bool own_ipc;              // the server sees none of this process's segments
  bool network;              // the program reaches it over TCP
  std::vector<std::string> extra;
  int tolerance;             // per channel, where fewer bits show the colour
  bool shares;               // whether the pixels go through a segment
};

const Server kServers[] = {
    {"Depth24", "1024x768x24", false, false, {}, 0, true},
    {"Depth16", "1024x768x16", false, false, {}, 9, false},
    {"NoSharedMemory", "1024x768x24", false, false, {"-extension", "MIT-SHM"}, 0, false},
    {"OverTheNetwork", "1024x768x24", false, true, {"-listen", "tcp"}, 0, false},
    {"OtherContainer", "1024x768x24", true, false, {}, 0, false},
};

void PrintTo(const Server& s, std::ostream* out) { *out << s.name; }

class SharedPixelsTest : public testing::TestWithParam<Server> {
 protected:
  void TearDown() override { Install(nullptr); }

  // Starts the case's server; false when it cannot be started here.
  bool start() {
    const Server& s = GetParam();
    std::vector<std::string> argv;
    if (s.own_ipc) argv = {"unshare", "--ipc"};
    for (const char* a : {"Xvfb", "-displayfd", "1", "-screen", "0"}) argv.push_back(a);
    argv.push_back(s.screen);
    for (const char* a : {"-nolisten", "tcp", "-noreset"}) argv.push_back(a);
    argv.insert(argv.end(), s.extra.begin(), s.extra.end());
    server_ = std::make_unique<PrivateServer>(argv, std::vector<std::string>{});
    const std::string number = server_->started() ? server_->first_line() : "";
    if (number.empty()) return false;
    display_ = (s.network ? "127.0.0.1:" : ":") + number;
    // A machine that lets no client reach the server (over TCP, say) skips
    // the case rather than have the host end the test.
    if (!XConnection(XOpenDisplay(display_.c_str()))) return false;
    setenv("DISPLAY", display_.c_str(), 1);
    setenv("CAROMBLE_HOST", "gtk", 1);
    Install(nullptr);
    return true;
  }

  // How many pixels of the screen's `content` box differ from what `s`
  // shows over white by more than the case allows.
  int wrong_pixels(cairo_surface_t* s, ScreenRect content) {
    Host& h = Current();
    h.sleep_until(h.now() + 100'000);
    InputEvent e;
    while (h.wait(h.now(), e)) {
    }
    const std::vector<std::uint32_t> shown = ScreenPixels(display_, content);
    if (shown.size() != static_cast<std::size_t>(content.width) * content.height) return -1;
    const bool opaque = cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24;
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    const int tolerance = GetParam().tolerance;
    int wrong = 0;
    for (int y = 0; y < content.height; ++y) {
      const auto* row =
          reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
      for (int x = 0; x < content.width; ++x) {
        const std::uint32_t want = opaque ? row[x] & 0xffffffu : OnWhite(row[x]);
        const std::uint32_t got = shown[static_cast<std::size_t>(y) * content.width + x];
        bool off = false;
        for (int shift = 0; shift < 24; shift += 8) {
          const int d = static_cast<int>(want >> shift & 0xff) - static_cast<int>(got >> shift & 0xff);
          off = off || d > tolerance || -d > tolerance;
        }
        wrong += off;
      }
    }
    return wrong;
  }

  std::unique_ptr<PrivateServer> server_;
  std::string display_;
};

TEST_P(SharedPixelsTest, TheServerShowsThePixelsPresented) {
  if (!start()) {
    GTEST_SKIP() << "the server cannot be started or reached here (an IPC namespace of its own "
                    "needs privileges)";
  }
  Host& h = Current();
  const int segments_before = SharedSegments();
  struct Kind {
    const char* what;
    cairo_format_t format;
    std::uint32_t (*colour)(int, int);
    ScreenRect content;
  } kinds[] = {
      {"an opaque surface", CAIRO_FORMAT_RGB24, Pattern, {20, 30, 200, 120}},
      {"translucent pixels", CAIRO_FORMAT_ARGB32, Translucent, {20, 30, 200, 120}},
      // 760 × 560 pixels are more than the segment holds.
      {"a window bigger than the segment", CAIRO_FORMAT_RGB24, Pattern, {10, 10, 760, 560}},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.what);
    const ScreenRect content = k.content;
    testing::internal::CaptureStderr();
    WindowId w = h.create_window({.content = content, .title = k.what});
    const CairoSurface surface(cairo_image_surface_create(k.format, content.width, content.height));
    Draw(surface.get(), 0, 0, content.width, content.height, k.colour);
    h.present(w, surface.get());
    h.show_window(w);
    InputEvent e;
    for (Instant give_up = h.now() + 1'000'000; h.now() < give_up;) {
      if (h.wait(give_up, e) && e.kind == EventKind::kFocusIn) break;
    }
    EXPECT_EQ(wrong_pixels(surface.get(), content), 0) << "first present";
    // Two boxes of the other pattern, one over the edge, presented as
    // drawn; then all of it again, which goes directly too.
    const auto other = k.colour == Pattern ? Translucent : Pattern;
    Draw(surface.get(), 30, 20, 16, 16, other);
    Draw(surface.get(), content.width - 50, content.height - 20, 50, 20, other);
    h.present(w, surface.get(),
              PixelRegion{{30, 20, 16, 16}, {content.width - 50, content.height - 20, 60, 30}});
    EXPECT_EQ(wrong_pixels(surface.get(), content), 0) << "two boxes";
    Draw(surface.get(), 0, 0, content.width, content.height, other);
    h.present(w, surface.get(), kWholeSurface);
    EXPECT_EQ(wrong_pixels(surface.get(), content), 0) << "all of it";
    EXPECT_EQ(SharedSegments() - segments_before, GetParam().shares ? 1 : 0);
    h.close_window(w);
    EXPECT_EQ(SharedSegments(), segments_before) << "a segment outlives its window";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Servers, SharedPixelsTest, testing::ValuesIn(kServers),
                         [](const testing::TestParamInfo<Server>& i) { return i.param.name; });

}  // namespace
}  // namespace host
