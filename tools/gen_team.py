#!/usr/bin/env python3
"""Writes assets/library/team.json: the team strip's frame (PetTeam_CP_view, the five tiles are laid
on it by the code), the team screen with its totals and leader skill, and the slot screen's well
behind the pet grid; and the pictures they use, assets/pictures/tm_*.
The labels and values are written by the code from the language files, so one layout serves English
and Japanese; each field leaves room for the longer of the two."""
import json
import os

import gen_layouts as g
from svg import ELEMENT_COLORS, PALETTE as P, doc, lin, rad, star_path, write

OUT = os.path.join(g.OUT, "team.json")
PICS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "pictures")

TILE = 104                       # the pet tile's icon size
LEADER_X, TILE_Y, CREW_X, STEP = 33, 47, 167, 111
STRIP_H = 170


def pictures():
    # The strip: a dark band with a gold rule below, a gold seat for the leader and four seats.
    seats = (f'<rect x="{LEADER_X - 9}" y="{TILE_Y - 9}" width="{TILE + 18}" height="{TILE + 18}" rx="20" '
             f'fill="url(#ls)" stroke="{P["gold"]}" stroke-width="3"/>')
    for i in range(4):
        x = CREW_X + STEP * i
        seats += (f'<rect x="{x - 5}" y="{TILE_Y - 5}" width="{TILE + 10}" height="{TILE + 10}" rx="18" '
                  f'fill="#000000" opacity="0.35" stroke="{P["panelEdge"]}" stroke-width="2"/>')
    divider = f'<rect x="{CREW_X - 20}" y="{TILE_Y + 6}" width="3" height="{TILE - 12}" rx="1.5" fill="{P["gold"]}" opacity="0.6"/>'
    write(PICS, "tm_strip_bg", doc(640, STRIP_H,
        f'<rect x="0" y="0" width="640" height="{STRIP_H}" fill="url(#sb)"/>'
        f'<rect x="0" y="{STRIP_H - 4}" width="640" height="4" fill="{P["gold"]}"/>'
        f'<rect x="0" y="0" width="640" height="3" fill="{P["panelEdge"]}" opacity="0.5"/>' + seats + divider,
        lin("sb", "#2B2660", P["night"]) + lin("ls", "#5A4A1A", "#2E2A5A")))
    # The leader's crown over the leader seat.
    write(PICS, "tm_crown", doc(56, 36,
        f'<path d="M6 30 L3 8 L17 18 L28 3 L39 18 L53 8 L50 30 Z" fill="url(#cr)" stroke="{P["goldDark"]}" '
        'stroke-width="3" stroke-linejoin="round"/>'
        '<circle cx="28" cy="21" r="4" fill="#E03131" stroke="#7E0F16" stroke-width="1.5"/>'
        f'<rect x="6" y="28" width="44" height="5" rx="2" fill="{P["goldDark"]}"/>',
        lin("cr", "#FFE680", P["gold"])))
    # Stat icons: a heart (HP), crossed blades (team power), a green cross (heal).
    write(PICS, "tm_hp", doc(36, 36,
        '<path d="M18 32 C4 22 2 14 6 9 C10 4 16 6 18 11 C20 6 26 4 30 9 C34 14 32 22 18 32 Z" '
        'fill="url(#h)" stroke="#7E0F16" stroke-width="2.5" stroke-linejoin="round"/>'
        '<ellipse cx="11" cy="12" rx="3" ry="2" fill="#FFFFFF" opacity="0.7"/>', lin("h", "#FF8A9A", "#E03131")))
    write(PICS, "tm_atk", doc(36, 36,
        '<path d="M7 29 L27 9 M29 29 L9 9" stroke="#1D1B3A" stroke-width="7" stroke-linecap="round"/>'
        '<path d="M7 29 L27 9 M29 29 L9 9" stroke="#E8EEF8" stroke-width="4" stroke-linecap="round"/>'
        f'<path d="M5 25 L11 31 M31 25 L25 31" stroke="{P["gold"]}" stroke-width="5" stroke-linecap="round"/>'))
    write(PICS, "tm_heal", doc(36, 36,
        '<circle cx="18" cy="18" r="15" fill="url(#hl)" stroke="#1F6A12" stroke-width="2.5"/>'
        '<path d="M18 9 V27 M9 18 H27" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round"/>',
        rad("hl", "#A8F0A0", "#37B24D")))
    # The leader-skill medal beside its caption.
    write(PICS, "tm_medal", doc(40, 40,
        f'<circle cx="20" cy="20" r="17" fill="url(#md)" stroke="{P["goldDark"]}" stroke-width="3"/>'
        f'<path d="{star_path(20, 21, 10, 4.5)}" fill="#FFFFFF" opacity="0.9"/>', rad("md", "#FFE680", "#C98A1B")))


