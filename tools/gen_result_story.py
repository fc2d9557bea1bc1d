#!/usr/bin/env python3
"""Writes the library symbols of the result screen (assets/library/result.json) and of the story
scene and the speech bubble (assets/library/bubble.json): the result layout with its panel, bar
and big gem, the two speech bubbles (pointing left with the origin at the left edge, pointing
right with the origin at the right edge), the narration box (registered at its centre) and the Skip
button. Texts are filled by the code in the player's language; the art carries no words."""
import json
import os

import gen_layouts as g
from gen_home_windows import inline_button

INK = "#2A2350"      # bubble outline and tail
PAPER = "#FFFDF4"    # bubble body
PARCHMENT = "#FFF3D6"


def bubble(right):
    # 444 x 144 at scale 1, the tail tip on the bottom edge; code scales it to the text.
    w, h, body = 444, 144, 116
    x0 = -w if right else 0
    tail = [22, 108, 72, 108, 4, 144] if not right else [-22, 108, -72, 108, -4, 144]
    shadow = [{"rect": [x0 + 4, 6, w - 4, body], "radius": 26, "fill": "#000000", "alpha": 0.22}]
    return g.clip(
        {"shape": shadow},
        {"shape": [{"polygon": tail, "fill": INK}]},
        {"shape": [{"rect": [x0, 0, w, body], "radius": 26, "fill": INK},
                   {"rect": [x0 + 4, 4, w - 8, body - 8], "radius": 22, "fill": PAPER}]},
        {"shape": [{"polygon": [tail[0] + (6 if not right else -6), tail[1] - 4, tail[2] + (-6 if not right else 6),
                                tail[3] - 4, tail[4] + (8 if not right else -8), tail[5] - 9], "fill": PAPER}]},
        {"shape": [{"rect": [x0 + 18, 10, w - 36, 20], "radius": 10, "fill": "#FFFFFF", "alpha": 0.7}]})


def comment_box():
    # 600 x 148 about its centre; code sizes it to the narration.
    w, h = 600, 148
    return g.clip(
        {"shape": [{"rect": [-w / 2 + 4, -h / 2 + 6, w, h], "radius": 22, "fill": "#000000", "alpha": 0.3}]},
        {"shape": [{"rect": [-w / 2, -h / 2, w, h], "radius": 22, "fill": g.GOLD_DARK},
                   {"rect": [-w / 2 + 5, -h / 2 + 5, w - 10, h - 10], "radius": 18, "fill": g.GOLD},
                   {"rect": [-w / 2 + 10, -h / 2 + 10, w - 20, h - 20], "radius": 14, "fill": PARCHMENT}]},
        {"shape": [{"rect": [-w / 2 + 24, -h / 2 + 14, w - 48, 14], "radius": 7, "fill": "#FFFFFF", "alpha": 0.6}]})


def skip_button():
    b = inline_button("", 0, 0, 164, 60, "blue", size=26)
    return b["clip"]


def coin(x, y, size):
    return {"picture": "coin", "x": x, "y": y, "w": size, "h": size}


