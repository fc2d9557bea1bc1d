#!/usr/bin/env python3
"""Writes the arena battle's wall: ten pictures of the rival's wall, whole and after 1 to 9 fallen
segments (assets/pictures/pvp_wall_<k>.svg), and the clip DefendWall holding them
(assets/library/arena.json).

Panel plan (the panel stands at y 20 of the battle screen): the rival's five pets stand at
x 55 + 106 * position, y 0, their heads about 100 px high; the wall runs x 20..580, y 70..240
(clear of the menu button at the right) in front of their lower half, in ten segments of 56 px that
fall from the right, two for each pet.
Children of DefendWall from the bottom: wall10 .. wall1, so the whole wall (wall1) lies on top."""
import json
import os
import random

from svg import PALETTE, doc, lin, write

HERE = os.path.dirname(os.path.abspath(__file__))
PICS = os.path.join(HERE, "..", "assets", "pictures")
LIB = os.path.join(HERE, "..", "assets", "library")
P = PALETTE

WALL_X, WALL_Y, WALL_H, SEG = 20, 70, 170, 56


def wall(k):
    """The wall after k - 1 fallen segments."""
    fallen = k - 1
    w = SEG * (10 - fallen)
    h = WALL_H
    rnd = random.Random(40 + k)
    defs = lin("stone", "#6E6A8E", "#3B3760") + lin("cap", P["gold"], P["goldDark"])
    body = []
    # The body with a jagged right edge where segments broke away.
    edge = []
    if fallen:
        y = 0
        while y < h:
            edge.append((w - rnd.randint(4, 16), y))
            y += 22
        edge.append((w - 6, h))
    else:
        edge = [(w, 0), (w, h)]
    pts = [(0, 14)] + [(x, max(14, y)) for x, y in edge] + [(0, h)]
    poly = " ".join(f"{x},{y}" for x, y in pts)
    body.append(f'<polygon points="{poly}" fill="url(#stone)" stroke="#24213F" stroke-width="3"/>')
    # Courses of stones.
    for row, y in enumerate(range(26, h, 28)):
        body.append(f'<line x1="3" y1="{y}" x2="{w - 10}" y2="{y}" stroke="#2A2748" stroke-width="2" opacity="0.8"/>')
        off = 0 if row % 2 == 0 else 29
        for x in range(off + 58, w - 12, 58):
            body.append(f'<line x1="{x}" y1="{y}" x2="{x}" y2="{min(h, y + 28)}" stroke="#2A2748" stroke-width="2" opacity="0.8"/>')
        body.append(f'<line x1="4" y1="{y + 3}" x2="{w - 14}" y2="{y + 3}" stroke="#A9A4D0" stroke-width="1" opacity="0.35"/>')
    # Battlements along the top, the gold cap on each merlon.
    for x in range(0, w - 20, SEG):
        body.append(f'<rect x="{x + 6}" y="0" width="{SEG - 22}" height="20" rx="3" fill="url(#stone)" stroke="#24213F" stroke-width="3"/>')
        body.append(f'<rect x="{x + 6}" y="0" width="{SEG - 22}" height="5" rx="2" fill="url(#cap)"/>')
    # Soft light from above and a shadow at the foot.
    body.append(f'<rect x="3" y="16" width="{w - 16}" height="30" fill="#FFFFFF" opacity="0.08"/>')
    body.append(f'<rect x="3" y="{h - 18}" width="{w - 16}" height="15" fill="#000000" opacity="0.25"/>')
    return doc(w, h, "".join(body), defs)


def main():
    children = []
    for k in range(10, 0, -1):
        write(PICS, f"pvp_wall_{k}", wall(k))
        children.append({"name": f"wall{k}", "picture": f"pvp_wall_{k}", "x": WALL_X, "y": WALL_Y,
                         "w": SEG * (11 - k), "h": WALL_H, "mouseEnabled": False})
    symbols = {"DefendWall": {"children": children}}
    os.makedirs(LIB, exist_ok=True)
    with open(os.path.join(LIB, "arena.json"), "w", encoding="utf-8") as f:
        json.dump({"comment": "The arena battle's wall; written by tools/gen_arena.py.", "symbols": symbols},
                  f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
