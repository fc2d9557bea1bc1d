#!/usr/bin/env python3
"""Writes assets/library/merge.json: the merge screens (the target list's grid well, the merge
screen with its target, material slots, previews and buttons, the merge result's counters over the
show stage) and the evolution screen (the pet beside the kind it becomes, the material slots and
Start); and the pictures they use, assets/pictures/mg_*.
Labels, captions and values are written by the code from the language files, so one layout serves
English and Japanese; each field leaves room for the longer of the two."""
import json
import os

import gen_layouts as g
from gen_home_windows import inline_button
from svg import PALETTE as P, doc, lin, rad, star_path, write

OUT = os.path.join(g.OUT, "merge.json")
PICS = os.path.join(g.HERE, "..", "assets", "pictures")

TILE = 104          # the pet tile's icon size
SLOT_STEP = 110     # material slots, left to right
LABEL = "#C8C2F0"
GAIN = "#7BE07F"


def pictures():
    # Super: a lightning bolt in a gold ring.
    write(PICS, "mg_super", doc(48, 48,
        f'<circle cx="24" cy="24" r="21" fill="url(#sr)" stroke="{P["goldDark"]}" stroke-width="3"/>'
        '<path d="M27 6 L13 27 H23 L20 42 L35 19 H25 Z" fill="#FFFFFF" stroke="#6B4A00" stroke-width="2" '
        'stroke-linejoin="round"/>', rad("sr", "#FFE680", "#C98A1B")))
    # The evolution arrow between the two cards.
    write(PICS, "mg_evo_arrow", doc(56, 80,
        '<path d="M6 22 H30 V6 L52 40 L30 74 V58 H6 Z" fill="url(#ea)" stroke="#3E0E5C" stroke-width="3" '
        'stroke-linejoin="round"/>'
        f'<path d="{star_path(18, 40, 7, 3)}" fill="#FFFFFF" opacity="0.85"/>', lin("ea", "#E8B8FF", "#8E44AD")))
    # The experience bar's fill (scaled across by the code) and its track.
    write(PICS, "mg_exp_fill", doc(320, 18,
        '<rect x="0" y="0" width="320" height="18" rx="9" fill="url(#ef)"/>'
        '<rect x="6" y="3" width="308" height="5" rx="2.5" fill="#FFFFFF" opacity="0.45"/>',
        lin("ef", "#9CF59A", "#2B8A3E")))
    write(PICS, "mg_exp_track", doc(328, 26,
        '<rect x="1.5" y="1.5" width="325" height="23" rx="11.5" fill="#0E0C24" stroke="#8C7BD9" '
        'stroke-width="3"/>'))
    # The merge mark over the material row: two small orbs feeding a big one.
    write(PICS, "mg_plus", doc(40, 40,
        '<circle cx="20" cy="20" r="17" fill="url(#pl)" stroke="#0F4A14" stroke-width="3"/>'
        '<path d="M20 11 V29 M11 20 H29" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round"/>',
        rad("pl", "#D8FFC8", "#37B24D")))


def panel(x, y, w, h, fill=None, edge=None):
    return {"shape": [{"rect": [x, y + 3, w, h], "radius": 22, "fill": "#000000", "alpha": 0.3},
                      {"rect": [x, y, w, h], "radius": 22, "fill": edge or g.EDGE, "alpha": 0.55},
                      {"rect": [x + 4, y + 4, w - 8, h - 8], "radius": 19, "fill": fill or g.PANEL, "alpha": 0.94}]}


def box(x, y, w, h, fill="#1D1B3A", alpha=0.7, edge=g.EDGE):
    return {"shape": [{"rect": [x, y, w, h], "radius": 12, "fill": fill, "alpha": alpha, "line": 2,
                       "lineColor": edge, "lineAlpha": 0.7}]}


def seat(x, y, pad=5):
    """The dark seat behind a pet tile."""
    return {"shape": [{"rect": [x - pad, y - pad, TILE + 2 * pad, TILE + 2 * pad], "radius": 18, "fill": "#000000",
                       "alpha": 0.35, "line": 2, "lineColor": g.EDGE, "lineAlpha": 0.8}]}


