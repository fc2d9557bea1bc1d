#!/usr/bin/env python3
"""Writes assets/library/summon.json: the summon screen (the gem, friend-point and daily summon
buttons, whose faces are the language pictures the code puts in, over info strips the code
fills; the news button), the daily summon offer window, and the reveal's book clip
"EvolutionResultEffect" (10 s at 24 frames a second: the book appears and closes by 3.7 s,
opens, and the light bursts out of it); and the pictures they use (assets/pictures/sm_*.svg).
The layouts carry no words of their own but language-neutral numbers; the offer window's two
lines stand in both languages, as the welcome window's do."""
import json
import math
import os

import gen_layouts as g
from gen_home_windows import frame, inline_button
from svg import PALETTE, doc, lin, rad, star_path, text, write

OUT = os.path.join(g.OUT, "summon.json")
PICTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "pictures")
P = PALETTE
FPS = 24
VIDEO_FRAMES = 240  # 10 s


def pictures():
    # The reveal's backdrop: deep night with a violet glow where the book stands.
    defs = lin("bg", "#0B0A1F", "#2A1F5C") + rad("glow", "#B197FC", "#0B0A1F", cx=0.5, cy=0.55)
    body = ('<rect width="640" height="960" fill="url(#bg)"/>'
            '<ellipse cx="320" cy="540" rx="330" ry="360" fill="url(#glow)" opacity="0.55"/>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#FFFFFF" opacity="{o}"/>'
                      for x, y, r, o in ((70, 90, 2, 0.7), (160, 210, 1.5, 0.5), (540, 120, 2, 0.7),
                                         (600, 300, 1.5, 0.5), (40, 420, 1.5, 0.4), (590, 700, 2, 0.5),
                                         (90, 820, 1.5, 0.5), (480, 880, 2, 0.4), (260, 60, 1.5, 0.6))))
    write(PICTURES, "sm_reveal_bg", doc(640, 960, body, defs))

    # The summoning circle: two gold rings, runes as small diamonds and a six-pointed star.
    c, r = 256, 240
    pts = []
    for i in range(6):
        a = -math.pi / 2 + i * math.pi / 3
        pts.append((c + r * 0.78 * math.cos(a), c + r * 0.78 * math.sin(a)))
    tri1 = " ".join(f"{x:.1f},{y:.1f}" for x, y in pts[0::2])
    tri2 = " ".join(f"{x:.1f},{y:.1f}" for x, y in pts[1::2])
    runes = ""
    for i in range(16):
        a = i * math.pi / 8
        x, y = c + r * 0.9 * math.cos(a), c + r * 0.9 * math.sin(a)
        runes += f'<path d="M{x:.1f} {y - 7:.1f} L{x + 5:.1f} {y:.1f} L{x:.1f} {y + 7:.1f} L{x - 5:.1f} {y:.1f} Z" fill="{P["gold"]}"/>'
    body = (f'<circle cx="{c}" cy="{c}" r="{r}" fill="none" stroke="{P["gold"]}" stroke-width="6" opacity="0.9"/>'
            f'<circle cx="{c}" cy="{c}" r="{r * 0.8:.0f}" fill="none" stroke="#D0BFFF" stroke-width="3" opacity="0.8"/>'
            f'<circle cx="{c}" cy="{c}" r="{r * 0.4:.0f}" fill="#9775FA" opacity="0.18"/>'
            f'<polygon points="{tri1}" fill="none" stroke="{P["gold"]}" stroke-width="4" opacity="0.85"/>'
            f'<polygon points="{tri2}" fill="none" stroke="{P["gold"]}" stroke-width="4" opacity="0.85"/>' + runes)
    write(PICTURES, "sm_circle", doc(512, 512, body))

    # The closed book: a leather cover with gold corners and a clasp.
    defs = lin("cov", "#7B2FBE", "#3B0F6B")
    body = ('<rect x="14" y="18" width="196" height="140" rx="10" fill="#000000" opacity="0.35"/>'
            '<rect x="20" y="16" width="190" height="132" rx="10" fill="#F1E3C0" stroke="#8A6D3B" stroke-width="3"/>'
            '<rect x="8" y="8" width="196" height="138" rx="12" fill="url(#cov)" stroke="#2A0A4A" stroke-width="4"/>'
            f'<rect x="22" y="22" width="168" height="110" rx="8" fill="none" stroke="{P["gold"]}" stroke-width="3"/>'
            f'<path d="{star_path(106, 77, 30, 13, 5)}" fill="{P["gold"]}" stroke="{P["goldDark"]}" stroke-width="2"/>'
            f'<rect x="194" y="62" width="22" height="30" rx="5" fill="{P["gold"]}" stroke="{P["goldDark"]}" stroke-width="2"/>'
            + "".join(f'<path d="M{x} {y} l{dx} 0 l{-dx} {dy} Z" fill="{P["gold"]}"/>'
                      for x, y, dx, dy in ((8, 8, 26, 26), (204, 8, -26, 26), (8, 146, 26, -26), (204, 146, -26, -26))))
    write(PICTURES, "sm_book_closed", doc(224, 164, body, defs))

    # The open book: two pages with lines of runes and a bright spine.
    defs = lin("pg", "#FFF8E6", "#E9D8A6") + rad("shine", "#FFFFFF", "#FFF3BF", cx=0.5, cy=0.5)
    lines = "".join(f'<rect x="{x}" y="{y}" width="96" height="5" rx="2" fill="#8A6D3B" opacity="0.45"/>'
                    for x in (34, 182) for y in range(44, 150, 18))
    body = ('<path d="M12 26 Q80 8 152 28 L152 176 Q80 156 12 172 Z" fill="#3B0F6B" stroke="#2A0A4A" stroke-width="4"/>'
            '<path d="M292 26 Q224 8 152 28 L152 176 Q224 156 292 172 Z" fill="#3B0F6B" stroke="#2A0A4A" stroke-width="4"/>'
            '<path d="M22 30 Q84 16 150 34 L150 166 Q84 150 22 162 Z" fill="url(#pg)"/>'
            '<path d="M282 30 Q220 16 154 34 L154 166 Q220 150 282 162 Z" fill="url(#pg)"/>'
            + lines +
            '<ellipse cx="152" cy="96" rx="22" ry="70" fill="url(#shine)" opacity="0.9"/>')
    write(PICTURES, "sm_book_open", doc(304, 184, body, defs))

    # The burst of light from the open book.
    defs = rad("burst", "#FFFFFF", "#FFD43B", cx=0.5, cy=0.5)
    rays = ""
    for i in range(12):
        a = i * math.pi / 6
        x1, y1 = 300 + 290 * math.cos(a - 0.09), 300 + 290 * math.sin(a - 0.09)
        x2, y2 = 300 + 290 * math.cos(a + 0.09), 300 + 290 * math.sin(a + 0.09)
        rays += f'<polygon points="300,300 {x1:.1f},{y1:.1f} {x2:.1f},{y2:.1f}" fill="#FFF3BF" opacity="0.35"/>'
    body = rays + '<circle cx="300" cy="300" r="120" fill="url(#burst)" opacity="0.85"/>'
    write(PICTURES, "sm_burst", doc(600, 600, body, defs))

    # A four-pointed sparkle.
    write(PICTURES, "sm_sparkle", doc(48, 48, f'<path d="{star_path(24, 24, 23, 5, 4)}" fill="#FFFFFF"/>'
                                               f'<circle cx="24" cy="24" r="5" fill="{P["gold"]}"/>'))

    # The summon screen's friend-point icon: a heart with a small star.
    defs = lin("ht", "#FF8FAB", "#D6336C")
    body = ('<path d="M20 36 C4 24 2 14 8 8 C13 3 19 5 20 11 C21 5 27 3 32 8 C38 14 36 24 20 36 Z" '
            'fill="url(#ht)" stroke="#6A0F2E" stroke-width="2.5"/>'
            '<ellipse cx="13" cy="13" rx="4" ry="3" fill="#FFFFFF" opacity="0.6"/>')
    write(PICTURES, "sm_friend_point", doc(40, 40, body, defs))

    # The offer window's used-up plate (the same size as the free-draw picture).
    body = ('<rect x="3" y="3" width="274" height="94" rx="20" fill="#4A4660" stroke="#2A2740" stroke-width="5"/>'
            '<rect x="12" y="8" width="256" height="28" rx="12" fill="#FFFFFF" opacity="0.08"/>'
            + text(140, 46, "Used today", 26, "#C9C6DA", stroke="#1D1B3A", sw=3)
            + text(140, 80, "本日は使用済み", 22, "#C9C6DA", stroke="#1D1B3A", sw=3))
    write(PICTURES, "sm_daily_used", doc(280, 100, body))


