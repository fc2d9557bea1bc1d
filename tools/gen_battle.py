#!/usr/bin/env python3
"""Writes the battle screen's art: its layout and the curtain halves (assets/library/battle.json),
the battle backdrops, the board frame, the HP strip, the counter frames, the menu icon, the
curtain cloth and the bout separator (assets/pictures/).

Stage plan (640 x 960): the monster area with its backdrop fills y 0..396 (a 320 x 198 picture
drawn at scale 2), the team heads stand at y 294..398 over it, the HP strip runs y 396..426 and the
board's frame fills the rest. The coin and egg counters sit top left, the menu button top right,
the curtain window covers y -26..424."""
import json
import math
import os
import random

from svg import ELEMENT_COLORS, PALETTE, doc, lin, rad, text, write

HERE = os.path.dirname(os.path.abspath(__file__))
PICS = os.path.join(HERE, "..", "assets", "pictures")
LIB = os.path.join(HERE, "..", "assets", "library")
P = PALETTE

STAGE_H = 396          # height of the monster area (the backdrop's drawn height)
BOARD_Y = 426          # top of the board panel
HP_Y = 396             # top of the HP strip
CLOTH_Y = -26          # the curtain window's top; it is 450 high
CLOTH_H = 470          # drawn height of a curtain half (a little more than the window)


def put(name, content):
    write(PICS, name, content)


# ------------------------------------------------------------------ backdrops

def hills(w, base, amp, color, seed, step=40, opacity=1.0):
    rnd = random.Random(seed)
    pts = [(0, base)]
    x = 0
    while x < w:
        x += step
        pts.append((x, base - rnd.uniform(0.2, 1.0) * amp))
    d = f"M0 {base + 200} L" + " L".join(f"{px:.0f} {py:.0f}" for px, py in pts) + f" L{w} {base + 200} Z"
    return f'<path d="{d}" fill="{color}" opacity="{opacity}"/>'


def trees(w, base, color, seed, count=14, size=22):
    rnd = random.Random(seed)
    out = ""
    for i in range(count):
        x = rnd.uniform(0, w)
        h = rnd.uniform(0.7, 1.3) * size
        out += (f'<path d="M{x:.0f} {base - h * 1.6:.0f} L{x + h * 0.5:.0f} {base:.0f} L{x - h * 0.5:.0f} {base:.0f} Z" '
                f'fill="{color}"/>')
    return out


def stars(w, h, seed, n=30):
    rnd = random.Random(seed)
    return "".join(f'<circle cx="{rnd.uniform(0, w):.0f}" cy="{rnd.uniform(0, h):.0f}" r="{rnd.uniform(0.4, 1.2):.1f}" '
                   f'fill="#FFFFFF" opacity="{rnd.uniform(0.3, 0.9):.2f}"/>' for _ in range(n))


def ground(w, top, light, dark):
    """The lit floor the monsters stand on, with a soft spot in the middle."""
    defs = lin("fl", light, dark) + rad("spot", "#FFFFFF", "#FFFFFF00", 0.5, 0.5)
    body = (f'<rect y="{top}" width="{w}" height="{198 - top}" fill="url(#fl)"/>'
            f'<ellipse cx="{w / 2}" cy="{top + 16}" rx="{w * 0.42}" ry="14" fill="url(#spot)" opacity="0.22"/>')
    return defs, body


BACKDROPS = {
    # name -> sky top, sky bottom, far hills, near hills, floor light, floor dark, moon colour, trees
    "battle_bg_1": ("#1B2A5C", "#3E5C8E", "#2C4470", "#1C3150", "#3C6B45", "#1B3622", "#FFF3C4", "#143020"),
    "battle_bg_2": ("#4A1F4E", "#D9785A", "#7A3A4A", "#4E2236", "#A8744A", "#5A3A22", "#FFD7A0", None),
    "battle_bg_3": ("#1A0F1E", "#5A1E1E", "#3A1616", "#2A0E10", "#5A2E22", "#2A1410", "#FF9A4A", None),
}


