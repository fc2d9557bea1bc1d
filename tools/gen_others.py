#!/usr/bin/env python3
"""Writes assets/library/others.json: the "More" menu, the settings and rename screens, the
credits roll (one layout per language), the daily sign-in calendar with its week line and day
tile; and the pictures they use (assets/pictures/oth_*.svg). Captions set by the code come from
the language files; the few fixed words (ON/OFF, the credits) are written here.

The hub bar's assistant stands in the lower left of these screens (x 40 to 270 from y 424), so
their controls keep to the right of it below that line, as the shop's do."""
import json
import os

import gen_layouts as g
from gen_home_windows import inline_button
from svg import FONT, PALETTE, doc, lin, rad, star_path, write

OUT = os.path.join(g.OUT, "others.json")
PICTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "pictures")
P = PALETTE
INK = 'stroke="#1D1B3A" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"'
INK4 = INK.replace('stroke-width="3"', 'stroke-width="4"')
INK25 = INK.replace('stroke-width="3"', 'stroke-width="2.5"')


def icon(name, body, defs=""):
    write(PICTURES, name, doc(72, 72, '<ellipse cx="36" cy="64" rx="26" ry="6" fill="#000000" opacity="0.25"/>' + body, defs))


def pictures():
    icon("oth_news", f'<rect x="10" y="10" width="52" height="48" rx="6" fill="#FFF6DC" {INK}/>'
         f'<rect x="17" y="17" width="22" height="16" rx="2" fill="#4DABF7"/>'
         f'<path d="M44 19 H55 M44 27 H55 M17 40 H55 M17 48 H48" stroke="#6C6A80" stroke-width="3" stroke-linecap="round"/>')
    teeth = "".join(f'<rect x="32" y="4" width="8" height="14" rx="2" fill="#C8CEDC" {INK} transform="rotate({a} 36 34)"/>'
                    for a in range(0, 360, 45))
    icon("oth_settings", teeth + f'<circle cx="36" cy="34" r="20" fill="#C8CEDC" {INK}/>'
         f'<circle cx="36" cy="34" r="8" fill="#3A7BD5" {INK}/>')
    icon("oth_rename", f'<rect x="8" y="40" width="48" height="16" rx="4" fill="#FFF6DC" {INK}/>'
         f'<path d="M20 44 L54 10 L62 18 L28 52 L18 54 Z" fill="{P["gold"]}" {INK}/>'
         f'<path d="M48 16 L56 24" {INK}/>')
    icon("oth_mail", f'<rect x="8" y="16" width="56" height="40" rx="5" fill="#FFF6DC" {INK}/>'
         f'<path d="M10 19 L36 40 L62 19" fill="none" {INK}/>'
         f'<circle cx="58" cy="18" r="9" fill="{P["red"]}" stroke="#5C0E0E" stroke-width="2"/>')
    icon("oth_clear", f'<path d="M16 22 H56 L52 60 Q51 64 46 64 H26 Q21 64 20 60 Z" fill="#FFD8D8" {INK}/>'
         f'<rect x="10" y="14" width="52" height="8" rx="3" fill="#E03131" {INK}/>'
         f'<rect x="28" y="6" width="16" height="8" rx="2" fill="#E03131" {INK}/>'
         f'<path d="M29 30 V56 M36 30 V56 M43 30 V56" stroke="#B02525" stroke-width="3" stroke-linecap="round"/>')
    icon("oth_forum", f'<path d="M6 12 H46 Q50 12 50 16 V36 Q50 40 46 40 H22 L12 50 V40 H10 Q6 40 6 36 Z" fill="#8CE99A" {INK}/>'
         f'<path d="M30 28 H62 Q66 28 66 32 V50 Q66 54 62 54 H60 V62 L52 54 H34 Q30 54 30 50 Z" fill="#FFF6DC" {INK}/>'
         f'<circle cx="40" cy="41" r="2.5" fill="#1D1B3A"/><circle cx="48" cy="41" r="2.5" fill="#1D1B3A"/>'
         f'<circle cx="56" cy="41" r="2.5" fill="#1D1B3A"/>')
    # The settings' switch marks.
    write(PICTURES, "oth_note", doc(48, 48, f'<path d="M18 36 V10 L40 6 V30" fill="none" {INK4}/>'
                                    f'<ellipse cx="13" cy="37" rx="7" ry="5" fill="{P["gold"]}" {INK}/>'
                                    f'<ellipse cx="35" cy="31" rx="7" ry="5" fill="{P["gold"]}" {INK}/>'))
    write(PICTURES, "oth_speaker", doc(48, 48, f'<path d="M6 18 H14 L26 8 V40 L14 30 H6 Z" fill="{P["gold"]}" {INK}/>'
                                       f'<path d="M32 16 Q38 24 32 32 M37 11 Q46 24 37 37" fill="none" {INK}/>'))
    write(PICTURES, "oth_bell", doc(48, 48, f'<path d="M24 6 Q38 6 38 22 V30 L42 36 H6 L10 30 V22 Q10 6 24 6 Z" fill="{P["gold"]}" {INK}/>'
                                    f'<circle cx="24" cy="40" r="5" fill="{P["gold"]}" {INK}/>'))
    write(PICTURES, "oth_globe", doc(48, 48, f'<circle cx="24" cy="24" r="18" fill="#4DABF7" {INK}/>'
                                     f'<path d="M6 24 H42 M24 6 Q12 24 24 42 Q36 24 24 6" fill="none" {INK25}/>'))
    # The calendar's reward kinds, its sign-in stamp and the weekly gift.
    defs = lin("cg", "#FFE680", "#E0A420")
    write(PICTURES, "oth_cal_gold", doc(40, 40, '<circle cx="20" cy="21" r="16" fill="#A8761B"/>'
                                        '<circle cx="20" cy="19" r="16" fill="url(#cg)" stroke="#7A5200" stroke-width="2"/>'
                                        '<circle cx="20" cy="19" r="9" fill="none" stroke="#FFF1B8" stroke-width="2"/>', defs))
    defs = lin("gg", "#A5F3FF", "#2A9FD6")
    write(PICTURES, "oth_cal_gem", doc(40, 40, '<path d="M11 7 H29 L37 16 L20 36 L3 16 Z" fill="url(#gg)" stroke="#1F5F8A" '
                                       'stroke-width="2.5" stroke-linejoin="round"/><path d="M3 16 H37 M14 7 L20 36 L26 7" '
                                       'stroke="#1F5F8A" stroke-width="1.5" fill="none"/>', defs))
    defs = rad("hg", "#FFC1D9", "#F06292")
    write(PICTURES, "oth_cal_friend", doc(40, 40, '<path d="M20 35 L6 21 Q0 13 6 8 Q13 3 20 11 Q27 3 34 8 Q40 13 34 21 Z" '
                                          'fill="url(#hg)" stroke="#A02C58" stroke-width="2.5" stroke-linejoin="round"/>', defs))
    write(PICTURES, "oth_stamp", doc(56, 56, '<circle cx="28" cy="28" r="24" fill="#E03131" opacity="0.18"/>'
                                     '<circle cx="28" cy="28" r="22" fill="none" stroke="#E03131" stroke-width="4"/>'
                                     '<path d="M16 29 L25 38 L41 19" fill="none" stroke="#E03131" stroke-width="6" '
                                     'stroke-linecap="round" stroke-linejoin="round"/>'))
    defs = lin("bx", "#FF8A7A", "#C92A2A")
    gift = ('<rect x="8" y="20" width="44" height="32" rx="4" fill="url(#bx)" stroke="#5C0E0E" stroke-width="2.5"/>'
            '<rect x="4" y="14" width="52" height="10" rx="3" fill="#FF6B6B" stroke="#5C0E0E" stroke-width="2.5"/>'
            f'<rect x="26" y="14" width="8" height="38" fill="{P["gold"]}"/>'
            f'<path d="M30 14 Q18 0 14 8 Q12 14 30 14 Q42 0 46 8 Q48 14 30 14" fill="{P["gold"]}" stroke="#6B4A00" stroke-width="2"/>')
    write(PICTURES, "oth_gift", doc(60, 56, gift, defs))
    write(PICTURES, "oth_gift_open", doc(60, 56, gift.replace('y="14" width="52"', 'y="4" width="52" transform="rotate(-18 8 10)"')
                                         + '<path d="M20 30 L28 40 L44 22" fill="none" stroke="#FFFFFF" stroke-width="5" '
                                           'stroke-linecap="round" stroke-linejoin="round"/>', defs))
    # The credits' emblem: a crest with the game's star.
    defs = lin("crest", "#8C7BD9", "#3F3A78")
    body = (f'<path d="M120 10 L220 46 V120 Q220 196 120 236 Q20 196 20 120 V46 Z" fill="url(#crest)" stroke="{P["gold"]}" stroke-width="8"/>'
            f'<path d="{star_path(120, 118, 64, 28)}" fill="{P["gold"]}" stroke="#6B4A00" stroke-width="4" stroke-linejoin="round"/>'
            f'<circle cx="120" cy="118" r="12" fill="#FFF6DC"/>')
    write(PICTURES, "oth_crest", doc(240, 246, body, defs))


