#!/usr/bin/env python3
"""Packs the frame-by-frame effects into one atlas picture per effect (assets/pictures/<Name>.svg)
and writes the atlas descriptions assets/xml/effects_EN.xml and effects_JP.xml.

Effects whose frames carry words get a second row of frames in Japanese; the Japanese
description points at that row, every other effect shares its frames between the languages."""
import math
import os
import random

from svg import ELEMENT_COLORS, FONT, doc, rad, star_path, text

HERE = os.path.dirname(os.path.abspath(__file__))
PICS = os.path.join(HERE, "..", "assets", "pictures")
XML = os.path.join(HERE, "..", "assets", "xml")

# name -> (frame width, frame height, frames, painter, words EN, words JP)
def burst(color, light, rays=8):
    def paint(i, n, w, h, _words):
        t = (i + 1) / n
        cx, cy = w / 2, h / 2
        r = min(w, h) * 0.45 * t
        a = 1.0 - 0.8 * t
        out = f'<circle cx="{cx}" cy="{cy}" r="{r:.1f}" fill="none" stroke="{light}" stroke-width="{6 * (1 - t) + 2:.1f}" opacity="{a:.2f}"/>'
        out += f'<circle cx="{cx}" cy="{cy}" r="{r * 0.5:.1f}" fill="{color}" opacity="{a * 0.8:.2f}"/>'
        for k in range(rays):
            ang = k * 2 * math.pi / rays + t
            x1, y1 = cx + r * 0.6 * math.cos(ang), cy + r * 0.6 * math.sin(ang)
            x2, y2 = cx + r * 1.05 * math.cos(ang), cy + r * 1.05 * math.sin(ang)
            out += f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="{light}" stroke-width="4" stroke-linecap="round" opacity="{a:.2f}"/>'
        return out
    return paint


def missile(i, n, w, h, _words):
    t = i / max(1, n - 1)
    out = ""
    for k in range(5):
        x = w * (0.2 + 0.6 * t) - k * 8
        out += f'<circle cx="{x:.1f}" cy="{h / 2}" r="{10 - k * 1.6:.1f}" fill="#FFF0A0" opacity="{1 - k * 0.18:.2f}"/>'
    return out


def glow_loop(color):
    def paint(i, n, w, h, _words):
        a = 0.35 + 0.5 * (0.5 + 0.5 * math.sin(2 * math.pi * i / n))
        return (f'<rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="18" fill="none" stroke="{color}" stroke-width="8" opacity="{a:.2f}"/>'
                f'<rect x="14" y="14" width="{w - 28}" height="{h - 28}" rx="12" fill="{color}" opacity="{a * 0.25:.2f}"/>')
    return paint


def sparkle_rain(color, count):
    def paint(i, n, w, h, _words):
        random.seed(count * 31 + i)
        out = ""
        for k in range(count):
            x = random.uniform(10, w - 10)
            y = (random.uniform(0, h) + i * h / n) % h
            out += f'<path d="{star_path(x, y, 8, 3, 4)}" fill="{color}" opacity="{random.uniform(0.5, 1):.2f}"/>'
        return out
    return paint


def coins(color, edge):
    def paint(i, n, w, h, _words):
        t = (i + 1) / n
        out = ""
        for k in range(6):
            ang = k * math.pi / 3
            x, y = w / 2 + math.cos(ang) * w * 0.38 * t, h / 2 + math.sin(ang) * h * 0.38 * t - 20 * math.sin(math.pi * t)
            out += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="12" fill="{color}" stroke="{edge}" stroke-width="3" opacity="{1 - 0.6 * t:.2f}"/>'
        return out
    return paint


def banner(fill, stroke):
    def paint(i, n, w, h, words):
        t = min(1.0, (i + 1) / (n * 0.6))
        em = sum(1.0 if ord(c) > 127 else 0.62 for c in words)
        full = min(80.0, w * 0.9 / max(1.0, em))
        size = full * (0.4 + 0.6 * t) if i < n - 1 else full
        return (f'<rect x="0" y="{h / 2 - 50}" width="{w}" height="100" fill="#000000" opacity="{0.4 * t:.2f}"/>'
                + text(w / 2, h / 2 + size * 0.35, words, round(size), fill, stroke=stroke, sw=8))
    return paint