def backdrops():
    w, h = 320, STAGE_H // 2
    for name, (top, bottom, far, near, fl, fd, moon, tree) in BACKDROPS.items():
        gdefs, gbody = ground(w, 132, fl, fd)
        defs = lin("sky", top, bottom) + rad("glow", moon, moon + "00", 0.5, 0.5) + gdefs
        body = f'<rect width="{w}" height="{h}" fill="url(#sky)"/>' + stars(w, 90, len(name) + ord(name[-1]))
        body += f'<circle cx="248" cy="40" r="34" fill="url(#glow)" opacity="0.6"/><circle cx="248" cy="40" r="15" fill="{moon}"/>'
        body += hills(w, 118, 38, far, 1 + ord(name[-1]), 32, 0.9) + hills(w, 134, 26, near, 7 + ord(name[-1]), 24)
        if tree:
            body += trees(w, 134, tree, ord(name[-1]), 18, 16)
        if name == "battle_bg_3":  # glowing cracks of a volcanic field
            body += ''.join(f'<path d="M{x} {150 + (x % 7)} l12 6 l10 -4 l14 8" stroke="#FF6A2A" stroke-width="1.4" fill="none" opacity="0.7"/>'
                            for x in range(10, 300, 58))
        body += gbody
        body += f'<rect y="{h - 10}" width="{w}" height="10" fill="#000000" opacity="0.25"/>'
        put(name, doc(w, h, body, defs))
    # The arena: a walled court under torches, the same size as the other backdrops.
    defs = lin("sky", "#2A0F2E", "#5A1E3A") + lin("fl", "#6A4A3A", "#2A1A12") + rad("torch", "#FFD27A", "#FF8A2A00", 0.5, 0.5)
    body = f'<rect width="{w}" height="{h}" fill="url(#sky)"/>' + stars(w, 60, 99)
    for r in range(4):
        for k in range(9):
            x = k * 40 + (20 if r % 2 else 0) - 20
            body += f'<rect x="{x + 1}" y="{70 + r * 16}" width="38" height="14" rx="2" fill="#5A4A5A" stroke="#2E2230" stroke-width="1.5"/>'
    for x in (40, 160, 280):
        body += f'<circle cx="{x}" cy="62" r="18" fill="url(#torch)" opacity="0.8"/><rect x="{x - 2}" y="62" width="4" height="14" fill="#3A2A1A"/>'
    body += f'<rect y="134" width="{w}" height="64" fill="url(#fl)"/>'
    put("PVP_BG", doc(w, h, body, defs))


# ------------------------------------------------------------------ board, HP strip, counters, menu

def board_frame():
    """The board's frame: a dark inlaid tray with a gold rim and a faint checker of the 6 x 5 cells."""
    w, h = 640, 960 - BOARD_Y
    defs = lin("tray", "#2A2550", "#15122C") + lin("rim", P["gold"], P["goldDark"])
    body = f'<rect width="{w}" height="{h}" fill="url(#tray)"/>'
    body += f'<rect x="0" y="0" width="{w}" height="4" fill="url(#rim)"/>'
    ox, oy = 8, 5  # the cells' origin inside the panel (board at 5, cells 3 in)
    for r in range(5):
        for c in range(6):
            shade = "#FFFFFF" if (r + c) % 2 == 0 else "#000000"
            op = 0.05 if shade == "#FFFFFF" else 0.12
            body += f'<rect x="{ox + 104 * c + 2}" y="{oy + 104 * r + 2}" width="100" height="100" rx="12" fill="{shade}" opacity="{op}"/>'
    body += f'<rect x="3" y="2" width="{w - 6}" height="{h - 5}" rx="10" fill="none" stroke="{P["panelEdge"]}" stroke-width="2" opacity="0.5"/>'
    put("board_bg", doc(w, h, body, defs))


def hp_strip():
    w = 640
    defs = lin("strip", "#2E2A5A", "#1A1736") + lin("rim", P["gold"], P["goldDark"])
    body = (f'<rect width="{w}" height="30" fill="url(#strip)"/><rect width="{w}" height="3" fill="url(#rim)"/>'
            f'<rect x="14" y="6" width="612" height="20" rx="10" fill="#0B0A18" stroke="#000000" stroke-width="2"/>')
    # A heart at the left end of the track.
    body += ('<path d="M26 12 C22 6 12 8 14 15 C15 19 20 22 26 26 C32 22 37 19 38 15 C40 8 30 6 26 12 Z" '
             'fill="#F06292" stroke="#7A1E3E" stroke-width="2"/>')
    put("hp_strip", doc(w, 30, body, defs))
    main, light, dark = ELEMENT_COLORS[2]
    defs = lin("g", "#B8F57A", "#3FAF3A") + lin("s", "#FFFFFF", "#FFFFFF00")
    put("hp_bar", doc(580, 14, '<rect width="580" height="14" rx="7" fill="url(#g)"/>'
                               '<rect x="6" y="2" width="568" height="5" rx="2.5" fill="url(#s)" opacity="0.6"/>', defs))


