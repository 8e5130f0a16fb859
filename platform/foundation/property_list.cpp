/*
 * Builds a tree of objects from property list XML by keeping a stack of the open elements.
 * PropertyListCreateFromXML runs ParseMarkup with three callbacks that share one Builder: OnStart
 * checks the nesting and pushes a frame, OnText gathers a leaf's characters, and OnEnd pops the
 * frame and has Place put the finished value into the enclosing container or make it the root. A
 * callback fails the parse through FailMarkup, and the objects built so far go with the Builder.
 */
#include "foundation/property_list.h"

#include <glib.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "foundation/array.h"
#include "foundation/data.h"
#include "foundation/dictionary.h"
#include "foundation/markup.h"
#include "foundation/number.h"
#include "foundation/ref.h"
#include "foundation/string.h"
#include "handles/glib_handles.h"

namespace {

// Leaves share one kind, since their tag, kept in the frame's name, tells MakeLeaf how to read
// them.
enum class Element { kPlist, kDict, kArray, kLeaf };

struct Frame {
  Element element;
  std::string name;             // the element's tag
  Ref<NSObject> container;       // dictionary or array being filled
  Ref<NSString> pending_key;     // a dictionary's key still waiting for its value
  std::string text;             // a leaf's character data
};

// The parse's whole state. Whatever is still on the stack when parsing
// stops (an error) goes with it.
struct Builder {
  std::vector<Frame> stack;
  Ref<NSObject> root;
};

bool IsLeaf(const char* name) {
  static const char* const kLeaves[] = {"key",  "string", "integer", "real",
                                        "true", "false",  "data",    "date"};
  for (const char* leaf : kLeaves) {
    if (std::strcmp(name, leaf) == 0) return true;
  }
  return false;
}

// Adds `value` to the innermost container, or makes it the root.
bool Place(Builder& b, Ref<NSObject> value, GMarkupParseContext* context, GError** error) {
  // The value's own frame is already popped, so an empty stack means a root written without a
  // plist element, which is accepted too.
  if (b.stack.empty() || b.stack.back().element == Element::kPlist) {
    if (b.root) {
      FailMarkup(context, error, "a property list holds one root object");
      return false;
    }
    b.root = std::move(value);
    return true;
  }
  Frame& parent = b.stack.back();
  if (parent.element == Element::kArray) {
    static_cast<NSArray*>(parent.container.get())->addObject(value.get());
    return true;
  }
  if (!parent.pending_key) {
    FailMarkup(context, error, "a dictionary value needs a <key> before it");
    return false;
  }
  static_cast<NSDictionary*>(parent.container.get())->setObject(value.get(), parent.pending_key.get());
  // A key serves one value: in a dictionary holding key a, integer 1, integer 2, the second
  // integer finds no pending key and fails.
  parent.pending_key.reset();
  return true;
}

// Gives the leaf's object, or null with the reason in problem. Strings and dates keep their text
// untrimmed, a date as a plain string.
Ref<NSObject> MakeLeaf(const Frame& f, std::string* problem) {
  const std::string& t = f.text;
  if (f.name == "string" || f.name == "date") {
    Ref<NSObject> s = adopt(NSString::create_with_utf8(t));
    if (!s) *problem = "text is not UTF-8";
    return s;
  }
  if (f.name == "true" || f.name == "false") return adopt(NSNumber::create_with_bool(f.name == "true"));
  // g_strstrip works in place and returns the pointer it was given, so it gets a copy, which the
  // handle can then free.
  GlibString trimmed_text(g_strstrip(g_strdup(t.c_str())));
  const gchar* trimmed = trimmed_text.get();
  Ref<NSObject> result;
  char* end = nullptr;
  // Cleared so that a non-zero value below can only come from the conversion, such as an integer
  // out of range.
  errno = 0;
  if (f.name == "integer") {
    long long v = g_ascii_strtoll(trimmed, &end, 10);
    // All three tests count: "12abc" stops at the a, an empty text ends at its terminator without
    // a digit, and 99999999999999999999 sets errno.
    if (*trimmed && *end == '\0' && errno == 0) result = adopt(NSNumber::create_with_integer(v));
    else *problem = "<integer> holds '" + std::string(trimmed) + "'";
  } else if (f.name == "real") {
    // Reads a point as the decimal separator whatever the process's locale.
    double v = g_ascii_strtod(trimmed, &end);
    if (*trimmed && *end == '\0' && errno == 0) result = adopt(NSNumber::create_with_double(v));
    else *problem = "<real> holds '" + std::string(trimmed) + "'";
  } else if (f.name == "data") {
    gsize length = 0;
    GlibBuffer bytes(g_base64_decode(trimmed, &length));
    result = make<NSData>(bytes.get(), static_cast<CFIndex>(length));
  }
  return result;
}

void OnStart(GMarkupParseContext* context, const gchar* name, const gchar**, const gchar**,
              gpointer data, GError** error) {
  auto& b = *static_cast<Builder*>(data);
  if (!b.stack.empty() && b.stack.back().element == Element::kLeaf) {
    FailMarkup(context, error, std::string("<") + name + "> inside <" + b.stack.back().name + ">");
    return;
  }
  Frame f;
  f.name = name;
  if (f.name == "plist") {
    // The root test also turns away a plist element that follows a finished bare value.
    if (!b.stack.empty() || b.root) {
      FailMarkup(context, error, "<plist> must be the outermost element");
      return;
    }
    f.element = Element::kPlist;
  } else if (f.name == "dict") {
    f.element = Element::kDict;
    f.container = make<NSDictionary>();
  } else if (f.name == "array") {
    f.element = Element::kArray;
    f.container = make<NSArray>();
  } else if (IsLeaf(name)) {
    f.element = Element::kLeaf;
    bool in_dict = !b.stack.empty() && b.stack.back().element == Element::kDict;
    if (f.name == "key" && !in_dict) {
      FailMarkup(context, error, "<key> outside a dictionary");
      return;
    }
    // The check before this one has ensured an open dictionary, so the stack is not empty here.
    if (f.name == "key" && b.stack.back().pending_key) {
      FailMarkup(context, error, "two <key>s in a row");
      return;
    }
  } else {
    FailMarkup(context, error, std::string("unknown element <") + name + ">");
    return;
  }
  b.stack.push_back(std::move(f));
}

void OnEnd(GMarkupParseContext* context, const gchar*, gpointer data, GError** error) {
  auto& b = *static_cast<Builder*>(data);
  // Popped before anything is placed, so that the top of the stack is the parent. GMarkup ends
  // only elements it has started, and a failed start stops the parse, so a frame is there.
  Frame f = std::move(b.stack.back());
  b.stack.pop_back();
  switch (f.element) {
    case Element::kPlist:
      return;
    case Element::kDict:
      if (f.pending_key) {
        FailMarkup(context, error, "a <key> without a value at the end of a dictionary");
        return;
      }
      Place(b, std::move(f.container), context, error);
      return;
    case Element::kArray:
      Place(b, std::move(f.container), context, error);
      return;
    case Element::kLeaf: {
      if (f.name == "key") {
        Ref<NSString> key = adopt(NSString::create_with_utf8(f.text));
        if (!key) {
          FailMarkup(context, error, "key is not UTF-8");
          return;
        }
        // The top frame is a dictionary, as OnStart refuses a key anywhere else.
        b.stack.back().pending_key = std::move(key);
        return;
      }
      std::string problem;
      Ref<NSObject> value = MakeLeaf(f, &problem);
      if (!value) {
        FailMarkup(context, error, problem);
        return;
      }
      Place(b, std::move(value), context, error);
      return;
    }
  }
}

void OnText(GMarkupParseContext* context, const gchar* text, gsize length, gpointer data,
             GError** error) {
  auto& b = *static_cast<Builder*>(data);
  if (!b.stack.empty() && b.stack.back().element == Element::kLeaf) {
    // Appended, since one element's text may arrive in several pieces.
    b.stack.back().text.append(text, length);
    return;
  }
  // Blanks between elements are mere indentation; other characters there belong to no value.
  for (gsize i = 0; i < length; ++i) {
    if (!g_ascii_isspace(text[i])) {
      FailMarkup(context, error, "text outside a value");
      return;
    }
  }
}

}  // namespace

NSObject* PropertyListCreateFromXML(const std::string& xml, std::string* error) {
  Builder b;
  GMarkupParser parser{};
  parser.start_element = OnStart;
  parser.end_element = OnEnd;
  parser.text = OnText;
  // CDATA is text like any other: the whole document has been checked to be
  // UTF-8 before the parser reads it, and each value is checked as usual.
  if (!ParseMarkup(xml, parser, G_MARKUP_TREAT_CDATA_AS_TEXT, &b, error)) return nullptr;
  // Reached by well-formed text without a value, such as an empty plist element.
  if (!b.root) {
    if (error) *error = "no property list in the file";
    return nullptr;
  }
  // The caller owns the new property list (a Create routine).
  return b.root.leak();
}