def stat(label, value, x, y, w, plus=None):
    """A label on the left of a box and its value on the right (and a gain after it)."""
    kids = [box(x, y, w, 30),
            g.text(label, x + 8, y + 3, w * 0.5, 24, 17, LABEL, "left", bold=True),
            g.text(value, x + w * 0.42, y + 2, w * 0.58 - (58 if plus else 10), 26, 20, P["cream"], "right",
                   bold=True)]
    if plus:
        kids.append(g.text(plus, x + w - 54, y + 3, 50, 24, 17, GAIN, "left", bold=True))
    return kids


def exp_bar(name, x, y):
    return [{"picture": "mg_exp_track", "x": x - 4, "y": y - 4, "w": 328, "h": 26},
            {"name": name, "x": x, "y": y, "clip": g.clip({"picture": "mg_exp_fill", "w": 320, "h": 18})}]


def action(name, x, y, w, h, color, size=26):
    b = inline_button(name, x, y, w, h, color, caption_name=None)
    b["clip"]["children"].append(g.text("_txt", 6, (h - 10 - size * 1.3) / 2, w - 12, round(size * 1.4), size,
                                        P["cream"], bold=True))
    return b


def well(top, bottom):
    h = bottom - top
    return {"shape": [{"rect": [62, top + 4, 516, h], "radius": 18, "fill": "#000000", "alpha": 0.3},
                      {"rect": [64, top, 512, h], "radius": 16, "fill": "#151331", "alpha": 0.85, "line": 2,
                       "lineColor": g.EDGE, "lineAlpha": 0.6}]}


def target_screen():
    return g.clip(well(242, 756))


def detail_screen():
    kids = [panel(16, 244, 608, 346),
            seat(44, 262), {"name": "img_DB", "x": 44, "y": 262, "clip": g.clip()},
            g.text("Txt_Name_EB", 166, 252, 440, 40, 28, g.GOLD, "left", bold=True)]
    kids += stat("Txt_static1_EB", "Txt_LV_EB", 166, 298, 215)
    kids += stat("Txt_static2_EB", "Txt_SLV_EB", 391, 298, 215)
    kids += stat("Txt_static3_EB", "Txt_HP_EB", 166, 334, 215)
    kids += stat("Txt_static4_EB", "Txt_ATK_EB", 391, 334, 215)
    kids += stat("Txt_static5_EB", "Txt_RE_EB", 166, 370, 215)
    kids.append(g.text("Txt_static6_EB", 36, 408, 100, 28, 18, LABEL, "right", bold=True))
    kids += exp_bar("expBar_DB", 148, 413)
    kids.append(g.text("Txt_EXP_EB", 476, 404, 130, 32, 22, P["cream"], "right", bold=True))
    kids.append({"shape": [{"rect": [36, 446, 568, 3], "fill": g.GOLD, "alpha": 0.6}]})
    for i in range(5):
        kids.append(seat(48 + i * SLOT_STEP, 464, 2))
    kids.append({"name": "petSub_DB", "x": 48, "y": 464, "clip": g.clip()})
    # The two previews, then the buttons, all above the hub bar's info strip at y 756.
    for x, label, value, icon in ((16, "Txt_static7_EB", "Txt_PRO_EB", "mg_plus"),
                                  (324, "Txt_static8_EB", "Txt_COIN_EB", "coin")):
        kids.append(panel(x, 598, 300, 76, fill="#3A2E10", edge=g.GOLD))
        kids.append({"picture": icon, "x": x + 14, "y": 616, "w": 40, "h": 40})
        kids.append(g.text(label, x + 62, 606, 228, 26, 18, g.GOLD, "left", bold=True))
        kids.append(g.text(value, x + 62, 632, 222, 34, 26, P["cream"], "right", bold=True))
    kids.append(action("add_DB", 16, 684, 150, 64, "blue"))
    kids.append(action("clear_DB", 174, 684, 150, 64, "purple"))
    sup = inline_button("super_DB", 332, 684, 84, 64, "gold", caption_name=None)
    sup["clip"]["children"].append({"picture": "mg_super", "x": 20, "y": 6, "w": 44, "h": 44})
    kids.append(sup)
    kids.append(action("start_DB", 424, 684, 200, 64, "green", 28))
    return g.clip(*kids)


