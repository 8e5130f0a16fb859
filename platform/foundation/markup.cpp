#include "foundation/markup.h"

#include <cstddef>

#include "handles/glib_handles.h"

namespace {

// Messages quote element names and text, which may be any length: the
// message stays one readable line.
constexpr std::size_t kMaxMessageBytes = 240;

std::string Shortened(std::string message) {
  if (message.size() <= kMaxMessageBytes) return message;
  std::size_t cut = kMaxMessageBytes;
  while (cut > 0 && (static_cast<unsigned char>(message[cut]) & 0xC0) == 0x80) --cut;
  message.resize(cut);
  return message + "...";
}

// "Error on line L char C: what" for the place `at` bytes into `text`, as
// GMarkup numbers lines and characters.
std::string ErrorAt(std::string_view text, std::size_t at, const std::string& what) {
  int line = 1, chr = 1;
  for (std::size_t i = 0; i < at; ++i) {
    if (text[i] == '\n') {
      ++line;
      chr = 1;
    } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      ++chr;
    }
  }
  return "Error on line " + std::to_string(line) + " char " + std::to_string(chr) + ": " + what;
}

// The caller's parser seen through one that counts the depth.
struct Guarded {
  const GMarkupParser* parser;
  gpointer data;
  int depth = 0;
};

void OnStart(GMarkupParseContext* context, const gchar* name, const gchar** names,
             const gchar** values, gpointer data, GError** error) {
  auto& g = *static_cast<Guarded*>(data);
  if (++g.depth > kMaxMarkupDepth) {
    FailMarkup(context, error,
               "elements nest deeper than " + std::to_string(kMaxMarkupDepth) + " levels");
    return;
  }
  if (g.parser->start_element) g.parser->start_element(context, name, names, values, g.data, error);
}

void OnEnd(GMarkupParseContext* context, const gchar* name, gpointer data, GError** error) {
  auto& g = *static_cast<Guarded*>(data);
  --g.depth;
  if (g.parser->end_element) g.parser->end_element(context, name, g.data, error);
}

void OnText(GMarkupParseContext* context, const gchar* text, gsize length, gpointer data,
            GError** error) {
  auto& g = *static_cast<Guarded*>(data);
  if (g.parser->text) g.parser->text(context, text, length, g.data, error);
}

void OnPassthrough(GMarkupParseContext* context, const gchar* text, gsize length, gpointer data,
                   GError** error) {
  auto& g = *static_cast<Guarded*>(data);
  if (g.parser->passthrough) g.parser->passthrough(context, text, length, g.data, error);
}

// Whether one step of the parse succeeded. Each step has an error of its
// own, so that no error is ever set on top of another, and an error GMarkup
// set while reporting success still counts.
bool Succeeded(gboolean returned, const GlibError& error, std::string* message) {
  const bool ok = returned && !error;
  if (!ok) *message = error ? error->message : "the text is not well-formed";
  return ok;
}

}  // namespace

void FailMarkup(GMarkupParseContext* context, GError** error, const std::string& what) {
  if (!error || *error) return;
  int line = 0, chr = 0;
  g_markup_parse_context_get_position(context, &line, &chr);
  g_set_error(error, G_MARKUP_ERROR, G_MARKUP_ERROR_INVALID_CONTENT, "Error on line %d char %d: %s",
              line, chr, what.c_str());
}

bool ParseMarkup(std::string_view text, const GMarkupParser& parser, GMarkupParseFlags flags,
                 gpointer data, std::string* error) {
  std::string message;
  const gchar* valid_end = nullptr;
  if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), &valid_end)) {
    const std::size_t at = static_cast<std::size_t>(valid_end - text.data());
    message = ErrorAt(
        text, at,
        at < text.size() && text[at] == '\0' ? "a NUL byte is not text" : "the text is not UTF-8");
    if (error) *error = message;
    return false;
  }
  Guarded guarded{&parser, data};
  GMarkupParser outer{};
  outer.start_element = OnStart;
  outer.end_element = OnEnd;
  outer.text = OnText;
  outer.passthrough = OnPassthrough;
  const GlibMarkupContext context(g_markup_parse_context_new(&outer, flags, &guarded, nullptr));
  GlibError parse_error;
  const gboolean parsed = g_markup_parse_context_parse(
      context.get(), text.data(), static_cast<gssize>(text.size()), out(parse_error));
  bool ok = Succeeded(parsed, parse_error, &message);
  if (ok) {
    GlibError end_error;
    const gboolean ended = g_markup_parse_context_end_parse(context.get(), out(end_error));
    ok = Succeeded(ended, end_error, &message);
  }
  if (!ok && error) *error = Shortened(message);
  return ok;
}
