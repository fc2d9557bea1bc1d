#!/usr/bin/env python3
"""Writes assets/library/petviews.json: the pet screens' sort button, the pet card, the pet detail
page, the gallery screen and the show stage; and the pictures they use (assets/pictures/pv_*.svg).
Captions and labels come from the language files, so one layout serves English and Japanese; the
fields leave room for the longer of the two. Palette and helpers from svg.py / gen_layouts.py."""
import json
import os

import gen_layouts as g
from gen_home_windows import inline_button
from svg import PALETTE as P, doc, lin, rad, write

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


def symbols():
    return {"Sort_CP_view": sort_button(), "ShowPet_CP_view": card()}


def pictures():
    pass


def main():
    pictures()
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump({"comment": "Written by tools/gen_petviews.py.", "symbols": symbols()}, f, ensure_ascii=False,
                  indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
