// The classic face names and the installed faces they stand for.
#include "cg/cg_font.h"

ATSFontRef CGFontFindByName(const char* name) {
  (void)name;
  return 0;
}

OSStatus ATSFontGetHorizontalMetrics(ATSFontRef font, ATSOptionFlags, ATSFontMetrics* metrics) {
  if (metrics) *metrics = ATSFontMetrics{};
  return font ? noErr : kATSInvalidFontErr;
}
