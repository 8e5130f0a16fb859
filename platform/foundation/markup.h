// XML read with GLib's GMarkup parser, guarded against what GMarkup does
// with hostile text. GMarkup drops the rest of a text after a NUL byte
// without a word, and for bad bytes inside CDATA it sets its error yet goes
// on parsing, so a later error lands on top of it (a GLib warning). The text
// is therefore checked to be UTF-8 without NUL bytes before GMarkup sees it.
// Elements may nest at most kMaxMarkupDepth deep: deeper is malformed.
#pragma once

#include <glib.h>

#include <string>
#include <string_view>

constexpr int kMaxMarkupDepth = 512;

// Parses `text` whole with `parser`'s callbacks and `data`. True when it is
// well-formed and no callback failed; otherwise `error`, when given, says
// where, as "Error on line L char C: ...", cut to a readable length.
bool ParseMarkup(std::string_view text, const GMarkupParser& parser, GMarkupParseFlags flags,
                 gpointer data, std::string* error);

// For callbacks: fails the parse with `what`, at the parser's position.
void FailMarkup(GMarkupParseContext* context, GError** error, const std::string& what);