# ---- the summon screen ----

BTN_W, BTN_H = 280, 150


def press_art(w, h):
    """A button's press frames over a picture face: nothing when up, a soft shade when pressed."""
    return {"name": "art", "clip": g.clip(
        {"shape": [{"rect": [0, 0, w, h], "radius": 20, "fill": "#000000", "alpha": 0.01}], "to": 1},
        {"shape": [{"rect": [0, 0, w, h], "radius": 20, "fill": "#000000", "alpha": 0.25}], "from": 2},
        frames=2, stops="all")}


def strip():
    """The info strip under a summon button's face."""
    return {"shape": [{"rect": [6, 100, BTN_W - 12, 46], "radius": 14, "fill": "#000000", "alpha": 0.3},
                      {"rect": [6, 98, BTN_W - 12, 44], "radius": 14, "fill": g.NIGHT, "alpha": 0.92,
                       "line": 2, "lineColor": g.GOLD}]}


def summon_button(name, x, y, *extra):
    return {"name": name, "x": x, "y": y, "clip": g.clip(press_art(BTN_W, BTN_H), strip(), *extra)}


def summon_screen():
    backdrop = {"shape": [{"rect": [24, 240, 592, 572], "radius": 24, "fill": "#000000", "alpha": 0.3},
                          {"rect": [24, 240, 592, 566], "radius": 24, "fill": g.EDGE, "alpha": 0.55},
                          {"rect": [29, 245, 582, 556], "radius": 20, "fill": g.PANEL, "alpha": 0.92}]}
    circle = {"picture": "sm_circle", "x": 32, "y": 420, "w": 260, "h": 260, "alpha": 0.35}
    magic = summon_button("magic_DB", 36, 256,
                          {"picture": "gem", "x": 96, "y": 106, "w": 30, "h": 30},
                          g.text("_txt", 130, 102, 80, 38, 28, P["cream"], "left", bold=True, value="5"))
    friend = summon_button("friend_DB", 324, 256,
                           {"picture": "sm_friend_point", "x": 40, "y": 104, "w": 36, "h": 36},
                           g.text("_txt", 180, 104, 90, 34, 20, "#FFB3C6", "left", bold=True))
    daily = summon_button("daily_DB", 316, 430,
                          g.text("_txt", 10, 104, 84, 34, 22, P["cream"], bold=True))
    double = summon_button("double_daily_DB", 316, 430,
                           g.text("_txt", 10, 104, 84, 34, 22, P["cream"], bold=True))
    news = inline_button("news_DB", 316, 596, BTN_W, 64, "blue", size=26)
    seven = {"name": "sevenStar_DB", "x": 330, "y": 676, "clip": g.clip(
        *[{"picture": "star" if i < 7 else "star_dark", "x": 36 * i, "y": 0, "w": 28, "h": 28} for i in range(7)])}
    return g.clip(backdrop, circle, magic, friend, daily, double, news, seven)


