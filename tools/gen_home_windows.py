#!/usr/bin/env python3
"""Writes assets/library/windows.json (the exit box, the welcome and tutorial-end windows, the
picture-news window shared with the summon news, the carousel's page dot), assets/library/home.json
(the home screen in English and Japanese and the banner box) and the home screen's pictures. The
art is drawn inline (no shared parts), in the palette of gen_layouts.py. The welcome and
tutorial-end windows carry their words in English and Japanese, one line each, as their layouts
are the same for both."""
import json
import os

import gen_layouts as g
import svg

OUT = os.path.join(g.OUT, "windows.json")
HOME_OUT = os.path.join(g.OUT, "home.json")
PICS = os.path.join(g.HERE, "..", "assets", "pictures")


def inline_button(name, x, y, w, h, color, caption_name="_txt", size=28):
    face, pressed, rim = g.BUTTONS[color]
    up = [{"rect": [0, 0, w, h], "radius": min(20, h // 2), "fill": rim},
          {"rect": [3, 3, w - 6, h - 10], "radius": min(18, h // 2 - 3), "fill": face},
          {"rect": [10, 6, w - 20, (h - 10) // 3], "radius": min(10, h // 6), "fill": "#FFFFFF", "alpha": 0.25}]
    down = [{"rect": [0, 4, w, h - 4], "radius": min(20, h // 2), "fill": rim},
            {"rect": [3, 7, w - 6, h - 12], "radius": min(18, h // 2 - 3), "fill": pressed}]
    art = {"name": "art", "clip": {"frames": 2, "stops": "all",
                                   "children": [{"shape": up, "to": 1}, {"shape": down, "from": 2}]}}
    children = [art]
    if caption_name:
        children.append(g.text(caption_name, 4, (h - size * 1.35) / 2 - 2, w - 8, round(size * 1.4), size, bold=True))
    return {"name": name, "x": x, "y": y, "clip": {"children": children}}


def frame(w, h):
    return {"shape": [{"rect": [0, 0, w, h], "radius": 24, "fill": "#000000", "alpha": 0.35},
                      {"rect": [0, 0, w, h - 6], "radius": 24, "fill": g.EDGE},
                      {"rect": [5, 5, w - 10, h - 16], "radius": 20, "fill": g.PANEL},
                      {"rect": [5, 5, w - 10, 70], "radius": 20, "fill": "#3F3A78"},
                      {"rect": [24, 74, w - 48, 3], "fill": g.GOLD, "alpha": 0.8}]}


def star(cx, cy, r, fill):
    import math
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts += [round(cx + rr * math.cos(a), 1), round(cy + rr * math.sin(a), 1)]
    return {"shape": [{"polygon": pts, "fill": fill}]}


def close_button(x, y):
    b = inline_button("close_DB", x, y, 220, 76, "green", caption_name=None)
    b["clip"]["children"].append(g.text("_txt", 4, 14, 212, 44, 30, bold=True, value="OK"))
    return b


def windows():
    s = {}
    s["Quit_CP_view"] = g.clip(
        frame(460, 300),
        g.text("", 20, 18, 420, 50, 30, g.GOLD, bold=True, value="Velmora"),
        g.text("", 30, 100, 400, 70, 24, g.CREAM, wrap=True, multiline=True, value="Leave the game?\nゲームを終了しますか？"),
        inline_button("resume_DB", 30, 196, 190, 76, "blue"),
        inline_button("quit_DB", 240, 196, 190, 76, "red"))
    s["Welcome_POP_view"] = g.clip(
        frame(560, 520),
        g.text("", 20, 16, 520, 56, 36, g.GOLD, bold=True, value="Welcome! / ようこそ！"),
        star(280, 170, 70, g.GOLD), star(150, 190, 28, g.CREAM), star(410, 190, 28, g.CREAM),
        g.text("", 40, 260, 480, 150, 24, g.CREAM, wrap=True, multiline=True,
               value="Your pets are waiting on the map.\nLet's begin the adventure!\n"
                     "マップで仲間が待っています。\n冒険を始めましょう！"),
        close_button(170, 420))
    s["GreenHand_POP_view"] = g.clip(
        frame(560, 520),
        g.text("", 20, 16, 520, 56, 34, g.GOLD, bold=True, value="Training complete! / 訓練完了！"),
        {"shape": [{"ellipse": [200, 100, 160, 160], "fill": g.GOLD_DARK},
                   {"ellipse": [212, 112, 136, 136], "fill": g.GOLD}]},
        star(280, 180, 50, g.CREAM),
        g.text("", 40, 270, 480, 140, 24, g.CREAM, wrap=True, multiline=True,
               value="You have learned the basics.\nNow the world is yours!\n"
                     "基本を覚えました。\nさあ、世界へ出発です！"),
        close_button(170, 420))
    s["Summon_News_POP_view"] = g.clip(
        frame(600, 880),
        g.text("Txt_name_EB", 20, 16, 560, 56, 34, g.GOLD, bold=True),
        {"shape": [{"rect": [24, 88, 552, 672], "radius": 14, "fill": "#000000", "alpha": 0.3}]},
        {"name": "scrollBar_DB", "x": 578, "y": 95, "clip": g.clip(
            {"name": "bg", "clip": g.clip({"shape": [{"rect": [0, 0, 10, 660], "radius": 5, "fill": "#000000", "alpha": 0.4}]})},
            {"name": "slider", "clip": g.clip({"shape": [{"rect": [0, 0, 10, 120], "radius": 5, "fill": g.GOLD}]})})},
        inline_button("close_DB", 190, 782, 220, 76, "green", size=30))
    # The page dot: 26 px wide with its spacing, so dots placed at index x width sit apart.
    s["SelectButton_DB_view"] = {"frames": 2, "stops": "all", "children": [
        {"shape": [{"rect": [0, 0, 26, 20], "fill": "#000000", "alpha": 0}]},
        {"shape": [{"ellipse": [5, 3, 14, 14], "fill": "#1D1B3A", "alpha": 0.6, "line": 2, "lineColor": "#FFFFFF",
                    "lineAlpha": 0.8}], "to": 1},
        {"shape": [{"ellipse": [3, 1, 18, 18], "fill": g.GOLD, "line": 2, "lineColor": g.GOLD_DARK}], "from": 2}]}
    return s


# ---- home screen ----

HOME_BUTTONS = {  # colour -> (light, dark, rim)
    "red": ("#FF6B6B", "#C92A2A", "#5C0E0E"),
    "gold": ("#FFD43B", "#E08E0B", "#6B4A00"),
    "purple": ("#B36BDB", "#6E2F8A", "#33104A"),
    "blue": ("#4DABF7", "#1C63C2", "#0B2A5C"),
}


FRAME_SLICES = {"top": (0, 0, 560, 24), "bottom": (0, 166, 560, 24), "left": (0, 24, 24, 142),
                "right": (536, 24, 24, 142)}


def home_pictures():
    """The floating island of the adventure button (its sky around is see-through), the big home
    buttons' faces (up and pressed) and the dungeon icon."""
    defs = (svg.lin("grass", "#B2F2A0", "#2F9E44") + svg.lin("rock", "#A07855", "#4A3020")
            + svg.lin("sea", "#74C0FC", "#1864AB") + svg.rad("glow", "#FFF6DC", "#FFF6DC", 0.5, 0.5)
            + svg.lin("peak", "#E9ECEF", "#868E96"))
    body = (
        # soft glow behind, kept faint so the corners stay fully transparent
        '<ellipse cx="200" cy="150" rx="170" ry="110" fill="#FFF6DC" opacity="0.08"/>'
        # rocky underside hanging into a point
        '<path d="M34 150 Q60 200 120 222 Q170 280 205 286 Q238 280 282 226 Q346 200 366 150 Z" '
        'fill="url(#rock)" stroke="#2B1B10" stroke-width="4" stroke-linejoin="round"/>'
        '<path d="M120 222 L150 248 M282 226 L250 252 M205 286 L200 250" stroke="#2B1B10" stroke-width="3" opacity="0.5"/>'
        # grass top
        '<ellipse cx="200" cy="146" rx="172" ry="62" fill="url(#grass)" stroke="#1F6B2A" stroke-width="4"/>'
        # a lake
        '<ellipse cx="118" cy="150" rx="44" ry="16" fill="url(#sea)" stroke="#0B4A7A" stroke-width="2"/>'
        # mountain with snow
        '<path d="M220 140 L268 44 L316 140 Z" fill="url(#peak)" stroke="#343A40" stroke-width="4" stroke-linejoin="round"/>'
        '<path d="M252 76 L268 44 L284 76 L276 70 L268 80 L260 70 Z" fill="#FFFFFF"/>'
        # trees
        '<circle cx="90" cy="120" r="16" fill="#2B8A3E" stroke="#1B5E20" stroke-width="3"/>'
        '<circle cx="112" cy="108" r="13" fill="#37B24D" stroke="#1B5E20" stroke-width="3"/>'
        '<circle cx="330" cy="150" r="12" fill="#2B8A3E" stroke="#1B5E20" stroke-width="3"/>'
        # dotted path to the flag
        '<path d="M60 170 Q130 196 190 160 T300 118" stroke="#FFF6DC" stroke-width="6" fill="none" '
        'stroke-dasharray="12 9" stroke-linecap="round"/>'
        # flag on the peak's foot
        '<rect x="297" y="66" width="5" height="56" fill="#5A3A00"/>'
        '<path d="M302 66 L336 78 L302 90 Z" fill="#E03131" stroke="#7E0F16" stroke-width="2"/>'
        # sparkles
        + "".join(f'<path d="{svg.star_path(x, y, 9, 3.5, 4)}" fill="#FFF6DC"/>' for x, y in ((40, 96), (360, 92), (180, 60)))
    )
    svg.write(PICS, "home_island", svg.doc(400, 290, body, defs))
    for color, (light, dark, rim) in HOME_BUTTONS.items():
        face = svg.lin("f", light, dark)
        up = (f'<rect x="2" y="8" width="168" height="96" rx="22" fill="#000000" opacity="0.35"/>'
              f'<rect x="2" y="2" width="168" height="96" rx="22" fill="url(#f)" stroke="{rim}" stroke-width="3"/>'
              f'<rect x="12" y="7" width="148" height="38" rx="18" fill="#FFFFFF" opacity="0.28"/>'
              f'<rect x="5" y="5" width="162" height="90" rx="19" fill="none" stroke="{g.GOLD}" stroke-width="2" opacity="0.7"/>')
        down = (f'<rect x="2" y="6" width="168" height="96" rx="22" fill="url(#f)" stroke="{rim}" stroke-width="3"/>'
                f'<rect x="2" y="6" width="168" height="96" rx="22" fill="#000000" opacity="0.18"/>')
        svg.write(PICS, f"home_btn_{color}", svg.doc(172, 108, up, face))
        svg.write(PICS, f"home_btn_{color}_down", svg.doc(172, 108, down, face))
    ink = 'stroke="#1D1B3A" stroke-width="2.5" stroke-linejoin="round"'
    svg.write(PICS, "home_dungeon", svg.doc(40, 40,
        f'<path d="M6 36 V14 L10 10 L14 14 V8 H26 V14 L30 10 L34 14 V36 Z" fill="#CED4DA" {ink}/>'
        f'<path d="M15 36 V26 Q20 19 25 26 V36 Z" fill="#1D1B3A"/>'
        f'<path d="M18 4 L20 1 L22 4" stroke="#F2C14E" stroke-width="2" fill="none"/>'))
    # The banner box's frame: a gold rim round the banner's place, drawn over the banners' edges,
    # cut into the slices that hold the rim.
    frame = (f'<rect x="3" y="3" width="554" height="184" rx="20" fill="none" stroke="{g.GOLD}" stroke-width="4"/>'
             f'<rect x="8" y="8" width="544" height="174" rx="16" fill="none" stroke="{g.GOLD_DARK}" stroke-width="2"/>')
    for name, (x, y, w, h) in FRAME_SLICES.items():
        svg_text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{x} {y} {w} {h}">'
                    f'{frame}</svg>\n')
        with open(os.path.join(PICS, f"home_banner_frame_{name}.svg"), "w", encoding="utf-8") as f:
            f.write(svg_text)
    # The stand-in server's banner with a web address: the game's news page.
    web = (f'<rect x="3" y="3" width="534" height="164" rx="24" fill="url(#g)" stroke="{g.GOLD}" stroke-width="6"/>'
           '<circle cx="96" cy="85" r="54" fill="#4DABF7" stroke="#FFF6DC" stroke-width="5"/>'
           '<path d="M42 85 H150 M96 31 V139 M60 52 Q96 70 132 52 M60 118 Q96 100 132 118" stroke="#FFF6DC" stroke-width="4" fill="none"/>'
           '<ellipse cx="96" cy="85" rx="24" ry="54" fill="none" stroke="#FFF6DC" stroke-width="4"/>'
           + svg.text(340, 80, "NEWS", 54, "#FFFFFF", stroke="#1D1B3A", sw=6)
           + svg.text(340, 128, "velmora.example ・ ニュース", 26, g.CREAM, stroke="#1D1B3A", sw=4))
    svg.write(PICS, "banner_web", svg.doc(540, 170, web, svg.lin("g", "#1C7ED6", "#1D1B3A")))


def home_button(name, x, y, color, icon, caption, size):
    art = {"name": "art", "clip": g.clip(
        {"picture": f"home_btn_{color}", "w": 172, "h": 108, "to": 1},
        {"picture": f"home_btn_{color}_down", "w": 172, "h": 108, "from": 2},
        frames=2, stops="all")}
    cap_y = 56 - size * 0.1
    return {"name": name, "x": x, "y": y, "clip": g.clip(
        art,
        {"picture": icon, "x": 66, "y": 10, "w": 40, "h": 40},
        g.text("", 6, cap_y + 2, 164, size + 10, size, "#1D1B3A", bold=True, value=caption),
        g.text("_txt", 4, cap_y, 164, size + 10, size, g.CREAM, bold=True, value=caption))}


def home():
    s = {}
    # The frame lies over the banners' edges (the carousel puts its container at the back); it
    # takes no taps, so they reach the banner below.
    # The frame in four slices, so a frame drawn over a scrolling banner costs its rim, not the
    # banner's whole area.
    slices = [{"picture": f"home_banner_frame_{name}", "x": x, "y": y, "w": w, "h": h}
              for name, (x, y, w, h) in FRAME_SLICES.items()]
    s["NewsBox_CP_view"] = g.clip(
        {"name": "frame", "x": -10, "y": -10, "mouseEnabled": False, "clip": g.clip(*slices)},
        g.named_clip("container", 0, 0))
    for suffix, jp in (("", False), ("_JP", True)):
        def cap(en, ja):
            return ja if jp else en
        size = 24 if jp else 26
        adventure = {"name": "adventure_DB", "x": 232, "y": 336, "clip": g.clip(
            {"name": "art", "clip": g.clip(
                {"picture": "home_island", "w": 400, "h": 290, "to": 1},
                {"picture": "home_island", "w": 400, "h": 290, "from": 2},
                frames=2, stops="all")},
            {"shape": [{"rect": [110, 196, 180, 46], "radius": 23, "fill": g.GOLD_DARK},
                       {"rect": [112, 196, 176, 40], "radius": 20, "fill": g.GOLD}]},
            g.text("", 110, 200, 180, 40, 30 if jp else 26, "#5A3A00", bold=True, value=cap("ADVENTURE", "冒険へ")))}
        bar = g.clip(
            {"name": "newsBox_CP", "x": 50, "y": 166, "symbol": "NewsBox_CP_view"},
            home_button("pvp_Arena_DB", 276, 612, "red", "hub_arena", cap("Arena", "アリーナ"), size),
            home_button("shop_DB", 456, 612, "gold", "cart", cap("Shop", "ショップ"), size),
            home_button("dungeon_DB", 276, 716, "purple", "home_dungeon", cap("Dungeon", "ダンジョン"), size),
            home_button("summon_DB", 456, 716, "blue", "hub_summon", cap("Summon", "召喚"), size),
            adventure)
        s[f"Home_Page_POP{suffix}_view"] = g.clip({"name": "buttonBar_DB", "x": 0, "y": 0, "clip": bar})
    return s


def main():
    home_pictures()
    with open(HOME_OUT, "w", encoding="utf-8") as f:
        json.dump({"comment": "Written by tools/gen_home_windows.py.", "symbols": home()}, f, ensure_ascii=False, indent=1)
        f.write("\n")
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump({"comment": "Written by tools/gen_home_windows.py.", "symbols": windows()}, f,
                  ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