def result_screen():
    kids = [panel(16, 244, 608, 190),
            seat(40, 262), {"name": "img_DB", "x": 40, "y": 262, "clip": g.clip()},
            g.text("Txt_Name_EB", 162, 250, 444, 36, 26, g.GOLD, "left", bold=True)]
    kids += stat("Txt_static1_EB", "Txt_LV_EB", 162, 290, 219, "Txt_LVplus_EB")
    kids += stat("Txt_static2_EB", "Txt_SLV_EB", 389, 290, 219, "Txt_SLVplus_EB")
    kids += stat("Txt_static3_EB", "Txt_HP_EB", 162, 324, 219, "Txt_HPplus_EB")
    kids += stat("Txt_static4_EB", "Txt_ATK_EB", 389, 324, 219, "Txt_ATKplus_EB")
    kids += stat("Txt_static5_EB", "Txt_RE_EB", 162, 358, 219, "Txt_REplus_EB")
    kids.append(g.text("Txt_static7_EB", 28, 396, 110, 28, 18, LABEL, "right", bold=True))
    kids += exp_bar("expBar_DB", 148, 401)
    kids.append(g.text("Txt_EXP_EB", 476, 392, 130, 32, 22, P["cream"], "right", bold=True))
    # The shared experience still to give, right of the hub bar's assistant.
    kids.append(panel(284, 444, 340, 110, fill="#3A2E10", edge=g.GOLD))
    kids.append({"picture": "mg_plus", "x": 302, "y": 470, "w": 48, "h": 48})
    kids.append(g.text("Txt_static6_EB", 360, 456, 250, 28, 20, g.GOLD, "left", bold=True))
    kids.append(g.text("Txt_CEXP_EB", 360, 490, 246, 50, 40, P["cream"], "right", bold=True))
    # The show stage's floor behind the pets.
    kids.append({"shape": [{"rect": [0, 570, 640, 290], "fill": "#14122B", "alpha": 0.55},
                           {"rect": [0, 570, 640, 3], "fill": g.GOLD, "alpha": 0.5}]})
    return g.clip(*kids)


def evolution_card(x, tile, name, values, labels):
    w = 276
    kids = [panel(x, 244, w, 306), g.text(name, x + 10, 252, w - 20, 36, 24, g.GOLD, bold=True),
            seat(x + (w - TILE) / 2, 292), {"name": tile, "x": x + (w - TILE) / 2, "y": 292, "clip": g.clip()}]
    for i, (label, value) in enumerate(zip(labels, values)):
        y = 414 + i * 26
        kids.append(g.text(label, x + 16, y, 130, 24, 17, LABEL, "left", bold=True))
        kids.append(g.text(value, x + 130, y - 1, w - 146, 26, 20, P["cream"], "right", bold=True))
    return kids


def evolution_screen():
    kids = evolution_card(16, "img_DB", "Txt_Name_EB",
                          ("Txt_LV_EB", "Txt_SLV_EB", "Txt_HP_EB", "Txt_ATK_EB", "Txt_RE_EB"),
                          [f"Txt_static{i}_EB" for i in range(1, 6)])
    kids += evolution_card(348, "targetImg_DB", "Txt_EvoName_EB",
                           ("Txt_EvoLV_EB", "Txt_EvoSLV_EB", "Txt_EvoHP_EB", "Txt_EvoATK_EB", "Txt_EvoRE_EB"),
                           [f"Txt_static{i}_EB" for i in range(6, 11)])
    kids.append({"picture": "mg_evo_arrow", "x": 292, "y": 318, "w": 56, "h": 80})
    kids.append(panel(16, 556, 608, 138))
    for i in range(5):
        kids.append(seat(48 + i * SLOT_STEP, 570, 2))
    kids.append({"name": "petSub_DB", "x": 48, "y": 570, "clip": g.clip()})
    # Kept from the editor's layout but never filled: the cost stands in the hub bar's info strip.
    kids.append(g.text("Txt_GOLD_EB", 20, 700, 10, 10, 10, P["cream"]) | {"visible": False})
    kids.append(g.text("Txt_GOLDMax_EB", 20, 700, 10, 10, 10, P["cream"]) | {"visible": False})
    kids.append(action("start_DB", 200, 700, 240, 54, "purple", 28))
    return g.clip(*kids)


def main():
    pictures()
    symbols = {"PetCompoundTarget_POP_view": target_screen(), "PetCompoundDetail_POP_view": detail_screen(),
               "PetCompoundResult_POP_view": result_screen(), "PetEvolution_POP_view": evolution_screen()}
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump({"comment": "Written by tools/gen_merge.py.", "symbols": symbols}, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
