#!/usr/bin/env python3
"""Writes assets/library/petmenu.json: the pet menu (six big buttons with icons, the guide button
at the right end of the back bar, the reward box), the bag screen's grid well and the sale
screen's grid well with its confirm and cancel buttons; and their pictures
(assets/pictures/pm_*.svg), the two team-guide pictures the stand-in image server serves among
them. Captions and texts come from the language files, so one layout serves both languages."""
import json
import os

import gen_layouts as g
from gen_home_windows import inline_button
from svg import ELEMENT_COLORS, PALETTE as P, doc, lin, rad, star_path, write

PICS = os.path.join(g.HERE, "..", "assets", "pictures")
OUT = os.path.join(g.OUT, "petmenu.json")

BTN, BTN_H = 126, 136  # the menu buttons: outlined captions are centred on x 63


def icon_team():
    # A crowned shield with a paw: the five-pet team.
    paw = "".join(f'<circle cx="{32 + dx}" cy="{38 + dy}" r="{r}" fill="{P["cream"]}"/>'
                  for dx, dy, r in ((0, 5, 7), (-8, -5, 3.2), (-3, -9, 3.2), (3, -9, 3.2), (8, -5, 3.2)))
    body = ('<path d="M10 18 L32 10 L54 18 V34 Q54 52 32 60 Q10 52 10 34 Z" fill="url(#s)" stroke="#5C0E0E" '
            'stroke-width="3" stroke-linejoin="round"/>'
            f'<path d="M20 12 L24 2 L32 8 L40 2 L44 12 Z" fill="{P["gold"]}" stroke="#6B4A00" stroke-width="2" '
            'stroke-linejoin="round"/>' + paw)
    write(PICS, "pm_team", doc(64, 64, body, lin("s", "#FF8A7A", "#B02525")))


def icon_merge():
    small = ELEMENT_COLORS[1]
    body = (f'<circle cx="14" cy="20" r="10" fill="{small[0]}" stroke="{small[2]}" stroke-width="2.5"/>'
            f'<circle cx="14" cy="46" r="10" fill="{ELEMENT_COLORS[2][0]}" stroke="{ELEMENT_COLORS[2][2]}" stroke-width="2.5"/>'
            '<path d="M26 22 L36 30 M26 44 L36 36" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/>'
            '<circle cx="46" cy="33" r="15" fill="url(#m)" stroke="#0F4A14" stroke-width="3"/>'
            '<path d="M46 25 V41 M38 33 H54" stroke="#FFFFFF" stroke-width="4.5" stroke-linecap="round"/>')
    write(PICS, "pm_merge", doc(64, 64, body, rad("m", "#D8FFC8", "#37B24D")))


def icon_evolve():
    body = ('<path d="M32 4 L54 30 H42 V58 H22 V30 H10 Z" fill="url(#e)" stroke="#3E0E5C" stroke-width="3" '
            'stroke-linejoin="round"/>'
            f'<path d="{star_path(50, 50, 9, 3.5, 4)}" fill="#FFFFFF"/>'
            f'<path d="{star_path(13, 46, 6, 2.4, 4)}" fill="#FFF6A8"/>')
    write(PICS, "pm_evolve", doc(64, 64, body, lin("e", "#F0A8EC", "#8E44AD")))


def icon_sell():
    def coin(cx, cy):
        return (f'<ellipse cx="{cx}" cy="{cy + 3}" rx="18" ry="8" fill="{P["goldDark"]}"/>'
                f'<ellipse cx="{cx}" cy="{cy}" rx="18" ry="8" fill="url(#c)" stroke="#7A5200" stroke-width="2"/>')
    body = "".join(coin(26, 54 - i * 9) for i in range(4))
    body += ('<circle cx="46" cy="20" r="14" fill="#FFF6DC" stroke="#7A5200" stroke-width="2.5"/>'
             '<path d="M46 12 V28 M41 16 H49 Q52 16 52 19 Q52 22 46 21 Q40 20 40 23 Q40 26 44 26 H51" '
             'stroke="#7A5200" stroke-width="2.4" fill="none" stroke-linecap="round"/>')
    write(PICS, "pm_sell", doc(64, 64, body, lin("c", "#FFE680", "#E0A420")))


