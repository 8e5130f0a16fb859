// Input of a gtk window, translated to host events: buttons, motion and
// crossing on the drawing area (content coordinates), keys, focus and the
// close box on the window.
#include <gtk/gtk.h>

#include "host/gtk/gtk_host_internal.h"
#include "host/gtk/gtk_menu_bar_internal.h"
#include "host/gtk/gtk_window_internal.h"

namespace host::gtk {

namespace {

unsigned ModifiersOf(guint state) {
  unsigned m = 0;
  if (state & GDK_SHIFT_MASK) m |= kShift;
  if (state & GDK_CONTROL_MASK) m |= kCtrl;
  if (state & GDK_MOD1_MASK) m |= kAlt;
  if (state & (GDK_SUPER_MASK | GDK_MOD4_MASK)) m |= kSuper;
  return m;
}

unsigned ButtonsOf(guint state) {
  unsigned b = 0;
  if (state & GDK_BUTTON1_MASK) b |= 1u;
  if (state & GDK_BUTTON2_MASK) b |= 2u;
  if (state & GDK_BUTTON3_MASK) b |= 4u;
  return b;
}

// The text a key stands for. Keys without a character of their own get the
// characters applications expect of them: carriage return, tab, delete and
// escape, and the private-use codes of the function keys (arrows, forward
// delete, home, end, page up and down).
std::string KeyText(guint keyval) {
  gunichar c = 0;
  switch (keyval) {
    case GDK_KEY_Return: case GDK_KEY_KP_Enter: c = '\r'; break;
    case GDK_KEY_Tab: case GDK_KEY_ISO_Left_Tab: c = '\t'; break;
    case GDK_KEY_BackSpace: c = 0x7F; break;
    case GDK_KEY_Escape: c = 0x1B; break;
    case GDK_KEY_Up: c = 0xF700; break;
    case GDK_KEY_Down: c = 0xF701; break;
    case GDK_KEY_Left: c = 0xF702; break;
    case GDK_KEY_Right: c = 0xF703; break;
    case GDK_KEY_Delete: c = 0xF728; break;
    case GDK_KEY_Home: c = 0xF729; break;
    case GDK_KEY_End: c = 0xF72B; break;
    case GDK_KEY_Page_Up: c = 0xF72C; break;
    case GDK_KEY_Page_Down: c = 0xF72D; break;
    default: c = gdk_keyval_to_unicode(keyval);
  }
  if (c == 0) return {};
  char buffer[6];
  return std::string(buffer, static_cast<std::size_t>(g_unichar_to_utf8(c, buffer)));
}

InputEvent EventFor(NativeWindow& w, EventKind kind) {
  InputEvent e;
  e.kind = kind;
  e.window = w.id();
  return e;
}

gboolean OnButton(GtkWidget*, GdkEventButton* b, gpointer data) {
  auto& w = *static_cast<NativeWindow*>(data);
  // Double and triple clicks come as extra press events; the single presses
  // around them are already there.
  if (b->type != GDK_BUTTON_PRESS && b->type != GDK_BUTTON_RELEASE) return FALSE;
  InputEvent e = EventFor(w, b->type == GDK_BUTTON_PRESS ? EventKind::kMouseDown
                                                          : EventKind::kMouseUp);
  e.x = b->x;
  e.y = b->y;
  e.button = static_cast<int>(b->button);
  e.modifiers = ModifiersOf(b->state);
  w.host().queue(std::move(e));
  return TRUE;
}

gboolean OnMotion(GtkWidget*, GdkEventMotion* m, gpointer data) {
  auto& w = *static_cast<NativeWindow*>(data);
  InputEvent e = EventFor(w, EventKind::kMouseMoved);
  e.x = m->x;
  e.y = m->y;
  e.buttons = ButtonsOf(m->state);
  e.modifiers = ModifiersOf(m->state);
  w.host().queue(std::move(e));
  return TRUE;
}

gboolean OnCrossing(GtkWidget*, GdkEventCrossing* c, gpointer data) {
  auto& w = *static_cast<NativeWindow*>(data);
  InputEvent e = EventFor(w, c->type == GDK_ENTER_NOTIFY ? EventKind::kMouseEntered
                                                          : EventKind::kMouseExited);
  e.x = c->x;
  e.y = c->y;
  e.modifiers = ModifiersOf(c->state);
  w.host().queue(std::move(e));
  return FALSE;
}

gboolean OnKey(GtkWidget* toplevel, GdkEventKey* k, gpointer data) {
  auto& w = *static_cast<NativeWindow*>(data);
  // Shift, Ctrl and the like only change the other keys' modifiers.
  if (k->is_modifier) return TRUE;
  // The menu bar's key (F10) opens the menu bar, as in every GTK program:
  // GTK's own handler, which comes after this one, takes it.
  if (w.has_menu_bar() && OpensMenuBar(toplevel, k)) return FALSE;
  bool press = k->type == GDK_KEY_PRESS;
  InputEvent e = EventFor(w, press ? EventKind::kKeyDown : EventKind::kKeyUp);
  e.text = KeyText(k->keyval);
  e.keyval = k->keyval;
  e.modifiers = ModifiersOf(k->state);
  // X repeats a held key as further presses: a press of a key already down
  // is a repeat.
  if (press) {
    e.repeat = !w.held_keys().insert(k->hardware_keycode).second;
  } else {
    w.held_keys().erase(k->hardware_keycode);
  }
  w.host().queue(std::move(e));
  // Keys are the application's: the menu bar binds none, and the window's
  // own key handling (focus moves, mnemonics) is not wanted.
  return TRUE;
}

gboolean OnFocus(GtkWidget*, GdkEventFocus* f, gpointer data) {
  auto& w = *static_cast<NativeWindow*>(data);
  if (!f->in) w.held_keys().clear();
  w.host().queue(EventFor(w, f->in ? EventKind::kFocusIn : EventKind::kFocusOut));
  return FALSE;
}

// The close box asks; the application decides and closes the window itself.
gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
  auto& w = *static_cast<NativeWindow*>(data);
  w.host().queue(EventFor(w, EventKind::kCloseRequest));
  return TRUE;
}

// GTK rebuilds a window's table of keys (its mnemonics and accelerators)
// whenever they change, a menu's window as soon as it is made, from the
// keymap of the display's seat. A compositor may have no seat at all
// (weston's headless backend), and then GDK warns of a missing seat on each
// rebuild. Without a seat no key can arrive, and GTK makes the table anew
// when it first needs it, for a key pressed; so the rebuild is left out.
void OnKeysChanged(GtkWindow* window) {
  if (!gdk_display_get_default_seat(gtk_widget_get_display(GTK_WIDGET(window)))) return;
  g_signal_chain_from_overridden_handler(window);
}

// For every GtkWindow of the program, the menus' own included, before the
// first of them is built.
void BuildKeyTablesOnlyWithASeat() {
  static bool overridden = false;
  if (overridden) return;
  overridden = true;
  g_signal_override_class_handler("keys-changed", GTK_TYPE_WINDOW, G_CALLBACK(OnKeysChanged));
}

}  // namespace

