#!/usr/bin/env python3
"""Writes assets/library/friends.json: the friends hub with its three big buttons, the friend-count
reward panel and its milestone tile, the friend list, the invitations screen with its four
buttons and the friend search with the player's own ids, the search box and the invitation
button; and the pictures they use (assets/pictures/fr_*.svg). The player cards, the photo switch
and the friend card over the screen come from gen_mercenary.py. Captions come from the language
files, so one layout serves English and Japanese; buttons leave room for the longer of the two.

The hub bar's assistant stands in the lower left of the hub (x 40 to 270 from y 424), so the
reward panel keeps to the right of it below the buttons."""
import json
import os

import gen_layouts as g
from gen_home_windows import inline_button
from svg import PALETTE as P, doc, lin, rad, write

HERE = os.path.dirname(os.path.abspath(__file__))
PICS = os.path.join(HERE, "..", "assets", "pictures")
OUT = os.path.join(g.OUT, "friends.json")

# The reward tile: three to a row in the panel's 320 px.
TILE_W, TILE_H, TILE_GAP = 104, 102, 4
TILES_X, TILES_Y = 284, 596


def pictures():
    # Two friends side by side: the list button.
    people = ('<circle cx="40" cy="30" r="15" fill="#FFE3C4" stroke="#3B2A1A" stroke-width="3"/>'
              '<path d="M14 74 Q14 48 40 48 Q66 48 66 74 Z" fill="#4DABF7" stroke="#10264A" stroke-width="3"/>'
              '<circle cx="72" cy="34" r="13" fill="#FFE3C4" stroke="#3B2A1A" stroke-width="3"/>'
              '<path d="M50 76 Q50 52 72 52 Q94 52 94 76 Z" fill="#69DB7C" stroke="#0F4A14" stroke-width="3"/>'
              '<path d="M50 10 C46 2 36 6 40 14 L50 22 L60 14 C64 6 54 2 50 10 Z" fill="#FF6B9A" stroke="#8A1040" stroke-width="2"/>')
    write(PICS, "fr_list_icon", doc(100, 80, people))
    # A magnifier over a small figure with a plus: the search button.
    search = ('<circle cx="40" cy="36" r="24" fill="#E7F5FF" stroke="#10264A" stroke-width="6"/>'
              '<circle cx="40" cy="30" r="7" fill="#FFE3C4" stroke="#3B2A1A" stroke-width="2"/>'
              '<path d="M28 50 Q28 40 40 40 Q52 40 52 50 Z" fill="#4DABF7"/>'
              '<path d="M58 54 L82 76" stroke="#10264A" stroke-width="12" stroke-linecap="round"/>'
              '<path d="M58 54 L82 76" stroke="#A8761B" stroke-width="6" stroke-linecap="round"/>'
              '<circle cx="80" cy="22" r="14" fill="#37B24D" stroke="#0F4A14" stroke-width="3"/>'
              '<path d="M80 14 V30 M72 22 H88" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round"/>')
    write(PICS, "fr_search_icon", doc(100, 84, search))
    # A letter with a heart seal: the invitations button.
    mail = ('<rect x="8" y="16" width="84" height="58" rx="8" fill="#FFF6DC" stroke="#3E0E5C" stroke-width="4"/>'
            '<path d="M10 20 L50 50 L90 20" fill="none" stroke="#3E0E5C" stroke-width="4" stroke-linejoin="round"/>'
            '<path d="M50 44 C44 34 32 40 38 50 L50 60 L62 50 C68 40 56 34 50 44 Z" fill="#FF6B9A" stroke="#8A1040" stroke-width="2"/>')
    write(PICS, "fr_mail_icon", doc(100, 84, mail))
    # The invitation through the social network: a speech bubble with a paper plane.
    share = ('<path d="M10 14 Q10 6 18 6 H62 Q70 6 70 14 V44 Q70 52 62 52 H30 L16 64 L20 52 H18 Q10 52 10 44 Z" '
             'fill="#FFFFFF" stroke="#10264A" stroke-width="3"/>'
             '<path d="M22 30 L58 16 L48 44 L40 34 Z" fill="#4DABF7" stroke="#10264A" stroke-width="2" stroke-linejoin="round"/>'
             '<path d="M40 34 L58 16" stroke="#10264A" stroke-width="2"/>')
    write(PICS, "fr_share_icon", doc(80, 70, share))
    # The gift of the reward panel's title.
    gift = ('<rect x="6" y="26" width="52" height="34" rx="4" fill="url(#gb)" stroke="#5C0E0E" stroke-width="3"/>'
            '<rect x="2" y="16" width="60" height="14" rx="4" fill="#FF8787" stroke="#5C0E0E" stroke-width="3"/>'
            f'<rect x="27" y="16" width="10" height="44" fill="{P["gold"]}"/>'
            f'<path d="M32 16 C20 2 8 10 18 16 Z M32 16 C44 2 56 10 46 16 Z" fill="{P["gold"]}" stroke="#6B4A00" stroke-width="2"/>')
    write(PICS, "fr_gift", doc(64, 64, gift, lin("gb", "#FF6B6B", "#C92A2A")))
    # The arrow that bobs beside the player's id.
    write(PICS, "fr_arrow", doc(40, 32,
        f'<path d="M2 16 L20 2 V10 H38 V22 H20 V30 Z" fill="{P["gold"]}" stroke="#6B4A00" stroke-width="3" stroke-linejoin="round"/>'))
    # The ribbon beside the lists: hearts on a blue pennant.
    hearts = "".join(f'<path d="M40 {y} C34 {y - 10} 22 {y - 4} 28 {y + 6} L40 {y + 16} L52 {y + 6} '
                     f'C58 {y - 4} 46 {y - 10} 40 {y} Z" fill="#FF6B9A" stroke="#8A1040" stroke-width="2"/>'
                     for y in (150, 230, 310))
    write(PICS, "fr_pennant", doc(80, 440,
        f'<rect x="0" y="0" width="80" height="14" rx="7" fill="{P["goldDark"]}"/>'
        f'<path d="M8 10 H72 V380 L40 430 L8 380 Z" fill="url(#fp)" stroke="{P["gold"]}" stroke-width="4" stroke-linejoin="round"/>'
        f'<path d="M16 18 H64 V374 L40 412 L16 374 Z" fill="none" stroke="{P["gold"]}" stroke-width="1.5" opacity="0.6"/>'
        f'<circle cx="40" cy="70" r="26" fill="#10264A" stroke="{P["gold"]}" stroke-width="3"/>'
        '<circle cx="33" cy="64" r="7" fill="#FFE3C4"/><circle cx="48" cy="66" r="6" fill="#FFE3C4"/>'
        '<path d="M22 86 Q22 74 33 74 Q44 74 44 86 Z" fill="#4DABF7"/><path d="M38 88 Q38 76 48 76 Q58 76 58 88 Z" fill="#69DB7C"/>'
        + hearts, lin("fp", "#3A7BD5", "#10264A")))


