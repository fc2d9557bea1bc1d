#!/usr/bin/env python3
"""Writes assets/library/tutorial.json: the tutorial's guide clips, drawn as shapes in the palette of
gen_layouts.py. Each guide has one frame per label; its text fields are named by the language ids
whose texts the tutorial writes into them (tools/lang_tutorial.py).

- GreenHand_CP: the step guide, a bouncing pointer with a caption plate at the control to use next.
- BattleGuide_CP: the battle guide, explanation cards for the battle openings (tapped to go on) and,
  for the scripted moves, a shade over every board cell outside the move.
- BattleArrow_CP: the arrow overlay, on each move frame a child "arrow<frame>" that slides a finger
  along the move.
- PVPGreenHand_CP: the arena guide, pointers with captions."""
import json
import os

import gen_layouts as g

OUT = os.path.join(g.OUT, "tutorial.json")

# The board's cell (row, column) on the stage: the battle screen's board panel at (5, 426), its
# blocks 3 px right and 5 px down, 104 px a cell, 6 columns by 5 rows.
BOARD_X, BOARD_Y, CELL, ROWS, COLS = 8, 431, 104, 5, 6


def cell_centre(r, c):
    return BOARD_X + CELL * c + CELL // 2, BOARD_Y + CELL * r + CELL // 2


# ---------------------------------------------------------------- pointer and caption


def hand_shape(fill=g.CREAM):
    """A hand pointing down, its fingertip at (0, 0)."""
    return {"shape": [
        {"rect": [-9, -58, 18, 50], "radius": 9, "fill": fill, "line": 3, "lineColor": g.GOLD_DARK},
        {"rect": [-22, -40, 50, 44], "radius": 14, "fill": fill, "line": 3, "lineColor": g.GOLD_DARK},
        {"rect": [-6, -6, 12, 8], "radius": 4, "fill": "#F6D2B0"},
        {"rect": [-18, -32, 42, 8], "radius": 4, "fill": "#FFFFFF", "alpha": 0.35},
    ]}


def pointer(x, y, up=False):
    """A looping pointer whose fingertip taps (x, y): a pulsing gold ring and the bouncing hand (on
    its head when up, pointing from below)."""
    ring = {"shape": [{"ellipse": [-34, -34, 68, 68], "fill": g.GOLD, "alpha": 0.25, "line": 4,
                       "lineColor": g.GOLD}]}
    ring["keys"] = [{"frame": 1, "scaleX": 0.6, "scaleY": 0.6, "alpha": 1},
                    {"frame": 16, "scaleX": 1.2, "scaleY": 1.2, "alpha": 0.2}]
    hand = hand_shape()
    if up:
        hand["rotation"] = 180
    dy = 16 if up else -16
    hand["keys"] = [{"frame": 1, "y": 0}, {"frame": 8, "y": dy}, {"frame": 16, "y": 0}]
    return {"name": "hand", "x": x, "y": y, "mouseEnabled": False,
            "clip": {"frames": 16, "children": [ring, hand]}}