def icon_bag():
    paw = "".join(f'<circle cx="{32 + dx}" cy="{40 + dy}" r="{r}" fill="{P["cream"]}"/>'
                  for dx, dy, r in ((0, 5, 7), (-8, -5, 3.2), (-3, -9, 3.2), (3, -9, 3.2), (8, -5, 3.2)))
    body = ('<path d="M22 18 Q22 6 32 6 Q42 6 42 18" fill="none" stroke="#5A3210" stroke-width="4"/>'
            '<path d="M8 24 Q8 16 16 16 H48 Q56 16 56 24 L53 54 Q52 60 46 60 H18 Q12 60 11 54 Z" fill="url(#b)" '
            'stroke="#4A2A0C" stroke-width="3"/>'
            f'<rect x="8" y="21" width="48" height="7" rx="3" fill="{P["gold"]}" stroke="#6B4A00" stroke-width="1.5"/>'
            + paw)
    write(PICS, "pm_bag", doc(64, 64, body, lin("b", "#C98A4B", "#7A4A1E")))


def icon_gallery():
    body = ('<path d="M6 12 Q20 6 32 12 V58 Q20 52 6 58 Z" fill="url(#g1)" stroke="#10264A" stroke-width="3" '
            'stroke-linejoin="round"/>'
            '<path d="M58 12 Q44 6 32 12 V58 Q44 52 58 58 Z" fill="url(#g2)" stroke="#10264A" stroke-width="3" '
            'stroke-linejoin="round"/>'
            f'<circle cx="19" cy="30" r="7" fill="{ELEMENT_COLORS[0][0]}" stroke="#FFFFFF" stroke-width="2"/>'
            f'<path d="{star_path(45, 30, 9, 4)}" fill="{P["gold"]}" stroke="#6B4A00" stroke-width="1.5"/>'
            '<path d="M12 44 H26 M38 44 H52" stroke="#10264A" stroke-width="2.5" stroke-linecap="round" opacity="0.6"/>')
    write(PICS, "pm_gallery", doc(64, 64, body, lin("g1", "#FFFFFF", "#C5D8F5") + lin("g2", "#F1F6FF", "#A9C4EE")))


def icon_guide():
    body = ('<circle cx="16" cy="16" r="14" fill="#FFF6DC" stroke="#10264A" stroke-width="3"/>'
            '<path d="M11 12 Q11 7 16 7 Q21 7 21 12 Q21 15 16 17 V20" stroke="#1F4C95" stroke-width="3.5" '
            'fill="none" stroke-linecap="round"/><circle cx="16" cy="25" r="2.2" fill="#1F4C95"/>')
    write(PICS, "pm_guide", doc(32, 32, body))


def rays():
    # Soft golden rays behind the reward pet.
    import math
    spokes = ""
    for i in range(12):
        a = i * math.pi / 6
        x1, y1 = 80 + 76 * math.cos(a - 0.12), 80 + 76 * math.sin(a - 0.12)
        x2, y2 = 80 + 76 * math.cos(a + 0.12), 80 + 76 * math.sin(a + 0.12)
        spokes += f'<path d="M80 80 L{x1:.1f} {y1:.1f} L{x2:.1f} {y2:.1f} Z" fill="#FFE680" opacity="0.28"/>'
    body = '<circle cx="80" cy="80" r="62" fill="url(#r)"/>' + spokes
    defs = ('<radialGradient id="r" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#FFF1B8" stop-opacity="0.85"/>'
            '<stop offset="1" stop-color="#F2C14E" stop-opacity="0"/></radialGradient>')
    write(PICS, "pm_rays", doc(160, 160, body, defs))