def well(x, y, w, h):
    """The dark well a scrolling grid stands on."""
    return {"shape": [{"rect": [x - 2, y + 2, w + 4, h + 4], "radius": 18, "fill": "#000000", "alpha": 0.3},
                      {"rect": [x, y, w, h], "radius": 16, "fill": "#151331", "alpha": 0.85, "line": 2,
                       "lineColor": g.EDGE, "lineAlpha": 0.6}]}


def backdrop(x=24, y=240, w=592, h=572):
    return {"shape": [{"rect": [x, y, w, h], "radius": 24, "fill": "#000000", "alpha": 0.3},
                      {"rect": [x, y, w, h - 6], "radius": 24, "fill": g.EDGE, "alpha": 0.55},
                      {"rect": [x + 5, y + 5, w - 10, h - 16], "radius": 20, "fill": g.PANEL, "alpha": 0.92}]}


def big_button(name, x, y, w, h, color, picture, pw, ph):
    """A hub button: the picture above the caption field (the controller outlines the caption)."""
    b = inline_button(name, x, y, w, h, color, caption_name=None)
    b["clip"]["children"] += [{"picture": picture, "x": (w - pw) / 2, "y": 14, "w": pw, "h": ph},
                              g.text("_txt", 4, h - 52, 118, 40, 26, P["cream"], bold=True)]
    return b


