// XML property lists, read with GLib's GMarkup parser: dictionaries, arrays,
// strings, integers, reals, booleans, data and dates (kept as their text).
#pragma once

#include <string>

#include "foundation/object.h"

// The root object of the property list in `xml` (reference count 1), or
// null when the text is not a well-formed property list; `error` then says
// where, as "Error on line L char C: ...".
NSObject* PropertyListCreateFromXML(const std::string& xml, std::string* error);