def guide_pictures():
    """The two team-guide pictures (400 x 150): a team of one element with its leader crowned, and
    two spare pets merging into one stronger pet."""
    def orb(cx, cy, r, element):
        main, light, dark = ELEMENT_COLORS[element]
        return (f'<circle cx="{cx}" cy="{cy + 4}" r="{r}" fill="#000000" opacity="0.25"/>'
                f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{main}" stroke="{dark}" stroke-width="3"/>'
                f'<ellipse cx="{cx - r * 0.3:.1f}" cy="{cy - r * 0.35:.1f}" rx="{r * 0.38:.1f}" ry="{r * 0.22:.1f}" '
                f'fill="{light}" opacity="0.8"/>'
                f'<circle cx="{cx - r * 0.28:.1f}" cy="{cy + r * 0.05:.1f}" r="{r * 0.1:.1f}" fill="#1D1B3A"/>'
                f'<circle cx="{cx + r * 0.28:.1f}" cy="{cy + r * 0.05:.1f}" r="{r * 0.1:.1f}" fill="#1D1B3A"/>')
    frame = ('<rect x="2" y="2" width="396" height="146" rx="18" fill="url(#bg)" stroke="#F2C14E" stroke-width="3"/>'
             + "".join(f'<path d="{star_path(x, y, r, r * 0.4, 4)}" fill="#FFFFFF" opacity="0.7"/>'
                       for x, y, r in ((24, 24, 6), (372, 30, 5), (356, 124, 4), (40, 122, 4))))
    bg = lin("bg", "#3F3A78", "#1D1B3A")
    team = frame + "".join(orb(80 + i * 60, 92, 24 if i != 2 else 30, 0) for i in range(5))
    team += (f'<path d="M186 52 L192 36 L200 46 L208 36 L214 52 Z" fill="{P["gold"]}" stroke="#6B4A00" '
             'stroke-width="2" stroke-linejoin="round"/>')
    write(PICS, "pm_guide_team", doc(400, 150, team, bg))
    merge = frame + orb(90, 54, 22, 1) + orb(90, 108, 22, 2)
    merge += ('<path d="M128 60 Q170 70 196 78 M128 104 Q170 94 196 86" stroke="#FFF6DC" stroke-width="6" '
              'fill="none" stroke-linecap="round"/><path d="M192 66 L214 82 L192 98 Z" fill="#FFF6DC"/>')
    merge += orb(290, 80, 42, 1)
    merge += "".join(f'<path d="{star_path(x, y, r, r * 0.4, 4)}" fill="#FFF6A8"/>'
                     for x, y, r in ((246, 34, 9), (340, 40, 11), (338, 122, 8)))
    write(PICS, "pm_guide_merge", doc(400, 150, merge, bg))


def menu_button(name, x, y, color, icon):
    b = inline_button(name, x, y, BTN, BTN_H, color, caption_name=None)
    kids = b["clip"]["children"]
    kids.append({"picture": icon, "x": (BTN - 60) / 2, "y": 6, "w": 60, "h": 60})
    # Left-aligned at x 0: the outline is drawn from the text's start and centred by the code.
    kids.append(g.text("_txt", 0, 92, BTN, 32, 22, P["cream"], "left", bold=True))
    return b


def guide_button():
    b = inline_button("guide_DB", 476, 178, 150, 54, "blue", caption_name=None)
    kids = b["clip"]["children"]
    kids.append({"picture": "pm_guide", "x": 10, "y": 9, "w": 28, "h": 28})
    kids.append(g.text("_txt", 40, 8, 104, 30, 20, P["cream"], bold=True))
    return b


