#include "demo/painter.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

namespace zt::demo {

namespace {

constexpr int kHeaderH = 56;
constexpr int kFooterH = 28;
constexpr int kRowH = 22;
constexpr int kRulerInset = 3;  // the left ruler's numbers from the client's edge

constexpr COLORREF kBack = RGB(246, 248, 251);
constexpr COLORREF kGridMinor = RGB(232, 236, 241);
constexpr COLORREF kGridMajor = RGB(214, 220, 228);
constexpr COLORREF kRuler = RGB(140, 150, 165);
constexpr COLORREF kPanel = RGB(255, 255, 255);
constexpr COLORREF kBorder = RGB(210, 216, 225);
constexpr COLORREF kText = RGB(33, 37, 41);
constexpr COLORREF kMuted = RGB(108, 117, 130);
constexpr COLORREF kHighlight = RGB(230, 240, 253);
constexpr COLORREF kLeft = RGB(30, 111, 217);
constexpr COLORREF kRight = RGB(224, 90, 20);
constexpr COLORREF kMiddle = RGB(43, 138, 62);
constexpr COLORREF kPointer = RGB(120, 128, 140);
constexpr COLORREF kAwaited = RGB(200, 60, 120);

// Where Zelvotap clicks, client coordinates: marked until the first press arrives, so a user
// sees the spot that has to stay in view.
constexpr int kAwaitedX = 700, kAwaitedY = 491;

// None falls to the left button's colour, so the message list tests for it first; markers are
// recorded for button messages only.
COLORREF ButtonColor(Button b) {
  switch (b) {
    case Button::Right: return kRight;
    case Button::Middle: return kMiddle;
    default: return kLeft;
  }
}

// Blends each channel in whole numbers, percentA of a and the rest of b. The left button's red 30
// over the canvas's 246 at 45 percent gives (1350 + 13530) / 100 = 148. Mixing with kBack makes a
// marker look faded without real transparency.
COLORREF Mix(COLORREF a, COLORREF b, int percentA) {
  auto ch = [&](int x, int y) { return (x * percentA + y * (100 - percentA)) / 100; };
  return RGB(ch(GetRValue(a), GetRValue(b)), ch(GetGValue(a), GetGValue(b)), ch(GetBValue(a), GetBValue(b)));
}

int CALLBACK NoteFace(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  // Zero ends the enumeration; one match is enough.
  return 0;
}

bool FaceExists(const char* face) {
  LOGFONTA lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  lstrcpynA(lf.lfFaceName, face, LF_FACESIZE);
  bool found = false;
  WindowDc screen(nullptr, false);
  EnumFontFamiliesExA(screen.get(), &lf, NoteFace, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

// The first installed face of the list, so the window looks alike on Windows and under Wine.
const char* PickFace(std::initializer_list<const char*> faces) {
  for (const char* f : faces) {
    if (FaceExists(f)) return f;
  }
  // With none installed the first name still goes to CreateFontA, whose font mapper picks a
  // substitute. The list must not be empty.
  return *faces.begin();
}

HFONT MakeFont(const char* face, int px, int weight, bool fixed) {
  // A negative height asks for the character height without internal leading, so px is the size of
  // the letters, not of the whole line.
  return CreateFontA(-px, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                     static_cast<BYTE>((fixed ? FIXED_PITCH | FF_MODERN : VARIABLE_PITCH | FF_SWISS)), face);
}

void Fill(HDC dc, const RECT& r, COLORREF c) {
  // The stock DC brush takes its colour from the DC, so no brush has to be created and deleted for
  // each fill.
  SetDCBrushColor(dc, c);
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void Line(HDC dc, int x0, int y0, int x1, int y1) {
  // LineTo leaves out its end point, so callers pass one past the last pixel: px - 7 to px + 8
  // draws 15 pixels centred on px.
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
}

// A filled rectangle with a one-pixel border.
void Panel(HDC dc, const RECT& r, COLORREF fill, COLORREF border) {
  Fill(dc, r, border);
  RECT in{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  Fill(dc, in, fill);
}

void Text(HDC dc, HGDIOBJ font, COLORREF color, int x, int y, const std::string& s) {
  Selection f(dc, font);
  SetTextColor(dc, color);
  TextOutA(dc, x, y, s.data(), static_cast<int>(s.size()));
}

void TextIn(HDC dc, HGDIOBJ font, COLORREF color, RECT r, const std::string& s, UINT flags) {
  Selection f(dc, font);
  SetTextColor(dc, color);
  // DT_VCENTER works only together with DT_SINGLELINE. DT_NOPREFIX keeps an ampersand in a log
  // path from turning into an underline.
  DrawTextA(dc, s.data(), static_cast<int>(s.size()), &r, flags | DT_SINGLELINE | DT_NOPREFIX);
}

SIZE Extent(HDC dc, HGDIOBJ font, const std::string& s) {
  Selection f(dc, font);
  SIZE sz{};
  GetTextExtentPoint32A(dc, s.data(), static_cast<int>(s.size()), &sz);
  return sz;
}

void Ring(HDC dc, int x, int y, int r, COLORREF color, int width) {
  // Declared before the selections and so destroyed after them: a pen must not be deleted while a
  // DC still has it selected.
  Pen pen(CreatePen(PS_SOLID, width, color));
  Selection p(dc, pen.get());
  Selection b(dc, GetStockObject(NULL_BRUSH));
  // Ellipse leaves out the right and bottom edges, hence the + 1: radius 7 spans 15 pixels with
  // the point in the middle.
  Ellipse(dc, x - r, y - r, x + r + 1, y + r + 1);
}

void DashedRing(HDC dc, int x, int y, int r, COLORREF color) {
  // The dotted style needs a pen one pixel wide. Its gaps show the canvas because Paint sets the
  // background mode to TRANSPARENT.
  Pen pen(CreatePen(PS_DOT, 1, color));
  Selection p(dc, pen.get());
  Selection b(dc, GetStockObject(NULL_BRUSH));
  Ellipse(dc, x - r, y - r, x + r + 1, y + r + 1);
}

void Dot(HDC dc, int x, int y, int r, COLORREF color) {
  Brush brush(CreateSolidBrush(color));
  Selection p(dc, GetStockObject(NULL_PEN));
  Selection b(dc, brush.get());
  // Without a pen the figure comes out one pixel smaller, so the far edges get + 2 where Ring has
  // + 1.
  Ellipse(dc, x - r, y - r, x + r + 2, y + r + 2);
}

std::string Format(const char* fmt, auto... args) {
  char buf[160];
  // A longer result is cut at 159 characters. The arguments must match the format, since the
  // template passes them on as they are.
  std::snprintf(buf, sizeof buf, fmt, args...);
  return buf;
}

}  // namespace

Painter::Painter() {
  const char* ui = PickFace({"Segoe UI", "DejaVu Sans", "Tahoma", "Arial"});
  const char* mono = PickFace({"Consolas", "DejaVu Sans Mono", "Liberation Mono", "Courier New"});
  uiSmall_.reset(MakeFont(ui, 11, FW_NORMAL, false));
  ui_.reset(MakeFont(ui, 13, FW_NORMAL, false));
  uiBold_.reset(MakeFont(ui, 13, FW_BOLD, false));
  title_.reset(MakeFont(ui, 20, FW_BOLD, false));
  number_.reset(MakeFont(ui, 20, FW_BOLD, false));
  mono_.reset(MakeFont(mono, 13, FW_NORMAL, true));
}

void Painter::Paint(HWND w, HDC target, const ViewState& s, const std::string& logStatus) {
  RECT client;
  GetClientRect(w, &client);
  int cw = client.right, ch = client.bottom;
  // A minimized window has an empty client area, with nothing to draw and no size for a bitmap.
  if (cw <= 0 || ch <= 0) return;
  if (!buffer_.get() || bufferWidth_ != cw || bufferHeight_ != ch) {
    // Made to match the target and not the memory DC, which starts out with a monochrome bitmap.
    // It is kept until the client size changes; old content does no harm, as DrawCanvas fills the
    // whole area first.
    buffer_.reset(CreateCompatibleBitmap(target, cw, ch));
    bufferWidth_ = cw;
    bufferHeight_ = ch;
  }
  MemoryDc mem(CreateCompatibleDC(target));
  HDC dc = mem.get();
  Selection bmp(dc, buffer_.get());
  SetBkMode(dc, TRANSPARENT);

  DrawCanvas(dc, client);
  // Right of the left ruler, whose numbers stay whole: one cut to "10" reads as a wrong place.
  DrawRecent(dc, kRulerInset + Extent(dc, uiSmall_.get(), Format("%d", ch - ch % 100)).cx + 8, kHeaderH + 14, s);
  DrawHeader(dc, RECT{0, 0, cw, kHeaderH}, s);
  DrawFooter(dc, RECT{0, ch - kFooterH, cw, ch}, logStatus);
  // Markers last: a press is shown wherever it lands, over the panels too.
  DrawMarkers(dc, client, s);

  BitBlt(target, 0, 0, cw, ch, dc, 0, 0, SRCCOPY);
}

void Painter::DrawCanvas(HDC dc, const RECT& area) {
  Fill(dc, area, kBack);
  // Grid in client pixels, so a marker can be read off against it.
  for (int x = 0; x < area.right; x += 50) {
    Fill(dc, RECT{x, 0, x + 1, area.bottom}, x % 100 ? kGridMinor : kGridMajor);
  }
  for (int y = 0; y < area.bottom; y += 50) {
    Fill(dc, RECT{0, y, area.right, y + 1}, y % 100 ? kGridMinor : kGridMajor);
  }
  // A number is drawn only with 30 pixels to spare: at width 1024 the last is 900, as 1000 + 30
  // passes the edge.
  for (int x = 100; x + 30 < area.right; x += 100) {
    Text(dc, uiSmall_.get(), kRuler, x + 3, kHeaderH + 2, Format("%d", x));
  }
  // Stops above the footer, which would cover the number: at height 720 the limit is 692 and the
  // last number 600.
  for (int y = 100; y < area.bottom - kFooterH; y += 100) {
    Text(dc, uiSmall_.get(), kRuler, kRulerInset, y + 2, Format("%d", y));
  }
}

void Painter::DrawHeader(HDC dc, const RECT& area, const ViewState& s) {
  Fill(dc, area, kPanel);
  Fill(dc, RECT{area.left, area.bottom - 1, area.right, area.bottom}, kBorder);
  Text(dc, title_.get(), kText, 20, 9, "HD-Frontend");
  int tx = 20 + Extent(dc, title_.get(), "HD-Frontend").cx + 10;
  Text(dc, ui_.get(), kMuted, tx, 16, "stand-in target");

  struct Stat {
    const char* label;
    unsigned long long value;
    COLORREF color;
  };
  const Stat stats[] = {
      {"PRESSES", s.presses(), kText},
      {"LEFT", s.presses(Button::Left), kLeft},
      {"RIGHT", s.presses(Button::Right), kRight},
      {"MIDDLE", s.presses(Button::Middle), kMiddle},
      {"DOUBLE", s.doubleClicks(), kText},
      {"WHEEL", s.wheel(), kText},
      {"MESSAGES", s.messages(), kMuted},
  };
  constexpr int kStatW = 74;
  // Laid out from the right edge: seven columns take 518 pixels, so at width 1024 the first starts
  // at 494. Another entry moves the start left, towards the title.
  int x = area.right - 12 - kStatW * static_cast<int>(std::size(stats));
  for (const Stat& st : stats) {
    RECT label{x, 6, x + kStatW, 20};
    RECT value{x, 20, x + kStatW, 48};
    TextIn(dc, uiSmall_.get(), kMuted, label, st.label, DT_CENTER | DT_TOP);
    TextIn(dc, number_.get(), st.color, value, Format("%llu", st.value), DT_CENTER | DT_TOP);
    x += kStatW;
  }
}

void Painter::DrawRecent(HDC dc, int x, int y, const ViewState& s) {
  // Column starts in characters of the fixed-width font.
  enum { kSeq = 0, kTime = 7, kName = 18, kW = 36, kL = 48, kXY = 60, kEnd = 78 };
  // The table is measured in this width: with 7-pixel characters the panel is 24 + 78 * 7 = 570
  // pixels wide.
  int cw = Extent(dc, mono_.get(), "0").cx;
  int pad = 12;
  int width = pad * 2 + cw * kEnd;
  int height = 30 + kRowH + kRowH * static_cast<int>(ViewState::kRecent) + 8;
  Panel(dc, RECT{x, y, x + width, y + height}, kPanel, kBorder);

  Text(dc, uiBold_.get(), kText, x + pad, y + 8, "Last messages");
  Text(dc, ui_.get(), kMuted, x + pad + Extent(dc, uiBold_.get(), "Last messages").cx + 8, y + 8,
       "newest first");

  int hy = y + 30;
  auto col = [&](int c) { return x + pad + c * cw; };
  const struct {
    int c;
    const char* t;
  } heads[] = {{kSeq, "#"}, {kTime, "time ms"}, {kName, "message"}, {kW, "wParam"}, {kL, "lParam"},
               {kXY, "x, y"}};
  for (const auto& h : heads) Text(dc, uiSmall_.get(), kMuted, col(h.c), hy + 5, h.t);
  Fill(dc, RECT{x + pad, hy + kRowH - 1, x + width - pad, hy + kRowH}, kBorder);

  const auto& recent = s.recent();
  int row = 0;
  // Record appends at the back, so walking backwards puts the newest message in row 0.
  for (auto it = recent.rbegin(); it != recent.rend(); ++it, ++row) {
    const MouseMessage& m = *it;
    int ry = hy + kRowH + row * kRowH;
    if (row == 0) Fill(dc, RECT{x + 1, ry, x + width - 1, ry + kRowH}, kHighlight);
    // Centres text taken to be 15 pixels high: (22 - 15) / 2 puts it 3 pixels below the row's top.
    int ty = ry + (kRowH - 15) / 2;
    Button b = ButtonOf(m.msg);
    COLORREF nameColor = b == Button::None ? kText : ButtonColor(b);
    // Counts back from the total: after 40 messages the rows read 40, 39, 38. This holds because
    // Record raises the total by one for each message it queues.
    unsigned long long seq = s.messages() - static_cast<unsigned long long>(row);
    Text(dc, mono_.get(), kMuted, col(kSeq), ty, Format("%llu", seq));
    Text(dc, mono_.get(), kMuted, col(kTime), ty,
         Format("%llu.%03llu", static_cast<unsigned long long>(m.micros / 1000),
                static_cast<unsigned long long>(m.micros % 1000)));
    // The name becomes a std::string and so must not be null; the window records only messages
    // that IsWatched accepts.
    Text(dc, mono_.get(), nameColor, col(kName), ty, MessageName(m.msg));
    Text(dc, mono_.get(), kText, col(kW), ty, Format("0x%08lX", static_cast<unsigned long>(m.wparam)));
    Text(dc, mono_.get(), kText, col(kL), ty, Format("0x%08lX", static_cast<unsigned long>(m.lparam)));
    std::string xy = Format("(%d, %d)", PackedX(m.lparam), PackedY(m.lparam));
    // A wheel message carries its turn in the high word of wParam.
    if (m.msg == kMouseWheel) xy += Format(" %+d", static_cast<int>(static_cast<short>(m.wparam >> 16)));
    Text(dc, mono_.get(), kText, col(kXY), ty, xy);
  }
  if (recent.empty()) {
    RECT r{x, hy + kRowH, x + width, y + height};
    TextIn(dc, ui_.get(), kMuted, r, "No mouse message yet", DT_CENTER | DT_VCENTER);
  }
}

void Painter::DrawMarkers(HDC dc, const RECT& client, const ViewState& s) {
  if (s.hasPointer()) {
    int px = s.pointerX(), py = s.pointerY();
    SetDCPenColor(dc, kPointer);
    Selection p(dc, GetStockObject(DC_PEN));
    Line(dc, px - 7, py, px + 8, py);
    Line(dc, px, py - 7, px, py + 8);
  }
  const auto& markers = s.markers();
  if (markers.empty()) {
    DrawAwaited(dc, client);
    return;
  }
  // Older presses are drawn faded, and the last one is left for the full marker below. Adding to i
  // avoids subtracting from an unsigned size.
  for (size_t i = 0; i + 1 < markers.size(); ++i) {
    const Marker& m = markers[i];
    COLORREF c = Mix(ButtonColor(m.button), kBack, 45);
    Ring(dc, m.x, m.y, 7, c, 1);
    if (m.doubleClick) Ring(dc, m.x, m.y, 11, c, 1);
  }
  const Marker& last = markers.back();
  COLORREF c = ButtonColor(last.button);
  Ring(dc, last.x, last.y, 24, Mix(c, kBack, 35), 2);
  Ring(dc, last.x, last.y, 15, c, 2);
  if (last.doubleClick) Ring(dc, last.x, last.y, 10, c, 2);
  Dot(dc, last.x, last.y, 3, c);
  {
    Pen pen(CreatePen(PS_SOLID, 1, c));
    Selection p(dc, pen.get());
    // The arms are even although the offsets are not: with the end point left out, both sides
    // cover the pixels 19 to 34 away.
    Line(dc, last.x - 34, last.y, last.x - 18, last.y);
    Line(dc, last.x + 19, last.y, last.x + 35, last.y);
    Line(dc, last.x, last.y - 34, last.x, last.y - 18);
    Line(dc, last.x, last.y + 19, last.x, last.y + 35);
  }
  const char* side = last.button == Button::Right ? "right" : last.button == Button::Middle ? "middle" : "left";
  // A double click does not raise the press count, so its label carries no number.
  std::string label = last.doubleClick ? Format("%s double  (%d, %d)", side, last.x, last.y)
                                        : Format("%s press #%u  (%d, %d)", side, last.number, last.x, last.y);
  SIZE sz = Extent(dc, uiBold_.get(), label);
  // Up and to the right of the point, flipped where that would leave the canvas.
  int bw = sz.cx + 16, bh = 24;
  // With a 116-pixel box and a client 1024 wide, a press at x 700 puts the right edge at 844,
  // which fits. At x 950 it would be 1094, past the limit of 1016, so the box starts at 806
  // instead.
  int bx = last.x + 28 + bw <= client.right - 8 ? last.x + 28 : last.x - 28 - bw;
  // A press at y 491 puts the box at 447. At y 90 it would be 46, above the limit of 64 below the
  // header, so it moves under the point to 110.
  int by = last.y - 44 >= kHeaderH + 8 ? last.y - 44 : last.y + 20;
  RECT box{bx, by, bx + bw, by + bh};
  Panel(dc, box, kPanel, c);
  TextIn(dc, uiBold_.get(), c, box, label, DT_CENTER | DT_VCENTER);
}

void Painter::DrawAwaited(HDC dc, const RECT& client) {
  const int x = kAwaitedX, y = kAwaitedY;
  DashedRing(dc, x, y, 24, kAwaited);
  Ring(dc, x, y, 15, kAwaited, 2);
  Dot(dc, x, y, 3, kAwaited);
  {
    Pen pen(CreatePen(PS_SOLID, 1, kAwaited));
    Selection p(dc, pen.get());
    Line(dc, x - 34, y, x - 18, y);
    Line(dc, x + 19, y, x + 35, y);
    Line(dc, x, y - 34, x, y - 18);
    Line(dc, x, y + 19, x, y + 35);
  }
  const std::string label = Format("waiting for clicks  (%d, %d)", x, y);
  SIZE sz = Extent(dc, uiBold_.get(), label);
  // Where the press label will be, so the first click replaces the note in place.
  int bw = sz.cx + 16, bh = 24;
  // Only the side can flip here: the fixed point puts the box at y 447, well clear of the header.
  int bx = x + 28 + bw <= client.right - 8 ? x + 28 : x - 28 - bw;
  RECT box{bx, y - 44, bx + bw, y - 44 + bh};
  Panel(dc, box, kPanel, kAwaited);
  TextIn(dc, uiBold_.get(), kAwaited, box, label, DT_CENTER | DT_VCENTER);
}

void Painter::DrawFooter(HDC dc, const RECT& area, const std::string& logStatus) {
  Fill(dc, area, kPanel);
  Fill(dc, RECT{area.left, area.top, area.right, area.top + 1}, kBorder);
  RECT left{area.left + 16, area.top, area.right - 300, area.bottom};
  // This box ends where the size note's begins, 300 pixels from the right edge, so a long path is
  // shortened with an ellipsis and not drawn over the note.
  TextIn(dc, ui_.get(), kMuted, left, logStatus, DT_LEFT | DT_VCENTER | DT_PATH_ELLIPSIS);
  RECT right{area.right - 300, area.top, area.right - 16, area.bottom};
  // The footer reaches the client's lower edge, so area.bottom is the client height.
  TextIn(dc, ui_.get(), kMuted, right,
         Format("client %ld x %ld    C clears the view", area.right - area.left, area.bottom), DT_RIGHT | DT_VCENTER);
}

}  // namespace zt::demo
