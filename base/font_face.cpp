#include "base/font_face.h"

#include <memory>

#include "base/handles.h"

namespace zt {
namespace {

struct Search {
  LOGFONTW like;
  const wchar_t* text;
  int length;
  HDC dc;
  Font found;
};

// Creates the font with the face and keeps it when it spells the text.
bool TryFace(Search& s, const LOGFONTW& lf) {
  Font f(CreateFontIndirectW(&lf));
  if (!f || !FontSpells(s.dc, f.get(), s.text, s.length)) return false;
  s.found = std::move(f);
  return true;
}

int CALLBACK TryEnumeratedFace(const LOGFONTW* face, const TEXTMETRICW*, DWORD, LPARAM param) {
  auto& s = *reinterpret_cast<Search*>(param);
  if (face->lfFaceName[0] == L'@') return 1;  // the vertical-writing twins
  LOGFONTW lf = s.like;
  lf.lfCharSet = face->lfCharSet;
  lstrcpynW(lf.lfFaceName, face->lfFaceName, LF_FACESIZE);
  return TryFace(s, lf) ? 0 : 1;
}

}  // namespace

bool FontSpells(HDC dc, HFONT font, const wchar_t* text, int length) {
  if (!dc || !font || length <= 0) return length <= 0;
  Selection selected(dc, font);
  WORD stack[128];
  std::unique_ptr<WORD[]> heap;
  WORD* glyphs = stack;
  if (length > 128) glyphs = (heap = std::make_unique<WORD[]>(length)).get();
  bool spells = GetGlyphIndicesW(dc, text, length, glyphs, GGI_MARK_NONEXISTING_GLYPHS) != GDI_ERROR;
  for (int i = 0; spells && i < length; ++i) spells = text[i] < L' ' || glyphs[i] != 0xFFFF;
  return spells;
}

Font FontThatSpells(HFONT base, const wchar_t* text, int length) {
  MemoryDc memory(CreateCompatibleDC(nullptr));
  HDC dc = memory.get();
  if (!dc) return Font();
  Search s{{}, text, length, dc, Font()};
  if (!FontSpells(dc, base, text, length) && GetObjectW(base, sizeof s.like, &s.like)) {
    // First the system's own pick for Chinese text under the same face name, then every face
    // that has the Chinese character set.
    LOGFONTW lf = s.like;
    lf.lfCharSet = GB2312_CHARSET;
    if (!TryFace(s, lf)) {
      LOGFONTW all{};
      all.lfCharSet = GB2312_CHARSET;
      EnumFontFamiliesExW(dc, &all, TryEnumeratedFace, reinterpret_cast<LPARAM>(&s), 0);
    }
  }
  return std::move(s.found);
}

}  // namespace zt