def caption(text_id, x, y, w=300):
    """A plate with a gold rim centred on (x, y), holding the text of text_id."""
    h = 52
    left = max(8, min(640 - w - 8, x - w // 2))
    plate = {"shape": [
        {"rect": [0, 4, w, h], "radius": 18, "fill": "#000000", "alpha": 0.35},
        {"rect": [0, 0, w, h], "radius": 18, "fill": g.GOLD_DARK},
        {"rect": [3, 3, w - 6, h - 6], "radius": 16, "fill": g.PANEL},
        {"rect": [12, 6, w - 24, 12], "radius": 6, "fill": "#FFFFFF", "alpha": 0.12},
    ]}
    label = g.text(text_id, 10, 10, w - 20, 34, 24, color=g.CREAM, bold=True)
    return {"name": "caption", "x": left, "y": y - h // 2, "mouseEnabled": False,
            "clip": {"children": [plate, label]}}


# Where the step guide points (stage coordinates of the control), what it says and where its
# caption stands (its centre); up: the hand comes from below.
HUB_Y = 880  # the hub bar's buttons once raised
STEP_POINTS = [
    ("Stage", (208, 405), "TU_TAP_AREA", (208, 520), False),
    ("Map_2", (250, 364), "TU_TAP_LEVEL", (200, 470), True),
    ("Map_3", (250, 444), "TU_TAP_LEVEL", (200, 550), True),
    ("Map_4", (250, 524), "TU_TAP_LEVEL", (200, 630), True),
    ("Map_5", (250, 604), "TU_TAP_LEVEL", (200, 710), True),
    ("Mercenary", (278, 345), "TU_TAP_HELPER", (320, 460), False),
    ("MercenaryConfirm", (320, 530), "TU_TAP_OK", (320, 720), False),
    ("Pet", (141, HUB_Y), "TU_TAP_PETS", (430, HUB_Y - 110), False),
    ("TeamSet", (101, 330), "TU_TAP_TEAM", (250, 440), False),
    ("MateSelect_1", (212, 112), "TU_TAP_SLOT", (320, 588), False),
    ("MateSelect_2", (376, 312), "TU_TAP_PET", (376, 420), False),
    ("MateSelect_3", (62, 210), "TU_TAP_BACK", (320, 560), False),
    ("Advantage", (51, HUB_Y), "TU_TAP_EXPLORE", (430, HUB_Y - 110), False),
    ("Compound", (259, 330), "TU_TAP_MERGE", (300, 440), False),
    ("PetCompound_1", (128, 312), "TU_TAP_TARGET", (320, 420), False),
    ("PetCompound_2", (320, 567), "TU_TAP_OK", (320, 722), False),
    ("PetCompound_3", (91, 752), "TU_TAP_ADD", (200, 868), True),
    ("PetCompound_4", (128, 312), "TU_TAP_MATERIAL", (320, 420), False),
    ("PetCompound_5", (446, 756), "TU_TAP_OK", (400, 868), True),
    ("PetCompound_6", (524, 752), "TU_TAP_START_MERGE", (420, 868), True),
    ("Summon", (321, HUB_Y), "TU_TAP_SUMMON", (430, HUB_Y - 110), False),
    ("PetSummon_1", (176, 340), "TU_TAP_GEM_SUMMON", (320, 452), False),
]


UP_BUTTON = (596, 912)  # the hub bar's raise button while the bar is lowered


def pointer_frame(frame, x, y, text_id, cap_at, up):
    hand = pointer(x, y, up)
    children = [dict(hand, **{"from": frame, "to": frame})]
    if y == HUB_Y:
        # A hub button: the bar is lowered off the map and the battle screens, so a second hand
        # shows the raise button first.
        raise_hand = pointer(*UP_BUTTON)
        raise_hand.update({"name": "hand2", "from": frame, "to": frame})
        children.append(raise_hand)
    cap = caption(text_id, cap_at[0], cap_at[1])
    cap.update({"from": frame, "to": frame})
    children.append(cap)
    return children


def pointer_guide(points, empty_label):
    """One frame per pointer, with the empty frame (where the tutorial puts the guide at its making)
    just before the last pointer: the guide stands on its last frame only at the end of its lesson,
    when the text watcher may stop."""
    labels, children = {}, []
    frame = 1
    for index, (label, (x, y), text_id, cap_at, up) in enumerate(points):
        if index == len(points) - 1:
            labels[empty_label] = frame
            frame += 1
        labels[label] = frame
        children += pointer_frame(frame, x, y, text_id, cap_at, up)
        frame += 1
    return {"frames": frame - 1, "labels": labels, "stops": "all", "children": children}


def green_hand():
    return pointer_guide(STEP_POINTS, "Empty")


# ---------------------------------------------------------------- battle guide and arrows

CARDS = [  # label, text, the card's top
    ("Intro", "TU_INTRO_1", 540),
    ("Intro2", "TU_INTRO_2", 540),
    ("Intro3", "TU_INTRO_3", 540),
    ("Map_2_0", "TU_MAP2_0", 540),
    ("Map_2_01", "TU_MAP2_01", 540),
    ("Map_2_02", "TU_MAP2_02", 540),
    ("Map_4_01", "TU_MAP4_01", 540),
    ("Map_4_02", "TU_MAP4_02", 540),
    ("Map_4_03", "TU_MAP4_03", 540),
]

# The scripted moves: the cells of each move in the order a finger goes through them.
MOVES = [
    ("Map_1_1", [(0, 0), (0, 1)]),
    ("Map_1_2", [(0, 4), (1, 4), (2, 4)]),
    ("Map_1_3", [(2, 0), (2, 1), (2, 2), (2, 3), (2, 4), (2, 5)]),
    ("Map_1_4", [(1, 0), (1, 1), (1, 2), (2, 2), (3, 2), (3, 3), (3, 4)]),
    ("Map_1_41", [(2, 2), (3, 2), (3, 3), (3, 4)]),
    ("Map_1_42", [(3, 2), (3, 3), (3, 4)]),
    ("Map_1_43", [(3, 4)]),
    ("Map_2_1", [(0, 0), (0, 1)]),
    ("Map_2_2", [(0, 0), (0, 1)]),
    ("Map_2_3", [(0, 3), (0, 4), (0, 5), (1, 5)]),
    ("Map_3_1", [(1, 2), (2, 2)]),
    ("Map_3_2", [(2, 4), (3, 4), (3, 3), (4, 3)]),
    ("Map_4_1", [(1, 2), (2, 2)]),
]
# Map_1_4's later frames keep the whole move open: the finger is already on its way.
OPEN_CELLS = {"Map_1_41": "Map_1_4", "Map_1_42": "Map_1_4", "Map_1_43": "Map_1_4"}

SKILL_HEAD = (97, 331)  # the first pet's head on the battle screen


def card(text_id, top):
    w, h = 560, 200
    x = (640 - w) // 2
    body = {"shape": [
        {"rect": [0, 6, w, h], "radius": 24, "fill": "#000000", "alpha": 0.4},
        {"rect": [0, 0, w, h], "radius": 24, "fill": g.GOLD_DARK},
        {"rect": [4, 4, w - 8, h - 8], "radius": 21, "fill": g.EDGE},
        {"rect": [8, 8, w - 16, h - 16], "radius": 18, "fill": g.PANEL},
        {"rect": [20, 14, w - 40, 26], "radius": 12, "fill": "#FFFFFF", "alpha": 0.1},
        {"rect": [40, h - 62, w - 80, 2], "fill": g.GOLD, "alpha": 0.7},
    ]}
    words = g.text(text_id, 24, 34, w - 48, 90, 28, color=g.CREAM, bold=True, wrap=True, multiline=True)
    go_on = g.text("TU_TAP_GO_ON", 24, h - 52, w - 48, 32, 22, color=g.GOLD, bold=True)
    return {"x": x, "y": top, "clip": {"children": [body, words, go_on]}}


def shade(open_cells):
    """A shade over every board cell outside the move (the finger is refused there)."""
    items = []
    for r in range(ROWS):
        for c in range(COLS):
            if (r, c) in open_cells:
                continue
            items.append({"rect": [BOARD_X + CELL * c, BOARD_Y + CELL * r, CELL, CELL], "fill": "#0B0A1E",
                          "alpha": 0.62})
    # A gold outline round each open cell.
    for (r, c) in open_cells:
        x, y = BOARD_X + CELL * c, BOARD_Y + CELL * r
        items.append({"rect": [x + 3, y + 3, CELL - 6, CELL - 6], "radius": 14, "line": 4, "lineColor": g.GOLD})
    return {"shape": items}


def drag_caption():
    return caption("TU_DRAG", 320, 400, 360)


def slide(path):
    """The looping finger that slides along the path (a trail of dots, the hand gliding over it)."""
    pts = [cell_centre(r, c) for r, c in path]
    dots = []
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        for k in range(4):
            t = k / 4
            dots.append({"ellipse": [ax + (bx - ax) * t - 7, ay + (by - ay) * t - 7, 14, 14], "fill": g.GOLD,
                         "alpha": 0.85})
    ex, ey = pts[-1]
    dots.append({"ellipse": [ex - 12, ey - 12, 24, 24], "fill": g.GOLD, "line": 3, "lineColor": g.CREAM})
    per = 10
    frames = max(24, per * (len(pts) - 1) + 14)
    keys = []
    for i, (x, y) in enumerate(pts):
        keys.append({"frame": 1 + per * i + (6 if i else 0), "x": x, "y": y + 30})
    if len(pts) == 1:
        keys = [{"frame": 1, "x": pts[0][0], "y": pts[0][1] + 30}, {"frame": 12, "x": pts[0][0], "y": pts[0][1] + 10},
                {"frame": 24, "x": pts[0][0], "y": pts[0][1] + 30}]
    hand = hand_shape()
    hand.update({"rotation": 180, "keys": keys})
    return {"frames": frames, "children": [{"shape": dots}, hand]}


def battle_guides():
    """The battle guide: cards, then moves, then the skill lesson. The arrow overlay carries the same
    labels in its own order (moves first, then the skill lesson, then the cards, which have no arrow);
    each arrow child is named by the overlay's own frame number."""
    # Each stretch of the battle guide is two frames, its label on the first and a stop mark on the
    # second: moved to a label it plays on and stops within its own stretch.
    guide_labels, guide_children, stops = {}, [], []
    frame = 1
    for label, text_id, top in CARDS:
        guide_labels[label] = frame
        c = card(text_id, top)
        c.update({"from": frame, "to": frame + 1})
        guide_children.append(c)
        stops.append(frame + 1)
        frame += 2
    paths = dict(MOVES)
    for label, path in MOVES:
        guide_labels[label] = frame
        open_cells = set(paths[OPEN_CELLS.get(label, label)])
        s = shade(open_cells)
        s.update({"from": frame, "to": frame + 1})
        guide_children.append(s)
        cap = drag_caption()
        cap.update({"from": frame, "to": frame + 1})
        guide_children.append(cap)
        stops.append(frame + 1)
        frame += 2
    # The skill lesson: a caption beside the first pet's head (the head itself stays free for the tap).
    hx, hy = SKILL_HEAD
    guide_labels["Map_5_1"] = frame
    cap = caption("TU_SKILL", hx + 170, hy + 80, 300)
    cap.update({"from": frame, "to": frame + 1})
    guide_children.append(cap)
    stops.append(frame + 1)
    total = frame + 1

    arrow_labels, arrow_children = {}, []
    frame = 1
    for label, path in MOVES:
        arrow_labels[label] = frame
        arrow_children.append({"name": "arrow%d" % frame, "from": frame, "to": frame, "clip": slide(path)})
        frame += 1
    arrow_labels["Map_5_1"] = frame
    hand = pointer(hx, hy + 40, up=True)
    hand.update({"name": "arrow%d" % frame, "from": frame, "to": frame})
    arrow_children.append(hand)
    frame += 1
    for label, _, _ in CARDS:
        arrow_labels[label] = frame
        frame += 1
    guide = {"frames": total, "labels": guide_labels, "stops": stops, "children": guide_children}
    arrow = {"frames": frame - 1, "labels": arrow_labels, "stops": "all", "children": arrow_children}
    return guide, arrow


# ---------------------------------------------------------------- arena guide

PVP_POINTS = [
    ("pvp_1", (320, 420), "TU_PVP_1", (320, 520), False),
    ("pvp_3", (320, 800), "TU_PVP_3", (320, 700), True),
    ("pvp_4", (320, 360), "TU_PVP_4", (320, 460), False),
    ("pvp_5", (320, 360), "TU_PVP_5", (320, 460), False),
    ("pvp_6", (320, 560), "TU_PVP_6", (320, 660), False),
    ("pvp_7", (320, 220), "TU_PVP_7", (320, 320), False),
]


def pvp_guide():
    return pointer_guide(PVP_POINTS, "empty")


def symbols():
    guide, arrow = battle_guides()
    return {"GreenHand_CP": green_hand(), "BattleGuide_CP": guide, "BattleArrow_CP": arrow,
            "PVPGreenHand_CP": pvp_guide()}


def main():
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump({"comment": "Written by tools/gen_tutorial.py.", "symbols": symbols()}, f, ensure_ascii=False,
                  separators=(",", ":"))
        f.write("\n")


if __name__ == "__main__":
    main()
