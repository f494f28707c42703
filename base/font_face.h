// Fonts that can show the program's Chinese texts. A system whose code page for non-Unicode
// programs is not Chinese picks faces without Chinese glyphs for its default fonts; Windows
// then borrows the glyphs through font linking, but Wine under such a locale has none, and a
// Chinese fallback face it picks may in turn lack the Latin letters.
#pragma once

#include <windows.h>

#include "base/handles.h"

namespace zt {

// True when the font has a glyph for every character of the text from the space up.
bool FontSpells(HDC dc, HFONT font, const wchar_t* text, int length);

// A new font of the same size, weight and style as `base` whose face spells `text`; empty when
// `base` itself serves: it already spells the text, or no installed face does.
Font FontThatSpells(HFONT base, const wchar_t* text, int length);

}  // namespace zt
