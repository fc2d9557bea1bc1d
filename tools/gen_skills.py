#!/usr/bin/env python3
"""Writes the battle's skill tooltip: its layout (assets/library/skills.json) and its panel picture
(assets/pictures/skill_info_bg.svg).

The tooltip stands at (150, 56) on the battle screen, over the monster area: a 340 x 176 night
panel with a gold top rim; the skill's name in gold, what it does in cream below it (up to three
lines), and the turns it still needs at the bottom right on a darker strip."""
import json
import os

from svg import PALETTE, doc, lin, write

HERE = os.path.dirname(os.path.abspath(__file__))
PICS = os.path.join(HERE, "..", "assets", "pictures")
LIB = os.path.join(HERE, "..", "assets", "library")
P = PALETTE

W, H = 340, 176
STRIP_Y = 134


def panel():
    defs = lin("skbg", "#3A3570", P["night"]) + lin("skrim", P["gold"], P["goldDark"])
    body = (
        f'<rect x="2" y="2" width="{W - 4}" height="{H - 4}" rx="14" fill="url(#skbg)" '
        f'stroke="{P["panelEdge"]}" stroke-width="4"/>'
        # soft light from above
        f'<rect x="8" y="8" width="{W - 16}" height="30" rx="10" fill="#FFFFFF" opacity="0.07"/>'
        # gold trim under the name
        f'<rect x="16" y="44" width="{W - 32}" height="3" rx="1.5" fill="url(#skrim)"/>'
        # the strip of the turns left
        f'<rect x="10" y="{STRIP_Y}" width="{W - 20}" height="{H - STRIP_Y - 10}" rx="8" fill="#000000" '
        f'opacity="0.28"/>'
        # a small gold gem at the name's left
        f'<path d="M22 16 L30 24 L22 32 L14 24 Z" fill="{P["gold"]}" stroke="{P["goldDark"]}" stroke-width="1.5"/>'
    )
    return doc(W, H, body, defs)


def text(w, h, size, color, align="left", bold=False, wrap=False):
    t = {"w": w, "h": h, "font": "Arial", "size": size, "color": color, "align": align, "bold": bold}
    if wrap:
        t["wrap"] = True
        t["multiline"] = True
    return t


def layout():
    return {
        "SkillInfo_CP_view": {
            "comment": "the skill tooltip of the battle; the code places it at (150, 56) on the tip layer",
            "children": [
                {"picture": "skill_info_bg", "name": "bg", "w": W, "h": H, "mouseEnabled": False},
                {"text": text(W - 56, 34, 24, P["gold"], bold=True), "name": "Txt_skill_name_EB", "x": 38, "y": 8},
                {"text": text(W - 32, 80, 19, P["cream"], wrap=True), "name": "Txt_skill_desc_EB", "x": 16,
                 "y": 52},
                {"text": text(W - 40, 26, 20, "#FFFFFF", align="right", bold=True), "name": "Txt_skill_cd_EB",
                 "x": 20, "y": STRIP_Y + 3},
            ],
        }
    }


def main():
    write(PICS, "skill_info_bg", panel())
    os.makedirs(LIB, exist_ok=True)
    with open(os.path.join(LIB, "skills.json"), "w", encoding="utf-8") as f:
        json.dump({"comment": "written by tools/gen_skills.py", "symbols": layout()}, f, ensure_ascii=False,
                  indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