def panel_bg(x, y, w, h):
    return {"shape": [{"rect": [x, y, w, h + 6], "radius": 24, "fill": "#000000", "alpha": 0.3},
                      {"rect": [x, y, w, h], "radius": 24, "fill": g.EDGE, "alpha": 0.55},
                      {"rect": [x + 5, y + 5, w - 10, h - 10], "radius": 20, "fill": g.PANEL, "alpha": 0.92}]}


TILE_W, TILE_H = 126, 146


def menu_tile(name, x, y, color, picture):
    """A 126 px wide menu button: the icon above, the outlined caption (drawn centred on 126 px by
    the code) below."""
    b = inline_button(name, x, y, TILE_W, TILE_H, color, caption_name=None)
    kids = b["clip"]["children"]
    kids.append({"picture": picture, "x": 27, "y": 12, "w": 72, "h": 72})
    kids.append(g.text("_txt", 0, 94, 120, 32, 20, P["cream"], "left", bold=True))
    return b


def more_menu():
    tiles = [("news_DB", "blue", "oth_news"), ("setting_DB", "purple", "oth_settings"),
             ("rename_DB", "gold", "oth_rename"), ("bbs_DB", "green", "oth_mail"),
             ("clear_DB", "red", "oth_clear"), ("help_DB", "blue", "oth_forum")]
    kids = []
    for i, (name, color, pic) in enumerate(tiles):
        col, row = i % 2, i // 2
        kids.append(menu_tile(name, 300 + col * 154, 262 + row * 170, color, pic))
    # Buttons this version leaves without a label or an action stay out of sight.
    for name in ("teams_DB", "cor_DB", "homepage_DB"):
        b = inline_button(name, 48, 262, TILE_W, TILE_H, "grey", caption_name=None)
        b["visible"] = False
        kids.append(b)
    return g.clip(panel_bg(24, 240, 592, 566),
                  {"shape": [{"rect": [282, 254, 318, 528], "radius": 18, "fill": "#000000", "alpha": 0.18}]},
                  *kids)