void SetDefaultModifierMask() {
  // The mask GDK's keymap gives on X11 and Wayland alike. Asked of a
  // display without a seat, the keymap warns of the missing seat, and GTK
  // asks while it opens the display, before the program can look.
  gtk_accelerator_set_default_mod_mask(
      static_cast<GdkModifierType>(GDK_SHIFT_MASK | GDK_CONTROL_MASK | GDK_MOD1_MASK |
                                   GDK_SUPER_MASK | GDK_HYPER_MASK | GDK_META_MASK));
}

void ConnectInput(NativeWindow& window, GtkWidget* toplevel, GtkWidget* area) {
  BuildKeyTablesOnlyWithASeat();
  gtk_widget_add_events(area, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                  GDK_POINTER_MOTION_MASK | GDK_ENTER_NOTIFY_MASK |
                                  GDK_LEAVE_NOTIFY_MASK);
  g_signal_connect(area, "button-press-event", G_CALLBACK(OnButton), &window);
  g_signal_connect(area, "button-release-event", G_CALLBACK(OnButton), &window);
  g_signal_connect(area, "motion-notify-event", G_CALLBACK(OnMotion), &window);
  g_signal_connect(area, "enter-notify-event", G_CALLBACK(OnCrossing), &window);
  g_signal_connect(area, "leave-notify-event", G_CALLBACK(OnCrossing), &window);
  gtk_widget_add_events(toplevel, GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK | GDK_FOCUS_CHANGE_MASK);
  g_signal_connect(toplevel, "key-press-event", G_CALLBACK(OnKey), &window);
  g_signal_connect(toplevel, "key-release-event", G_CALLBACK(OnKey), &window);
  g_signal_connect(toplevel, "focus-in-event", G_CALLBACK(OnFocus), &window);
  g_signal_connect(toplevel, "focus-out-event", G_CALLBACK(OnFocus), &window);
  g_signal_connect(toplevel, "delete-event", G_CALLBACK(OnDelete), &window);
}

}  // namespace host::gtk
