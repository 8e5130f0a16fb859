// XML property lists, read with GLib's GMarkup parser: dictionaries, arrays,
// strings, integers, reals, booleans, data and dates (kept as their text).
#pragma once

#include <cstddef>
#include <string>

#include "foundation/markup.h"
#include "foundation/object.h"

// Property-list files describe a program; none comes near this size, and
// a larger one is refused unread.
constexpr std::size_t kMaxPropertyListBytes = std::size_t{16} << 20;

// The root object of the property list in `xml` (reference count 1), or
// null when the text is not a well-formed property list; `error` then says
// where, as "Error on line L char C: ...". Containers nest at most
// kMaxMarkupDepth deep.
NSObject* PropertyListCreateFromXML(const std::string& xml, std::string* error);
