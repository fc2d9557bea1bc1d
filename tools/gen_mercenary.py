#!/usr/bin/env python3
"""Writes assets/library/mercenary.json: the mercenary choice screen, the two holders of the pet
grid (tall and short), the player card with its level panel, the photo switch tile and the friend
card over the screen; and the pictures they use (card backgrounds, the "passenger" background of
a card of a player who is not a friend, the photo switch, the refresh icon). Palette and helpers
from svg.py / gen_layouts.py."""
import json
import os

import gen_layouts as g
from gen_map import art  # the button body shared with the map screen
from svg import PALETTE as P, doc, lin, rad, write

HERE = os.path.dirname(os.path.abspath(__file__))
PICS = os.path.join(HERE, "..", "assets", "pictures")
OUT = os.path.join(g.OUT, "mercenary.json")

CARD_W, CARD_H = 149, 170   # three cards and two 20 px gaps fill the 487 px grid
LIST_W, TALL_H, SHORT_H = 487, 516, 444


def button(name, x, y, w, h, color, caption="", size=22, icon=None):
    children = [art(w, h, color)]
    tx = 6
    if icon:
        children.append({"picture": icon, "x": 10, "y": (h - 10 - 28) / 2 + 1, "w": 28, "h": 28})
        tx = 40
    children.append(g.text("_txt", tx, (h - 6 - size * 1.35) / 2, w - tx - 6, round(size * 1.4), size, g.CREAM,
                           bold=True, value=caption))
    return {"name": name, "x": x, "y": y, "clip": {"children": children}}


def pictures():
    card = (f'<rect x="0" y="3" width="{CARD_W}" height="{CARD_H - 3}" rx="16" fill="#000000" opacity="0.35"/>'
            f'<rect x="0" y="0" width="{CARD_W}" height="{CARD_H - 4}" rx="16" fill="{P["panelEdge"]}"/>'
            f'<rect x="3" y="3" width="{CARD_W - 6}" height="{CARD_H - 10}" rx="14" fill="url(#c)"/>'
            f'<rect x="10" y="6" width="{CARD_W - 20}" height="18" rx="9" fill="#FFFFFF" opacity="0.08"/>')
    write(PICS, "friend_card", doc(CARD_W, CARD_H, card, lin("c", "#453F86", P["panel"])))
    # A player who is not a friend: a travelling card in warm sand with a dashed rim.
    guest = (f'<rect x="0" y="3" width="{CARD_W}" height="{CARD_H - 3}" rx="16" fill="#000000" opacity="0.35"/>'
             f'<rect x="0" y="0" width="{CARD_W}" height="{CARD_H - 4}" rx="16" fill="#B7791F"/>'
             f'<rect x="3" y="3" width="{CARD_W - 6}" height="{CARD_H - 10}" rx="14" fill="url(#p)"/>'
             f'<rect x="8" y="8" width="{CARD_W - 16}" height="{CARD_H - 20}" rx="11" fill="none" stroke="#FFF6DC" '
             'stroke-width="2" stroke-dasharray="8 6" opacity="0.5"/>')
    write(PICS, "passenger", doc(CARD_W, CARD_H, guest, lin("p", "#7A4A1E", "#4A2A10")))
    write(PICS, "fb_photo_on", doc(64, 64,
        f'<rect x="4" y="8" width="56" height="44" rx="8" fill="#4DABF7" stroke="#10264A" stroke-width="3"/>'
        '<circle cx="32" cy="30" r="12" fill="#FFF6DC" stroke="#10264A" stroke-width="3"/>'
        '<rect x="22" y="4" width="20" height="8" rx="3" fill="#10264A"/>'))
    write(PICS, "fb_photo_off", doc(64, 64,
        f'<rect x="4" y="8" width="56" height="44" rx="8" fill="#6C6A80" stroke="#2A2838" stroke-width="3"/>'
        '<circle cx="32" cy="30" r="12" fill="#C8C8D8" stroke="#2A2838" stroke-width="3"/>'
        '<rect x="22" y="4" width="20" height="8" rx="3" fill="#2A2838"/>'
        '<path d="M10 56 L54 6" stroke="#E03131" stroke-width="6" stroke-linecap="round"/>'))
    write(PICS, "refresh_icon", doc(32, 32,
        '<path d="M26 12 A11 11 0 1 0 27 20" stroke="#FFFFFF" stroke-width="4" fill="none" stroke-linecap="round"/>'
        '<path d="M20 4 L28 12 L18 14 Z" fill="#FFFFFF"/>'))
    # The pennant beside the grid (the grid keeps its left place, the pennant fills the right).
    swords = ('<path d="M22 150 L58 186 M58 150 L22 186" stroke="#1D1B3A" stroke-width="9" stroke-linecap="round"/>'
              '<path d="M22 150 L58 186 M58 150 L22 186" stroke="#E8EEF8" stroke-width="5" stroke-linecap="round"/>'
              f'<path d="M30 178 L38 186 M50 178 L42 186" stroke="{P["goldDark"]}" stroke-width="6" stroke-linecap="round"/>')
    stars = "".join(f'<circle cx="40" cy="{y}" r="5" fill="{P["gold"]}"/>' for y in (250, 290, 330))
    write(PICS, "merc_pennant", doc(80, 480,
        f'<rect x="0" y="0" width="80" height="14" rx="7" fill="{P["goldDark"]}"/>'
        f'<path d="M8 10 H72 V420 L40 470 L8 420 Z" fill="url(#pn)" stroke="{P["gold"]}" stroke-width="4" stroke-linejoin="round"/>'
        f'<path d="M16 18 H64 V414 L40 452 L16 414 Z" fill="none" stroke="{P["gold"]}" stroke-width="1.5" opacity="0.6"/>'
        f'<circle cx="40" cy="168" r="30" fill="#3E0E5C" stroke="{P["gold"]}" stroke-width="3"/>' + swords + stars,
        lin("pn", "#8E44AD", "#3E0E5C")))
    write(PICS, "rank_icon", doc(22, 22,
        f'<circle cx="11" cy="7" r="5" fill="{P["cream"]}"/><path d="M2 21 Q2 12 11 12 Q20 12 20 21 Z" fill="{P["cream"]}"/>'))


