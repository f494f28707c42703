#include "skinlib/edit_painter.h"

#include "skinlib/skin_scale.h"
#include "skinlib/gdi.h"
#include "skinlib/theme.h"

namespace zt::skinlib {
namespace {

void PaintBorder(HWND w) {
  const Theme* theme = CurrentTheme();
  if (!theme || !IsWindowVisible(w)) return;
  const SkinValues& v = theme->values();
  RECT wr, cr;
  GetWindowRect(w, &wr);
  GetClientRect(w, &cr);
  MapWindowPoints(w, nullptr, reinterpret_cast<POINT*>(&cr), 2);
  OffsetRect(&cr, -wr.left, -wr.top);
  int width = wr.right - wr.left, height = wr.bottom - wr.top;

  WindowDc target(w, true);
  if (!target.get()) return;
  Canvas c(target.get(), width, height);
  if (!c.ok()) return;
  // The ring between border and text takes the text's own background, as the parent gives it.
  UINT ask = (IsWindowEnabled(w) && !(GetWindowLongA(w, GWL_STYLE) & ES_READONLY)) ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC;
  HBRUSH fill = reinterpret_cast<HBRUSH>(
      SendMessageA(GetParent(w), ask, reinterpret_cast<WPARAM>(c.dc()), reinterpret_cast<LPARAM>(w)));
  RECT all{0, 0, width, height};
  FillRect(c.dc(), &all, fill ? fill : theme->edit());

  Surface px = c.surface();
  // The focus colour however the focus came: hidden focus cues concern focus rings and access
  // keys, not an edit box's border, as with a themed edit box on Windows.
  Color border = ToColor(GetFocus() == w ? v.editBorderFocused : v.editBorder);
  if (!IsWindowEnabled(w)) border = Mix(ToColor(v.editBorder), ToColor(v.face), 128);
  StrokeShape(px, {{0, 0, width, height}, 0, 0}, static_cast<float>(Px(1, WindowDpi(w))), border);

  ExcludeClipRect(target.get(), cr.left, cr.top, cr.right, cr.bottom);
  c.CopyTo(target.get());
}

}  // namespace

LRESULT EditMessage(WindowState& s, HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NCPAINT:
      PaintBorder(w);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_STYLECHANGED:
      return CallThenRepaint(s, w, msg, wp, lp, [](WindowState&, HWND e) { PaintBorder(e); });
  }
  return CallOriginal(s, w, msg, wp, lp);
}

}  // namespace zt::skinlib