def daily_offer():
    w, h = 460, 372
    used = {"name": "daily_disable_DB", "x": 90, "y": 124, "clip": g.clip({"picture": "sm_daily_used", "w": 280, "h": 100})}
    free = {"name": "daily_free_DB", "x": 90, "y": 124, "clip": g.clip(press_art(280, 100))}
    return g.clip(
        frame(w, h),
        g.text("", 20, 16, w - 40, 56, 30, g.GOLD, bold=True, value="Free Summon / 無料召喚"),
        {"picture": "sm_sparkle", "x": 40, "y": 100, "w": 36, "h": 36},
        {"picture": "sm_sparkle", "x": 386, "y": 214, "w": 30, "h": 30},
        used, free,
        g.text("", 30, 250, w - 60, 90, 22, g.CREAM, wrap=True, multiline=True,
               value="Your daily draw is ready.\n本日の無料召喚ができます。\nTap outside to close / 外側で閉じる"))


# ---- the reveal's book clip ----

def sec(s):
    return max(1, min(VIDEO_FRAMES, round(s * FPS) + 1))


def centred(picture, w, h, cx, cy, keys, **extra):
    """A picture in a clip whose origin is its centre, so scale and rotation keys turn about it."""
    child = {"x": cx, "y": cy, "keys": keys, "clip": g.clip({"picture": picture, "x": -w / 2, "y": -h / 2, "w": w, "h": h})}
    child.update(extra)
    return child