def captioned(name, x, y, w, h, color, caption="", size=26):
    b = inline_button(name, x, y, w, h, color, caption_name=None)
    b["clip"]["children"].append(g.text("_txt", 4, (h - 6 - size * 1.4) / 2, w - 8, round(size * 1.4), size, P["cream"],
                                        bold=True, value=caption))
    return b


def switch(name, x, y, caption, color):
    b = inline_button(name, x, y, 150, 60, color, caption_name=None)
    b["clip"]["children"].append(g.text("_txt", 4, 10, 142, 36, 26, P["cream"], bold=True, value=caption))
    return b


def settings():
    rows = [("Txt_static2_EB", "bgm", "oth_note"), ("Txt_static3_EB", "se", "oth_speaker"),
            ("Txt_static4_EB", "notification", "oth_bell"), ("Txt_static5_EB", "language", "oth_globe")]
    kids = [panel_bg(24, 240, 592, 566),
            g.text("Txt_static1_EB", 280, 258, 320, 44, 32, g.GOLD, bold=True),
            {"shape": [{"rect": [296, 306, 288, 3], "fill": g.GOLD, "alpha": 0.8}]}]
    for i, (label, key, pic) in enumerate(rows):
        y = 322 + i * 108
        kids.append({"shape": [{"rect": [284, y, 316, 100], "radius": 16, "fill": "#000000", "alpha": 0.2}]})
        kids.append({"picture": pic, "x": 296, "y": y + 4, "w": 36, "h": 36})
        kids.append(g.text(label, 338, y + 6, 254, 32, 22, P["cream"], "left", bold=True))
        if key == "language":
            kids.append(switch("language_EN_DB", 290, y + 40, "EN", "blue"))
            kids.append(switch("language_JP_DB", 444, y + 40, "JP", "red"))
        else:
            kids.append(switch(f"{key}_ON_DB", 290, y + 40, "ON", "green"))
            kids.append(switch(f"{key}_OFF_DB", 444, y + 40, "OFF", "grey"))
    # Two switch pairs without a label or an action in this version stay out of sight.
    for key in ("skill", "pre"):
        for state, x in (("ON", 290), ("OFF", 444)):
            b = switch(f"{key}_{state}_DB", x, 322, state, "grey")
            b["visible"] = False
            kids.append(b)
    back = inline_button("return_DB", 330, 758, 220, 64, "blue", caption_name=None)
    back["clip"]["children"].append(g.text("_txt", 4, 12, 212, 36, 26, P["cream"], bold=True))
    kids.append(back)
    return g.clip(*kids)


