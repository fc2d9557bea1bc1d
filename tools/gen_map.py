#!/usr/bin/env python3
"""Writes the world map: the land pictures land_<id> (570 x 600, drawn around the area markers of
server/content/world.json so that trails join them and nothing stands under a marker), the small
pictures of the map screen, and the library symbols of the map screen in assets/library/map.json
(the screen, the land panel, the level row, the banner, the sky and paging buttons and the
pointing arrow). Palette and helpers from svg.py / gen_layouts.py."""
import json
import math
import os
import random

import gen_layouts as g
from svg import PALETTE as P, doc, lin, rad, write

HERE = os.path.dirname(os.path.abspath(__file__))
PICS = os.path.join(HERE, "..", "assets", "pictures")
WORLD = os.path.join(HERE, "..", "server", "content", "world.json")
OUT = os.path.join(g.OUT, "map.json")

W, H = 570, 600
MARKER = 80


def smooth_path(points):
    """A closed curve through the points (Catmull-Rom turned into cubic Beziers)."""
    n = len(points)
    d = f"M{points[0][0]:.1f} {points[0][1]:.1f}"
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{c1[0]:.1f} {c1[1]:.1f} {c2[0]:.1f} {c2[1]:.1f} {p2[0]:.1f} {p2[1]:.1f}"
    return d + " Z"


def blob(rng, cx, cy, rx, ry, n=14, wobble=0.16):
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        k = 1 + rng.uniform(-wobble, wobble)
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return smooth_path(pts)


def tree(x, y, s, leaf, dark):
    return (f'<ellipse cx="{x}" cy="{y + 4 * s}" rx="{9 * s:.1f}" ry="{3 * s:.1f}" fill="#000000" opacity="0.25"/>'
            f'<rect x="{x - 2 * s:.1f}" y="{y - 6 * s:.1f}" width="{4 * s:.1f}" height="{10 * s:.1f}" fill="#6B4423"/>'
            f'<circle cx="{x}" cy="{y - 12 * s:.1f}" r="{10 * s:.1f}" fill="{dark}"/>'
            f'<circle cx="{x - 2 * s:.1f}" cy="{y - 14 * s:.1f}" r="{7 * s:.1f}" fill="{leaf}"/>'
            f'<circle cx="{x - 4 * s:.1f}" cy="{y - 17 * s:.1f}" r="{2.5 * s:.1f}" fill="#FFFFFF" opacity="0.35"/>')


def pine(x, y, s, leaf, dark, snow=False):
    top = f'<path d="M{x} {y - 30 * s:.1f} L{x + 6 * s:.1f} {y - 20 * s:.1f} L{x - 6 * s:.1f} {y - 20 * s:.1f} Z" fill="#FFFFFF"/>' if snow else ""
    return (f'<ellipse cx="{x}" cy="{y + 2 * s}" rx="{8 * s:.1f}" ry="{3 * s:.1f}" fill="#000000" opacity="0.25"/>'
            f'<rect x="{x - 2 * s:.1f}" y="{y - 4 * s:.1f}" width="{4 * s:.1f}" height="{6 * s:.1f}" fill="#5A3A1E"/>'
            f'<path d="M{x} {y - 30 * s:.1f} L{x + 11 * s:.1f} {y - 4 * s:.1f} L{x - 11 * s:.1f} {y - 4 * s:.1f} Z" fill="{dark}"/>'
            f'<path d="M{x} {y - 30 * s:.1f} L{x + 3 * s:.1f} {y - 4 * s:.1f} L{x - 11 * s:.1f} {y - 4 * s:.1f} Z" fill="{leaf}"/>' + top)


