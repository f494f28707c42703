#!/usr/bin/env python3
"""Draws the program's icon, app/res/zelvotap.ico: a mouse pointer clicking, with a ripple.

The sizes Windows asks for at display scales from 100 to 250 per cent (16, 20, 24, 32, 40, 48
and 64 pixels; the small icon at 125 % is 20, at 250 % 40) and a 256 pixel image for Explorer's
large views, each 32 bits per pixel with alpha. 256, 64 and 40 are stored as PNG, the form
Windows expects for 256 and reads since Vista; the others as DIBs, which every version reads.
The shapes are rasterised here with supersampling; the 24, 20 and 16 pixel sizes put their
edges on the pixel grid by hand so they stay crisp.

  scripts/make-icon.py                 rewrite app/res/zelvotap.ico
  scripts/make-icon.py --check         exit 1 if the file differs from what would be written
  scripts/make-icon.py --preview DIR   also write DIR/icon-preview.png (every size enlarged,
                                       on light and dark backgrounds, and at actual size)

Python standard library only.
"""

import math
import pathlib
import struct
import sys
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "app" / "res" / "zelvotap.ico"
SIZES = (256, 64, 48, 40, 32, 24, 20, 16)
# Stored as PNG, in a fraction of the room: sizes asked for only at 200 % and more and by
# Explorer's large views, on systems that read PNG icons. The rest as DIBs.
PNG_SIZES = (256, 64, 40)


# --- geometry --------------------------------------------------------------------------------

# The classic pointer in its own units: tip at the origin, left edge straight down, the slanted
# tail between the notch and the right wing.
ARROW = [(0.0, 0.0), (0.0, 17.0), (4.2, 13.2), (7.2, 19.6), (10.0, 18.4), (7.1, 12.2), (12.4, 12.2)]


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)
    t = max(0.0, min(1.0, t))
    ex, ey = ax + t * dx - px, ay + t * dy - py
    return math.sqrt(ex * ex + ey * ey)


class Polygon:
    def __init__(self, pts):
        self.pts = pts
        self.edges = list(zip(pts, pts[1:] + pts[:1]))
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        self.box = (min(xs), min(ys), max(xs), max(ys))

    def inside(self, x, y):
        c = False
        for (ax, ay), (bx, by) in self.edges:
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                c = not c
        return c

    def dist(self, x, y):
        return min(seg_dist(x, y, ax, ay, bx, by) for (ax, ay), (bx, by) in self.edges)

    def signed(self, x, y):
        """Distance to the outline, negative inside."""
        d = self.dist(x, y)
        return -d if self.inside(x, y) else d


def arrow_polygon(tip_x, tip_y, scale):
    return Polygon([(tip_x + x * scale, tip_y + y * scale) for x, y in ARROW])


def in_round_rect(x, y, x0, y0, x1, y1, r):
    if x < x0 or x > x1 or y < y0 or y > y1:
        return False
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def in_arc(x, y, cx, cy, r, width, a0, a1):
    """A stroke along a circle from angle a0 to a1 (degrees, y down), with round ends."""
    dx, dy = x - cx, y - cy
    d = math.sqrt(dx * dx + dy * dy)
    half = width / 2
    if abs(d - r) <= half:
        a = math.degrees(math.atan2(dy, dx)) % 360
        if a0 <= a <= a1 or a0 <= a + 360 <= a1:
            return True
    for a in (a0, a1):
        ex = cx + r * math.cos(math.radians(a))
        ey = cy + r * math.sin(math.radians(a))
        if (x - ex) ** 2 + (y - ey) ** 2 <= half * half:
            return True
    return False


# --- raster ------------------------------------------------------------------------------------