def rename():
    return g.clip(panel_bg(24, 240, 592, 566),
                  {"picture": "oth_rename", "x": 404, "y": 258, "w": 72, "h": 72},
                  g.text("Txt_static_EB", 280, 338, 320, 40, 30, g.GOLD, bold=True),
                  *g.input_box("Txt_Name_EB", 300, 430, 280, 48, max_chars=9, size=28),
                  captioned("cancel_DB", 290, 540, 150, 70, "grey", size=24),
                  captioned("confirm_DB", 452, 540, 150, 70, "green", size=24))


CREDITS = [  # (role, [names]) in English and Japanese; our own team, in our own words
    (("Game Design", "ゲームデザイン"), ["The Velmora Team"]),
    (("Programming", "プログラム"), ["Board & Battle Crew", "Server Crew", "Tools Crew"]),
    (("Art", "アート"), ["Pet Workshop", "Map & Interface Studio"]),
    (("Music & Sound", "音楽・効果音"), ["Synth Garden"]),
    (("Story", "シナリオ"), ["The Lantern Writers"]),
    (("Translation", "翻訳"), ["Velmora Localization"]),
    (("Quality Assurance", "品質保証"), ["Night Owl Testers"]),
    (("Special Thanks", "スペシャルサンクス"), ["Every Pet Trainer", "Our Families and Friends"]),
]
CREDITS_HEIGHT = 2400


def credits(jp):
    i = 1 if jp else 0
    kids = [{"picture": "oth_crest", "x": 200, "y": 40, "w": 240, "h": 246},
            g.text("", 20, 300, 600, 80, 64, g.GOLD, bold=True, value="VELMORA"),
            g.text("", 20, 384, 600, 40, 28, P["cream"], value="パズル・ペット・バトル" if jp else "Puzzle Pet Battles")]
    y = 560
    for role, names in CREDITS:
        kids.append(g.text("", 20, y, 600, 44, 32, g.GOLD, bold=True, value=role[i]))
        kids.append({"shape": [{"rect": [220, y + 50, 200, 3], "fill": g.GOLD, "alpha": 0.7}]})
        y += 68
        for n in names:
            kids.append(g.text("", 20, y, 600, 38, 26, P["cream"], value=n))
            y += 44
        y += 56
    thanks = "遊んでくれてありがとう！" if jp else "Thank you for playing!"
    kids.append({"picture": "star", "x": 296, "y": CREDITS_HEIGHT - 260, "w": 48, "h": 48})
    kids.append(g.text("", 20, CREDITS_HEIGHT - 200, 600, 60, 40, g.GOLD, bold=True, value=thanks))
    # An invisible spacer gives the content its fixed height in both languages.
    kids.insert(0, {"shape": [{"rect": [0, 0, 640, CREDITS_HEIGHT], "fill": "#000000", "alpha": 0.0}]})
    assert y < CREDITS_HEIGHT - 280, y
    return g.clip(*kids)


DAY_W, DAY_H, GIFT_W = 66, 66, 86
CAL_W, CAL_H = 600, 660