def result_layout():
    # The header covers the top 150 px; the level-up effect plays at y 440..600, below the panel.
    panel_x, panel_w, top, height = 24, 592, 234, 204
    return g.clip(
        # The title ribbon.
        {"shape": [{"polygon": [100, 170, 540, 170, 518, 194, 540, 218, 100, 218, 122, 194], "fill": g.GOLD_DARK},
                   {"rect": [150, 158, 340, 68], "radius": 16, "fill": g.GOLD_DARK},
                   {"rect": [155, 163, 330, 58], "radius": 13, "fill": g.GOLD},
                   {"rect": [170, 167, 300, 16], "radius": 8, "fill": "#FFFFFF", "alpha": 0.35}]},
        g.text("Txt_static1_EB", 160, 168, 320, 44, 32, "#3B2200", bold=True),
        # The reward panel.
        {"shape": [{"rect": [panel_x + 3, top + 6, panel_w, height], "radius": 24, "fill": "#000000", "alpha": 0.35},
                   {"rect": [panel_x, top, panel_w, height], "radius": 24, "fill": g.EDGE},
                   {"rect": [panel_x + 4, top + 4, panel_w - 8, height - 8], "radius": 20, "fill": g.PANEL},
                   {"rect": [panel_x + 4, top + 4, panel_w - 8, 70], "radius": 20, "fill": "#3F3A78"},
                   {"rect": [panel_x + 24, top + 72, panel_w - 48, 3], "fill": g.GOLD, "alpha": 0.8}]},
        g.text("Txt_sence_EB", 48, top + 8, 544, 34, 26, g.GOLD, "left", bold=True),
        g.text("Txt_level_EB", 48, top + 40, 544, 30, 22, g.CREAM, "left"),
        coin(56, top + 86, 36),
        g.text("Txt_static2_EB", 104, top + 88, 200, 34, 26, g.CREAM, "left", bold=True),
        g.text("Txt_moneyadd_EB", 300, top + 84, 276, 40, 32, g.GOLD, "right", bold=True),
        {"picture": "star", "x": 56, "y": top + 130, "w": 36, "h": 36},
        g.text("Txt_static3_EB", 104, top + 132, 200, 34, 26, g.CREAM, "left", bold=True),
        g.text("Txt_expadd_EB", 300, top + 128, 276, 40, 32, "#8FE3FF", "right", bold=True),
        # The experience bar: a dark track and the fill clip the code widens.
        {"shape": [{"rect": [52, top + 172, 536, 24], "radius": 12, "fill": "#120F2A"},
                   {"rect": [54, top + 174, 532, 20], "radius": 10, "fill": "#24204A"}]},
        {"name": "expBar_EB", "x": 56, "y": top + 176, "clip": g.clip(
            {"shape": [{"rect": [0, 0, 528, 16], "radius": 8, "fill": "#3A9BDC"},
                       {"rect": [0, 0, 528, 7], "radius": 3, "fill": "#A5EAF5", "alpha": 0.7}]})},
        # Totals the code fills but keeps hidden.
        dict(g.text("Txt_money_EB", 300, top + 84, 276, 40, 32, g.GOLD, "right"), visible=False),
        dict(g.text("Txt_exp_EB", 300, top + 128, 276, 40, 32, g.CREAM, "right"), visible=False),
        # Bonus lines, the first-clear gems and the egg panel (taken off and put back by the code).
        g.text("Txt_addfriend_EB", 48, 470, 544, 36, 28, "#B0306E", bold=True),
        g.text("Txt_addpower_EB", 48, 512, 544, 80, 28, "#2B7A2B", bold=True, multiline=True, leading=6),
        {"name": "bigJewel_EB", "x": 290, "y": 650, "clip": g.clip(
            {"shape": [{"ellipse": [-22, -22, 104, 104], "fill": "#5BDDEA", "alpha": 0.3},
                       {"ellipse": [-8, -8, 76, 76], "fill": "#FFFFFF", "alpha": 0.5}]},
            {"picture": "gem", "x": 0, "y": 0, "w": 60, "h": 60})},
        g.text("Txt_jewel_EB", 120, 728, 400, 40, 30, "#1F6F9A", bold=True),
        {"name": "getEgg_PN", "x": 47.5, "y": 470, "clip": g.clip()})


def main():
    result = {"BattleResult_POP_view": result_layout()}
    story = {
        "ChatBubble_CP_view": bubble(False),
        "ChatBubble_Right_CP_view": bubble(True),
        "Comment_CP_view": comment_box(),
        "Skip_DB_view": skip_button(),
    }
    for name, symbols, about in (("result.json", result, "the result screen"),
                                 ("bubble.json", story, "the speech bubbles, the narration box and Skip")):
        with open(os.path.join(g.OUT, name), "w", encoding="utf-8") as f:
            json.dump({"comment": f"Written by tools/gen_result_story.py: {about}.", "symbols": symbols}, f,
                      ensure_ascii=False, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
