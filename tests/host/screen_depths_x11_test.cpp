// Both programs on X servers of the test's own that the direct paint cannot
// serve as it serves a 24-bit TrueColor screen: 8-bit PseudoColor, 16-bit
// TrueColor, and servers without RENDER or MIT-SHM. The classic window is
// read back from the server and must show the game in black and white
// wherever it runs; caromble, whose menu bar GTK cannot draw without RENDER
// or on an 8-bit screen, ends before it shows a window, with one line that
// says why and status 69.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "host/host.h"
#include "private_x_server.h"
// Last: Xlib defines macros (None, Bool, Status) that the headers above use
// as names.
#include "x11_handles.h"
#include "x11_program.h"

#include <X11/Xutil.h>

namespace {

using namespace std::chrono_literals;

std::string ProgramPath(const std::string& name) { return CAROMBLE_BINARY_DIR "/bin/" + name; }

// The window's pixels as the server shows them, through the window's own
// colormap: 0xRRGGBB each, row by row. Empty when it cannot be read.
std::vector<std::uint32_t> WindowPixels(const std::string& display, unsigned long window,
                                        int& width, int& height) {
  std::vector<std::uint32_t> pixels;
  const XConnection connection(XOpenDisplay(display.c_str()));
  if (!connection) return pixels;
  Display* x = connection.get();
  XWindowAttributes a{};
  XImage* image = nullptr;
  if (XGetWindowAttributes(x, window, &a)) {
    image = XGetImage(x, window, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
  }
  if (image) {
    width = a.width;
    height = a.height;
    std::map<unsigned long, std::uint32_t> colours;
    pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
      for (int col = 0; col < width; ++col) {
        const unsigned long pixel = XGetPixel(image, col, y);
        auto known = colours.find(pixel);
        if (known == colours.end()) {
          XColor c{};
          c.pixel = pixel;
          XQueryColor(x, a.colormap, &c);
          const auto eight = [](unsigned short v) { return static_cast<std::uint32_t>(v >> 8); };
          known = colours.emplace(pixel, eight(c.red) << 16 | eight(c.green) << 8 | eight(c.blue))
                      .first;
        }
        pixels.push_back(known->second);
      }
    }
    XDestroyImage(image);
  }
  return pixels;
}

// Black and white as a screen of fewer bits shows them: Cairo dithers what
// it converts itself (without RENDER), so white may come out a step less.
bool White(std::uint32_t p) {
  return (p >> 16 & 0xff) >= 0xf0 && (p >> 8 & 0xff) >= 0xf0 && (p & 0xff) >= 0xf0;
}
bool Black(std::uint32_t p) {
  return (p >> 16 & 0xff) <= 0x10 && (p >> 8 & 0xff) <= 0x10 && (p & 0xff) <= 0x10;
}

// The first game of the classic window: black and white only, mostly white
// above the strip, whose separator (rows 320 and 321) is black from edge
// to edge and whose credit line below has ink. An empty string when it
// shows, what is wrong otherwise.
std::string NotTheGame(const std::vector<std::uint32_t>& pixels, int width, int height) {
  if (width != 512 || height != 342) {
    return "a window of " + std::to_string(width) + " x " + std::to_string(height);
  }
  const auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; };
  int grey = 0, white_above = 0, separator = 0, ink_below = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = at(x, y);
      grey += !Black(p) && !White(p);
      if (y < 300) white_above += White(p);
      if (y == 320 || y == 321) separator += Black(p);
      if (y > 322) ink_below += Black(p);
    }
  }
  if (grey) return std::to_string(grey) + " pixels neither black nor white";
  if (white_above < 300 * 512 * 9 / 10) return "only " + std::to_string(white_above) + " white";
  if (separator != 2 * 512) return "no separator above the strip";
  if (!ink_below) return "no credit line";
  return {};
}

// A server of each kind, and what each program does there: shows its
// window (an empty line), or ends with status 69 and this line after the
// server's name.
struct Screen {
  const char* what;
  const char* screen;
  std::vector<std::string> extra;
  const char* classic;
  const char* caromble;
};

const Screen kScreens[] = {
    {"8-bit PseudoColor", "640x480x8", {}, "",
     " has a screen of 8-bit PseudoColor, on which GTK cannot draw windows"},
    {"16-bit TrueColor", "640x480x16", {}, "", ""},
    {"24-bit TrueColor", "640x480x24", {}, "", ""},
    {"no RENDER", "640x480x24", {"-extension", "RENDER"}, "",
     " has no RENDER extension, which GTK needs to draw windows"},
    {"no MIT-SHM", "640x480x24", {"-extension", "MIT-SHM"}, "", ""},
    {"16 bits, no RENDER", "640x480x16", {"-extension", "RENDER"}, "",
     " has no RENDER extension, which GTK needs to draw windows"},
    {"8 bits, no RENDER", "640x480x8", {"-extension", "RENDER"},
     " has no RENDER extension, which drawing on its 8-bit PseudoColor screen needs",
     " has no RENDER extension, which GTK needs to draw windows"},
};

// Each case's server is the one the test looks for windows on. The
// parameter is the program.
class ScreenDepths : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    const char* d = std::getenv("DISPLAY");
    saved_ = d ? d : "";
  }
  void TearDown() override { setenv("DISPLAY", saved_.c_str(), 1); }

 private:
  std::string saved_;
};

// The pixels of the classic window once it shows the game, or "" when it
// does not show it within a few seconds.
std::string GameShown(const std::string& display, unsigned long window) {
  std::string wrong = "not read";
  const auto give_up = std::chrono::steady_clock::now() + 10s;
  while (!wrong.empty() && std::chrono::steady_clock::now() < give_up) {
    int width = 0, height = 0;
    const std::vector<std::uint32_t> pixels = WindowPixels(display, window, width, height);
    wrong = pixels.empty() ? "not read" : NotTheGame(pixels, width, height);
    if (!wrong.empty()) std::this_thread::sleep_for(100ms);
  }
  return wrong;
}

TEST_P(ScreenDepths, TheProgramShowsItsWindowOrSaysWhyItCannot) {
  const char* name = GetParam();
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.what);
    const std::string ending = name == std::string("caromble") ? s.caromble : s.classic;
    PrivateXvfb server(s.screen, s.extra);
    ASSERT_NE(server.display(), ":");
    setenv("DISPLAY", server.display().c_str(), 1);
    X11Program program(ProgramPath(name),
                       {{"DISPLAY", server.display()}, {"NO_AT_BRIDGE", "1"}});
    if (!ending.empty()) {
      EXPECT_EQ(program.wait(), host::kDisplayLostStatus);
      EXPECT_EQ(program.err(),
                std::string(name) + ": the X server at " + server.display() + ending + "\n");
    } else {
      const unsigned long window = program.window();
      ASSERT_NE(window, 0u) << program.err();
      // The classic window is all the program's own pixels; caromble's
      // shows GTK's menu bar too, and runs.
      if (name == std::string("caromble-classic")) {
        EXPECT_EQ(GameShown(server.display(), window), "");
      }
      program.signal(SIGTERM);
      EXPECT_EQ(program.wait(), 0);
      EXPECT_EQ(program.err(), "");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, ScreenDepths,
                         testing::Values("caromble-classic", "caromble"),
                         [](const testing::TestParamInfo<const char*>& i) {
                           return std::string(i.param) == "caromble" ? "Caromble" : "Classic";
                         });

}  // namespace
