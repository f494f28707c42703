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
// It also gives the prefix the symbol font Marlett, in which the system draws its caption
// buttons, the system menu's marks and the like. Windows has it in its Fonts folder; Debian's
// Wine 8 ships it (fonts-wine) in its data folder but does not look there, so it draws the
// glyphs' letters in another face ("r" for the close button, "0 1" for minimise and maximise).
// It is installed as on Windows: copied into the Fonts folder and named in the Fonts key.
//
//   prefix_fonts.exe   exit 0 when the fonts are set, 2 when no face with Chinese glyphs is
//                      installed, 3 when they are set but no Marlett is to be had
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

// Marlett from Wine's data folder (WINEDATADIR, an NT path such as \??\Z:\usr\share\wine)
// into the Fonts folder, registered, and added to this session.
bool InstallMarlett() {
  wchar_t data[MAX_PATH] = {}, windows[MAX_PATH] = {};
  const DWORD n = GetEnvironmentVariableW(L"WINEDATADIR", data, MAX_PATH);
  const UINT m = GetWindowsDirectoryW(windows, MAX_PATH);
  if (n == 0 || n >= MAX_PATH || m == 0 || m >= MAX_PATH) return false;
  const wchar_t* dir = wcsncmp(data, L"\\??\\", 4) == 0 ? data + 4 : data;
  wchar_t from[MAX_PATH + 32], to[MAX_PATH + 32];
  _snwprintf(from, MAX_PATH + 32, L"%ls\\fonts\\marlett.ttf", dir);
  _snwprintf(to, MAX_PATH + 32, L"%ls\\Fonts\\marlett.ttf", windows);
  if (!CopyFileW(from, to, FALSE)) return false;
  HKEY key;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", 0, nullptr, 0,
                      KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return false;
  const wchar_t file[] = L"marlett.ttf";
  const LONG set =
      RegSetValueExW(key, L"Marlett (TrueType)", 0, REG_SZ, reinterpret_cast<const BYTE*>(file), sizeof file);
  RegCloseKey(key);
  return set == ERROR_SUCCESS && AddFontResourceW(to) > 0;
}

void Retarget(LOGFONTW& lf, const wchar_t* face) {
  wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  lf.lfFaceName[LF_FACESIZE - 1] = L'\0';
  lf.lfCharSet = DEFAULT_CHARSET;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const wchar_t* face = nullptr;
  bool symbols = false;
  {
    zt::WindowDc screen(nullptr, false);
    for (const wchar_t* f : kFaces) {
      if (Installed(screen.get(), f)) {
        face = f;
        break;
      }
    }
    symbols = Installed(screen.get(), L"Marlett") || (InstallMarlett() && Installed(screen.get(), L"Marlett"));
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
  return symbols ? 0 : 3;
}