def day_tile():
    face = {"shape": [{"rect": [0, 0, DAY_W - 4, DAY_H - 4], "radius": 10, "fill": "#3F3A78", "line": 2, "lineColor": "#6E62B8"}]}
    frames = [("GOLD", "oth_cal_gold"), ("DIAMOND", "oth_cal_gem"), ("FRIEND", "oth_cal_friend"), ("EMPTY", None)]
    kids = [face]
    for f, (label, pic) in enumerate(frames, start=1):
        if pic:
            kids.append({"picture": pic, "x": 22, "y": 24, "w": 36, "h": 36, "from": f, "to": f})
    kids.append(g.text("date_TXT", 2, 0, 34, 26, 18, "#FFFFFF", "left", bold=True))
    kids.append({"name": "singIn", "picture": "oth_stamp", "x": 12, "y": 12, "w": 46, "h": 46, "alpha": 0.9, "visible": False})
    return g.clip(*kids, frames=4, stops="all", labels={label: f for f, (label, _) in enumerate(frames, start=1)})


def date_line():
    gift = {"name": "monthRewardBtn", "x": 7 * DAY_W + 2, "y": 0, "clip": g.clip(
        {"shape": [{"rect": [0, 0, GIFT_W - 6, DAY_H - 4], "radius": 12, "fill": "#6B4A00"},
                   {"rect": [3, 3, GIFT_W - 12, DAY_H - 12], "radius": 10, "fill": g.GOLD}]},
        {"picture": "oth_gift", "x": 10, "y": 4, "w": 60, "h": 56, "from": 1, "to": 1},
        {"picture": "oth_gift_open", "x": 10, "y": 4, "w": 60, "h": 56, "from": 2, "to": 2},
        frames=2, stops="all")}
    strip = {"shape": [{"rect": [-4, -2, 7 * DAY_W + GIFT_W, DAY_H], "radius": 12, "fill": "#000000", "alpha": 0.15}]}
    return g.clip(strip, {"name": "container", "clip": g.clip()}, gift)


def calendar():
    week = ["S", "M", "T", "W", "T", "F", "S"]
    x0 = (CAL_W - (7 * DAY_W + GIFT_W)) / 2
    kids = [{"name": "dim_bg", "shape": [{"rect": [-(640 - CAL_W) / 2, -160, 640, 960], "fill": "#000000", "alpha": 0.5}]},
            {"name": "panel_bg", "clip": g.clip(
                {"shape": [{"rect": [0, 0, CAL_W, CAL_H + 6], "radius": 24, "fill": "#000000", "alpha": 0.35},
                           {"rect": [0, 0, CAL_W, CAL_H], "radius": 24, "fill": g.GOLD_DARK},
                           {"rect": [4, 4, CAL_W - 8, CAL_H - 8], "radius": 21, "fill": g.EDGE},
                           {"rect": [9, 9, CAL_W - 18, CAL_H - 18], "radius": 18, "fill": g.PANEL},
                           {"rect": [9, 9, CAL_W - 18, 62], "radius": 18, "fill": "#3F3A78"},
                           {"rect": [30, 72, CAL_W - 60, 3], "fill": g.GOLD, "alpha": 0.8}]})},
            g.text("title_TXT", 0, 14, CAL_W, 50, 36, g.GOLD, bold=True),
            g.text("discrption_TXT", 24, 82, CAL_W - 48, 32, 20, P["cream"]),
            ]
    for d, name in enumerate(week):
        color = "#FF8787" if d == 0 else ("#74C0FC" if d == 6 else P["cream"])
        kids.append(g.text("", x0 + d * DAY_W, 120, DAY_W - 4, 26, 18, color, bold=True, value=name))
    kids.append({"picture": "oth_gift", "x": x0 + 7 * DAY_W + 16, "y": 118, "w": 30, "h": 28})
    kids.append({"name": "container", "x": x0, "y": 150, "clip": g.clip()})
    close = inline_button("cancelBtn_DB", (CAL_W - 200) / 2, CAL_H - 86, 200, 66, "green", caption_name=None)
    close["clip"]["children"].append(g.text("_txt", 4, 12, 192, 36, 28, P["cream"], bold=True))
    kids.append(close)
    return g.clip(*kids)


def main():
    pictures()
    symbols = {"OtherMain_POP_view": more_menu(), "Setting_POP_view": settings(), "Rename_POP_view": rename(),
               "Teams_POP_view": credits(False), "Teams_POP_JP_view": credits(True),
               "Calendar_CP_view": calendar(), "DateLine": date_line(), "DateRender": day_tile()}
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump({"comment": "Written by tools/gen_others.py.", "symbols": symbols}, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
