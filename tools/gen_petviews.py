#!/usr/bin/env python3
"""Writes assets/library/petviews.json: the pet screens' sort button, the pet card, the pet detail
page, the gallery screen and the show stage; and the pictures they use (assets/pictures/pv_*.svg).
Captions and labels come from the language files, so one layout serves English and Japanese; the
fields leave room for the longer of the two. Palette and helpers from svg.py / gen_layouts.py."""
import json
import os

import gen_layouts as g
from gen_home_windows import inline_button
from svg import PALETTE as P, doc, lin, write

OUT = os.path.join(g.OUT, "petviews.json")
PICS = os.path.join(g.HERE, "..", "assets", "pictures")


def sort_button():
    """The sort button at the right end of a back bar: the button and the current order's name."""
    button = inline_button("Sort_DB", 0, 0, 92, 54, "purple", size=18)
    return g.clip(
        button,
        g.rect(96, 8, 90, 38, "#000000", radius=12, alpha=0.45, line=2, line_color=g.EDGE),
        g.text("Txt_sort_EB", 98, 13, 86, 28, 18, g.GOLD, bold=True, value="Level"))


CARD_W, CARD_H = 360, 430


def card():
    """The pet card (placed at 140, 260): the name in the title band, the head icon (added by the
    code at 37, 85) in a frame, five labelled values beside it, and the three buttons below."""
    frame = {"shape": [{"rect": [0, 0, CARD_W, CARD_H], "radius": 24, "fill": "#000000", "alpha": 0.35},
                       {"rect": [0, 0, CARD_W, CARD_H - 6], "radius": 24, "fill": g.GOLD_DARK},
                       {"rect": [4, 4, CARD_W - 8, CARD_H - 14], "radius": 21, "fill": g.EDGE},
                       {"rect": [8, 8, CARD_W - 16, CARD_H - 22], "radius": 18, "fill": g.PANEL},
                       {"rect": [8, 8, CARD_W - 16, 62], "radius": 18, "fill": "#3F3A78"},
                       {"rect": [24, 70, CARD_W - 48, 3], "fill": g.GOLD, "alpha": 0.8},
                       {"rect": [31, 79, 116, 116], "radius": 16, "fill": "#151331", "line": 3, "lineColor": g.GOLD}]}
    children = [frame,
                g.text("Txt_name_EB", 20, 18, CARD_W - 40, 44, 30, g.CREAM, bold=True, value="Pet")]
    rows = (("Txt_static1_EB", "Txt_level_EB"), ("Txt_static4_EB", "Txt_attack_EB"),
            ("Txt_static3_EB", "Txt_hp_EB"), ("Txt_static2_EB", "Txt_skillLevel_EB"),
            ("Txt_static5_EB", "Txt_restore_EB"))
    for i, (label, value) in enumerate(rows):
        y = 84 + i * 36
        children.append(g.rect(158, y, 182, 30, "#000000", radius=8, alpha=0.3))
        children.append(g.text(label, 166, y + 3, 98, 26, 18, "#C5C0F0", "left", bold=True))
        children.append(g.text(value, 262, y + 2, 70, 28, 20, g.CREAM, "right", bold=True, value="0"))
    children += [inline_button("confirm_DB", 30, 272, 300, 70, "green", size=28),
                 inline_button("showInfo_DB", 30, 350, 144, 62, "blue", size=24),
                 inline_button("return_DB", 186, 350, 144, 62, "grey", size=24)]
    return g.clip(*children)


LABEL = "#C5C0F0"  # the lavender of labels on panels


def label(name, x, y, w, h=28, size=18, align="left"):
    return g.text(name, x, y, w, h, size, LABEL, align, bold=True)


def value(name, x, y, w, h=28, size=20, align="left", color=g.CREAM, sample="0"):
    return g.text(name, x, y, w, h, size, color, align, bold=True, value=sample)