def palm(x, y, s):
    fronds = "".join(
        f'<path d="M{x + 6 * s:.1f} {y - 26 * s:.1f} q{dx * s:.1f} {-8 * s:.1f} {dx * 2 * s:.1f} {dy * s:.1f}" '
        f'stroke="#2F9E44" stroke-width="{4 * s:.1f}" fill="none" stroke-linecap="round"/>'
        for dx, dy in ((8, 4), (-8, 4), (6, -6), (-6, -6), (10, 10), (-10, 10)))
    return (f'<ellipse cx="{x}" cy="{y + 2 * s}" rx="{8 * s:.1f}" ry="{3 * s:.1f}" fill="#000000" opacity="0.25"/>'
            f'<path d="M{x} {y} Q{x + 2 * s:.1f} {y - 14 * s:.1f} {x + 6 * s:.1f} {y - 26 * s:.1f}" stroke="#8B5A2B" '
            f'stroke-width="{4 * s:.1f}" fill="none" stroke-linecap="round"/>' + fronds)


def mountain(x, y, s, rock, dark, snow="#FFFFFF"):
    return (f'<path d="M{x - 34 * s:.1f} {y} L{x} {y - 52 * s:.1f} L{x + 34 * s:.1f} {y} Z" fill="{rock}"/>'
            f'<path d="M{x} {y - 52 * s:.1f} L{x + 34 * s:.1f} {y} L{x + 6 * s:.1f} {y} Z" fill="{dark}"/>'
            f'<path d="M{x - 12 * s:.1f} {y - 34 * s:.1f} L{x} {y - 52 * s:.1f} L{x + 12 * s:.1f} {y - 34 * s:.1f} '
            f'L{x + 5 * s:.1f} {y - 38 * s:.1f} L{x} {y - 32 * s:.1f} L{x - 5 * s:.1f} {y - 38 * s:.1f} Z" fill="{snow}"/>')


def house(x, y, s, wall="#FFF6DC", roof="#C92A2A"):
    return (f'<rect x="{x - 9 * s:.1f}" y="{y - 12 * s:.1f}" width="{18 * s:.1f}" height="{12 * s:.1f}" fill="{wall}" stroke="#5A3A1E" stroke-width="1.5"/>'
            f'<path d="M{x - 12 * s:.1f} {y - 11 * s:.1f} L{x} {y - 22 * s:.1f} L{x + 12 * s:.1f} {y - 11 * s:.1f} Z" fill="{roof}" stroke="#5A1E1E" stroke-width="1.5"/>'
            f'<rect x="{x - 2.5 * s:.1f}" y="{y - 7 * s:.1f}" width="{5 * s:.1f}" height="{7 * s:.1f}" fill="#5A3A1E"/>')


def tower(x, y, s):
    return (f'<rect x="{x - 10 * s:.1f}" y="{y - 50 * s:.1f}" width="{20 * s:.1f}" height="{50 * s:.1f}" fill="#B9A3E8" stroke="#3E0E5C" stroke-width="2"/>'
            f'<path d="M{x - 14 * s:.1f} {y - 48 * s:.1f} L{x} {y - 72 * s:.1f} L{x + 14 * s:.1f} {y - 48 * s:.1f} Z" fill="#6B1E82" stroke="#3E0E5C" stroke-width="2"/>'
            f'<rect x="{x - 3 * s:.1f}" y="{y - 38 * s:.1f}" width="{6 * s:.1f}" height="{9 * s:.1f}" fill="{P["gold"]}"/>')


def cloud(x, y, s, opacity=0.85):
    return (f'<g opacity="{opacity}"><ellipse cx="{x}" cy="{y}" rx="{34 * s:.1f}" ry="{12 * s:.1f}" fill="#FFFFFF"/>'
            f'<circle cx="{x - 12 * s:.1f}" cy="{y - 8 * s:.1f}" r="{12 * s:.1f}" fill="#FFFFFF"/>'
            f'<circle cx="{x + 8 * s:.1f}" cy="{y - 12 * s:.1f}" r="{15 * s:.1f}" fill="#FFFFFF"/></g>')