def icon_button(name, x, y, w, h, color, picture, pw, ph, px=None):
    """A button showing a picture, centred unless px places it."""
    b = inline_button(name, x, y, w, h, color, caption_name=None)
    b["clip"]["children"].append({"picture": picture, "x": (w - pw) / 2 if px is None else px,
                                  "y": (h - 6 - ph) / 2, "w": pw, "h": ph})
    return b


def caption_button(name, x, y, w, h, color, size=22, icon=None):
    b = inline_button(name, x, y, w, h, color, caption_name=None)
    tx = 6
    if icon:
        b["clip"]["children"].append({"picture": icon, "x": 12, "y": (h - 10 - 40) / 2 + 1, "w": 44, "h": 40})
        tx = 58
    b["clip"]["children"].append(g.text("_txt", tx, (h - 6 - size * 1.35) / 2, w - tx - 6, round(size * 1.4), size,
                                        P["cream"], bold=True))
    return b


def hub():
    return g.clip(backdrop(),
                  big_button("friend_DB", 36, 252, 184, 150, "blue", "fr_list_icon", 100, 80),
                  big_button("add_DB", 228, 252, 184, 150, "green", "fr_search_icon", 100, 84),
                  big_button("confirm_DB", 420, 252, 184, 150, "purple", "fr_mail_icon", 100, 84))


def reward_panel():
    """Laid over the hub from its top left corner: the panel right of the assistant, its texts,
    the arrow by the player's id; the tiles are added by the code from TILES_X, TILES_Y."""
    # The code moves the arrow to just right of the player's id.
    arrow = {"name": "arrow_DB", "x": 566, "y": 559, "clip": {"frames": 12, "children": [
        {"picture": "fr_arrow", "w": 28, "h": 22,
         "keys": [{"frame": 1, "x": 6}, {"frame": 6, "x": 0}, {"frame": 12, "x": 6}]}]}}
    return g.clip(
        {"shape": [{"rect": [272, 414, 336, 392], "radius": 22, "fill": "#000000", "alpha": 0.35},
                   {"rect": [272, 414, 336, 386], "radius": 22, "fill": g.GOLD_DARK},
                   {"rect": [276, 418, 328, 378], "radius": 19, "fill": "#3F3A78"},
                   {"rect": [284, 546, 312, 2], "fill": g.GOLD, "alpha": 0.7}]},
        {"picture": "fr_gift", "x": 282, "y": 424, "w": 44, "h": 44},
        g.text("title_Txt", 330, 420, 200, 56, 19, P["cream"], "left", bold=True, wrap=True, multiline=True, html=True),
        g.text("msg_Txt", 284, 478, 316, 66, 16, "#D0CCF5", "left", wrap=True, multiline=True),
        g.text("id_Txt", 284, 554, 240, 32, 18, P["cream"], "left", bold=True, html=True),
        arrow)


def reward_tile():
    w, h = TILE_W, TILE_H
    face = [{"rect": [0, 0, w, h], "radius": 12, "fill": "#000000", "alpha": 0.3},
            {"rect": [0, 0, w, h - 3], "radius": 12, "fill": g.EDGE},
            {"rect": [2, 2, w - 4, h - 7], "radius": 10, "fill": g.PANEL}]
    btn = inline_button("getRewardBtn", 4, 58, w - 8, 40, "green", caption_name=None)
    btn["clip"]["children"].append(g.text("_txt", 2, 4, w - 12, 26, 17, P["cream"], bold=True))
    return g.clip({"shape": face}, {"name": "container", "clip": g.clip()}, btn)


