#!/usr/bin/env python3
"""Writes the 33 built-in skin files skins/01.she .. skins/33.she.

Each skin is given by a handful of base colours (caption gradient, caption text, client face,
text, accent); the rest of its palette is derived from them by the rules of its family (a light
or a dark client), and any value can be pinned by hand. Skin 15 is the one the program attaches,
so every one of its values is chosen by hand.

  scripts/make-skins.py           rewrite the files
  scripts/make-skins.py --check   exit 1 if a file differs from what would be written

Stops with an error when a palette would be hard to read (text contrast below 4.5:1), so an
unreadable skin is never written.
"""

import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "skins"


# --- colour helpers ------------------------------------------------------------------------

def rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def hexc(c):
    return "#%02X%02X%02X" % tuple(max(0, min(255, round(v))) for v in c)


def mix(a, b, t):
    a, b = rgb(a), rgb(b)
    return hexc(tuple(x + (y - x) * t for x, y in zip(a, b)))


def lighten(c, t):
    return mix(c, "#FFFFFF", t)


def darken(c, t):
    return mix(c, "#000000", t)


def desaturate(c, t):
    r, g, b = rgb(c)
    grey = 0.299 * r + 0.587 * g + 0.114 * b
    return hexc(tuple(v + (grey - v) * t for v in (r, g, b)))


def luminance(c):
    def lin(v):
        v /= 255.0
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (lin(v) for v in rgb(c))
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def reach_contrast(fg, backgrounds, ratio):
    """Moves fg towards black or white, whichever it already leans to, until it reads."""
    pole = "#000000" if luminance(fg) < min(luminance(b) for b in backgrounds) else "#FFFFFF"
    for step in range(101):
        c = mix(fg, pole, step / 100)
        if all(contrast(c, b) >= ratio for b in backgrounds):
            return c
    return pole


# --- the palettes --------------------------------------------------------------------------