class Image:
    def __init__(self, size):
        self.size = size
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]  # premultiplied RGBA 0..1

    def over(self, x, y, rgb, alpha):
        if alpha <= 0:
            return
        p = self.px[y * self.size + x]
        k = 1 - alpha
        p[0] = rgb[0] * alpha + p[0] * k
        p[1] = rgb[1] * alpha + p[1] * k
        p[2] = rgb[2] * alpha + p[2] * k
        p[3] = alpha + p[3] * k

    def set(self, x, y, rgb, alpha=1.0):
        self.px[y * self.size + x] = [rgb[0] * alpha, rgb[1] * alpha, rgb[2] * alpha, alpha]

    def bgra(self):
        """Straight (not premultiplied) 8-bit BGRA rows, top row first."""
        rows = []
        for y in range(self.size):
            row = bytearray()
            for x in range(self.size):
                r, g, b, a = self.px[y * self.size + x]
                if a <= 0:
                    row += b"\0\0\0\0"
                    continue
                q = lambda v: max(0, min(255, round(v / a * 255)))
                row += bytes((q(b), q(g), q(r), max(0, min(255, round(a * 255)))))
            rows.append(bytes(row))
        return rows


def layer(img, test, color, alpha=1.0, ss=6, box=None):
    """Composites a shape given by a point test, with coverage from ss x ss samples a pixel.
    color is an (r, g, b) or a function of the pixel centre giving one."""
    n = img.size
    x0, y0, x1, y1 = (0, 0, n, n) if box is None else box
    x0, y0 = max(0, int(math.floor(x0)) - 1), max(0, int(math.floor(y0)) - 1)
    x1, y1 = min(n, int(math.ceil(x1)) + 1), min(n, int(math.ceil(y1)) + 1)
    offs = [(i + 0.5) / ss for i in range(ss)]
    for y in range(y0, y1):
        for x in range(x0, x1):
            hits = 0
            for oy in offs:
                for ox in offs:
                    if test(x + ox, y + oy):
                        hits += 1
            if hits:
                c = color(x + 0.5, y + 0.5) if callable(color) else color
                img.over(x, y, c, alpha * hits / (ss * ss))


def hexrgb(h):
    return tuple(int(h[i:i + 2], 16) / 255 for i in (1, 3, 5))


TILE_TOP = hexrgb("#4C8DF6")
TILE_BOTTOM = hexrgb("#1E55D0")
TILE_EDGE = hexrgb("#1A46A8")
RIPPLE = hexrgb("#FFFFFF")
OUTLINE = hexrgb("#0B1F4D")
FILL = hexrgb("#FFFFFF")
SHADOW = hexrgb("#06163A")


def tile_color(size):
    def f(_x, y):
        t = min(1.0, max(0.0, y / size))
        return tuple(a + (b - a) * t for a, b in zip(TILE_TOP, TILE_BOTTOM))
    return f


# Per size: tile inset and corner radius, pointer tip and scale, outline width, ripple arcs
# (radius, width, opacity) and their sweep, and the supersampling. 32 and 24 put edges on whole
# pixels; 24 and 20 draw their pointer by hand (o outline, w fill), 20 its arcs on whole pixels.
PLANS = {
    256: dict(inset=8, radius=52, tip=(128.0, 104.0), scale=6.4, outline=6.8, shadow=(4.8, 7.2),
              arcs=[(32.0, 12.0, 1.0), (54.0, 12.0, 0.72), (76.0, 12.0, 0.45)], sweep=(118, 338), ss=4, edge=2.4),
    64: dict(inset=2, radius=13, tip=(32.0, 26.0), scale=1.6, outline=1.7, shadow=(1.2, 1.8),
             arcs=[(8.0, 3.0, 1.0), (13.5, 3.0, 0.72), (19.0, 3.0, 0.45)], sweep=(118, 338)),
    48: dict(inset=1.5, radius=10, tip=(24.0, 19.5), scale=1.2, outline=1.4, shadow=(1.0, 1.4),
             arcs=[(6.0, 2.4, 1.0), (10.2, 2.4, 0.72), (14.4, 2.4, 0.45)], sweep=(118, 338)),
    40: dict(inset=1, radius=8.5, tip=(20.0, 16.5), scale=1.0, outline=1.2, shadow=(0.9, 1.2),
             arcs=[(5.0, 2.0, 1.0), (8.5, 2.0, 0.72), (12.0, 2.0, 0.45)], sweep=(118, 338)),
    32: dict(inset=1, radius=6.5, tip=(16.5, 13.5), scale=0.8, outline=1.0, shadow=(0.8, 1.0),
             arcs=[(5.0, 1.0, 1.0), (8.0, 1.0, 0.75), (11.0, 1.0, 0.5)], sweep=(120, 336)),
    24: dict(inset=0.5, radius=5, tip=(12.5, 8.5), arcs=[(4.0, 1.0, 1.0), (7.0, 1.0, 0.6)], sweep=(122, 332),
             art=[
                 "o",
                 "oo",
                 "owo",
                 "owwo",
                 "owwwo",
                 "owwwwo",
                 "owwwwwo",
                 "owwwwwwo",
                 "owwwwwwwo",
                 "owwwwoooo",
                 "owwowwo",
                 "owo.owwo",
                 "oo..owwo",
                 "o....owwo",
                 "......oo",
             ]),
    20: dict(inset=0.5, radius=4, tip=(9.5, 6.5), crisp_arcs=[(3.0, 1.0), (5.0, 0.6)], sweep=(120, 336),
             art=[
                 "o",
                 "oo",
                 "owo",
                 "owwo",
                 "owwwo",
                 "owwwwo",
                 "owwwwwo",
                 "owwwwwwo",
                 "owwwoooo",
                 "owowwo",
                 "oo.owwo",
                 "o...owwo",
                 ".....oo",
             ]),
}