def friend_list():
    refresh = inline_button("refreshBtn_DB", 492, 178, 134, 54, "green", caption_name=None)
    refresh["clip"]["children"] += [{"picture": "refresh_icon", "x": 10, "y": 10, "w": 28, "h": 28},
                                    g.text("_txt", 40, 11, 88, 30, 20, P["cream"], bold=True)]
    return g.clip(well(23, 242, 512, 528), {"picture": "fr_pennant", "x": 548, "y": 256, "w": 80, "h": 440}, refresh)


def friend_confirm():
    y, bw, bh = 700, 140, 54  # above the hub bar's info strip (from y 756)
    return g.clip(well(23, 242, 512, 452),
                  {"picture": "fr_pennant", "x": 548, "y": 252, "w": 80, "h": 440},
                  caption_button("select_all_DB", 24, y, bw, bh, "blue"),
                  caption_button("cancel_DB", 172, y, bw, bh, "grey"),
                  caption_button("confirm_DB", 320, y, bw, bh, "green", 24),
                  caption_button("ignore_DB", 468, y, bw, bh, "red", 24))


def friend_add():
    """Kept above the hub bar's info strip (from y 756)."""
    cream, lilac = P["cream"], "#D0CCF5"
    section = lambda y, h: {"shape": [{"rect": [40, y, 560, h], "radius": 16, "fill": "#3F3A78", "alpha": 0.9}]}
    value_plate = lambda y: {"shape": [{"rect": [300, y, 284, 40], "radius": 10, "fill": "#151331",
                                        "line": 2, "lineColor": g.EDGE}]}
    hidden = lambda b: b | {"visible": False}
    return g.clip(
        backdrop(24, 240, 592, 520),
        # The player's own ids.
        section(254, 150),
        g.text("Txt_static4_EB", 56, 266, 240, 36, 22, lilac, "left", bold=True),
        value_plate(264),
        g.text("Txt_ID_EB", 310, 268, 266, 34, 24, cream, "left", bold=True),
        g.text("Txt_static5_EB", 56, 314, 240, 36, 22, lilac, "left", bold=True),
        value_plate(312),
        g.text("Txt_Name_EB", 310, 316, 266, 34, 24, g.GOLD, "left", bold=True),
        g.text("Txt_static3_EB", 56, 362, 528, 32, 19, lilac, "left"),
        # The search by player id.
        section(414, 178),
        g.text("Txt_static2_EB", 56, 422, 528, 40, 28, g.GOLD, "left", bold=True),
        g.text("Txt_static1_EB", 56, 462, 528, 30, 21, cream, "left"),
        {"shape": [{"rect": [56, 498, 360, 56], "radius": 12, "fill": cream, "line": 3, "lineColor": g.GOLD_DARK}]},
        g.text("Txt_ID_input_EB", 68, 506, 340, 40, 28, "#1D1B3A", "left", input=True, maxChars=16),
        icon_button("search_DB", 428, 494, 156, 64, "gold", "fr_search_icon", 60, 50),
        g.text("Txt_static7_EB", 56, 560, 528, 28, 18, lilac, "left"),
        # The invitation through the social network: the caption lies over the button and lets
        # taps through to it.
        section(602, 144),
        icon_button("facebook_DB", 56, 618, 528, 112, "blue", "fr_share_icon", 80, 70, 24),
        g.text("Txt_static_invite_EB", 124, 650, 440, 44, 30, cream, bold=True)
        | {"mouseEnabled": False},
        # The layout's other share buttons take no action in this version and stay out of sight.
        hidden(caption_button("twitter_DB", 56, 618, 250, 76, "blue")),
        hidden(caption_button("Ostrel_DB", 334, 618, 250, 76, "purple")))


def main():
    pictures()
    symbols = {"SocialMain_POP_view": hub(), "MakeFriend_CP_view": reward_panel(),
               "MakeFriendRewardRender": reward_tile(), "Friend_list_POP_view": friend_list(),
               "Friend_confirm_POP_view": friend_confirm(), "Friend_add_POP_view": friend_add()}
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump({"comment": "Written by tools/gen_friends.py.", "symbols": symbols}, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