def compass(x, y):
    return (f'<g opacity="0.85"><circle cx="{x}" cy="{y}" r="26" fill="#FFF6DC" opacity="0.2" stroke="#FFF6DC" stroke-width="2"/>'
            f'<path d="M{x} {y - 24} L{x + 6} {y} L{x} {y + 24} L{x - 6} {y} Z" fill="#FFF6DC"/>'
            f'<path d="M{x} {y - 24} L{x + 6} {y} L{x - 6} {y} Z" fill="#E03131"/>'
            f'<path d="M{x - 24} {y} L{x} {y - 5} L{x + 24} {y} L{x} {y + 5} Z" fill="#FFF6DC" opacity="0.8"/>'
            f'<text x="{x}" y="{y - 30}" font-family="Liberation Sans, sans-serif" font-size="14" font-weight="bold" '
            f'fill="#FFF6DC" text-anchor="middle">N</text></g>')


def ship(x, y):
    return (f'<path d="M{x - 18} {y} L{x + 18} {y} L{x + 12} {y + 9} L{x - 12} {y + 9} Z" fill="#8B5A2B" stroke="#4A2E12" stroke-width="1.5"/>'
            f'<rect x="{x - 1}" y="{y - 26}" width="2" height="26" fill="#4A2E12"/>'
            f'<path d="M{x + 1} {y - 24} L{x + 15} {y - 6} L{x + 1} {y - 6} Z" fill="#FFF6DC"/>'
            f'<path d="M{x - 1} {y - 20} L{x - 12} {y - 6} L{x - 1} {y - 6} Z" fill="#FFF6DC" opacity="0.85"/>')


def waves(rng, n, colour="#FFFFFF"):
    out = ""
    for _ in range(n):
        x, y = rng.uniform(10, W - 40), rng.uniform(10, H - 10)
        out += (f'<path d="M{x:.0f} {y:.0f} q7 -6 14 0 t14 0" stroke="{colour}" stroke-width="2.5" '
                f'fill="none" opacity="0.35" stroke-linecap="round"/>')
    return out


def centres(areas):
    return [(a["x"] + MARKER / 2, a["y"] + MARKER / 2) for a in areas]


def trail(points, colour="#FFF6DC"):
    """A dashed trail through the markers, bending a little between them, plus its two loose ends
    leading off towards the neighbouring lands."""
    if not points:
        return ""
    pts = [(points[0][0] - 110, points[0][1] - 120)] + points + [(points[-1][0] + 110, points[-1][1] + 130)]
    d = f"M{pts[0][0]:.0f} {pts[0][1]:.0f}"
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2
        d += f" Q{mx + (y1 - y0) * 0.25:.0f} {my - (x1 - x0) * 0.25:.0f} {x1:.0f} {y1:.0f}"
    return (f'<path d="{d}" stroke="#5A3A1E" stroke-width="11" fill="none" opacity="0.35" stroke-linecap="round"/>'
            f'<path d="{d}" stroke="{colour}" stroke-width="6" fill="none" stroke-dasharray="14 10" stroke-linecap="round"/>')


def clearings(points, fill):
    return "".join(f'<ellipse cx="{x:.0f}" cy="{y + 18:.0f}" rx="62" ry="38" fill="{fill}" opacity="0.55"/>' for x, y in points)


def free(x, y, points, margin=70):
    """Whether decor may stand at (x, y): off the markers, their names and the trail's corridor."""
    for cx, cy in points:
        if abs(x - cx) < margin and -margin < y - cy < margin + 40:
            return False
    return True


def scatter(rng, points, inside, count, draw, tries=600):
    out, placed = [], []
    for _ in range(tries):
        if len(placed) >= count:
            break
        x, y = rng.uniform(20, W - 20), rng.uniform(40, H - 20)
        if not inside(x, y) or not free(x, y, points):
            continue
        if any(abs(x - px) < 22 and abs(y - py) < 18 for px, py in placed):
            continue
        placed.append((x, y))
    for x, y in sorted(placed, key=lambda p: p[1]):  # nearer things in front
        out.append(draw(x, y))
    return "".join(out)


def ellipse_inside(cx, cy, rx, ry, shrink=0.82):
    return lambda x, y: ((x - cx) / (rx * shrink)) ** 2 + ((y - cy) / (ry * shrink)) ** 2 < 1


