#!/usr/bin/env python3
"""Writes the fixed-name library pictures (stage shell, hub bar, digits, board blocks, battle,
map, pet tiles, stars, summon buttons, friends) as SVG files into assets/pictures/."""
import math
import os

from svg import ELEMENT_COLORS, FONT, PALETTE, doc, lin, rad, star_path, text, write

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "pictures")
P = PALETTE


def put(name, content):
    write(OUT, name, content)


def backdrop(w, h, top, bottom, sparkle=True):
    defs = lin("bg", top, bottom)
    body = f'<rect width="{w}" height="{h}" fill="url(#bg)"/>'
    if sparkle:
        import random
        random.seed(w * 7 + h)
        for _ in range(40):
            x, y, r = random.uniform(0, w), random.uniform(0, h * 0.6), random.uniform(0.8, 2.4)
            body += f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r:.1f}" fill="#FFFFFF" opacity="{random.uniform(0.2, 0.7):.2f}"/>'
    return defs, body


def shell():
    defs, body = backdrop(640, 960, "#241F4F", "#0F0D24")
    body += '<path d="M0 760 Q160 690 320 740 T640 720 L640 960 L0 960 Z" fill="#1A3A2A" opacity="0.9"/>'
    body += '<path d="M0 820 Q200 770 380 820 T640 800 L640 960 L0 960 Z" fill="#12291E"/>'
    put("background", doc(640, 960, body, defs))
    defs, body = backdrop(640, 960, "#F7E9C8", "#D9B98A", sparkle=False)
    for y in range(0, 960, 48):
        body += f'<rect y="{y}" width="640" height="24" fill="#FFFFFF" opacity="0.08"/>'
    body += f'<rect x="12" y="12" width="616" height="936" rx="18" fill="none" stroke="{P["goldDark"]}" stroke-width="6" opacity="0.5"/>'
    put("page_bg", doc(640, 960, body, defs))
    put("cover_bg", doc(640, 960, '<rect width="640" height="960" fill="#000000" opacity="0.6"/>'))
    body = ('<rect width="100" height="100" rx="12" fill="#5A5A6E"/>'
            '<rect x="4" y="4" width="92" height="92" rx="10" fill="none" stroke="#9A9AB0" stroke-width="3" stroke-dasharray="8 5"/>'
            + text(50, 68, "?", 56, "#D8D8E8"))
    put("unknown_bg", doc(100, 100, body))
    defs = lin("lb", "#3B2F7A", "#1D1B3A")
    body = ('<rect width="640" height="120" fill="url(#lb)"/>'
            + text(320, 78, "VELMORA", 56, P["gold"], stroke="#5A3A00", sw=4)
            + f'<path d="{star_path(120, 60, 22, 9)}" fill="{P["gold"]}"/><path d="{star_path(520, 60, 22, 9)}" fill="{P["gold"]}"/>')
    put("logo_banner", doc(640, 120, body, defs))
    fillers = {"android_720": 200, "android_480": 240, "android_768_32": 32, "android_768_128": 128,
               "android_800_32": 32, "android_800_80": 80}
    for name, h in fillers.items():
        defs = lin("f", "#0F0D24", "#241F4F")
        body = f'<rect width="640" height="{h}" fill="url(#f)"/>'
        for i in range(0, 640, 40):
            body += f'<path d="M{i} {h} L{i + 20} {h - min(h, 24)} L{i + 40} {h} Z" fill="{P["gold"]}" opacity="0.25"/>'
        put(name, doc(640, h, body, defs))


def hub():
    for name, label in (("btn_home", "HOME"), ("btn_home_JP", "ホーム")):
        defs = lin("g", P["gold"], P["goldDark"])
        body = (f'<rect x="2" y="2" width="96" height="36" rx="18" fill="url(#g)" stroke="#5A3A00" stroke-width="2"/>'
                + text(50, 28, label, 20, "#FFFFFF", stroke="#5A3A00", sw=3))
        put(name, doc(100, 40, body, defs))
    body = (f'<circle cx="20" cy="20" r="18" fill="{P["red"]}" stroke="#FFFFFF" stroke-width="3"/>'
            + text(20, 27, "NEW", 12, "#FFFFFF"))
    put("newIcon", doc(40, 40, body))
    glyphs = ["flame", "drop", "leaf", "sun", "moon"]
    for e in range(5):
        main, light, dark = ELEMENT_COLORS[e]
        defs = rad("g", light, main)
        body = f'<circle cx="24" cy="24" r="22" fill="url(#g)" stroke="{dark}" stroke-width="3"/>'
        body += element_glyph(glyphs[e], 24, 24, 13, "#FFFFFF")
        put(f"element_{e}", doc(48, 48, body, defs))