def counters():
    defs = lin("f", "#2E2A5A", "#1D1B3A")
    pill = lambda w: (f'<rect x="2" y="2" width="{w - 4}" height="44" rx="22" fill="url(#f)" stroke="{P["gold"]}" stroke-width="3"/>'
                      f'<rect x="14" y="6" width="{w - 28}" height="10" rx="5" fill="#FFFFFF" opacity="0.12"/>')
    put("counter_frame", doc(170, 48, pill(170), defs))
    put("counter_frame_s", doc(130, 48, pill(130), defs))
    defs = rad("c", "#FFF3A8", P["gold"])
    put("coin_big", doc(48, 48, f'<circle cx="24" cy="24" r="21" fill="url(#c)" stroke="{P["goldDark"]}" stroke-width="3"/>'
                                f'<circle cx="24" cy="24" r="13" fill="none" stroke="{P["goldDark"]}" stroke-width="2"/>'
                                + text(24, 31, "$", 20, P["goldDark"]), defs))
    defs = rad("e", "#FFFFFF", "#F4D9A0", 0.4, 0.3)
    put("egg_icon", doc(40, 52, '<path d="M20 3 C33 3 38 26 38 34 C38 44 30 50 20 50 C10 50 2 44 2 34 C2 26 7 3 20 3 Z" '
                                f'fill="url(#e)" stroke="{P["goldDark"]}" stroke-width="3"/>'
                                '<path d="M6 30 L12 26 L18 32 L24 26 L30 32 L36 27" stroke="#E07A5F" stroke-width="3" fill="none"/>', defs))
    put("menu_icon", doc(40, 32, ''.join(f'<rect x="2" y="{2 + 12 * i}" width="36" height="6" rx="3" fill="{P["cream"]}" '
                                         f'stroke="#10264A" stroke-width="1.5"/>' for i in range(3))))
    defs = rad("a", "#FFFFFF", "#FFE34A00", 0.5, 0.5)
    put("aim_star", doc(96, 96, f'<circle cx="48" cy="48" r="44" fill="url(#a)" opacity="0.5"/>'
                                f'<circle cx="48" cy="48" r="30" fill="none" stroke="#FFE34A" stroke-width="4" stroke-dasharray="14 8"/>'
                                '<path d="M48 4 V24 M48 72 V92 M4 48 H24 M72 48 H92" stroke="#FFE34A" stroke-width="5" stroke-linecap="round"/>',
                                defs))


# ------------------------------------------------------------------ curtain

def cloth(w, mirror):
    """A velvet half: vertical folds, a gold braid and fringe along the bottom, a tie-back."""
    defs = (lin("fold", "#8E1420", "#4A060E", vertical=False) + lin("sheen", "#FFFFFF", "#FFFFFF00")
            + lin("braid", P["gold"], P["goldDark"]))
    body = f'<rect width="{w}" height="{CLOTH_H}" fill="#5E0A14"/>'
    folds = 7
    fw = w / folds
    for i in range(folds):
        x = i * fw
        body += f'<rect x="{x:.1f}" y="0" width="{fw + 1:.1f}" height="{CLOTH_H - 30}" fill="url(#fold)"/>'
        body += f'<rect x="{x + fw * 0.18:.1f}" y="0" width="{fw * 0.16:.1f}" height="{CLOTH_H - 30}" fill="#FF6A6A" opacity="0.18"/>'
    body += f'<rect width="{w}" height="60" fill="url(#sheen)" opacity="0.12"/>'
    # scalloped hem
    y = CLOTH_H - 34
    d = f"M0 {y}"
    for i in range(folds):
        x0 = i * fw
        d += f" Q{x0 + fw / 2:.1f} {y + 18} {x0 + fw:.1f} {y}"
    body += f'<path d="{d} L{w} {CLOTH_H - 40} L0 {CLOTH_H - 40} Z" fill="#5E0A14"/>'
    body += f'<path d="{d}" stroke="url(#braid)" stroke-width="6" fill="none"/>'
    for i in range(int(w / 10)):
        x = 5 + i * 10
        body += f'<rect x="{x - 2}" y="{y + 6}" width="4" height="{18 + (i % 2) * 4}" rx="2" fill="{P["gold"]}" opacity="0.9"/>'
    edge = w - 10 if not mirror else 0
    body += f'<rect x="{edge}" y="0" width="10" height="{CLOTH_H - 30}" fill="#3A040A" opacity="0.6"/>'
    return doc(w, CLOTH_H, body, defs)


def curtain_pictures():
    put("cloth_L", cloth(348, False))
    put("cloth_R", cloth(320, True))
    # The bout separator: a slanted gold bar between the bout number and the number of bouts.
    put("Staff", doc(28, 36, f'<path d="M20 2 L27 2 L8 34 L1 34 Z" fill="{P["gold"]}" stroke="#1D1B3A" stroke-width="2.5" stroke-linejoin="round"/>'))


# ------------------------------------------------------------------ library

