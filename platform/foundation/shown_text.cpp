#include "foundation/shown_text.h"

#include <algorithm>

#include "foundation/ref.h"

std::string_view ShownText(std::string_view text) {
  if (text.size() <= kMaxShownTextBytes) return text;
  std::size_t cut = kMaxShownTextBytes;
  // Back to the first byte of the character that would be split.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut);
}

std::string ShownText(const NSString* s) {
  if (!s) return {};
  // Every code unit gives at least one byte, so the first 255 units hold
  // every character that can be kept.
  const std::u16string& units = s->units();
  const Ref<NSString> head =
      make<NSString>(units.substr(0, std::min<std::size_t>(units.size(), kMaxShownTextBytes)));
  return std::string(ShownText(head->utf8()));
}