# num, name, family, caption (top, bottom), caption text, face, text, accent, description
SKINS = [
    (1, "Porcelain", "light", ("#EEF0F3", "#DDE1E6"), "#1E2329", "#F6F7F9", "#1F2429", "#2F6FDE",
     "a pale grey caption with dark lettering over an almost white client; quiet and neutral"),
    (2, "Graphite", "dark", ("#303236", "#26282B"), "#E8EAED", "#2D2F33", "#E4E6E9", "#5A9CF8",
     "charcoal throughout, soft white text and a clear blue accent"),
    (3, "Ocean", "light", ("#136A9C", "#0C5079"), "#FFFFFF", "#EEF5F9", "#12303F", "#1689C9",
     "a sea-blue caption over a faintly blue client"),
    (4, "Forest", "light", ("#32684A", "#24503A"), "#F4FAF5", "#F1F5F0", "#1C2B20", "#3C8D57",
     "pine-green caption, a pale sage client and green highlights"),
    (5, "Midnight", "dark", ("#18203A", "#0F1528"), "#E2E8F6", "#1A2236", "#DCE3F0", "#7B96FF",
     "deep navy with a periwinkle accent"),
    (6, "Sandstone", "light", ("#D2B088", "#BE9A6C"), "#2A1D0E", "#FAF6F0", "#3A2C1C", "#B5702D",
     "a warm tan caption with brown lettering over cream"),
    (7, "Crimson", "light", ("#951E2E", "#741622"), "#FFF5F6", "#F8F3F3", "#2B1518", "#C42D3F",
     "a deep red caption over a warm off-white client"),
    (8, "Lavender", "light", ("#6B5B9A", "#564783"), "#FBF9FF", "#F5F3FA", "#2A2440", "#7B61D1",
     "muted violet caption, a lilac-tinted client"),
    (9, "Ember", "dark", ("#2E211C", "#211814"), "#F3E6DD", "#2C2320", "#EFE4DD", "#F08A3C",
     "dark brown-black with glowing orange accents"),
    (10, "Mint", "light", ("#24806A", "#1B6A57"), "#FFFFFF", "#F0F8F5", "#173129", "#2E9C7F",
     "fresh teal-green caption over a cool mint-white client"),
    (11, "Steel", "light", ("#4C5A6A", "#3C4856"), "#F2F5F8", "#EFF1F3", "#1E252D", "#4C7FB0",
     "blue-grey steel caption over light grey; businesslike"),
    (12, "Aubergine", "dark", ("#33203A", "#24152B"), "#F1E6F5", "#2A1F30", "#EDE3F2", "#C17BE0",
     "dark plum with an orchid accent"),
    (13, "Sky", "light", ("#DCECFA", "#C6DFF4"), "#0F2A44", "#F7FAFD", "#142B40", "#2A7BD1",
     "a light sky-blue caption with navy lettering over white"),
    (14, "Lagoon", "dark", ("#1D2829", "#152021"), "#DDEBEC", "#1F2A2C", "#DDEBEC", "#2EC4B6",
     "dark teal-grey with a bright turquoise accent"),
    (15, "Slate", "light", ("#2F4560", "#22344B"), "#F5F8FC", "#F2F4F7", "#1E2733", "#3C78D8",
     "a deep slate-blue caption over a cool, light client; blue accent for hover and focus"),
    (16, "Rose", "light", ("#B4526E", "#99435C"), "#FFFFFF", "#FBF5F7", "#3A1F28", "#C8567A",
     "dusty-rose caption over a blush-white client"),
    (17, "Obsidian", "dark", ("#121315", "#0A0B0C"), "#EDEDED", "#17181A", "#E8E8E8", "#A7B1BF",
     "near-black, grey accents; the most restrained of the dark skins"),
    (18, "Olive", "light", ("#5C6432", "#495027"), "#F7F8EE", "#F5F5EE", "#2A2C1A", "#7E8A3C",
     "olive-drab caption over a parchment client"),
    (19, "Arctic", "light", ("#FFFFFF", "#EEF2F6"), "#1B2430", "#F8FAFC", "#1B2430", "#0A7CEB",
     "white on white: a bright caption, hairline borders and a vivid blue accent"),
    (20, "Copper", "light", ("#8A4B2A", "#723C20"), "#FFF4EC", "#FAF4EF", "#33200F", "#C06A35",
     "burnished copper caption over a warm cream client"),
    (21, "Fjord", "dark", ("#3B4252", "#2E3440"), "#ECEFF4", "#2E3440", "#E5E9F0", "#88C0D0",
     "cool blue-grey evening tones with a glacier-blue accent"),
    (22, "Sunflower", "light", ("#F2C438", "#E2AE1A"), "#2B2105", "#FFFCF2", "#2E2610", "#C98F00",
     "a golden caption with dark brown lettering over warm white"),
    (23, "Deep Sea", "dark", ("#0B2D3E", "#072130"), "#D8EEF7", "#0E2F40", "#D8EEF7", "#3CB4E6",
     "blue-green depths with a bright cyan accent"),
    (24, "Heather", "light", ("#6F6275", "#5C5163"), "#FAF7FB", "#F6F4F7", "#2B2530", "#8E6FA8",
     "greyed mauve caption over a pale heather client"),
    (25, "Moss", "dark", ("#1F2B20", "#172118"), "#E3EEE1", "#202B21", "#E1ECDF", "#7BC47F",
     "dark moss green with a leaf-green accent"),
    (26, "Cobalt", "light", ("#1F51B8", "#173F93"), "#FFFFFF", "#F2F5FC", "#16224A", "#2F6BEB",
     "saturated cobalt caption over a blue-white client"),
    (27, "Terminal", "dark", ("#0E1B10", "#08120A"), "#B8F5C0", "#0B140D", "#B8F5C0", "#3DDC68",
     "phosphor green on black"),
    (28, "Blush", "light", ("#F5DDE2", "#EBC9D0"), "#3B1E25", "#FFF8F9", "#3B1E25", "#D2607A",
     "a soft pink caption with deep wine lettering over white"),
    (29, "Dusk", "dark", ("#2B2642", "#211D34"), "#E8E3F6", "#262238", "#E6E1F5", "#9D8CFF",
     "violet twilight with a lavender accent"),
    (30, "Harbour", "light", ("#2F5D62", "#244A4E"), "#F2FAFA", "#F0F5F5", "#1A2C2E", "#3E8E94",
     "sea-green slate caption over a misty client"),
    (31, "Mocha", "dark", ("#3D302A", "#2F2521"), "#F3E9E2", "#352A25", "#F1E7E0", "#D4A373",
     "coffee browns with a caramel accent"),
    (32, "Citrus", "light", ("#4B7616", "#3D6011"), "#FBFFF4", "#F7FAF0", "#24301A", "#6FA82A",
     "lime-green caption over a fresh pale client"),
    (33, "Onyx Gold", "dark", ("#1B1B1B", "#121212"), "#EFE7D3", "#1E1E1E", "#EDE6D6", "#D4AF37",
     "black with gold lettering and accents"),
]