def element_glyph(kind, cx, cy, r, fill):
    if kind == "flame":
        return (f'<path d="M{cx} {cy - r} C{cx + r} {cy - r * 0.2} {cx + r * 0.8} {cy + r} {cx} {cy + r} '
                f'C{cx - r * 0.8} {cy + r} {cx - r} {cy} {cx - r * 0.3} {cy - r * 0.4} C{cx - r * 0.2} {cy} {cx} {cy} {cx} {cy - r} Z" fill="{fill}"/>')
    if kind == "drop":
        return (f'<path d="M{cx} {cy - r} C{cx + r} {cy} {cx + r * 0.8} {cy + r} {cx} {cy + r} '
                f'C{cx - r * 0.8} {cy + r} {cx - r} {cy} {cx} {cy - r} Z" fill="{fill}"/>')
    if kind == "leaf":
        return (f'<path d="M{cx - r} {cy + r} C{cx - r} {cy - r} {cx + r} {cy - r} {cx + r} {cy - r} '
                f'C{cx + r} {cy + r} {cx - r} {cy + r} {cx - r} {cy + r} Z" fill="{fill}"/>'
                f'<path d="M{cx - r} {cy + r} L{cx + r * 0.5} {cy - r * 0.5}" stroke="#00000055" stroke-width="2"/>')
    if kind == "sun":
        rays = "".join(
            f'<line x1="{cx + r * 0.6 * math.cos(a):.1f}" y1="{cy + r * 0.6 * math.sin(a):.1f}" '
            f'x2="{cx + r * math.cos(a):.1f}" y2="{cy + r * math.sin(a):.1f}" stroke="{fill}" stroke-width="3" stroke-linecap="round"/>'
            for a in [i * math.pi / 4 for i in range(8)])
        return f'<circle cx="{cx}" cy="{cy}" r="{r * 0.5}" fill="{fill}"/>' + rays
    if kind == "moon":
        mid = f"moon{int(cx)}_{int(cy)}_{int(r)}"
        return (f'<mask id="{mid}"><circle cx="{cx}" cy="{cy}" r="{r}" fill="#FFFFFF"/>'
                f'<circle cx="{cx + r * 0.55}" cy="{cy - r * 0.3}" r="{r * 0.8}" fill="#000000"/></mask>'
                f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" mask="url(#{mid})"/>')
    if kind == "heart":
        return (f'<path d="M{cx} {cy + r} C{cx - r * 1.6} {cy} {cx - r * 0.8} {cy - r * 1.2} {cx} {cy - r * 0.35} '
                f'C{cx + r * 0.8} {cy - r * 1.2} {cx + r * 1.6} {cy} {cx} {cy + r} Z" fill="{fill}"/>')
    return ""


DIGIT_SETS = {  # set -> (fill, stroke); sets 0-4 follow the element colours
    0: ("#FF5A4E", "#6B0F08"), 1: ("#5AD6EC", "#0B4A5A"), 2: ("#B8EA4A", "#3A520A"),
    3: ("#FFE84A", "#6B5A00"), 4: ("#E36BDD", "#4E0A4A"), 5: ("#FFFFFF", "#2E2A5A"),
}


def digits():
    for c, (fill, stroke) in DIGIT_SETS.items():
        for d in range(10):
            body = text(14, 31, str(d), 34, fill, stroke=stroke, sw=5)
            put(f"N_{c}_{d}", doc(28, 36, body))


BLOCKS = [("j_fire", 0, "flame"), ("j_water", 1, "drop"), ("j_natrual", 2, "leaf"),
          ("j_light", 3, "sun"), ("j_dark", 4, "moon"), ("j_heart", 5, "heart")]


def board():
    for name, e, glyph in BLOCKS:
        main, light, dark = ELEMENT_COLORS[e]
        defs = rad("g", light, main) + lin("s", "#FFFFFF", "#FFFFFF00")
        body = (f'<circle cx="52" cy="52" r="46" fill="url(#g)" stroke="{dark}" stroke-width="5"/>'
                f'<ellipse cx="42" cy="30" rx="24" ry="12" fill="url(#s)" opacity="0.55"/>'
                + element_glyph(glyph, 52, 56, 24, "#FFFFFF"))
        put(name, doc(104, 104, body, defs))
    defs = lin("t", "#3A3560", "#1E1B38")
    put("timer_bg", doc(640, 24, f'<rect x="1" y="1" width="638" height="22" rx="11" fill="url(#t)" stroke="{P["gold"]}" stroke-width="2"/>', defs))
    defs = lin("t", "#8CF08C", "#2F9E44")
    put("timer_bar", doc(620, 14, '<rect width="620" height="14" rx="7" fill="url(#t)"/>', defs))


def battle():
    put("COMBO", doc(160, 48, text(80, 40, "COMBO", 40, P["gold"], stroke="#6B2A00", sw=6)))
    defs = rad("g", "#D0E4FF", "#5A7FB5")
    put("defend", doc(64, 72, f'<path d="M32 4 L60 14 L56 44 Q50 62 32 70 Q14 62 8 44 L4 14 Z" fill="url(#g)" stroke="#233A5E" stroke-width="4"/>', defs))
    put("shield_break", doc(64, 72, '<path d="M32 4 L60 14 L56 44 Q50 62 32 70 Q14 62 8 44 L4 14 Z" fill="#8A8A99" stroke="#3A3A44" stroke-width="4"/>'
                                    '<path d="M30 6 L38 28 L26 40 L36 68" stroke="#1A1A22" stroke-width="4" fill="none"/>'))
    put("poison", doc(48, 48, '<circle cx="24" cy="28" r="18" fill="#7B2FBE" stroke="#3A0E5C" stroke-width="3"/>'
                              '<circle cx="18" cy="24" r="4" fill="#C9F27B"/><circle cx="30" cy="32" r="3" fill="#C9F27B"/>'
                              '<path d="M24 4 Q28 10 24 12 Q20 10 24 4 Z" fill="#C9F27B"/>'))
    put("monster_hpslider", doc(128, 14, '<rect x="1" y="1" width="126" height="12" rx="6" fill="#1A1A22" stroke="#000000" stroke-width="2"/>'))
    for e in range(5):
        main, light, dark = ELEMENT_COLORS[e]
        defs = lin("g", light, main)
        put(f"mhp_{e}", doc(122, 8, '<rect width="122" height="8" rx="4" fill="url(#g)"/>', defs))
        defs = lin("g", main + "00", main)
        body = (f'<rect width="640" height="200" fill="url(#g)" opacity="0.8"/>'
                f'<rect y="96" width="640" height="8" fill="{light}" opacity="0.9"/>')
        put(f"me{e}", doc(640, 200, body, defs))
    put("cover", doc(104, 104, '<rect width="104" height="104" rx="14" fill="#000000" opacity="0.55"/>'))
    put("coinBag", doc(64, 64, f'<path d="M20 14 L44 14 L40 22 Q60 32 56 50 Q52 62 32 62 Q12 62 8 50 Q4 32 24 22 Z" fill="#B5822B" stroke="#5A3A00" stroke-width="3"/>'
                               + text(32, 52, "$", 24, P["gold"], stroke="#5A3A00", sw=2)))
    # The battle screen's backdrops, curtain and the bout separator "Staff" come from gen_battle.py.
    for name, label, color in (("Round", "ROUND", "#FFFFFF"), ("Boss", "BOSS", "#FF5A4E"), ("Battle", "BATTLE", P["gold"])):
        put(name, doc(320, 96, text(160, 72, label, 72, color, stroke="#1D1B3A", sw=8)))
    for i in range(1, 11):
        body = ""
        rows = 11 - i
        for r in range(rows):
            for k in range(8):
                x = k * 80 + (40 if r % 2 else 0) - 40
                body += f'<rect x="{x + 2}" y="{300 - (r + 1) * 30 + 2}" width="76" height="26" rx="4" fill="#8A7A6A" stroke="#4A3E34" stroke-width="3"/>'
        put(f"wall{i}", doc(640, 300, body))


def map_pictures():
    defs = rad("g", "#FFF0A0", P["gold"])
    put("area_opened", doc(80, 80, f'<circle cx="40" cy="40" r="34" fill="url(#g)" stroke="{P["goldDark"]}" stroke-width="5"/>'
                                   f'<path d="{star_path(40, 40, 20, 9)}" fill="#FFFFFF"/>', defs))
    put("area_locked", doc(80, 80, '<circle cx="40" cy="40" r="34" fill="#5A5A6E" stroke="#2E2E3A" stroke-width="5"/>'
                                   '<rect x="26" y="38" width="28" height="22" rx="4" fill="#C8C8D8"/>'
                                   '<path d="M30 38 V30 A10 10 0 0 1 50 30 V38" stroke="#C8C8D8" stroke-width="5" fill="none"/>'))
    put("clearIcon", doc(96, 40, f'<rect x="2" y="2" width="92" height="36" rx="8" fill="{P["green"]}" stroke="#0F4A14" stroke-width="3" transform="rotate(-8 48 20)"/>'
                                 + text(48, 28, "CLEAR", 20, "#FFFFFF")))


def tiles():
    put("slot", doc(104, 104, f'<rect x="2" y="2" width="100" height="100" rx="14" fill="{P["panel"]}" stroke="{P["panelEdge"]}" stroke-width="4"/>'))
    put("empty_bg", doc(104, 104, f'<rect x="2" y="2" width="100" height="100" rx="14" fill="#3A3560" stroke="{P["panelEdge"]}" stroke-width="3" stroke-dasharray="10 6"/>'
                                  + text(52, 66, "+", 44, "#8C7BD9")))
    put("bagLock_bg", doc(104, 104, '<rect x="2" y="2" width="100" height="100" rx="14" fill="#2A2A36" stroke="#5A5A6E" stroke-width="3"/>'
                                    '<rect x="36" y="50" width="32" height="26" rx="4" fill="#8A8A99"/>'
                                    '<path d="M41 50 V40 A11 11 0 0 1 63 40 V50" stroke="#8A8A99" stroke-width="6" fill="none"/>'))
    put("del_bg", doc(104, 104, '<rect x="2" y="2" width="100" height="100" rx="14" fill="#E03131" opacity="0.45"/>'
                                '<path d="M30 30 L74 74 M74 30 L30 74" stroke="#FFFFFF" stroke-width="10" stroke-linecap="round"/>'))
    # The tile's plate: its text ("Lv 12", "MAX", "No.042") is written over it by the tile.
    put("level_pet", doc(60, 22, f'<rect width="60" height="22" rx="6" fill="#000000" opacity="0.6"/>'
                                 f'<rect x="1" y="1" width="58" height="20" rx="5" fill="none" stroke="{P["gold"]}" stroke-width="1.5" opacity="0.7"/>'))
    put("tick_BM", doc(40, 40, f'<circle cx="20" cy="20" r="18" fill="{P["green"]}" stroke="#FFFFFF" stroke-width="3"/>'
                               '<path d="M10 20 L17 28 L30 12" stroke="#FFFFFF" stroke-width="5" fill="none" stroke-linecap="round"/>'))
    put("tick", doc(32, 32, '<path d="M4 16 L13 26 L28 6" stroke="#37B24D" stroke-width="6" fill="none" stroke-linecap="round"/>'))


def stars():
    for n in range(1, 8):
        w = 24 * n
        body = "".join(f'<path d="{star_path(12 + 24 * i, 12, 11, 5)}" fill="{P["gold"]}" stroke="{P["goldDark"]}" stroke-width="1.5"/>' for i in range(n))
        put(f"star_{n}", doc(w, 24, body))
    put("star", doc(24, 24, f'<path d="{star_path(12, 12, 11, 5)}" fill="{P["gold"]}" stroke="{P["goldDark"]}" stroke-width="1.5"/>'))
    put("star_dark", doc(24, 24, f'<path d="{star_path(12, 12, 11, 5)}" fill="#4A4660" stroke="#2A2740" stroke-width="1.5"/>'))
    # The detail page's experience fill (stretched to the share earned, over the page's own track).
    defs = lin("g", "#9BE15D", "#2F9E44")
    put("exp_detail", doc(260, 20, '<rect x="1" y="1" width="258" height="18" rx="9" fill="url(#g)"/>'
                                   '<rect x="6" y="3" width="248" height="6" rx="3" fill="#FFFFFF" opacity="0.35"/>', defs))
    rare = {1: ("N", "#9AA0A6"), 2: ("R", "#4DABF7"), 3: ("SR", "#F2C14E"), 4: ("UR", "#E64980"), 5: ("LR", "#BE4BDB")}
    for r, (label, color) in rare.items():
        put(f"rare_{r}", doc(72, 36, f'<rect x="2" y="2" width="68" height="32" rx="8" fill="{color}" stroke="#FFFFFF" stroke-width="3"/>'
                                     + text(36, 27, label, 22, "#FFFFFF", stroke="#00000088", sw=2)))


def summon_buttons():
    specs = {
        "summon_Gem_Conjure": ("Gem Conjure", "#BE4BDB"), "summon_Gem_Conjure_JP": ("ジェム召喚", "#BE4BDB"),
        "Summon_btn_Friend": ("Friend Conjure", "#37B24D"), "Summon_btn_Friend_JP": ("フレンド召喚", "#37B24D"),
        "Summon_btn_Daily": ("Daily Conjure", "#F08C00"), "Summon_btn_Daily_JP": ("デイリー召喚", "#F08C00"),
        "Summon_btn_Daily_2X": ("Daily x2", "#E8590C"), "Summon_btn_Daily_2X_JP": ("デイリー x2", "#E8590C"),
        "summon_Daily_Conjure_JP": ("デイリー召喚", "#F08C00"),
    }
    for name, (label, color) in specs.items():
        defs = lin("g", color, "#1D1B3A")
        body = (f'<rect x="3" y="3" width="274" height="94" rx="20" fill="url(#g)" stroke="{P["gold"]}" stroke-width="5"/>'
                + text(140, 62, label, 28, "#FFFFFF", stroke="#1D1B3A", sw=4))
        put(name, doc(280, 100, body, defs))


def banners():
    """Home-screen advertisement banners (540x170) the server's banner list names."""
    # The server sends one list for every language: each banner carries its line in both.
    specs = {"banner_summon": ("Summon new pets!", "新しいペットを召喚しよう！", "#BE4BDB"),
             "banner_shop": ("Gems on sale", "宝石セール中", "#F08C00"),
             "banner_pets": ("Train your team", "チームをきたえよう", "#37B24D")}
    for name, (label, label_jp, color) in specs.items():
        defs = lin("g", color, "#1D1B3A")
        body = (f'<rect x="3" y="3" width="534" height="164" rx="24" fill="url(#g)" stroke="{P["gold"]}" stroke-width="6"/>'
                + text(270, 84, label, 44, "#FFFFFF", stroke="#1D1B3A", sw=5)
                + text(270, 130, label_jp, 28, "#FFF6DC", stroke="#1D1B3A", sw=4))
        put(name, doc(540, 170, body, defs))


def friends():
    for e in range(5):
        main, light, dark = ELEMENT_COLORS[e]
        defs = rad("g", light, main)
        put(f"head_bg_{e}", doc(104, 104, f'<rect x="2" y="2" width="100" height="100" rx="16" fill="url(#g)" stroke="{dark}" stroke-width="4"/>', defs))
    # The "passenger" card background comes from gen_mercenary.py.
    put("addFriend_icon", doc(48, 48, f'<circle cx="20" cy="16" r="10" fill="#FFFFFF"/><path d="M4 44 Q4 28 20 28 Q36 28 36 44 Z" fill="#FFFFFF"/>'
                                      f'<circle cx="38" cy="36" r="10" fill="{P["green"]}"/>' + text(38, 42, "+", 18, "#FFFFFF")))


def main():
    os.makedirs(OUT, exist_ok=True)
    shell()
    hub()
    digits()
    board()
    battle()
    map_pictures()
    tiles()
    stars()
    summon_buttons()
    banners()
    friends()


if __name__ == "__main__":
    main()


def world():
    """Area pictures and the monster eggs (the land pictures come from gen_map.py)."""
    for i in range(1, 9):
        hue = ["#7BC96F", "#A3D977", "#F4D58D", "#F2B36D", "#9FB8E8", "#B9A3E8", "#E89FB8", "#8ED1C6"][i - 1]
        put(f"area_{i}", doc(200, 160, f'<ellipse cx="100" cy="80" rx="96" ry="74" fill="{hue}" stroke="#1D1B3A" stroke-width="4"/>'))
    for e, name in enumerate(["egg_fire", "egg_water", "egg_wood", "egg_light", "egg_dark"]):
        main, light, dark = ELEMENT_COLORS[e]
        defs = rad("g", light, main)
        body = (f'<path d="M40 6 C64 6 74 46 74 62 C74 84 58 98 40 98 C22 98 6 84 6 62 C6 46 16 6 40 6 Z" fill="url(#g)" stroke="{dark}" stroke-width="4"/>'
                f'<path d="M14 58 L26 50 L38 60 L50 50 L62 58 L70 54" stroke="#FFFFFF" stroke-width="4" fill="none" opacity="0.8"/>')
        put(name, doc(80, 104, body, defs))


def people():
    """The player's figure and half figure for story scenes, and the assistant."""
    defs = lin("cloak", "#3A7BD5", "#1F4C95") + rad("skin", "#FFE3C8", "#F2C29B")
    fig = ('<ellipse cx="80" cy="232" rx="46" ry="8" fill="#000000" opacity="0.3"/>'
           '<path d="M40 120 Q80 100 120 120 L132 226 Q80 236 28 226 Z" fill="url(#cloak)" stroke="#10264A" stroke-width="4"/>'
           '<circle cx="80" cy="78" r="38" fill="url(#skin)" stroke="#8A5A3A" stroke-width="3"/>'
           '<path d="M42 70 Q50 30 80 32 Q112 30 118 72 Q100 52 80 56 Q60 52 42 70 Z" fill="#6B3A1E"/>'
           '<circle cx="66" cy="82" r="5" fill="#1A1A22"/><circle cx="94" cy="82" r="5" fill="#1A1A22"/>'
           '<path d="M68 100 Q80 108 92 100" stroke="#8A3A2A" stroke-width="3" fill="none" stroke-linecap="round"/>'
           f'<path d="M80 130 L86 150 L80 170 L74 150 Z" fill="{P["gold"]}"/>')
    put("player", doc(160, 240, fig, defs))
    half = ('<path d="M30 200 Q30 140 100 130 Q170 140 170 200 Z" fill="url(#cloak)" stroke="#10264A" stroke-width="4"/>'
            '<circle cx="100" cy="84" r="56" fill="url(#skin)" stroke="#8A5A3A" stroke-width="3"/>'
            '<path d="M44 76 Q56 18 100 20 Q146 18 156 80 Q130 50 100 56 Q70 50 44 76 Z" fill="#6B3A1E"/>'
            '<circle cx="80" cy="90" r="7" fill="#1A1A22"/><circle cx="120" cy="90" r="7" fill="#1A1A22"/>'
            '<path d="M84 118 Q100 128 116 118" stroke="#8A3A2A" stroke-width="4" fill="none" stroke-linecap="round"/>')
    put("player_half", doc(200, 200, half, defs))
    defs = lin("robe", "#BE4BDB", "#6B1E82") + rad("skin", "#FFE3C8", "#F2C29B")
    writer = ('<path d="M20 190 Q20 120 70 112 Q120 120 120 190 Z" fill="url(#robe)" stroke="#3E0E5C" stroke-width="4"/>'
              '<circle cx="70" cy="74" r="40" fill="url(#skin)" stroke="#8A5A3A" stroke-width="3"/>'
              '<path d="M22 60 L70 4 L118 60 Z" fill="#6B1E82" stroke="#3E0E5C" stroke-width="4"/>'
              f'<path d="{star_path(70, 30, 10, 4)}" fill="{P["gold"]}"/>'
              '<circle cx="56" cy="80" r="5" fill="#1A1A22"/><circle cx="84" cy="80" r="5" fill="#1A1A22"/>'
              '<path d="M58 96 Q70 106 82 96" stroke="#8A3A2A" stroke-width="3" fill="none" stroke-linecap="round"/>'
              '<rect x="92" y="130" width="36" height="46" rx="4" fill="#FFF6DC" stroke="#A8761B" stroke-width="3" transform="rotate(12 110 153)"/>')
    put("writer_fig", doc(140, 192, writer, defs))


world()
people()