def panel_shape(x, y, w, h):
    return [{"rect": [x, y + 3, w, h], "radius": 20, "fill": "#000000", "alpha": 0.35},
            {"rect": [x, y, w, h], "radius": 20, "fill": g.EDGE},
            {"rect": [x + 3, y + 3, w - 6, h - 6], "radius": 18, "fill": g.PANEL, "alpha": 0.94}]


def detail_page():
    """The pet detail page over the whole stage. The code places the large picture (centred, its
    bottom at y 400), the head icon in head_DB, the element icon (45, 613), the rarity badge
    (280, 545), the stars from (458, 615) and the experience fill (340, 728); the layout lays the
    panels, frames, tracks and texts around them."""
    shapes = panel_shape(20, 462, 600, 296) + panel_shape(20, 766, 600, 186)
    shapes += [
        # name ribbon with its gold trim
        {"rect": [56, 404, 528, 52], "radius": 26, "fill": g.GOLD_DARK},
        {"rect": [60, 407, 520, 46], "radius": 23, "fill": "#3F3A78"},
        {"rect": [80, 410, 480, 10], "radius": 5, "fill": "#FFFFFF", "alpha": 0.10},
        # head frame and element badge
        {"rect": [31, 468, 114, 114], "radius": 16, "fill": "#151331", "line": 3, "lineColor": g.GOLD},
        {"ellipse": [39, 607, 60, 60], "fill": "#151331", "line": 2, "lineColor": g.EDGE},
        # rarity divider: two gold rules either side of the badge
        {"rect": [160, 562, 108, 2], "fill": g.GOLD, "alpha": 0.7},
        {"rect": [364, 562, 236, 2], "fill": g.GOLD, "alpha": 0.7},
        # stat boxes between the element badge and the stars
        {"rect": [106, 610, 112, 40], "radius": 10, "fill": "#000000", "alpha": 0.35},
        {"rect": [224, 610, 112, 40], "radius": 10, "fill": "#000000", "alpha": 0.35},
        {"rect": [342, 610, 112, 40], "radius": 10, "fill": "#000000", "alpha": 0.35},
        # experience track under the fill
        {"rect": [336, 724, 264, 28], "radius": 14, "fill": "#151331", "line": 2, "lineColor": g.EDGE},
        # skill rows
        {"rect": [32, 776, 576, 32], "radius": 10, "fill": "#3F3A78", "alpha": 0.8},
        {"rect": [32, 852, 576, 32], "radius": 10, "fill": "#3F3A78", "alpha": 0.8},
        {"rect": [40, 924, 560, 1.5], "fill": g.GOLD, "alpha": 0.5},
    ]
    children = [
        {"picture": "pv_detail_bg", "w": 640, "h": 960},
        {"shape": shapes},
        g.text("Txt_Name_EB", 70, 411, 500, 40, 30, g.CREAM, bold=True, value="Pet"),
        {"name": "head_DB", "x": 36, "y": 473, "clip": g.clip()},
        label("Txt_Static_LV_EB", 160, 478, 100, 30, 20),
        value("Txt_Pet_LV_EB", 262, 476, 338, 32, 24, sample="1/Lv 10"),
        label("Txt_Static_HP_EB", 112, 616, 48),
        value("Txt_HP_EB", 156, 615, 56, 30, 20, "right"),
        label("Txt_Static_Atk_EB", 230, 616, 48),
        value("Txt_ATK_EB", 274, 615, 56, 30, 20, "right"),
        label("Txt_Static_Heal_EB", 348, 616, 48),
        value("Txt_RE_EB", 392, 615, 56, 30, 20, "right"),
        g.text("Txt_PetExpain_EB", 40, 660, 560, 52, 17, g.CREAM, "left", wrap=True, multiline=True),
        label("Txt_Static_Exp_EB", 40, 724, 286, 28, 20, "right"),
        g.text("Txt_Exp_EB", 340, 724, 256, 28, 18, "#FFFFFF", bold=True, value="0/0"),
        value("Txt_Skill_Name_EB", 44, 778, 270, 28, 20, color=g.GOLD, sample="Skill"),
        label("Txt_Static_SkillLV_EB", 316, 780, 86, 26, 16, "right"),
        value("Txt_SkillLV_EB", 404, 778, 36, 28, 20, "center", sample="-"),
        label("Txt_Static_SkillCD_EB", 444, 780, 110, 26, 16, "right"),
        value("Txt_SkillCD_EB", 556, 778, 44, 28, 20, "center", sample="-"),
        g.text("Txt_SkillExpain_EB", 44, 810, 556, 40, 16, g.CREAM, "left", wrap=True, multiline=True),
        value("Txt_LSkill_Name_EB", 44, 854, 356, 28, 20, color=g.GOLD, sample="Leader"),
        label("Txt_Static_LSkillLV_EB", 402, 856, 152, 26, 16, "right"),
        value("Txt_LSkillLV_EB", 556, 854, 44, 28, 20, "center", sample="-"),
        g.text("Txt_LSkillExpain_EB", 44, 886, 556, 40, 16, g.CREAM, "left", wrap=True, multiline=True),
        g.text("Txt_Static_Desc_EB", 40, 928, 560, 22, 15, LABEL, "center"),
    ]
    return g.clip(*children)


