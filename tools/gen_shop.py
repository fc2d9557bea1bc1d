#!/usr/bin/env python3
"""Writes assets/library/shop.json: the shop screen (the gem button, the section title and the
four gem-spending buttons labelled by the code), the coin shop's backdrop and its coin tile; and
the pictures they use (assets/pictures/shop_*.svg). The captions come from the language files,
so one layout serves English and Japanese; the buttons leave room for the longer of the two."""
import json
import os

import gen_layouts as g
from gen_home_windows import inline_button
from svg import PALETTE, doc, lin, rad, star_path, write

OUT = os.path.join(g.OUT, "shop.json")
PICTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "pictures")
P = PALETTE


def gem_path(cx, cy, s):
    """A cut gem of width 2s centred on (cx, cy)."""
    return (f"M{cx - s * 0.6:.1f} {cy - s * 0.7:.1f} H{cx + s * 0.6:.1f} L{cx + s:.1f} {cy - s * 0.2:.1f} "
            f"L{cx:.1f} {cy + s:.1f} L{cx - s:.1f} {cy - s * 0.2:.1f} Z")


def gem(cx, cy, s, gid):
    facets = (f'<path d="M{cx - s:.1f} {cy - s * 0.2:.1f} H{cx + s:.1f} M{cx - s * 0.3:.1f} {cy - s * 0.7:.1f} '
              f'L{cx:.1f} {cy + s:.1f} L{cx + s * 0.3:.1f} {cy - s * 0.7:.1f}" stroke="#1F5F8A" stroke-width="{s * 0.06:.1f}" fill="none"/>')
    return (f'<path d="{gem_path(cx, cy, s)}" fill="url(#{gid})" stroke="#1F5F8A" stroke-width="{s * 0.09:.1f}" '
            f'stroke-linejoin="round"/>{facets}'
            f'<path d="M{cx - s * 0.5:.1f} {cy - s * 0.55:.1f} L{cx - s * 0.2:.1f} {cy - s * 0.55:.1f} L{cx - s * 0.55:.1f} {cy - s * 0.2:.1f} Z" '
            f'fill="#FFFFFF" opacity="0.7"/>')


def coin(cx, cy, r):
    return (f'<ellipse cx="{cx}" cy="{cy + r * 0.12:.1f}" rx="{r}" ry="{r * 0.42:.1f}" fill="{P["goldDark"]}"/>'
            f'<ellipse cx="{cx}" cy="{cy}" rx="{r}" ry="{r * 0.42:.1f}" fill="url(#cg)" stroke="#7A5200" stroke-width="2"/>'
            f'<ellipse cx="{cx}" cy="{cy}" rx="{r * 0.62:.1f}" ry="{r * 0.25:.1f}" fill="none" stroke="#FFF1B8" stroke-width="2" opacity="0.8"/>')


def bolt(cx, cy, s, fill, rim):
    pts = [(0.15, -1), (-0.55, 0.1), (-0.05, 0.1), (-0.2, 1), (0.55, -0.15), (0.05, -0.15)]
    d = "M" + " L".join(f"{cx + x * s:.1f} {cy + y * s:.1f}" for x, y in pts) + " Z"
    return f'<path d="{d}" fill="{fill}" stroke="{rim}" stroke-width="{s * 0.1:.1f}" stroke-linejoin="round"/>'


def sparkles(points):
    return "".join(f'<path d="{star_path(x, y, r, r * 0.35, 4)}" fill="#FFFFFF" opacity="0.85"/>' for x, y, r in points)


