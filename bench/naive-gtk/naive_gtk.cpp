// The yardstick for the game's CPU while playing: a plain GTK 3 program that
// draws a frame like the game's, the straightforward way. A timer every 20 ms
// asks for a redraw of the whole drawing area, and the draw handler paints
// it from scratch with Cairo: white, the bumpers as 2-pixel diagonals, the
// target box and its digit, a shaded ball, the strip's line, the credit line
// and the clock. A click drops a bumper into the clicked cell, so scripted
// clicks grow its picture as they grow the game's. It runs until it is
// killed or its window is closed.
#include <gtk/gtk.h>

#include <array>
#include <cstdio>

#include "yardstick_scene.h"

namespace {

using namespace yardstick;


struct Frame {
  std::array<std::array<int, kRows>, kColumns> bumper{};
  int ball_x = 112, ball_y = 144;
  int dx = 4, dy = 4;
  gint64 start = g_get_monotonic_time();
};

void Move(Frame& f) {
  f.ball_x += f.dx;
  f.ball_y += f.dy;
  if (f.ball_x <= 0 || f.ball_x >= kWidth - kCell) f.dx = -f.dx;
  if (f.ball_y <= 0 || f.ball_y >= kFieldHeight - kCell) f.dy = -f.dy;
}

gboolean Draw(GtkWidget*, cairo_t* cr, gpointer data) {
  const Frame& f = *static_cast<Frame*>(data);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);

  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 2);
  for (int i = 0; i < kColumns; ++i) {
    for (int j = 0; j < kRows; ++j) {
      const int d = f.bumper[i][j];
      if (d == 0) continue;
      const double left = i * kCell, top = j * kCell;
      cairo_move_to(cr, left + 1, d > 0 ? top + 1 : top + 15);
      cairo_line_to(cr, left + 15, d > 0 ? top + 15 : top + 1);
      cairo_stroke(cr);
    }
  }

  cairo_rectangle(cr, 481, 193, 14, 14);
  cairo_stroke(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 12);
  cairo_move_to(cr, 484, 204);
  cairo_show_text(cr, "9");

  cairo_pattern_t* shade = cairo_pattern_create_radial(f.ball_x + 6, f.ball_y + 6, 1,
                                                       f.ball_x + 8, f.ball_y + 8, 8);
  cairo_pattern_add_color_stop_rgb(shade, 0, 1, 0.6, 0.6);
  cairo_pattern_add_color_stop_rgb(shade, 1, 0.5, 0, 0);
  cairo_set_source(cr, shade);
  cairo_arc(cr, f.ball_x + 8, f.ball_y + 8, 7.5, 0, 2 * G_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(shade);

  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_rectangle(cr, 0, kFieldHeight, kWidth, 2);
  cairo_fill(cr);
  cairo_move_to(cr, 10, 336);
  cairo_show_text(cr, "Caromble: click to drop bumpers, hit the targets 9 to 1 in time");
  char seconds[16];
  std::snprintf(seconds, sizeof seconds, "%d",
                static_cast<int>((g_get_monotonic_time() - f.start) / G_USEC_PER_SEC));
  cairo_move_to(cr, 479, 336);
  cairo_show_text(cr, seconds);
  return TRUE;
}

gboolean Tick(gpointer area) {
  Move(*static_cast<Frame*>(g_object_get_data(G_OBJECT(area), "frame")));
  gtk_widget_queue_draw(GTK_WIDGET(area));
  return G_SOURCE_CONTINUE;
}

gboolean Click(GtkWidget*, GdkEventButton* e, gpointer data) {
  Frame& f = *static_cast<Frame*>(data);
  const int i = static_cast<int>(e->x) / kCell, j = static_cast<int>(e->y) / kCell;
  if (i >= 0 && i < kColumns && j >= 0 && j < kRows) f.bumper[i][j] = (i + j) % 2 ? 1 : -1;
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  Frame frame;
  // A few bumpers from the start, as the game's first field has.
  for (int k = 0; k < 8; ++k) frame.bumper[(k * 7 + 3) % kColumns][(k * 5 + 1) % kRows] = k % 2 ? 1 : -1;

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "naive-gtk");
  GtkWidget* area = gtk_drawing_area_new();
  gtk_widget_set_size_request(area, kWidth, kHeight);
  gtk_widget_add_events(area, GDK_BUTTON_PRESS_MASK);
  g_object_set_data(G_OBJECT(area), "frame", &frame);
  g_signal_connect(area, "draw", G_CALLBACK(Draw), &frame);
  g_signal_connect(area, "button-press-event", G_CALLBACK(Click), &frame);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_container_add(GTK_CONTAINER(window), area);
  gtk_widget_show_all(window);
  g_timeout_add(20, Tick, area);
  gtk_main();
  return 0;
}
