// Metrics of the current font, read from the real font at size 1 and
// scaled to the current size.
#include "cg/cg_font.h"
#include "draw/pintra.h"
#include "foundation/ref.h"
#include "foundation/text_conversion.h"

void GetFontInfo(FontInfo& info) {
  // The family name alone: the bold and italic suffixes of the selection
  // are not part of it.
  const Ref<NSString> name = adopt(StringToCFString(gCurrentFontName));
  const ATSFontRef font =
      name ? ATSFontFindFromPostScriptName(name.get(), kATSOptionFlagsDefault) : 0;

  ATSFontMetrics metrics{};
  if (!font || ATSFontGetHorizontalMetrics(font, kATSOptionFlagsDefault, &metrics) != noErr) {
    info.ascent = info.descent = info.leading = 0;
    info.underlinePos = info.underlineThickness = 0;
    return;
  }
  const double size = gCurrentFontSize;
  info.ascent = metrics.ascent * size;
  info.descent = -metrics.descent * size;
  info.leading = metrics.leading * size;
  info.underlinePos = -metrics.underlinePosition * size;
  info.underlineThickness = metrics.underlineThickness * size;
}