# Values pinned by hand. Skin 15 is the program's own: all of it is chosen, not derived.
PINNED = {
    15: {
        "captionInactive": ("#CAD2DC", "#BDC6D2"),
        "captionTextInactive": "#3E4A5A",
        "frame": "#1B2A3D",
        "frameInactive": "#A9B3C0",
        "frameHighlight": "#46607F",
        "cornerRadius": 6,
        "closeGlyph": "#D6DEE8",
        "closeGlyphHot": "#FFFFFF",
        "closeHot": "#D64541",
        "closePressed": "#B0332F",
        "button": ("#FFFFFF", "#E8ECF1"),
        "buttonHot": ("#F7FAFE", "#DCE7F5"),
        "buttonPressed": ("#CFDAE8", "#DFE6EF"),
        "buttonBorder": "#AEB8C5",
        "buttonBorderHot": "#3C78D8",
        "buttonBorderDefault": "#5483CF",
        "buttonText": "#1E2733",
        "buttonTextDisabled": "#8A94A2",
        "buttonFaceDisabled": "#EAEDF1",
        "focusRing": "#3C78D8",
        "buttonRadius": 4,
        "editBackground": "#FFFFFF",
        "editText": "#1E2733",
        "editBorder": "#B3BDCA",
        "editBorderFocused": "#3C78D8",
        "boxBackground": "#FFFFFF",
        "boxText": "#1E2733",
        "boxFooter": "#EDF0F4",
    },
    17: {"cornerRadius": 0, "buttonRadius": 0},
    19: {"frame": "#C9D1DA", "frameInactive": "#DDE2E8", "frameHighlight": "#FFFFFF",
         "cornerRadius": 8, "buttonRadius": 6},
    22: {"closeGlyph": "#4A3A0B"},
    27: {"cornerRadius": 0, "buttonRadius": 0, "closeHot": "#B3261E"},
    28: {"cornerRadius": 10, "buttonRadius": 8},
    13: {"cornerRadius": 8, "buttonRadius": 5},
    33: {"closeHot": "#A8322D", "buttonBorderHot": "#D4AF37"},
}

# Rounding varies a little by character; skins not listed take (6, 3).
RADII = {1: (4, 3), 2: (6, 3), 5: (8, 4), 6: (4, 2), 7: (2, 2), 11: (3, 2), 12: (8, 4),
         14: (6, 4), 18: (4, 2), 20: (5, 3), 21: (6, 4), 24: (7, 4), 26: (4, 3), 29: (10, 6),
         30: (5, 3), 31: (6, 3), 32: (6, 5)}

CLOSE_RED = "#D9413A"