# 16 pixels drawn by hand: o outline, w fill, 1 and 2 the ripple arcs, . the bare tile.
SMALL = [
    "................",
    "....22222.......",
    "...2.....2......",
    "..2..111..2.....",
    ".2..1...1.......",
    ".2.1..o.........",
    ".2.1..oo........",
    ".2.1..owo.......",
    ".2....owwo......",
    "......owwwo.....",
    "......owwwwo....",
    "......owwwwwo...",
    "......owwwoooo..",
    "......owowwo....",
    "......oo.owwo...",
    "......o...ooo...",
]


def draw_tile(img, inset, radius, ss=6, e=0.6):
    """The rounded tile with a darker edge line e pixels wide."""
    n = img.size
    x0 = y0 = inset
    x1 = y1 = n - inset
    layer(img, lambda x, y: in_round_rect(x, y, x0, y0, x1, y1, radius), TILE_EDGE, ss=ss)
    layer(img, lambda x, y: in_round_rect(x, y, x0 + e, y0 + e, x1 - e, y1 - e, radius - e),
          tile_color(n), ss=ss)


def crisp_arc(img, cx, cy, r, a0, a1, alpha):
    """A one-pixel arc with no blur: the pixels whose centres lie within half a pixel of it."""
    for y in range(img.size):
        for x in range(img.size):
            dx, dy = x + 0.5 - cx, y + 0.5 - cy
            if abs(math.sqrt(dx * dx + dy * dy) - r) > 0.5:
                continue
            a = math.degrees(math.atan2(dy, dx)) % 360
            if a0 <= a <= a1 or a0 <= a + 360 <= a1:
                img.over(x, y, RIPPLE, alpha)


def draw_planned(size):
    p = PLANS[size]
    ss = p.get("ss", 6)
    img = Image(size)
    draw_tile(img, p["inset"], p["radius"], ss, p.get("edge", 0.6))
    tx, ty = p["tip"]
    a0, a1 = p["sweep"]
    for r, w, op in p.get("arcs", []):
        layer(img, lambda x, y, r=r, w=w: in_arc(x, y, tx, ty, r, w, a0, a1), RIPPLE, op, ss,
              box=(tx - r - w, ty - r - w, tx + r + w, ty + r + w))
    for r, op in p.get("crisp_arcs", []):
        crisp_arc(img, tx, ty, r, a0, a1, op)
    if "art" in p:
        # The pointer by hand, its tip on the pixel the arcs are centred on.
        paint_art(img, p["art"], int(tx), int(ty))
        return img
    arrow = arrow_polygon(tx, ty, p["scale"])
    o = p["outline"]
    bx0, by0, bx1, by1 = arrow.box
    box = (bx0 - 3, by0 - 3, bx1 + 4, by1 + 4)
    if p["shadow"]:
        sx, sy = p["shadow"]
        shadow = arrow_polygon(tx + sx, ty + sy, p["scale"])
        # Two passes, a wide faint one and a tight one, stand in for a blur.
        layer(img, lambda x, y: shadow.signed(x, y) <= o * 1.6, SHADOW, 0.14, ss, box=box)
        layer(img, lambda x, y: shadow.signed(x, y) <= o * 0.6, SHADOW, 0.22, ss, box=box)
    layer(img, lambda x, y: arrow.signed(x, y) <= o / 2, OUTLINE, ss=ss, box=box)
    layer(img, lambda x, y: arrow.signed(x, y) <= -o / 2, FILL, ss=ss, box=box)
    return img