def pictures():
    gem_defs = lin("gg", "#A5F3FF", "#2A9FD6")
    body = (f'<ellipse cx="64" cy="108" rx="52" ry="10" fill="#000000" opacity="0.25"/>'
            + gem(36, 74, 26, "gg") + gem(92, 74, 26, "gg") + gem(64, 50, 36, "gg")
            + sparkles([(22, 30, 8), (108, 36, 6), (96, 100, 5)]))
    write(PICTURES, "shop_gems", doc(128, 120, body, gem_defs))

    coin_defs = lin("cg", "#FFE680", "#E0A420")
    body = '<ellipse cx="64" cy="108" rx="56" ry="10" fill="#000000" opacity="0.25"/>'
    for cx, base, n in ((34, 96, 3), (94, 96, 4), (64, 100, 6)):
        for i in range(n):
            body += coin(cx, base - i * 11, 26)
    body += sparkles([(18, 40, 7), (110, 30, 6)])
    write(PICTURES, "shop_coins", doc(128, 120, body, coin_defs))

    for name, main, light, rim in (("shop_energy", "#7EE06A", "#D8FFC8", "#1F6A12"),
                                   ("shop_pvp_energy", "#FF6FA0", "#FFD0E0", "#8A1040")):
        defs = rad("ring", light, main)
        body = (f'<circle cx="60" cy="62" r="52" fill="#000000" opacity="0.25"/>'
                f'<circle cx="60" cy="58" r="50" fill="url(#ring)" stroke="{rim}" stroke-width="5"/>'
                f'<circle cx="60" cy="58" r="38" fill="#1D1B3A" opacity="0.35"/>'
                + bolt(60, 58, 34, "#FFF6DC", rim))
        if name == "shop_pvp_energy":  # crossed blades behind the bolt: the arena's energy
            for a in (-40, 40):
                body = body.replace('<circle cx="60" cy="58" r="38"', f'<rect x="56" y="10" width="8" height="96" rx="3" fill="#D9DDE8" '
                                    f'stroke="#5C607A" stroke-width="2" transform="rotate({a} 60 58)"/><circle cx="60" cy="58" r="38"', 1)
        write(PICTURES, name, doc(120, 120, body, defs))

    defs = lin("bagg", "#C98A4B", "#7A4A1E")
    paw = "".join(f'<circle cx="{60 + dx}" cy="{70 + dy}" r="{r}" fill="#FFF6DC"/>'
                  for dx, dy, r in ((0, 8, 11), (-13, -8, 5), (-4, -14, 5), (6, -14, 5), (14, -8, 5)))
    body = ('<ellipse cx="60" cy="112" rx="46" ry="8" fill="#000000" opacity="0.25"/>'
            '<path d="M40 34 Q40 14 60 14 Q80 14 80 34" fill="none" stroke="#5A3210" stroke-width="7"/>'
            '<path d="M18 44 Q16 32 30 32 H90 Q104 32 102 44 L96 100 Q94 110 84 110 H36 Q26 110 24 100 Z" '
            'fill="url(#bagg)" stroke="#4A2A0C" stroke-width="4"/>'
            f'<rect x="18" y="40" width="84" height="12" rx="5" fill="{P["gold"]}" stroke="#6B4A00" stroke-width="2"/>'
            + paw)
    write(PICTURES, "shop_bag", doc(120, 120, body, defs))

    defs = rad("pl", "#FFFFFF", "#D8F5D0")
    body = ('<circle cx="24" cy="26" r="22" fill="#000000" opacity="0.25"/>'
            '<circle cx="24" cy="24" r="21" fill="url(#pl)" stroke="#1F6A12" stroke-width="3"/>'
            '<path d="M24 12 V36 M12 24 H36" stroke="#2B8A3E" stroke-width="7" stroke-linecap="round"/>')
    write(PICTURES, "shop_plus", doc(48, 48, body, defs))


def price_badge(x, y):
    """The 1-gem price of a refill or of bag space, at the right end of its row."""
    return {"x": x, "y": y, "clip": g.clip(
        {"shape": [{"rect": [0, 0, 72, 36], "radius": 18, "fill": "#1D1B3A", "alpha": 0.75,
                    "line": 2, "lineColor": P["gold"]}]},
        {"picture": "gem", "x": 8, "y": 5, "w": 26, "h": 26},
        g.text("", 34, 3, 34, 30, 22, P["cream"], bold=True, value="1"))}


# The hub bar's assistant stands in the lower left of the shop screens (x 40 to 270 from y 424),
# so the buttons and tiles keep to the right of it below that line.
ROW_X, ROW_W, ROW_H = 272, 336, 84


def spend_button(name, y, color, picture, badge=True):
    b = inline_button(name, ROW_X, y, ROW_W, ROW_H, color, caption_name=None)
    kids = b["clip"]["children"]
    kids.append({"picture": picture, "x": 10, "y": 6, "w": 64, "h": 64})
    kids.append(g.text("_txt", 78, 18, 176, 38, 24, P["cream"], bold=True))
    if badge:
        kids.append(price_badge(ROW_W - 82, 19))
    return b