def reward_box():
    w, h = 360, 292
    panel = {"shape": [{"rect": [0, 4, w, h], "radius": 22, "fill": "#000000", "alpha": 0.35},
                       {"rect": [0, 0, w, h], "radius": 22, "fill": P["goldDark"]},
                       {"rect": [4, 4, w - 8, h - 8], "radius": 19, "fill": P["gold"]},
                       {"rect": [8, 8, w - 16, h - 16], "radius": 16, "fill": "#3F3A78"},
                       {"rect": [8, 8, w - 16, 150], "radius": 16, "fill": "#4B4590"},
                       {"rect": [24, 160, w - 48, 2], "fill": P["gold"], "alpha": 0.7}]}
    def claim(name, color):
        b = inline_button(name, 40, 214, w - 80, 64, color, caption_name=None)
        b["clip"]["children"].append(g.text("_txt", 6, 14, w - 92, 34, 24, P["cream"], bold=True))
        return b
    return {"name": "rewardPet_CP", "x": 264, "y": 552, "clip": g.clip(
        panel,
        {"picture": "pm_rays", "x": 4, "y": 8, "w": 150, "h": 150},
        {"name": "petHead_DB", "x": 27, "y": 29, "clip": g.clip()},
        g.text("Txt_PetName_EB", 148, 44, 200, 70, 26, P["gold"], "left", bold=True, wrap=True, multiline=True),
        {"picture": "star_6", "x": 150, "y": 118, "w": 140, "h": 24},
        # Inside the inner panel with a margin, so the scrolling line never touches the rim.
        g.text("Txt_Static1_EB", 18, 170, w - 36, 44, 16, P["cream"], bold=True),
        claim("bind_DB", "green"), claim("getRward_DB", "gold"))}


def menu_screen():
    cols = [16 + i * 160 for i in range(4)]
    return g.clip(
        {"shape": [{"rect": [10, 250, 620, 300], "radius": 24, "fill": "#000000", "alpha": 0.3},
                   {"rect": [10, 248, 620, 298], "radius": 24, "fill": g.EDGE, "alpha": 0.5},
                   {"rect": [14, 252, 612, 290], "radius": 21, "fill": g.PANEL, "alpha": 0.9}]},
        menu_button("team_DB", cols[0], 258, "red", "pm_team"),
        menu_button("compound_DB", cols[1], 258, "green", "pm_merge"),
        menu_button("evolution_DB", cols[2], 258, "purple", "pm_evolve"),
        menu_button("sell_DB", cols[3], 258, "gold", "pm_sell"),
        menu_button("bag_DB", cols[2], 402, "blue", "pm_bag"),
        menu_button("collection_DB", cols[3], 402, "purple", "pm_gallery"),
        guide_button(),
        reward_box())


def well(bottom):
    """The dark well behind a grid from y 242 down to bottom."""
    h = bottom - 242
    return {"shape": [{"rect": [62, 246, 516, h], "radius": 18, "fill": "#000000", "alpha": 0.3},
                      {"rect": [64, 242, 512, h], "radius": 16, "fill": "#151331", "alpha": 0.85, "line": 2,
                       "lineColor": g.EDGE, "lineAlpha": 0.6}]}


def sale_screen():
    def action(name, x, color):
        b = inline_button(name, x, 700, 220, 54, color, caption_name=None)
        b["clip"]["children"].append(g.text("_txt", 6, 8, 208, 34, 26, P["cream"], bold=True))
        return b
    # The short grid ends at y 694, the hub bar's info strip starts at 756: the buttons sit between.
    return g.clip(well(698), action("cancel_DB", 84, "blue"), action("confirm_DB", 336, "green"),
                  action("quick_DB", 336, "gold"))


def main():
    for draw in (icon_team, icon_merge, icon_evolve, icon_sell, icon_bag, icon_gallery, icon_guide, rays,
                 guide_pictures):
        draw()
    symbols = {"PetManagement_POP_view": menu_screen(), "PetBag_POP_view": g.clip(well(756)),
               "PetCompoundMaterial_POP_view": sale_screen()}
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump({"comment": "Written by tools/gen_petmenu.py.", "symbols": symbols}, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
