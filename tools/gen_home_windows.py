#!/usr/bin/env python3
"""Writes assets/library/windows.json: the exit box, the welcome and tutorial-end windows, the
picture-news window (shared with the summon news) and the carousel's page dot. The art is drawn
inline (no shared parts), in the palette of gen_layouts.py. The welcome and tutorial-end windows
carry their words in English and Japanese, one line each, as their layouts are the same for both."""
import json
import os

import gen_layouts as g

OUT = os.path.join(g.OUT, "windows.json")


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
    s["SelectButton_DB_view"] = {"frames": 2, "stops": "all", "children": [
        {"shape": [{"ellipse": [2, 2, 14, 14], "fill": "#FFFFFF", "alpha": 0.5}], "to": 1},
        {"shape": [{"ellipse": [0, 0, 18, 18], "fill": g.GOLD}], "from": 2}]}
    return s


def main():
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump({"comment": "Written by tools/gen_home_windows.py.", "symbols": windows()}, f,
                  ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
