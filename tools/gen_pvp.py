#!/usr/bin/env python3
"""Writes assets/library/pvp.json: the arena screens' backdrop with its three tabs, the player's own
card (team, season countdown, prize and reward buttons, photo switch), one arena row and one band of
the prize table; and the pictures they use (assets/pictures/pvp_*.svg). The captions come from the
language files, so one layout serves English and Japanese; fields leave room for the longer text.
The arena battle's wall (gen_arena.py) keeps its own file."""
import json
import os

import gen_layouts as g
from gen_home_windows import inline_button
from gen_map import art  # the button body drawn inline
from svg import PALETTE as P, doc, lin, rad, write

HERE = os.path.dirname(os.path.abspath(__file__))
PICS = os.path.join(HERE, "..", "assets", "pictures")
OUT = os.path.join(g.OUT, "pvp.json")

LIST_X, LIST_Y, LIST_W, LIST_H = 52, 308, 535, 500   # the list window of the arena screen
CARD_H, CARD_TOP_H = 216, 124                        # the own card; its top part alone (choose-rival)
ROW_H = 128
BAND_W, BAND_H = 495, 152


def pictures():
    # Crossed swords over a round shield: the arena's emblem on the rows' attack side.
    write(PICS, "pvp_emblem", doc(96, 96,
        f'<circle cx="48" cy="50" r="42" fill="#000000" opacity="0.25"/>'
        f'<circle cx="48" cy="46" r="40" fill="url(#sh)" stroke="{P["gold"]}" stroke-width="4"/>'
        '<path d="M24 22 L72 70 M72 22 L24 70" stroke="#1D1B3A" stroke-width="11" stroke-linecap="round"/>'
        '<path d="M24 22 L72 70 M72 22 L24 70" stroke="#E8EEF8" stroke-width="6" stroke-linecap="round"/>'
        f'<path d="M30 62 L40 72 M66 62 L56 72" stroke="{P["goldDark"]}" stroke-width="8" stroke-linecap="round"/>',
        rad("sh", "#B33A3A", "#5C0E0E")))
    def panel(name, w, h, rim, top, bottom, extra="", radius=16, below=4):
        """A panel of the list: a shadow 4 px lower, a rim, a top-to-bottom gradient face; the
        picture reaches `below` px under the panel."""
        shadow = 4
        write(PICS, name, doc(w, h + below,
            f'<rect x="0" y="{shadow}" width="{w}" height="{h}" rx="{radius}" fill="#000000" opacity="0.35"/>'
            f'<rect x="0" y="0" width="{w}" height="{h}" rx="{radius}" fill="{rim}"/>'
            f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="{radius - 2}" fill="url(#g)"/>' + extra,
            lin("g", top, bottom)))

    head_well = '<rect x="12" y="12" width="104" height="104" rx="14" fill="#000000" opacity="0.3"/>'
    # The row's card: a night panel with a red rim and a soft gloss.
    panel("pvp_row_bg", LIST_W, ROW_H - 4, "#A8323A", "#3F3A78", P["panel"],
          f'<rect x="10" y="6" width="{LIST_W - 20}" height="20" rx="10" fill="#FFFFFF" opacity="0.07"/>' + head_well)
    # The own card: gold rim, the season part under a gold line; its top part alone.
    panel("pvp_card_bg", LIST_W, CARD_H - 4, P["goldDark"], "#4A3F8C", "#2A2656",
          head_well + f'<rect x="16" y="{CARD_TOP_H}" width="{LIST_W - 32}" height="2" fill="{P["gold"]}" opacity="0.7"/>',
          radius=18)
    panel("pvp_card_top_bg", LIST_W, CARD_TOP_H - 4, P["goldDark"], "#4A3F8C", "#2A2656", radius=18)
    # A band of the prize table.
    panel("pvp_band_bg", BAND_W, BAND_H - 6, P["goldDark"], "#3F3A78", P["panel"],
          f'<rect x="12" y="48" width="{BAND_W - 24}" height="2" fill="{P["gold"]}" opacity="0.5"/>', below=6)
    # A small trophy for the prize button, a gift box for the reward button.
    write(PICS, "pvp_trophy", doc(40, 40,
        f'<path d="M10 6 H30 V14 Q30 26 20 28 Q10 26 10 14 Z" fill="{P["gold"]}" stroke="#6B4A00" stroke-width="2"/>'
        f'<path d="M10 9 Q2 9 4 16 Q6 21 11 20 M30 9 Q38 9 36 16 Q34 21 29 20" fill="none" stroke="#6B4A00" stroke-width="2"/>'
        f'<rect x="17" y="28" width="6" height="5" fill="{P["goldDark"]}"/>'
        f'<rect x="11" y="33" width="18" height="5" rx="2" fill="{P["goldDark"]}" stroke="#6B4A00" stroke-width="1.5"/>'))
    write(PICS, "pvp_gift", doc(40, 40,
        '<rect x="5" y="16" width="30" height="20" rx="3" fill="#E03131" stroke="#5C0E0E" stroke-width="2"/>'
        '<rect x="3" y="10" width="34" height="8" rx="2" fill="#FF6B6B" stroke="#5C0E0E" stroke-width="2"/>'
        f'<rect x="17" y="10" width="6" height="26" fill="{P["gold"]}"/>'
        f'<path d="M20 10 Q12 0 9 6 Q8 10 20 10 Q28 0 31 6 Q32 10 20 10" fill="{P["gold"]}" stroke="#6B4A00" stroke-width="1.5"/>'))