def rarity(color, light, n_stars):
    def paint(i, n, w, h, _words):
        t = (i + 1) / n
        out = burst(color, light, 12)(i, n, w, h, "")
        for k in range(n_stars):
            ang = 2 * math.pi * k / n_stars + t * 2
            out += f'<path d="{star_path(w / 2 + math.cos(ang) * w * 0.3, h / 2 + math.sin(ang) * h * 0.3, 14, 6)}" fill="{light}"/>'
        return out
    return paint


EFFECTS = [
    ("ClearEffect", 480, 200, 8, banner("#FFD84A", "#6B2A00"), "CLEAR!", "クリア！"),
    ("GameOverEffect", 480, 200, 8, banner("#C8C8D8", "#1D1B3A"), "GAME OVER", "ゲームオーバー"),
    ("LevelUpEffect", 400, 160, 8, banner("#7BE07F", "#0F4A14"), "LEVEL UP!", "レベルアップ！"),
    ("MissleEffect", 160, 48, 6, missile, "", ""),
    ("GuideEffect", 140, 140, 8, glow_loop("#FFF0A0"), "", ""),
    ("SkillActiveEffect", 112, 112, 8, glow_loop("#FFFFFF"), "", ""),
    ("CoinEffect", 160, 160, 8, coins("#F2C14E", "#A8761B"), "", ""),
    ("GemEffect", 160, 160, 8, coins("#D59CFF", "#5A1E82"), "", ""),
    ("RareEffect", 320, 320, 8, rarity("#4DABF7", "#D0EBFF", 3), "", ""),
    ("SuperRareEffect", 320, 320, 8, rarity("#F2C14E", "#FFF3BF", 4), "", ""),
    ("EpicEffect", 320, 320, 8, rarity("#E64980", "#FFDEEB", 5), "", ""),
    ("LenendaryEffect", 320, 320, 10, rarity("#BE4BDB", "#F3D9FA", 6), "", ""),
    ("ExtremelyRareEffect", 320, 320, 10, rarity("#FFFFFF", "#FFF0A0", 8), "", ""),
    ("HealEffect", 160, 160, 8, sparkle_rain("#FFC1D9", 10), "", ""),
]
for name, e in (("FireEffect", 0), ("WaterEffect", 1), ("NaturalEffect", 2), ("LightEffect", 3), ("DarkEffect", 4)):
    main, light, _dark = ELEMENT_COLORS[e]
    EFFECTS.append((name, 140, 140, 8, burst(main, light), "", ""))

COLS = 4


def main():
    en = ['<?xml version="1.0" encoding="UTF-8"?>', "<effects>"]
    jp = list(en)
    for name, fw, fh, n, paint, word_en, word_jp in EFFECTS:
        rows_per_lang = math.ceil(n / COLS)
        langs = [word_en] + ([word_jp] if word_jp else [])
        width, height = fw * min(n, COLS), fh * rows_per_lang * len(langs)
        body = ""
        rects = []
        for li, words in enumerate(langs):
            lang_rects = []
            for i in range(n):
                x, y = (i % COLS) * fw, (li * rows_per_lang + i // COLS) * fh
                body += f'<g transform="translate({x} {y})"><svg width="{fw}" height="{fh}">{paint(i, n, fw, fh, words)}</svg></g>'
                lang_rects.append((x, y))
            rects.append(lang_rects)
        with open(os.path.join(PICS, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(doc(width, height, body))
        for out, lang_rects in ((en, rects[0]), (jp, rects[-1])):
            out.append(f'  <TextureAtlas name="{name}" width="{fw}" height="{fh}">')
            for x, y in lang_rects:
                out.append(f'    <SubTexture x="{x}" y="{y}" width="{fw}" height="{fh}" frameX="0" frameY="0"/>')
            out.append("  </TextureAtlas>")
    for out, fname in ((en, "effects_EN.xml"), (jp, "effects_JP.xml")):
        out.append("</effects>")
        with open(os.path.join(XML, fname), "w", encoding="utf-8") as f:
            f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
