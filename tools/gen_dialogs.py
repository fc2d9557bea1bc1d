#!/usr/bin/env python3
"""Writes the shared dialogs and the back bar: the library symbols in assets/library/dialogs.json
and their pictures (panels, framed buttons with a pressed frame, the spinner) in assets/pictures.

The look follows ART.md: panels in the night palette with a light rim, a soft shadow and a gold
trim; buttons with a top-to-bottom gradient, a darker outline, a gloss on the upper half and a drop
shadow, the pressed frame 3 px lower, darker and without shadow. The child names are the ones the
code binds (see tests/assets/inventory.json)."""
import json
import os

from svg import FONT, PALETTE, doc, lin, write

HERE = os.path.dirname(os.path.abspath(__file__))
LIB = os.path.join(HERE, "..", "assets", "library")
PICS = os.path.join(HERE, "..", "assets", "pictures")

NIGHT, PANEL, EDGE = PALETTE["night"], PALETTE["panel"], PALETTE["panelEdge"]
GOLD, GOLD_DARK, CREAM = PALETTE["gold"], PALETTE["goldDark"], PALETTE["cream"]

# colour -> (top of the face, bottom of the face, outline)
FACES = {
    "green": ("#5BD36E", "#2B8A3E", "#124D1C"),
    "gold": ("#FFD976", "#D9A53A", "#6B4A00"),
    "blue": ("#5C9BEA", "#1F4C95", "#0F2750"),
    "slate": ("#7F8BB8", "#4A5380", "#232844"),
}

pictures = {}


def darker(hex_colour, f=0.82):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02X%02X%02X" % (int(r * f), int(g * f), int(b * f))