def island_land(seed, areas, sand, ground_top, ground, edge, decor):
    rng = random.Random(seed)
    pts = centres(areas)
    cx, cy, rx, ry = W / 2, H / 2 + 8, 250, 262
    shape = blob(rng, cx, cy, rx, ry)
    defs = (lin("sea", "#2B6CB0", "#12335E") + rad("land", ground_top, ground, 0.45, 0.35)
            + rad("glow", "#FFFFFF", "#FFFFFF", 0.5, 0.5))
    body = f'<rect width="{W}" height="{H}" fill="url(#sea)"/>' + waves(rng, 26)
    body += f'<path d="{shape}" fill="#0B2545" opacity="0.45" transform="translate(8 14)"/>'
    body += f'<path d="{shape}" fill="{sand}" stroke="{edge}" stroke-width="4"/>'
    inner = blob(random.Random(seed + 1), cx, cy, rx - 22, ry - 22)
    body += f'<path d="{inner}" fill="url(#land)"/>'
    body += clearings(pts, "#FFFFFF")
    body += trail(pts)
    body += decor(rng, pts, ellipse_inside(cx, cy, rx - 24, ry - 24))
    body += compass(W - 44, 50) + ship(60, H - 40)
    return doc(W, H, body, defs)


def meadow(rng, pts, inside):
    out = f'<ellipse cx="420" cy="170" rx="46" ry="24" fill="#4DABF7" stroke="#1C7ED6" stroke-width="3"/>'
    out += scatter(rng, pts, inside, 9, lambda x, y: house(x, y, 1.1, roof=rng.choice(["#C92A2A", "#E67700", "#5F3DC4"])))
    out += scatter(rng, pts, inside, 38, lambda x, y: tree(x, y, rng.uniform(0.9, 1.3), "#51CF66", "#2B8A3E"))
    return out