def shop_screen():
    gems = inline_button("purchase_Gems_DB", 40, 256, 560, 128, "gold", caption_name=None)
    gems["clip"]["children"] += [
        {"picture": "shop_gems", "x": 150, "y": 4, "w": 128, "h": 120},
        {"picture": "gem", "x": 304, "y": 38, "w": 40, "h": 40},
        {"picture": "gem", "x": 348, "y": 38, "w": 40, "h": 40},
        {"picture": "gem", "x": 392, "y": 38, "w": 40, "h": 40},
        {"picture": "shop_plus", "x": 444, "y": 34, "w": 48, "h": 48}]
    rows = [("buyGold_DB", "gold", "shop_coins", False), ("buyStamina_DB", "green", "shop_energy", True),
            ("buyPVPStamina_DB", "red", "shop_pvp_energy", True), ("buyBag_DB", "blue", "shop_bag", True)]
    return g.clip(
        {"shape": [{"rect": [24, 240, 592, 572], "radius": 24, "fill": "#000000", "alpha": 0.3},
                   {"rect": [24, 240, 592, 566], "radius": 24, "fill": g.EDGE, "alpha": 0.55},
                   {"rect": [29, 245, 582, 556], "radius": 20, "fill": g.PANEL, "alpha": 0.92},
                   {"rect": [280, 440, 320, 3], "fill": g.GOLD, "alpha": 0.8}]},
        gems,
        g.text("Txt_use_gems_EB", ROW_X, 396, ROW_W, 40, 28, g.GOLD, bold=True),
        *[spend_button(name, 452 + i * (ROW_H + 4), color, pic, badge) for i, (name, color, pic, badge) in enumerate(rows)])


TILE_W, TILE_H = 112, 176


def coin_shop():
    backdrop = g.clip({"shape": [{"rect": [24, 240, 592, 572], "radius": 24, "fill": "#000000", "alpha": 0.3},
                                 {"rect": [24, 240, 592, 566], "radius": 24, "fill": g.EDGE, "alpha": 0.55},
                                 {"rect": [29, 245, 582, 556], "radius": 20, "fill": g.PANEL, "alpha": 0.92}]})
    w, h = TILE_W, TILE_H
    face = [{"rect": [0, 0, w, h], "radius": 16, "fill": "#000000", "alpha": 0.3},
            {"rect": [0, 0, w, h - 5], "radius": 16, "fill": g.GOLD_DARK},
            {"rect": [3, 3, w - 6, h - 11], "radius": 14, "fill": "#3F3A78"},
            {"rect": [8, 8, w - 16, 76], "radius": 12, "fill": "#000000", "alpha": 0.25}]
    pressed = [{"rect": [0, 4, w, h - 4], "radius": 16, "fill": g.GOLD_DARK},
               {"rect": [3, 7, w - 6, h - 13], "radius": 14, "fill": "#2E2A5A"}]
    tile = g.clip(
        {"name": "art", "clip": g.clip({"shape": face, "to": 1}, {"shape": pressed, "from": 2}, frames=2, stops="all")},
        {"picture": "shop_coins", "x": 14, "y": 10, "w": 84, "h": 78},
        g.text("Txt_gold_total_EB", 2, 90, 98, 32, 22, "#FFD766", bold=True),
        {"shape": [{"rect": [10, 126, 92, 38], "radius": 19, "fill": "#2B8A3E", "line": 2, "lineColor": "#0F4A14"},
                   {"rect": [15, 129, 82, 12], "radius": 6, "fill": "#FFFFFF", "alpha": 0.2}]},
        {"picture": "gem", "x": 16, "y": 131, "w": 28, "h": 28},
        g.text("Txt_diamond_total_EB", 40, 128, 52, 32, 22, P["cream"], bold=True))
    return backdrop, tile


def main():
    pictures()
    backdrop, tile = coin_shop()
    symbols = {"ShopMain_POP_view": shop_screen(), "BuyGold_POP_view": backdrop, "BuyGoldBg_CP_view": tile}
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump({"comment": "Written by tools/gen_shop.py.", "symbols": symbols}, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