def button_pictures(colour, w, h):
    """Up and pressed pictures of a framed button (w x h, the shadow inside the lower 4 px)."""
    top, bottom, rim = FACES[colour]
    key = f"dlg_btn_{colour}_{w}x{h}"
    if key in pictures:
        return key
    r = min(18, (h - 4) // 2)
    bh = h - 4  # the body; the shadow takes the 4 px below it

    def body(y, face_top, face_bottom, gid, gloss):
        parts = [f'<rect x="1" y="{y + 1}" width="{w - 2}" height="{bh - 2}" rx="{r}" fill="url(#{gid})" '
                 f'stroke="{rim}" stroke-width="2"/>']
        if gloss:
            parts.append(f'<rect x="6" y="{y + 4}" width="{w - 12}" height="{(bh - 8) // 2}" rx="{max(4, r - 4)}" '
                         f'fill="url(#{gid}g)"/>')
        return "".join(parts)

    gloss = (f'<linearGradient id="ug" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFFFFF" '
             f'stop-opacity="0.45"/><stop offset="1" stop-color="#FFFFFF" stop-opacity="0.05"/></linearGradient>')
    up = doc(w, h, f'<rect x="2" y="4" width="{w - 4}" height="{bh}" rx="{r}" fill="#000000" opacity="0.35"/>'
             + body(0, top, bottom, "u", True), lin("u", top, bottom) + gloss)
    gloss_d = gloss.replace('id="ug"', 'id="dg"').replace('0.45', '0.25')
    down = doc(w, h, body(3, darker(top), darker(bottom), "d", True), lin("d", darker(top), darker(bottom)) + gloss_d)
    pictures[key + "_up"] = up
    pictures[key + "_down"] = down
    return key


def panel_picture(w, h, band=False):
    """A dialog panel w x h: a soft shadow, the light rim, a gradient face, an inner highlight and a gold trim."""
    key = f"dlg_panel_{w}x{h}" + ("_band" if band else "")
    if key in pictures:
        return key
    defs = (lin("face", "#3A3570", PANEL) +
            '<filter id="soft" x="-10%" y="-10%" width="120%" height="130%"><feGaussianBlur stdDeviation="5"/></filter>')
    body = [f'<rect x="8" y="12" width="{w - 16}" height="{h - 16}" rx="26" fill="#000000" opacity="0.55" filter="url(#soft)"/>',
            f'<rect x="4" y="2" width="{w - 8}" height="{h - 10}" rx="24" fill="{EDGE}"/>',
            f'<rect x="8" y="6" width="{w - 16}" height="{h - 18}" rx="20" fill="url(#face)"/>',
            f'<rect x="14" y="10" width="{w - 28}" height="3" rx="1.5" fill="#FFFFFF" opacity="0.18"/>',
            f'<rect x="4" y="2" width="{w - 8}" height="{h - 10}" rx="24" fill="none" stroke="{GOLD}" stroke-width="2" opacity="0.55"/>']
    if band:
        body.append(f'<rect x="8" y="6" width="{w - 16}" height="60" rx="20" fill="#463F86"/>')
        body.append(f'<rect x="8" y="46" width="{w - 16}" height="20" fill="#463F86"/>')
        body.append(f'<rect x="28" y="66" width="{w - 56}" height="3" rx="1.5" fill="{GOLD}"/>')
    else:
        # A gold clasp at the top edge in place of a title.
        cx = w / 2
        body.append(f'<path d="M{cx - 60} 3 H{cx + 60} L{cx + 46} 15 H{cx - 46} Z" fill="{GOLD_DARK}"/>')
        body.append(f'<path d="M{cx - 54} 3 H{cx + 54} L{cx + 42} 12 H{cx - 42} Z" fill="{GOLD}"/>')
        body.append(f'<path d="M{cx} -1 L{cx + 10} 9 L{cx} 19 L{cx - 10} 9 Z" fill="#5BDDEA" stroke="#286A9A" stroke-width="2"/>')
    pictures[key] = doc(w, h, "".join(body), defs)
    return key


def text(name, x, y, w, h, size=22, color=CREAM, align="center", bold=False, **extra):
    t = {"w": w, "h": h, "size": size, "color": color, "align": align}
    if bold:
        t["bold"] = True
    t.update(extra)
    c = {"text": t, "x": x, "y": y}
    if name:
        c["name"] = name
    return c


def picture(name, x, y, w, h, **extra):
    c = {"picture": name, "x": x, "y": y, "w": w, "h": h}
    c.update(extra)
    return c


def button(name, x, y, w, h, caption, colour, size=None, **extra):
    """A button clip: the two-frame art first, the caption "_txt" above it (moving down with the
    pressed frame would need code; the art's own frame shift carries the press)."""
    key = button_pictures(colour, w, h)
    size = size or max(16, min(28, h // 2 - 6))
    art = {"frames": 2, "stops": "all", "labels": {"up": 1, "down": 2},
           "children": [picture(key + "_up", 0, 0, w, h, to=1), picture(key + "_down", 0, 0, w, h, **{"from": 2})]}
    children = [{"name": "art", "clip": art},
                text("_txt", 6, (h - 4 - size * 1.3) / 2, w - 12, round(size * 1.4), size, CREAM, bold=True, value=caption)]
    c = {"name": name, "x": x, "y": y, "clip": {"children": children}}
    c.update(extra)
    return c


def clip(*children, **opts):
    d = dict(opts)
    d["children"] = list(children)
    return d


def symbols():
    s = {}
    # Message box: rests at (72, 300); the code lays its message field over Txt_content_EB.
    s["MessageBox_CP_view"] = clip(
        picture(panel_picture(496, 320), 0, 0, 496, 320),
        text("Txt_tile_DB", 24, 22, 448, 36, 26, GOLD, bold=True),
        text("Txt_content_EB", 32, 50, 432, 170, 22, CREAM, "left", wrap=True, multiline=True),
        button("okmc_DB", 148, 228, 200, 70, "OK", "green", 28))
    s["Confirm_CP_view"] = clip(
        picture(panel_picture(496, 340), 0, 0, 496, 340),
        text("Txt_tile_DB", 24, 22, 448, 36, 26, GOLD, bold=True),
        text("messege", 24, 54, 448, 170, 21, CREAM, "center", wrap=True, multiline=True, html=True),
        button("start_DB", 148, 168, 200, 58, "Shop", "gold", 24, visible=False),
        button("cancel2_DB", 36, 244, 190, 64, "Cancel", "slate", 24),
        button("confirm2_DB", 262, 240, 200, 70, "OK", "green", 28))
    s["BuyConfirm_CP_view"] = clip(
        picture(panel_picture(360, 330), 0, 0, 360, 330),
        text("messege", 22, 34, 316, 120, 21, CREAM, "center", wrap=True, multiline=True),
        {"shape": [{"rect": [90, 160, 180, 52], "radius": 26, "fill": "#000000", "alpha": 0.35,
                    "line": 2, "lineColor": GOLD_DARK}]},
        picture("gem", 110, 166, 40, 40),
        text("pay", 158, 168, 110, 40, 28, GOLD, "left", bold=True, value="x 0"),
        button("cancel2_DB", 22, 240, 150, 64, "Cancel", "slate", 22),
        button("confirm2_DB", 186, 236, 152, 70, "OK", "green", 28))
    # Notice box: the list window 307 x 369 at (40, 86); the scroll bar right of it.
    s["NoticeBox_CP_view"] = clip(
        picture(panel_picture(420, 580, band=True), 0, 0, 420, 580),
        text("Txt_tile_DB", 20, 16, 380, 40, 28, GOLD, bold=True),
        {"shape": [{"rect": [32, 80, 323, 381], "radius": 12, "fill": "#000000", "alpha": 0.3}]},
        {"name": "container", "x": 40, "y": 86, "clip": clip()},
        {"name": "scrollBar_DB", "x": 366, "y": 86, "clip": clip(
            {"name": "bg", "clip": clip({"shape": [{"rect": [0, 0, 16, 369], "radius": 8, "fill": "#000000", "alpha": 0.45}]})},
            {"name": "slider", "x": 0, "y": 3.35, "clip": clip({"shape": [{"rect": [2, 0, 12, 60], "radius": 6, "fill": GOLD}]})})},
        button("okmc_DB", 110, 484, 200, 70, "OK", "green", 28))
    s["NoticeBoxLite_CP_view"] = clip(
        {"shape": [{"rect": [-10, -10, 340, 280], "radius": 14, "fill": "#000000", "alpha": 0.4,
                    "line": 2, "lineColor": EDGE, "lineAlpha": 0.6}]},
        {"name": "container", "x": 0, "y": 0, "clip": clip()})
    # Connecting indicator: a dark pill in the middle of the stage, a turning spinner and the word.
    spinner_keys = [{"frame": 1, "rotation": 0}, {"frame": 14, "rotation": 334}]
    dots = clip(text("_txt", 48, 0, 260, 40, 26, CREAM, "left", bold=True, value="Connecting"),
                {"x": 16, "y": 20, "keys": spinner_keys,
                 "clip": clip(picture("dlg_spinner", -18, -18, 36, 36))},
                frames=14)
    s["Connecting_CP_view"] = clip(
        {"shape": [{"rect": [150, 440, 340, 80], "radius": 40, "fill": NIGHT, "alpha": 0.92,
                    "line": 3, "lineColor": GOLD, "lineAlpha": 0.8}]},
        {"name": "waiting_EB", "x": 172, "y": 460, "clip": dots},
        text("Txt_static_EB", 150, 526, 340, 30, 16, "#C8C8D8", value=""))
    # Back bar: placed at (0, 170) by its owner; the title is centred over the bar.
    s["BackBar_CP_view"] = clip(
        picture("dlg_backbar", 0, 0, 640, 72),
        {"name": "back_DB", "x": 14, "y": 8, "clip": {"children": [
            button("art_holder", 0, 0, 96, 54, "", "blue")["clip"]["children"][0],
            picture("back_arrow", 30, 8, 34, 34)]}},
        text("Txt_name_EB", 124, 12, 392, 44, 30, CREAM, bold=True))
    return s


def extra_pictures():
    pictures["dlg_spinner"] = doc(36, 36,
        f'<circle cx="18" cy="18" r="14" fill="none" stroke="{CREAM}" stroke-opacity="0.25" stroke-width="5"/>'
        f'<path d="M18 4 A14 14 0 0 1 32 18" fill="none" stroke="{GOLD}" stroke-width="5" stroke-linecap="round"/>')
    bar = (lin("bar", "#2B2760", NIGHT) + lin("shade", "#000000", "#000000"))
    pictures["dlg_backbar"] = doc(640, 72,
        '<rect x="0" y="0" width="640" height="64" fill="url(#bar)"/>'
        '<rect x="0" y="2" width="640" height="2" fill="#FFFFFF" opacity="0.12"/>'
        f'<rect x="0" y="60" width="640" height="4" fill="{GOLD}"/>'
        f'<rect x="0" y="64" width="640" height="2" fill="{GOLD_DARK}"/>'
        '<rect x="0" y="66" width="640" height="6" fill="#000000" opacity="0.25"/>', bar)


def main():
    syms = symbols()
    extra_pictures()
    for name, content in sorted(pictures.items()):
        write(PICS, name, content)
    os.makedirs(LIB, exist_ok=True)
    with open(os.path.join(LIB, "dialogs.json"), "w", encoding="utf-8") as f:
        json.dump({"comment": "Written by tools/gen_dialogs.py.", "symbols": syms}, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