def ember(rng, pts, inside):
    out = ('<path d="M420 150 L470 80 L490 80 L540 150 Z" fill="#7A3B1E"/><path d="M470 80 L490 80 L482 96 Z" fill="#FF6B00"/>'
           '<path d="M480 84 Q470 40 500 20" stroke="#868E96" stroke-width="10" fill="none" opacity="0.5" stroke-linecap="round"/>'
           '<path d="M476 90 Q466 120 450 150" stroke="#FF922B" stroke-width="5" fill="none"/>')
    out += scatter(rng, pts, inside, 22, lambda x, y: palm(x, y, rng.uniform(0.9, 1.2)))
    out += scatter(rng, pts, inside, 10, lambda x, y: f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="11" ry="7" fill="#A9714B" stroke="#5A3A1E" stroke-width="2"/>')
    out += scatter(rng, pts, inside, 6, lambda x, y: house(x, y, 1.0, wall="#FFE8CC", roof="#D9480F"))
    return out


def peaks(rng, pts, inside):
    out = scatter(rng, pts, inside, 12, lambda x, y: mountain(x, y, rng.uniform(0.8, 1.25), "#8CA0C8", "#5C6F99"))
    out += scatter(rng, pts, inside, 30, lambda x, y: pine(x, y, rng.uniform(0.8, 1.1), "#2F9E74", "#1B5E48", snow=True))
    out += ('<path d="M60 60 l16 -20 l-6 16 l12 -2 l-18 26 l6 -18 Z" fill="#FFE066"/>'
            + cloud(90, 40, 1.0, 0.6) + cloud(470, 560, 0.9, 0.5))
    return out


def sky_land(areas):
    rng = random.Random(99)
    pts = centres(areas)
    defs = lin("sky", "#2B1F66", "#0F0D24") + rad("isle", "#B9A3E8", "#5F3DC4", 0.4, 0.3)
    body = f'<rect width="{W}" height="{H}" fill="url(#sky)"/>'
    for _ in range(70):
        body += f'<circle cx="{rng.uniform(0, W):.0f}" cy="{rng.uniform(0, H):.0f}" r="{rng.uniform(0.8, 2.2):.1f}" fill="#FFFFFF" opacity="{rng.uniform(0.3, 0.9):.2f}"/>'
    body += f'<circle cx="480" cy="90" r="40" fill="#FFF3BF"/><circle cx="496" cy="80" r="36" fill="#2B1F66"/>'
    for x, y in pts:
        isle = blob(rng, x, y + 40, 110, 44, 10, 0.12)
        body += f'<path d="M{x - 100:.0f} {y + 44:.0f} Q{x:.0f} {y + 160:.0f} {x + 100:.0f} {y + 44:.0f} Z" fill="#3E2A6E"/>'
        body += f'<path d="{isle}" fill="url(#isle)" stroke="#3E0E5C" stroke-width="3"/>'
        body += tower(x + 76, y + 40, 0.8) + pine(x - 80, y + 44, 0.8, "#9775FA", "#5F3DC4")
    body += trail(pts, "#FFE066")
    body += cloud(90, 520, 1.3) + cloud(460, 300, 1.0, 0.6) + cloud(300, 560, 1.1, 0.7) + cloud(120, 120, 0.9, 0.5)
    return doc(W, H, body, defs)


def land_pictures():
    with open(WORLD, encoding="utf-8") as f:
        lands = {l["id"]: l for l in json.load(f)["lands"]}
    themes = {
        1: (11, "#F3D9A4", "#A9E5A0", "#4CAF50", "#B7791F", meadow),
        2: (22, "#FFE8A3", "#FFC078", "#E8590C", "#A8761B", ember),
        3: (33, "#DEE2E6", "#C5D3EA", "#6C84B8", "#495057", peaks),
    }
    for lid, (seed, sand, top, ground, edge, decor) in themes.items():
        write(PICS, f"land_{lid}", island_land(seed, lands[lid]["areas"], sand, top, ground, edge, decor))
    write(PICS, "land_99", sky_land(lands[99]["areas"]))


def small_pictures():
    write(PICS, "map_arrow", doc(48, 56,
        '<path d="M14 2 H34 V26 H46 L24 54 L2 26 H14 Z" fill="url(#a)" stroke="#6B4A00" stroke-width="3" stroke-linejoin="round"/>'
        '<path d="M18 6 H24 V28 H18 Z" fill="#FFFFFF" opacity="0.45"/>', lin("a", "#FFE066", "#E8A317")))
    page = ('<path d="M8 6 L48 42 L8 78 Z" fill="url(#p)" stroke="#10264A" stroke-width="4" stroke-linejoin="round"/>'
            '<path d="M14 18 L34 38 L14 40 Z" fill="#FFFFFF" opacity="0.35"/>')
    write(PICS, "map_page_next", doc(56, 84, page, lin("p", "#74C0FC", "#1F4C95")))
    write(PICS, "map_page_prev", doc(56, 84, f'<g transform="translate(56 0) scale(-1 1)">{page}</g>', lin("p", "#74C0FC", "#1F4C95")))
    write(PICS, "map_banner", doc(260, 60,
        '<path d="M0 14 H20 V50 H0 L10 32 Z" fill="#A8761B"/><path d="M260 14 H240 V50 H260 L250 32 Z" fill="#A8761B"/>'
        f'<rect x="14" y="4" width="232" height="48" rx="10" fill="url(#b)" stroke="{P["goldDark"]}" stroke-width="3"/>'
        '<rect x="22" y="9" width="216" height="12" rx="6" fill="#FFFFFF" opacity="0.25"/>',
        lin("b", "#8E44AD", "#4A1E6B")))
    write(PICS, "map_row", doc(248, 74,
        '<rect x="0" y="3" width="248" height="71" rx="14" fill="#000000" opacity="0.35"/>'
        f'<rect x="0" y="0" width="248" height="70" rx="14" fill="{P["panelEdge"]}"/>'
        f'<rect x="3" y="3" width="242" height="64" rx="12" fill="url(#r)"/>'
        f'<rect x="3" y="3" width="8" height="64" rx="4" fill="{P["gold"]}"/>'
        '<rect x="14" y="6" width="226" height="14" rx="7" fill="#FFFFFF" opacity="0.08"/>',
        lin("r", "#3F3A78", P["panel"])))
    write(PICS, "row_clear", doc(36, 36,
        f'<circle cx="18" cy="18" r="16" fill="{P["green"]}" stroke="#0F4A14" stroke-width="3"/>'
        '<path d="M9 18 L16 25 L28 11" stroke="#FFFFFF" stroke-width="4.5" fill="none" stroke-linecap="round" stroke-linejoin="round"/>'))
    write(PICS, "row_story", doc(26, 22,
        '<path d="M13 4 Q7 1 1 3 V20 Q7 18 13 21 Q19 18 25 20 V3 Q19 1 13 4 Z" fill="#FFF6DC" stroke="#3E0E5C" stroke-width="2"/>'
        '<path d="M13 4 V21" stroke="#3E0E5C" stroke-width="2"/>'))
    write(PICS, "sky_icon", doc(40, 32, cloud(20, 22, 0.55, 1.0) + f'<circle cx="30" cy="8" r="5" fill="{P["gold"]}"/>'))
    write(PICS, "land_icon", doc(40, 32,
        '<ellipse cx="20" cy="22" rx="18" ry="9" fill="#4CAF50" stroke="#2B8A3E" stroke-width="2"/>'
        '<circle cx="14" cy="16" r="5" fill="#2B8A3E"/><circle cx="24" cy="14" r="6" fill="#2F9E44"/>'))


def art(w, h, color):
    """A button body (frame 1 up, frame 2 pressed) drawn inline."""
    face, pressed, rim = g.BUTTONS[color]
    r = min(18, h // 2)
    up = [{"rect": [0, 0, w, h], "radius": r, "fill": rim},
          {"rect": [3, 3, w - 6, h - 10], "radius": r - 2, "fill": face},
          {"rect": [8, 6, w - 16, (h - 10) // 3], "radius": max(2, r // 3), "fill": "#FFFFFF", "alpha": 0.25}]
    down = [{"rect": [0, 4, w, h - 4], "radius": r, "fill": rim},
            {"rect": [3, 7, w - 6, h - 12], "radius": r - 2, "fill": pressed}]
    return {"name": "art", "clip": {"frames": 2, "stops": "all",
                                    "children": [{"shape": up, "to": 1}, {"shape": down, "from": 2}]}}


def sky_button():
    face, pressed, rim = g.BUTTONS["purple"]
    w, h = 108, 52
    up = [{"rect": [0, 0, w, h], "radius": 18, "fill": rim},
          {"rect": [3, 3, w - 6, h - 10], "radius": 16, "fill": face},
          {"rect": [10, 6, w - 20, 12], "radius": 6, "fill": "#FFFFFF", "alpha": 0.25}]
    down = [{"rect": [0, 4, w, h - 4], "radius": 18, "fill": rim},
            {"rect": [3, 7, w - 6, h - 12], "radius": 16, "fill": pressed}]
    art = {"name": "art", "clip": {"frames": 2, "stops": "all",
                                   "children": [{"shape": up, "to": 1}, {"shape": down, "from": 2}]}}
    return {"frames": 3, "stops": "all", "labels": {"sky": 1, "land": 3}, "children": [
        art,
        {"picture": "land_icon", "x": 6, "y": 8, "w": 34, "h": 28, "to": 2},
        {"picture": "sky_icon", "x": 6, "y": 8, "w": 34, "h": 28, "from": 3},
        g.text("_txt", 40, 8, 64, 30, 18, g.CREAM, bold=True, value="Sky"),
    ]}


def paging(picture, dx):
    keys = [{"frame": 1, "x": 0}, {"frame": 7, "x": dx}, {"frame": 12, "x": 0}]
    return {"frames": 12, "children": [
        {"name": "art", "picture": picture, "w": 56, "h": 84, "keys": keys}]}


def symbols():
    s = {}
    # The level row: 248 x 74, rows stand 80 px apart in a 570 px view (x 10 or 315).
    s["MapItem_CP_view"] = g.clip(
        {"picture": "map_row", "w": 248, "h": 74},
        g.text("Txt_level_name_EB", 16, 4, 186, 28, 20, g.CREAM, "left", bold=True),
        g.text("Txt_bout_EB", 16, 31, 92, 22, 16, g.GOLD, "left"),
        g.text("Txt_stamina_EB", 106, 31, 100, 22, 16, "#8CE99A", "left"),
        g.text("Txt_activityTime_EB", 16, 50, 190, 22, 16, "#FFC9C9", "left"),
        {"name": "Txt_state_DB", "x": 206, "y": 34, "clip": g.clip({"picture": "row_clear", "w": 34, "h": 34})},
        {"name": "Txt_story_DB", "x": 204, "y": 4, "clip": {"children": [
            art(40, 30, "purple"),
            {"picture": "row_story", "x": 8, "y": 3, "w": 24, "h": 20}]}})
    s["Banner"] = g.clip({"picture": "map_banner", "w": 260, "h": 60},
                         g.text("Txt_name_EB", 24, 12, 212, 32, 22, g.CREAM, bold=True))
    s["MapArrow"] = {"frames": 12, "children": [
        {"name": "art", "picture": "map_arrow", "w": 48, "h": 56,
         "keys": [{"frame": 1, "y": 0}, {"frame": 7, "y": 10}, {"frame": 12, "y": 0}]}]}
    s["mapNext_DB_view"] = paging("map_page_next", 6)
    s["mapPrev_DB_view"] = paging("map_page_prev", -6)
    s["SkyBtn_DB_view"] = sky_button()
    # The land panel: the land picture, the layers and the paging buttons are added by the code.
    s["Stage_PN_view"] = g.clip({"name": "mask_EB", "clip": g.clip(
        {"shape": [{"rect": [0, 0, W, H], "fill": "#0B2545"}]})})
    # The screen: title row (back button, title plate, room for the sky button on the right) and
    # the framed land view between the header and the hub bar.
    back = {"name": "back_DB", "x": 14, "y": 4, "clip": {"children": [
        art(96, 52, "blue"),
        {"picture": "back_arrow", "x": 30, "y": 7, "w": 34, "h": 34}]}}
    title_bar = g.clip(
        {"shape": [{"rect": [124, 2, 386, 56], "radius": 18, "fill": "#000000", "alpha": 0.35},
                   {"rect": [124, 0, 386, 54], "radius": 18, "fill": g.GOLD_DARK},
                   {"rect": [128, 3, 378, 47], "radius": 15, "fill": "#2B2760"},
                   {"rect": [136, 6, 362, 14], "radius": 7, "fill": "#FFFFFF", "alpha": 0.1}]},
        back,
        g.text("Txt_name_EB", 134, 9, 366, 38, 26, g.CREAM, bold=True))
    s["Map_POP_view"] = g.clip(
        {"shape": [{"rect": [25, 208, 590, 616], "radius": 18, "fill": "#000000", "alpha": 0.4},
                   {"rect": [27, 206, 586, 612], "radius": 16, "fill": g.GOLD_DARK},
                   {"rect": [30, 209, 580, 606], "radius": 13, "fill": g.GOLD},
                   {"rect": [33, 212, 574, 604], "radius": 10, "fill": "#0B2545"}]},
        {"name": "title_EB", "x": 0, "y": 0, "visible": False, "text": {"w": 10, "h": 10, "size": 16}},
        {"name": "skyBtn_DB", "x": 0, "y": 0, "visible": False, "clip": g.clip()},
        {"name": "mapPrev_DB", "x": 35, "y": 214, "clip": g.clip()},
        {"name": "mapNext_DB", "x": 605, "y": 214, "clip": g.clip()},
        {"name": "stage_PN", "x": 35, "y": 214, "symbol": "Stage_PN_view"},
        {"name": "back_EB", "x": 0, "y": 152, "clip": title_bar})
    return s


def main():
    land_pictures()
    small_pictures()
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump({"comment": "Written by tools/gen_map.py.", "symbols": symbols()}, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