ART_PAINT = {"o": (OUTLINE, 1.0), "w": (FILL, 1.0), "1": (RIPPLE, 1.0), "2": (RIPPLE, 0.6)}


def paint_art(img, rows, ox=0, oy=0):
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch in ART_PAINT:
                rgb, a = ART_PAINT[ch]
                img.over(ox + x, oy + y, rgb, a)


def draw_small():
    img = Image(16)
    draw_tile(img, 0, 3)
    assert all(len(row) == 16 for row in SMALL)
    paint_art(img, SMALL)
    return img


def draw(size):
    return draw_small() if size == 16 else draw_planned(size)


# --- files -------------------------------------------------------------------------------------

def dib_entry(img):
    n = img.size
    rows = img.bgra()
    header = struct.pack("<IiiHHIIiiII", 40, n, n * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = b"".join(reversed(rows))  # bottom-up
    mask_stride = ((n + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x in range(n):
            if row[x * 4 + 3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + xor + bytes(mask)


def png_entry(img):
    rows = [bytearray(b for x in range(img.size) for b in (r[x * 4 + 2], r[x * 4 + 1], r[x * 4], r[x * 4 + 3]))
            for r in img.bgra()]
    return png_bytes(img.size, img.size, rows, alpha=True)


def ico_bytes(images):
    entries = [png_entry(img) if img.size in PNG_SIZES else dib_entry(img) for img in images]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for img, data in zip(images, entries):
        n = img.size
        out += struct.pack("<BBBBHHII", n % 256, n % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b"".join(entries)


def png_bytes(width, height, rows, alpha=False):
    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + bytes(r) for r in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def preview(images, path):
    """Each size enlarged to 256 pixels on a light and on a dark checker, and all at actual size."""
    big, gap = 256, 16
    actual = max(img.size for img in images)
    width = gap + len(images) * (big + gap)
    height = gap + 2 * (big + gap) + 2 * (actual + gap)
    canvas = [[(250, 250, 250)] * width for _ in range(height)]

    def put(img, ox, oy, scale, bg):
        rows = img.bgra()
        for y in range(img.size * scale):
            for x in range(img.size * scale):
                sx, sy = x // scale, y // scale
                b, g, r, a = rows[sy][sx * 4:sx * 4 + 4]
                base = bg(x, y)
                k = a / 255
                canvas[oy + y][ox + x] = tuple(round(c * k + d * (1 - k)) for c, d in zip((r, g, b), base))

    light = lambda x, y: (255, 255, 255) if (x // 16 + y // 16) % 2 else (230, 230, 230)
    dark = lambda x, y: (40, 40, 44) if (x // 16 + y // 16) % 2 else (60, 60, 66)
    for i, img in enumerate(images):
        ox = gap + i * (big + gap)
        scale = big // img.size
        put(img, ox, gap, scale, light)
        put(img, ox, gap * 2 + big, scale, dark)
    y = gap * 3 + big * 2
    for row_bg in ((lambda x, y: (255, 255, 255)), (lambda x, y: (32, 32, 36))):
        for yy in range(actual + gap):
            for xx in range(width):
                canvas[y + yy][xx] = row_bg(xx, yy)
        x = gap
        for img in images:
            put(img, x, y + (actual - img.size) // 2, 1, row_bg)
            x += img.size + gap
        y += actual + gap
    path.write_bytes(png_bytes(width, height, [bytearray(b for px in row for b in px) for row in canvas]))


def main(argv):
    images = [draw(n) for n in SIZES]
    data = ico_bytes(images)
    if "--check" in argv:
        if not OUT.exists() or OUT.read_bytes() != data:
            print(f"{OUT.relative_to(ROOT)} is out of date; run scripts/make-icon.py", file=sys.stderr)
            return 1
        return 0
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_bytes(data)
    if "--preview" in argv:
        folder = pathlib.Path(argv[argv.index("--preview") + 1])
        folder.mkdir(parents=True, exist_ok=True)
        preview(images, folder / "icon-preview.png")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
