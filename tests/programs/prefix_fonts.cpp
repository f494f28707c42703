// Set-up of a Wine prefix for the project's runs: gives the system's interface fonts (caption,
// small caption, menu, status, message box, icon titles) a face that holds both Latin and
// Chinese glyphs, as a Chinese Windows does with Microsoft YaHei UI, and the default character
// set, so that they choose that face in any locale.
//
// Wine draws its own dialogs (a message box such as the fatal error box, the system menu) in
// these fonts. Left as a new prefix has them, Wine 10 names Tahoma, whose fallback links for
// Chinese name fonts this machine does not have (and Wine writes the links anew whenever the
// code page changes), so Chinese shows as empty boxes; Wine 8 names "MS Shell Dlg" with the
// character set of the locale the prefix was made in, so under another locale the Latin text
// shows as boxes. Windows falls back to a font that has the glyphs; Wine does not.
//
//   prefix_fonts.exe   exit 0 when the fonts are set, 2 when no such face is installed
#include <windows.h>

#include <cwchar>
#include <initializer_list>

#include "base/handles.h"

namespace {

// Faces with both scripts, the Windows one first.
const wchar_t* const kFaces[] = {L"Microsoft YaHei UI", L"Microsoft YaHei", L"WenQuanYi Micro Hei",
                                 L"Noto Sans CJK SC", L"Droid Sans Fallback"};

int CALLBACK OnFamily(const LOGFONTW* lf, const TEXTMETRICW*, DWORD, LPARAM seen) {
  wcsncpy(reinterpret_cast<wchar_t*>(seen), lf->lfFaceName, LF_FACESIZE - 1);
  return 0;
}

bool Installed(HDC dc, const wchar_t* face) {
  LOGFONTW lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  wchar_t seen[LF_FACESIZE] = {};
  EnumFontFamiliesExW(dc, &lf, OnFamily, reinterpret_cast<LPARAM>(seen), 0);
  // A substitute may answer under the asked name: only the face itself counts.
  return _wcsicmp(seen, face) == 0;
}

void Retarget(LOGFONTW& lf, const wchar_t* face) {
  wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  lf.lfFaceName[LF_FACESIZE - 1] = L'\0';
  lf.lfCharSet = DEFAULT_CHARSET;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const wchar_t* face = nullptr;
  {
    zt::WindowDc screen(nullptr, false);
    for (const wchar_t* f : kFaces) {
      if (Installed(screen.get(), f)) {
        face = f;
        break;
      }
    }
  }
  if (!face) return 2;

  NONCLIENTMETRICSW m{};
  m.cbSize = sizeof m;
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0)) return 1;
  for (LOGFONTW* lf : {&m.lfCaptionFont, &m.lfSmCaptionFont, &m.lfMenuFont, &m.lfStatusFont, &m.lfMessageFont})
    Retarget(*lf, face);
  if (!SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof m, &m, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE)) return 1;

  LOGFONTW icon{};
  if (SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof icon, &icon, 0)) {
    Retarget(icon, face);
    SystemParametersInfoW(SPI_SETICONTITLELOGFONT, sizeof icon, &icon, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
  }
  return 0;
}