def box(x, y, w, h, fill="#1D1B3A", alpha=0.7, edge=g.EDGE):
    return {"shape": [{"rect": [x, y + 2, w, h], "radius": 14, "fill": "#000000", "alpha": 0.3},
                      {"rect": [x, y, w, h], "radius": 14, "fill": fill, "alpha": alpha, "line": 2,
                       "lineColor": edge, "lineAlpha": 0.7}]}


def team_screen():
    # The hub bar's assistant stands at the lower left from y 426 (its hat's tip; x 40 to 270) and
    # the show stage starts at y 570: the totals fill the width above the assistant and end by
    # y 424, the leader skill stands to its right.
    kids = [{"shape": [{"rect": [20, 244, 600, 320], "radius": 24, "fill": "#000000", "alpha": 0.3},
                       {"rect": [20, 242, 600, 318], "radius": 24, "fill": g.EDGE, "alpha": 0.55},
                       {"rect": [25, 247, 590, 308], "radius": 20, "fill": g.PANEL, "alpha": 0.94},
                       {"rect": [25, 247, 590, 44], "radius": 20, "fill": "#3F3A78"},
                       {"rect": [44, 291, 552, 3], "fill": g.GOLD, "alpha": 0.8}]},
            g.text("Txt_static1_EB", 44, 250, 552, 38, 28, g.GOLD, bold=True)]
    # HP, team power, heal: icon, label above, value below (right-aligned).
    stats = (("tm_hp", "Txt_static2_EB", "Txt_HP_EB"), ("tm_atk", "Txt_static3_EB", "Txt_COST_EB"),
             ("tm_heal", "Txt_static4_EB", "Txt_RE_EB"))
    for i, (icon, label, value) in enumerate(stats):
        x, y, w, h = 40 + i * 190, 300, 180, 60
        kids.append(box(x, y, w, h))
        kids.append({"picture": icon, "x": x + 10, "y": y + 12, "w": 36, "h": 36})
        kids.append(g.text(label, x + 52, y + 1, w - 60, 26, 18, "#C8C2F0", "left", bold=True))
        kids.append(g.text(value, x + 52, y + 24, w - 64, 34, 26, P["cream"], "right", bold=True))
    # Attack per element.
    values = ("Txt_ATKR_EB", "Txt_ATKB_EB", "Txt_ATKG_EB", "Txt_ATKL_EB", "Txt_ATKD_EB")
    for e in range(5):
        x, y, w, h = 40 + e * 113, 368, 106, 54
        main, light, dark = ELEMENT_COLORS[e]
        kids.append(box(x, y, w, h, fill=dark, alpha=0.55, edge=main))
        kids.append({"picture": f"element_{e}", "x": x + 5, "y": y + 4, "w": 22, "h": 22})
        kids.append(g.text(f"Txt_static{5 + e}_EB", x + 29, y + 2, w - 31, 26, 15, light, "left", bold=True))
        kids.append(g.text(values[e], x + 6, y + 22, w - 14, 32, 22, P["cream"], "right", bold=True))
    # The leader skill, right of the assistant: caption, then the name and its description, each
    # over the box's whole width.
    x, y, w, h = 280, 452, 320, 100
    kids.append(box(x, y, w, h, fill="#3A2E10", alpha=0.6, edge=g.GOLD))
    kids.append({"picture": "tm_medal", "x": x + 8, "y": y + 6, "w": 28, "h": 28})
    kids.append(g.text("Txt_leader_EB", x + 42, y + 8, w - 52, 24, 16, g.GOLD, "left", bold=True))
    kids.append(g.text("Txt_SKILL_EB", x + 10, y + 32, w - 20, 28, 20, P["cream"], "right", bold=True))
    kids.append(g.text("Txt_DETAIL_EB", x + 10, y + 60, w - 20, 38, 15, "#E6E0FF", "right",
                       wrap=True, multiline=True))
    # The show stage's floor behind the walking pets.
    kids.append({"shape": [{"rect": [0, 570, 640, 290], "fill": "#14122B", "alpha": 0.55},
                           {"rect": [0, 570, 640, 3], "fill": g.GOLD, "alpha": 0.5}]})
    return g.clip(*kids)


def selection_screen():
    # The dark well behind the grid (x 76 to 563 from y 250), clear of the hint strip at y 756.
    return g.clip({"shape": [{"rect": [58, 244, 524, 512], "radius": 18, "fill": "#000000", "alpha": 0.3},
                             {"rect": [60, 242, 520, 510], "radius": 16, "fill": "#151331", "alpha": 0.85,
                              "line": 2, "lineColor": g.EDGE, "lineAlpha": 0.6}]})


def strip():
    return g.clip({"picture": "tm_strip_bg", "w": 640, "h": STRIP_H},
                  {"picture": "tm_crown", "x": LEADER_X + TILE / 2 - 22, "y": 4, "w": 44, "h": 28})


def main():
    pictures()
    symbols = {"PetTeam_CP_view": strip(), "TeamFormation_POP_view": team_screen(),
               "TeamFormationSelection_POP_view": selection_screen()}
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump({"comment": "Written by tools/gen_team.py.", "symbols": symbols}, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
