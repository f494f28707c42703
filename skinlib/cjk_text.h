// Whether a text holds Chinese, Japanese or Korean characters. Their dense glyphs blot when a
// font is thickened artificially at caption size, so such captions keep the plain weight.
// No windows.h here.
#pragma once

namespace zt::skinlib {

// UTF-16 text; full-width Latin letters and punctuation do not count.
inline bool ContainsCjk(const wchar_t* text, int length) {
  for (int i = 0; i < length; ++i) {
    const unsigned c = static_cast<unsigned>(text[i]) & 0xFFFF;
    if ((c >= 0x2E80 && c <= 0x9FFF)      // radicals, CJK symbols, kana, bopomofo, ideographs
        || (c >= 0xAC00 && c <= 0xD7AF)   // hangul syllables
        || (c >= 0xD840 && c <= 0xD87F)   // lead surrogates of the supplementary ideograph planes
        || (c >= 0xF900 && c <= 0xFAFF))  // compatibility ideographs
      return true;
  }
  return false;
}

}  // namespace zt::skinlib
