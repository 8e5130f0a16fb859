// The window icon is read and decoded like a picture, within the icon's
// limits: what is no PNG file of a sensible size is refused at once with
// its reason, and a good one becomes a pixbuf of straight RGBA. No display
// is needed for any of it.
#include <cairo.h>
#include <fcntl.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <string>

#include "declared_png.h"
#include "handles/cairo_handles.h"
#include "hostile_files.h"
#include "host/gtk/gtk_application_internal.h"
#include "program_run.h"

namespace host::gtk {
namespace {

TEST(WindowIcon, WhatIsNoSensiblePngFileIsRefusedAtOnce) {
  ScratchDir dir;
  std::vector<HostileFile> cases = MakeHostileFiles(dir.path(), "icon.png", 16u << 20);
  ASSERT_EQ(cases.size(), 4u);
  std::ofstream(dir.path() + "/huge.png", std::ios::binary) << DeclaredPng(30000, 30000);
  std::ofstream(dir.path() + "/large.png", std::ios::binary) << DeclaredPng(2048, 2048);
  std::ofstream(dir.path() + "/text.png", std::ios::binary) << "no picture at all\n";
  cases.push_back({dir.path() + "/huge.png", "image larger than 1024 × 1024 pixels (30000 × 30000)"});
  cases.push_back({dir.path() + "/large.png", "image larger than 1024 × 1024 pixels (2048 × 2048)"});
  cases.push_back({dir.path() + "/text.png", "not a PNG image"});
  cases.push_back({dir.path() + "/missing.png", "No such file or directory"});
  for (const HostileFile& c : cases) {
    // A FIFO would hang the start-up before any window; a minute is no
    // measure of speed, only of a read that never returns.
    auto loading = std::async(std::launch::async, [&] { return LoadWindowIcon(c.path); });
    if (loading.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
      const int writer = open(c.path.c_str(), O_WRONLY | O_NONBLOCK);  // lets the reader go
      if (writer >= 0) close(writer);
      ADD_FAILURE() << c.path << " blocked";
    }
    const WindowIcon icon = loading.get();
    EXPECT_EQ(icon.pixbuf, nullptr) << c.path;
    EXPECT_EQ(icon.problem, c.problem) << c.path;
  }
}

// Cairo's pixels are premultiplied, a pixbuf's are not: a half-transparent
// red must stay full red at half alpha.
TEST(WindowIcon, APngBecomesStraightRgba) {
  ScratchDir dir;
  const std::string path = dir.path() + "/icon.png";
  CairoSurface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 24, 16));
  CairoContext cr(cairo_create(s.get()));
  cairo_set_source_rgba(cr.get(), 1, 0, 0, 0.5);
  cairo_rectangle(cr.get(), 0, 0, 12, 16);
  cairo_fill(cr.get());
  cairo_set_source_rgb(cr.get(), 0, 0, 1);
  cairo_rectangle(cr.get(), 12, 0, 12, 16);
  cairo_fill(cr.get());
  cr.reset();
  ASSERT_EQ(cairo_surface_write_to_png(s.get(), path.c_str()), CAIRO_STATUS_SUCCESS);

  const WindowIcon icon = LoadWindowIcon(path);
  ASSERT_NE(icon.pixbuf, nullptr) << icon.problem;
  GdkPixbuf* p = icon.pixbuf.get();
  EXPECT_EQ(gdk_pixbuf_get_width(p), 24);
  EXPECT_EQ(gdk_pixbuf_get_height(p), 16);
  ASSERT_TRUE(gdk_pixbuf_get_has_alpha(p));
  const guchar* row = gdk_pixbuf_get_pixels(p) + 5 * gdk_pixbuf_get_rowstride(p);
  const guchar* red = row + 3 * 4;
  const guchar* blue = row + 20 * 4;
  EXPECT_EQ(red[0], 255);
  EXPECT_EQ(red[1], 0);
  EXPECT_EQ(red[2], 0);
  EXPECT_NEAR(red[3], 128, 1);
  EXPECT_EQ(blue[0], 0);
  EXPECT_EQ(blue[2], 255);
  EXPECT_EQ(blue[3], 255);
}

}  // namespace
}  // namespace host::gtk