def tab(name, x, y, w, h):
    """A tab: frame 1 unselected (cool, dim), frame 2 selected (gold); its label "_txt" on both."""
    off = [{"rect": [0, 0, w, h], "radius": 16, "fill": "#0F0E24"},
           {"rect": [3, 3, w - 6, h - 6], "radius": 14, "fill": "#3A3670"},
           {"rect": [10, 6, w - 20, (h - 6) // 3], "radius": 8, "fill": "#FFFFFF", "alpha": 0.08}]
    on = [{"rect": [0, 0, w, h], "radius": 16, "fill": "#6B4A00"},
          {"rect": [3, 3, w - 6, h - 6], "radius": 14, "fill": P["gold"]},
          {"rect": [10, 6, w - 20, (h - 6) // 3], "radius": 8, "fill": "#FFFFFF", "alpha": 0.3}]
    return {"name": name, "x": x, "y": y, "clip": {"frames": 2, "stops": "all", "children": [
        {"shape": off, "to": 1}, {"shape": on, "from": 2},
        g.text("_txt", 6, (h - 33) / 2, w - 12, 34, 24, g.CREAM, bold=True)]}}


def small_button(name, x, y, w, h, color, icon, size=20):
    b = inline_button(name, x, y, w, h, color, caption_name=None)
    kids = b["clip"]["children"]
    kids.append({"picture": icon, "x": 8, "y": (h - 8 - 28) / 2 + 1, "w": 28, "h": 28})
    return b, kids


def screen():
    return g.clip(
        # The well behind the tabs and the list, between the back bar and the hub bar.
        {"shape": [{"rect": [26, 240, 588, 580], "radius": 22, "fill": "#000000", "alpha": 0.3},
                   {"rect": [28, 238, 584, 576], "radius": 20, "fill": "#151331", "alpha": 0.88, "line": 2,
                    "lineColor": g.EDGE, "lineAlpha": 0.6},
                   {"rect": [44, 300, 552, 2], "fill": g.GOLD, "alpha": 0.6}]},
        tab("rivals_DB", 46, 246, 178, 50),
        tab("log_DB", 231, 246, 178, 50),
        tab("top_DB", 416, 246, 178, 50),
        {"name": "scrollBar_DB", "x": LIST_X + LIST_W + 6, "y": LIST_Y, "clip": g.clip(
            {"name": "bg", "clip": g.clip({"shape": [{"rect": [0, 0, 8, LIST_H], "radius": 4, "fill": "#000000", "alpha": 0.4}]})},
            {"name": "slider", "clip": g.clip({"shape": [{"rect": [0, 0, 8, 90], "radius": 4, "fill": g.GOLD}]})})})


def own_card():
    prize, pk = small_button("prize_DB", 344, 134, 176, 38, "purple", "pvp_trophy")
    pk.append(g.text("_txt", 38, 5, 132, 26, 19, g.CREAM, bold=True))
    reward, rk = small_button("getRewardBtn_DB", 344, 174, 176, 38, "green", "pvp_gift")
    rk.append(g.text("Txt_sort_EB", 38, 5, 132, 26, 19, g.CREAM, bold=True))

    def switch(name, picture, colour):
        return {"name": name, "x": 447, "y": 14, "clip": {"children": [
            art(74, 62, colour),
            {"picture": picture, "x": 15, "y": 6, "w": 44, "h": 44}]}}

    # Flat, as the cards bind their named children at the top level; the choose-rival card hides
    # the season part (the full background, the countdown lines and the two buttons).
    return g.clip(
        {"name": "seasonPart", "picture": "pvp_card_bg", "w": LIST_W, "h": CARD_H},
        {"name": "topPart", "picture": "pvp_card_top_bg", "w": LIST_W, "h": CARD_TOP_H, "visible": False},
        g.text("Txt_giveRewardTime1_EB", 16, 136, 320, 30, 21, g.CREAM, "left", bold=True, html=True),
        g.text("Txt_giveRewardTime_EB", 16, 172, 326, 30, 18, "#C5F6FA", "left", html=True),
        prize, reward,
        g.text("Txt_Sage_Static_EB", 130, 12, 300, 34, 26, g.GOLD, "left", bold=True),
        g.text("Txt_lv_EB", 130, 52, 300, 28, 21, g.CREAM, "left", bold=True),
        g.text("Txt_atk_EB", 130, 84, 300, 28, 21, g.CREAM, "left", bold=True),
        g.text("Txt_desc_EB", 24, 20, 410, 84, 22, g.CREAM, "left", bold=True, wrap=True, multiline=True),
        switch("facebook_on_DB", "fb_photo_on", "blue"),
        switch("facebook_off_DB", "fb_photo_off", "grey"))


def row():
    attack = inline_button("pvp_start_DB", 408, 36, 114, 58, "red", size=24)
    return g.clip(
        {"picture": "pvp_row_bg", "w": LIST_W, "h": ROW_H},
        {"picture": "pvp_emblem", "x": 322, "y": 24, "w": 72, "h": 72, "alpha": 0.4},
        g.text("Txt_rank_EB", 308, 35, 100, 48, 34, g.GOLD, "center", bold=True),
        g.text("Txt_rank_desc_EB", 128, 10, 240, 56, 22, g.CREAM, "left", bold=True, html=True, multiline=True),
        g.text("Txt_detail_EB", 128, 94, 400, 26, 17, "#C5F6FA", "left", html=True),
        attack)


def band():
    return g.clip(
        {"picture": "pvp_band_bg", "w": BAND_W, "h": BAND_H},
        g.text("Txt_ranking_EB", 16, 8, 210, 36, 26, g.GOLD, "left", bold=True),
        {"picture": "coin", "x": 236, "y": 10, "w": 30, "h": 30},
        g.text("Txt_Coin_EB", 268, 8, 110, 36, 22, g.CREAM, "left", bold=True),
        {"picture": "gem", "x": 380, "y": 10, "w": 30, "h": 30},
        g.text("Txt_Gem_EB", 412, 8, 72, 36, 22, g.CREAM, "left", bold=True))


def main():
    pictures()
    symbols = {"PVPBg_POP_view": screen(), "pvp_fb_onOff_view": own_card(), "PVP_Bg_tint_view": row(),
               "PVP_Reward_POP_view": band()}
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump({"comment": "Written by tools/gen_pvp.py.", "symbols": symbols}, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