def scroll_bar(height):
    return {"name": "scrollBar_DB", "x": LIST_W - 10, "y": 0, "clip": g.clip(
        {"name": "bg", "clip": g.clip({"shape": [{"rect": [0, 0, 8, height], "radius": 4, "fill": "#000000", "alpha": 0.4}]})},
        {"name": "slider", "clip": g.clip({"shape": [{"rect": [0, 0, 8, 90], "radius": 4, "fill": g.GOLD}]})})}


def symbols():
    s = {}
    for name, h in (("PetList_CP_view", TALL_H), ("PetListSmall_CP_view", SHORT_H)):
        s[name] = g.clip({"name": "list_DB", "clip": g.clip()}, scroll_bar(h))
    s["Friend_level_CP_view"] = g.clip(
        {"shape": [{"rect": [26, 94, 54, 22], "radius": 8, "fill": "#000000", "alpha": 0.65}]},
        g.text("Txt_level_EB", 26, 94, 54, 22, 16, g.GOLD, bold=True),
        {"name": "rankIcon", "picture": "rank_icon", "x": 40, "y": 142, "w": 18, "h": 18},
        g.text("Txt_rank_EB", 60, 139, 70, 24, 16, "#C5F6FA", "left", bold=True))
    s["Friend_Bg_CP_view"] = g.clip(
        {"picture": "friend_card", "w": CARD_W, "h": CARD_H},
        g.text("Txt_Name_EB", 6, 114, CARD_W - 12, 26, 18, g.CREAM, bold=True),
        {"name": "PN", "x": 0, "y": 0, "symbol": "Friend_level_CP_view"},
        {"name": "New_DB", "x": CARD_W - 44, "y": 0, "clip": g.clip({"picture": "newIcon", "w": 44, "h": 44})},
        {"name": "delete_DB", "x": CARD_W - 40, "y": 4, "clip": {"children": [
            art(36, 36, "red"), {"picture": "plus", "x": 18, "y": -1, "w": 24, "h": 24, "rotation": 45}]}},
        {"name": "status_DB", "x": 6, "y": 6, "clip": {"frames": 2, "stops": "all", "children": [
            {"shape": [{"ellipse": [0, 0, 32, 32], "fill": "#000000", "alpha": 0.4, "line": 2, "lineColor": g.CREAM}], "to": 1},
            {"picture": "tick_BM", "w": 32, "h": 32, "from": 2}]}},
        {"name": "makeFriend_DB", "x": 6, "y": CARD_H - 44, "clip": g.clip({"picture": "addFriend_icon", "w": 30, "h": 30})})
    # The photo switch takes the first cell of the grid, the size of a card.
    def switch(name, picture, colour):
        return {"name": name, "x": 14, "y": 20, "clip": {"children": [
            art(CARD_W - 28, 96, colour), {"picture": picture, "x": (CARD_W - 28 - 56) / 2, "y": 12, "w": 56, "h": 56}]}}
    s["Facebook_Bg_CP_view"] = g.clip(
        {"picture": "friend_card", "w": CARD_W, "h": CARD_H},
        switch("facebook_on_DB", "fb_photo_on", "blue"),
        switch("facebook_off_DB", "fb_photo_off", "grey"),
        g.text("Txt_photo_EB", 6, 124, CARD_W - 12, 26, 18, g.CREAM, bold=True, value="Photos / 写真"))
    # The friend card over the screen (placed at 140, 260 by default): the player, then the action,
    # the pet's details and back.
    panel_w, panel_h = 360, 420
    s["ShowFriend_CP_view"] = g.clip(
        {"shape": [{"rect": [0, 0, panel_w, panel_h], "radius": 24, "fill": "#000000", "alpha": 0.35},
                   {"rect": [0, 0, panel_w, panel_h - 6], "radius": 24, "fill": g.EDGE},
                   {"rect": [5, 5, panel_w - 10, panel_h - 16], "radius": 20, "fill": g.PANEL},
                   {"rect": [5, 5, panel_w - 10, 200], "radius": 20, "fill": "#3F3A78"},
                   {"rect": [24, 206, panel_w - 48, 3], "fill": g.GOLD, "alpha": 0.8}]},
        button("confirm_DB", 40, 226, 280, 76, "green", "OK", 30),
        button("apply_DB", 40, 226, 280, 76, "gold", "Add Friend", 28),
        button("showInfo_DB", 40, 318, 132, 64, "blue", "Info", 24),
        button("return_DB", 188, 318, 132, 64, "grey", "Back", 24))
    # The screen: the back bar and the grid are added by the controller; the refresh button sits
    # at the right end of the back bar, the grid stands on a dark well between bar and hub bar.
    s["MercenaryMain_POP_view"] = g.clip(
        {"shape": [{"rect": [21, 244, 516, 532], "radius": 18, "fill": "#000000", "alpha": 0.3},
                   {"rect": [23, 242, 512, 528], "radius": 16, "fill": "#151331", "alpha": 0.85, "line": 2,
                    "lineColor": g.EDGE, "lineAlpha": 0.6}]},
        {"picture": "merc_pennant", "x": 548, "y": 256, "w": 80, "h": 480},
        button("refreshBtn_DB", 492, 178, 134, 54, "green", "Refresh", 20, icon="refresh_icon"))
    return s


def main():
    pictures()
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump({"comment": "Written by tools/gen_mercenary.py.", "symbols": symbols()}, f, ensure_ascii=False,
                  indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