def shape_rect(x, y, w, h, fill, radius=0, alpha=1.0):
    item = {"rect": [x, y, w, h], "fill": fill}
    if radius:
        item["radius"] = radius
    if alpha != 1.0:
        item["alpha"] = alpha
    return item


def menu_button():
    w, h = 76, 56
    up = [shape_rect(0, 0, w, h, "#10264A", 16), shape_rect(3, 3, w - 6, h - 10, P["button"], 14),
          shape_rect(9, 6, w - 18, 14, "#FFFFFF", 7, 0.25)]
    down = [shape_rect(0, 4, w, h - 4, "#10264A", 16), shape_rect(3, 7, w - 6, h - 12, P["buttonDark"], 14)]
    art = {"frames": 2, "stops": "all", "labels": {"up": 1, "down": 2},
           "children": [{"shape": up, "to": 1}, {"shape": down, "from": 2}]}
    return {"name": "menu_DB", "x": 548, "y": 10, "clip": {"children": [
        {"name": "art", "clip": art},
        {"picture": "menu_icon", "x": (w - 40) / 2, "y": (h - 4 - 32) / 2, "w": 40, "h": 32, "mouseEnabled": False}]}}


def battle_layout():
    holder = lambda name, x, y: {"name": name, "x": x, "y": y, "clip": {"children": [
        {"name": "placeholder", "shape": [shape_rect(0, 0, 320, 96, "#000000", 0, 0.01)]}]}}
    return {"children": [
        {"name": "chess_PN", "x": 5, "y": BOARD_Y, "clip": {"children": [
            {"name": "board_bg", "picture": "board_bg", "x": -5, "w": 640, "h": 960 - BOARD_Y}]}},
        {"name": "hpStrip", "picture": "hp_strip", "x": 0, "y": HP_Y, "w": 640, "h": 30, "mouseEnabled": False},
        {"name": "playerHP_PN", "x": 44, "y": HP_Y + 8, "clip": {"children": [
            {"name": "bar", "picture": "hp_bar", "w": 580, "h": 14}]}},
        {"name": "head_PN", "x": 0, "y": 286, "clip": {"children": [
            {"name": "placeholder", "shape": [shape_rect(0, 0, 640, 112, "#000000", 0, 0.01)]}]}},
        {"name": "cloth_DB", "x": 0, "y": CLOTH_Y, "clip": {"children": []}},
        {"name": "state_PN", "x": 10, "y": 84, "clip": {"children": []}},
        {"name": "money_DB", "x": 10, "y": 4, "clip": {"children": [
            {"picture": "counter_frame", "x": 0, "y": 10, "w": 170, "h": 48},
            {"picture": "coin_big", "x": 4, "y": 10, "w": 48, "h": 48}]}},
        {"name": "treasury_DB", "x": 196, "y": 4, "clip": {"children": [
            {"picture": "counter_frame_s", "x": 0, "y": 10, "w": 130, "h": 48},
            {"picture": "egg_icon", "x": 86, "y": 8, "w": 40, "h": 52}]}},
        menu_button(),
        {"name": "spell_DB", "x": 548, "y": 76, "visible": False, "clip": {"children": [
            {"shape": [shape_rect(0, 0, 76, 56, P["panel"], 16)]}]}},
    ]}, holder


def curtain_layouts(holder):
    left = {"children": [
        {"name": "cloth", "picture": "cloth_L", "w": 348, "h": CLOTH_H},
        holder("Text_SP", 188, 130),
        holder("Text_SP2", 188, 236)]}
    right = {"children": [{"name": "cloth", "picture": "cloth_R", "w": 320, "h": CLOTH_H}]}
    return left, right


def main():
    backdrops()
    board_frame()
    hp_strip()
    counters()
    curtain_pictures()
    layout, holder = battle_layout()
    left, right = curtain_layouts(holder)
    symbols = {"Battle_POP_view": layout, "Cloth_L_PN_view": left, "Cloth_R_PN_view": right,
               "AimStar": {"frames": 16, "children": [{"clip": {"children": [
                   {"picture": "aim_star", "x": -48, "y": -48, "w": 96, "h": 96, "mouseEnabled": False}]},
                   "keys": [{"frame": 1, "scaleX": 1, "scaleY": 1}, {"frame": 8, "scaleX": 1.15, "scaleY": 1.15},
                            {"frame": 16, "scaleX": 1, "scaleY": 1}]}]}}
    os.makedirs(LIB, exist_ok=True)
    with open(os.path.join(LIB, "battle.json"), "w", encoding="utf-8") as f:
        json.dump({"comment": "The battle screen and its curtain; written by tools/gen_battle.py.", "symbols": symbols},
                  f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
