"""Small helpers for writing SVG pictures by hand."""
import os

FONT = "Liberation Sans, IPAGothic, sans-serif"

ELEMENT_COLORS = {  # id -> (main, light, dark); the mains are the game's element colours
    0: ("#E7232F", "#FF8A7A", "#7E0F16"),   # fire
    1: ("#31BCD4", "#A5EAF5", "#145F70"),   # water
    2: ("#A1D431", "#DDF5A0", "#4F6E12"),   # wood
    3: ("#E8D521", "#FFF6A8", "#8A7A00"),   # light
    4: ("#C31ABB", "#F0A8EC", "#5E0A5A"),   # dark
    5: ("#F06292", "#FFC1D9", "#A02C58"),   # heart
}

PALETTE = {
    "night": "#1D1B3A",
    "panel": "#2E2A5A",
    "panelEdge": "#8C7BD9",
    "gold": "#F2C14E",
    "goldDark": "#A8761B",
    "cream": "#FFF6DC",
    "button": "#3A7BD5",
    "buttonDark": "#1F4C95",
    "green": "#37B24D",
    "red": "#E03131",
}


def doc(w, h, body, defs=""):
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">{d}{body}</svg>\n')


def lin(gid, c1, c2, vertical=True):
    xy = 'x1="0" y1="0" x2="0" y2="1"' if vertical else 'x1="0" y1="0" x2="1" y2="0"'
    return f'<linearGradient id="{gid}" {xy}><stop offset="0" stop-color="{c1}"/><stop offset="1" stop-color="{c2}"/></linearGradient>'


def rad(gid, c1, c2, cx=0.4, cy=0.35):
    return (f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="0.7"><stop offset="0" stop-color="{c1}"/>'
            f'<stop offset="1" stop-color="{c2}"/></radialGradient>')


def text(x, y, s, size, fill="#FFFFFF", anchor="middle", weight="bold", stroke=None, sw=0):
    st = f' stroke="{stroke}" stroke-width="{sw}" paint-order="stroke"' if stroke else ""
    s = s.replace("&", "&amp;").replace("<", "&lt;")
    return (f'<text x="{x}" y="{y}" font-family="{FONT}" font-size="{size}" font-weight="{weight}" '
            f'fill="{fill}" text-anchor="{anchor}"{st}>{s}</text>')


def star_path(cx, cy, r1, r2, n=5):
    import math
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = -math.pi / 2 + i * math.pi / n
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


def write(folder, name, content):
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, name + ".svg")
    with open(path, "w", encoding="utf-8") as f:
        f.write(content)
    return path