def derive(num, family, cap, cap_text, face, text, accent):
    top, bottom = cap
    v = {}
    corner, button_radius = RADII.get(num, (6, 3))
    if family == "light":
        inactive = (mix(desaturate(top, 0.6), face, 0.55), mix(desaturate(bottom, 0.6), face, 0.5))
        v["caption"] = cap
        v["captionInactive"] = inactive
        v["captionText"] = cap_text
        v["captionTextInactive"] = reach_contrast(mix(text, inactive[1], 0.25), inactive, 4.0)
        v["frame"] = darken(bottom, 0.25)
        v["frameInactive"] = mix(desaturate(darken(bottom, 0.25), 0.6), face, 0.45)
        v["frameHighlight"] = lighten(top, 0.18)
    else:
        inactive = (mix(desaturate(top, 0.4), face, 0.5), mix(desaturate(bottom, 0.4), face, 0.5))
        v["caption"] = cap
        v["captionInactive"] = inactive
        v["captionText"] = cap_text
        v["captionTextInactive"] = reach_contrast(mix(cap_text, inactive[1], 0.45), inactive, 3.5)
        v["frame"] = darken(bottom, 0.4)
        v["frameInactive"] = mix(darken(bottom, 0.4), face, 0.4)
        v["frameHighlight"] = lighten(top, 0.10)
    v["cornerRadius"] = corner

    v["closeGlyph"] = reach_contrast(mix(cap_text, top, 0.2), cap, 3.0)
    v["closeGlyphHot"] = "#FFFFFF"
    v["closeHot"] = CLOSE_RED
    v["closePressed"] = darken(CLOSE_RED, 0.18)

    v["face"] = face
    v["text"] = text

    if family == "light":
        v["button"] = (lighten(face, 0.7), darken(face, 0.05))
        v["buttonHot"] = (mix(lighten(face, 0.7), accent, 0.06), mix(face, accent, 0.12))
        v["buttonPressed"] = (mix(darken(face, 0.12), accent, 0.10), mix(darken(face, 0.05), accent, 0.06))
        v["buttonBorder"] = mix(face, text, 0.32)
        v["buttonBorderHot"] = accent
        v["buttonBorderDefault"] = mix(accent, v["buttonBorder"], 0.3)
        v["buttonText"] = text
        v["buttonTextDisabled"] = mix(text, face, 0.55)
        v["buttonFaceDisabled"] = darken(desaturate(face, 0.5), 0.03)
        v["focusRing"] = accent
        v["buttonRadius"] = button_radius
        v["editBackground"] = "#FFFFFF"
        v["editText"] = text
        v["editBorder"] = mix(face, text, 0.28)
        v["editBorderFocused"] = accent
        v["boxBackground"] = lighten(face, 0.6)
        v["boxText"] = text
        v["boxFooter"] = darken(face, 0.04)
    else:
        v["button"] = (lighten(face, 0.12), lighten(face, 0.06))
        v["buttonHot"] = (mix(lighten(face, 0.16), accent, 0.12), mix(lighten(face, 0.08), accent, 0.12))
        v["buttonPressed"] = (darken(face, 0.25), mix(face, accent, 0.08))
        v["buttonBorder"] = mix(face, text, 0.28)
        v["buttonBorderHot"] = accent
        v["buttonBorderDefault"] = mix(accent, v["buttonBorder"], 0.3)
        v["buttonText"] = text
        v["buttonTextDisabled"] = mix(text, face, 0.55)
        v["buttonFaceDisabled"] = lighten(face, 0.03)
        v["focusRing"] = accent
        v["buttonRadius"] = button_radius
        v["editBackground"] = darken(face, 0.3)
        v["editText"] = text
        v["editBorder"] = mix(face, text, 0.25)
        v["editBorderFocused"] = accent
        v["boxBackground"] = lighten(face, 0.05)
        v["boxText"] = text
        v["boxFooter"] = darken(face, 0.2)
    return v


# Pairs that must read: (foreground key, background key, minimum ratio). Inactive captions and
# glyphs are not running text, so 3:1 is enough for them.
READABLE = [
    ("text", "face", 4.5),
    ("captionText", "caption", 4.5),
    ("captionTextInactive", "captionInactive", 3.0),
    ("buttonText", "button", 4.5),
    ("buttonText", "buttonHot", 4.5),
    ("buttonText", "buttonPressed", 4.5),
    ("editText", "editBackground", 4.5),
    ("boxText", "boxBackground", 4.5),
    ("boxText", "boxFooter", 4.5),
    ("closeGlyph", "caption", 3.0),
    ("closeGlyphHot", "closeHot", 3.0),
    ("closeGlyphHot", "closePressed", 3.0),
]


def colours_of(value):
    return list(value) if isinstance(value, tuple) else [value]


def check_readable(num, v):
    worst = {}
    for fg, bg, need in READABLE:
        for b in colours_of(v[bg]):
            r = contrast(v[fg], b)
            if r < need:
                sys.exit("skin %d: %s on %s is %.2f:1, needs %.1f:1" % (num, fg, bg, r, need))
            worst[(fg, bg)] = min(worst.get((fg, bg), 99), r)
    return worst


# --- writing -------------------------------------------------------------------------------