def gallery():
    """The gallery screen: a dark well behind the grid (centred, its top at y 250) between the back
    bar and the hub bar; the back bar, the team row and the grid are added by the code."""
    return g.clip({"shape": [
        {"rect": [66, 246, 508, 528], "radius": 18, "fill": "#000000", "alpha": 0.3},
        {"rect": [68, 244, 504, 524], "radius": 16, "fill": "#151331", "alpha": 0.85, "line": 2,
         "lineColor": g.EDGE, "lineAlpha": 0.6}]})


def show_stage():
    """The show stage strip (640 x 440): a soft floor under the walking pets (their feet at y 280)
    and the clip that holds their pictures."""
    return g.clip(
        {"shape": [{"ellipse": [60, 262, 520, 44], "fill": "#000000", "alpha": 0.28},
                   {"ellipse": [140, 268, 360, 28], "fill": g.GOLD, "alpha": 0.10}]},
        {"name": "pet_stage_DB", "clip": g.clip()})


def symbols():
    return {"Sort_CP_view": sort_button(), "ShowPet_CP_view": card(), "PetDetail_POP_view": detail_page(),
            "PetCollection_POP_view": gallery(), "PetShowStage_CP_view": show_stage()}


def pictures():
    # The detail page's backdrop: night blue with a soft light from above and a pedestal of light
    # under the pet's feet (y 400).
    body = ('<rect width="640" height="960" fill="url(#bg)"/>'
            '<ellipse cx="320" cy="210" rx="300" ry="220" fill="url(#halo)"/>'
            '<ellipse cx="320" cy="398" rx="210" ry="26" fill="#000000" opacity="0.35"/>'
            f'<ellipse cx="320" cy="394" rx="170" ry="18" fill="{P["gold"]}" opacity="0.18"/>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#FFFFFF" opacity="0.5"/>'
                      for x, y, r in ((60, 60, 2), (140, 130, 1.5), (520, 80, 2), (590, 190, 1.5), (90, 300, 1.5),
                                      (560, 330, 2), (250, 40, 1.5), (410, 150, 1.2))))
    defs = (lin("bg", "#2B2760", P["night"]) +
            '<radialGradient id="halo" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#7B6FD0" stop-opacity="0.7"/>'
            '<stop offset="1" stop-color="#1D1B3A" stop-opacity="0"/></radialGradient>')
    write(PICS, "pv_detail_bg", doc(640, 960, body, defs))


def main():
    pictures()
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump({"comment": "Written by tools/gen_petviews.py.", "symbols": symbols()}, f, ensure_ascii=False,
                  indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