def book_clip():
    open_from = sec(4.5)
    children = [
        {"picture": "sm_reveal_bg", "w": 640, "h": 960},
        # The circle turns, and holds still around the moment the book waits closed (3.7 s), so
        # the paused picture is the same whichever frame the pause falls on.
        centred("sm_circle", 512, 512, 320, 560,
                [{"frame": 1, "rotation": 0, "alpha": 0.0, "scaleX": 0.6, "scaleY": 0.3},
                 {"frame": sec(1.2), "alpha": 1.0, "scaleX": 1.0, "scaleY": 0.5},
                 {"frame": sec(3.0), "rotation": 60, "alpha": 1.0, "scaleX": 1.0, "scaleY": 0.5},
                 {"frame": sec(4.5), "rotation": 60, "alpha": 1.0, "scaleX": 1.0, "scaleY": 0.5},
                 {"frame": VIDEO_FRAMES, "rotation": 180, "alpha": 0.8, "scaleX": 1.1, "scaleY": 0.55}]),
        # The closed book floats down onto the circle and stops there.
        centred("sm_book_closed", 224, 164, 320, 520,
                [{"frame": 1, "y": 300, "alpha": 0.0, "scaleX": 0.4, "scaleY": 0.4, "rotation": -12},
                 {"frame": sec(1.5), "y": 470, "alpha": 1.0, "scaleX": 1.0, "scaleY": 1.0, "rotation": 4},
                 {"frame": sec(2.8), "y": 520, "rotation": 0, "alpha": 1.0},
                 {"frame": sec(3.1), "scaleX": 1.05, "scaleY": 1.05},
                 {"frame": sec(4.3), "scaleX": 1.05, "scaleY": 1.05},
                 {"frame": open_from, "scaleX": 0.3, "scaleY": 1.0}],
                to=open_from),
        # The book opens: the pages spread from the spine.
        centred("sm_book_open", 304, 184, 320, 520,
                [{"frame": open_from, "scaleX": 0.2, "scaleY": 1.0},
                 {"frame": sec(5.0), "scaleX": 1.05, "scaleY": 1.05},
                 {"frame": sec(5.4), "scaleX": 1.0, "scaleY": 1.0}],
                **{"from": open_from}),
        centred("sm_burst", 600, 600, 320, 470,
                [{"frame": sec(4.8), "alpha": 0.0, "scaleX": 0.1, "scaleY": 0.1, "rotation": 0},
                 {"frame": sec(6.0), "alpha": 0.9, "scaleX": 1.0, "scaleY": 1.0, "rotation": 20},
                 {"frame": sec(8.5), "alpha": 0.7, "scaleX": 1.5, "scaleY": 1.5, "rotation": 45},
                 {"frame": VIDEO_FRAMES, "alpha": 0.2, "scaleX": 1.9, "scaleY": 1.9, "rotation": 60}],
                **{"from": sec(4.8)}),
    ]
    for i, (x, y, t) in enumerate(((180, 380, 5.2), (470, 330, 5.5), (240, 250, 5.6), (420, 450, 6.0),
                                   (300, 180, 6.5), (520, 520, 7.0))):
        children.append(centred("sm_sparkle", 48, 48, x, y,
                                [{"frame": sec(t), "alpha": 0.0, "scaleX": 0.2, "scaleY": 0.2, "rotation": 0},
                                 {"frame": sec(t + 0.5), "alpha": 1.0, "scaleX": 1.2, "scaleY": 1.2, "rotation": 45},
                                 {"frame": sec(t + 1.2), "alpha": 0.0, "scaleX": 0.4, "scaleY": 0.4, "rotation": 90}],
                                **{"from": sec(t), "to": min(VIDEO_FRAMES, sec(t + 1.2))}))
    # The closing flash into the page.
    children.append({"shape": [{"rect": [0, 0, 640, 960], "fill": "#FFFFFF"}], "from": sec(9.0),
                     "keys": [{"frame": sec(9.0), "alpha": 0.0}, {"frame": VIDEO_FRAMES, "alpha": 0.6}]})
    return g.clip(*children, frames=VIDEO_FRAMES)


def main():
    pictures()
    symbols = {"Summon_POP_view": summon_screen(), "Summon_Daily_POP_view": daily_offer(),
               "EvolutionResultEffect": book_clip()}
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump({"comment": "Written by tools/gen_summon.py.", "symbols": symbols}, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