SECTIONS = [
    ("Caption bar and frame", [
        ("caption", "active caption, top to bottom"),
        ("captionInactive", "caption of a window in the background"),
        ("captionText", None),
        ("captionTextInactive", None),
        ("frame", "outer border"),
        ("frameInactive", None),
        ("frameHighlight", "one-pixel line just inside the border"),
        ("cornerRadius", "rounded top corners, pixels (0..12)"),
    ]),
    ("Close button", [
        ("closeGlyph", "the cross"),
        ("closeGlyphHot", "the cross under the pointer"),
        ("closeHot", "fill under the pointer"),
        ("closePressed", "fill while held down"),
    ]),
    ("Client area", [
        ("face", "window background"),
        ("text", "labels"),
    ]),
    ("Push buttons", [
        ("button", "resting, top to bottom"),
        ("buttonHot", "under the pointer"),
        ("buttonPressed", "held down"),
        ("buttonBorder", None),
        ("buttonBorderHot", None),
        ("buttonBorderDefault", "the default button, two pixels wide"),
        ("buttonText", None),
        ("buttonTextDisabled", None),
        ("buttonFaceDisabled", None),
        ("focusRing", "dotted ring of the focused button"),
        ("buttonRadius", "pixels (0..8)"),
    ]),
    ("Edit boxes", [
        ("editBackground", None),
        ("editText", None),
        ("editBorder", None),
        ("editBorderFocused", "border while typing"),
    ]),
    ("Message boxes", [
        ("boxBackground", None),
        ("boxText", None),
        ("boxFooter", "strip that holds the buttons"),
    ]),
]


def fmt(value):
    if isinstance(value, tuple):
        return "%s %s" % value
    return str(value)


def render(num, name, family, desc, cap, face, text, accent, v):
    worst = check_readable(num, v)
    lines = [
        ".SHE 1",
        "; Zelvotap skin %d: %s" % (num, name),
        "; %s." % (desc[0].upper() + desc[1:]),
        "; Family: %s client, %s caption." % (
            family, "dark" if luminance(cap[1]) < 0.3 else "light"),
        ";",
        "; Palette",
        ";   caption  %s -> %s" % cap,
        ";   client   %s" % face,
        ";   text     %s" % text,
        ";   accent   %s   (hover border, focus ring, focused edit box)" % accent,
        ";",
        "; Contrast (lowest over each gradient)",
        ";   labels on client          %5.1f:1" % worst[("text", "face")],
        ";   caption text              %5.1f:1" % worst[("captionText", "caption")],
        ";   button text               %5.1f:1" % min(
            worst[("buttonText", k)] for k in ("button", "buttonHot", "buttonPressed")),
        ";   edit text                 %5.1f:1" % worst[("editText", "editBackground")],
        ";   message box text          %5.1f:1" % worst[("boxText", "boxBackground")],
        "",
        "name = %s" % name,
    ]
    for title, keys in SECTIONS:
        lines.append("")
        lines.append("; --- %s %s" % (title, "-" * (60 - len(title))))
        for key, note in keys:
            entry = "%-20s = %s" % (key, fmt(v[key]))
            if note:
                entry = "%-44s ; %s" % (entry, note)
            lines.append(entry)
    return "\n".join(lines) + "\n"


def build_all():
    files = {}
    seen = set()
    for num, name, family, cap, cap_text, face, text, accent, desc in SKINS:
        v = derive(num, family, cap, cap_text, face, text, accent)
        v.update(PINNED.get(num, {}))
        key = tuple(fmt(v[k]) for _, keys in SECTIONS for k, _ in keys)
        if key in seen:
            sys.exit("skin %d repeats another skin" % num)
        seen.add(key)
        files["%02d.she" % num] = render(num, name, family, desc, cap, face, text, accent, v)
    if sorted(files) != ["%02d.she" % n for n in range(1, 34)]:
        sys.exit("the skins must be numbered 1 to 33")
    return files


def main():
    check = "--check" in sys.argv[1:]
    files = build_all()
    stale = []
    for fname, content in files.items():
        path = OUT / fname
        data = content.encode("ascii")
        if check:
            if not path.exists() or path.read_bytes() != data:
                stale.append(fname)
        else:
            OUT.mkdir(exist_ok=True)
            path.write_bytes(data)
    if stale:
        print("out of date: " + " ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
