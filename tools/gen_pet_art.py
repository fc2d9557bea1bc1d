#!/usr/bin/env python3
"""Draws every pet kind of tools/pets.json: head h_NNN (104x104 tile icon), large figure m_NNN
(320x320) and, for the first-pet choices, the body b_NNN (300x400). Colours follow the element;
each evolution line has its own body plan and later stages gain wings, horns and a crown."""
import json
import math
import os

from svg import ELEMENT_COLORS, doc, lin, rad, star_path

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "assets", "pictures")
FIRST_PETS = (1, 5, 9)


def creature(pet, cx, cy, s, uid):
    """The creature centred on (cx, cy), scale s (1 = fits a 100 px box)."""
    main, light, dark = ELEMENT_COLORS[pet["element"]]
    line, stage = pet["line"], pet["stage"]
    plan = ((line - 1) + (line - 1) // 5) % 5
    defs = rad(f"b{uid}", light, main) + lin(f"w{uid}", light, dark)
    parts = []
    bw, bh = 38 * s * (1 + 0.05 * stage), 34 * s * (1 + 0.05 * stage)
    if stage >= 3:  # wings
        for sign in (-1, 1):
            x0 = cx + sign * bw * 0.6
            parts.append(f'<path d="M{x0:.1f} {cy - bh * 0.2:.1f} Q{cx + sign * bw * 1.6:.1f} {cy - bh * 1.3:.1f} '
                         f'{cx + sign * bw * 1.5:.1f} {cy + bh * 0.3:.1f} Q{cx + sign * bw * 1.1:.1f} {cy:.1f} {x0:.1f} {cy + bh * 0.3:.1f} Z" '
                         f'fill="url(#w{uid})" stroke="{dark}" stroke-width="{2 * s:.1f}" opacity="0.9"/>')
    if plan == 0:  # ears
        for sign in (-1, 1):
            parts.append(f'<path d="M{cx + sign * bw * 0.3:.1f} {cy - bh * 0.7:.1f} L{cx + sign * bw * 0.85:.1f} {cy - bh * 1.35:.1f} '
                         f'L{cx + sign * bw * 0.9:.1f} {cy - bh * 0.45:.1f} Z" fill="{main}" stroke="{dark}" stroke-width="{2 * s:.1f}"/>')
    elif plan == 1:  # fins
        parts.append(f'<path d="M{cx - bw * 0.2:.1f} {cy - bh * 0.85:.1f} Q{cx:.1f} {cy - bh * 1.6:.1f} {cx + bw * 0.35:.1f} {cy - bh * 0.8:.1f} Z" '
                     f'fill="{light}" stroke="{dark}" stroke-width="{2 * s:.1f}"/>')
    elif plan == 2:  # leaves
        for sign in (-1, 1):
            parts.append(f'<ellipse cx="{cx + sign * bw * 0.35:.1f}" cy="{cy - bh * 1.05:.1f}" rx="{bw * 0.18:.1f}" ry="{bh * 0.42:.1f}" '
                         f'transform="rotate({sign * 30} {cx + sign * bw * 0.35:.1f} {cy - bh * 1.05:.1f})" fill="#7BD67F" stroke="#1F5E25" stroke-width="{2 * s:.1f}"/>')
    elif plan == 3:  # halo
        parts.append(f'<ellipse cx="{cx:.1f}" cy="{cy - bh * 1.15:.1f}" rx="{bw * 0.55:.1f}" ry="{bh * 0.16:.1f}" fill="none" stroke="#FFF0A0" stroke-width="{4 * s:.1f}"/>')
    else:  # antennae
        for sign in (-1, 1):
            parts.append(f'<path d="M{cx + sign * bw * 0.2:.1f} {cy - bh * 0.8:.1f} Q{cx + sign * bw * 0.4:.1f} {cy - bh * 1.5:.1f} {cx + sign * bw * 0.7:.1f} {cy - bh * 1.35:.1f}" '
                         f'stroke="{dark}" stroke-width="{3 * s:.1f}" fill="none"/><circle cx="{cx + sign * bw * 0.7:.1f}" cy="{cy - bh * 1.35:.1f}" r="{4 * s:.1f}" fill="{light}"/>')
    if line > 5 and stage >= 2:  # horns for the later lines
        for sign in (-1, 1):
            parts.append(f'<path d="M{cx + sign * bw * 0.15:.1f} {cy - bh * 0.85:.1f} L{cx + sign * bw * 0.3:.1f} {cy - bh * 1.45:.1f} '
                         f'L{cx + sign * bw * 0.45:.1f} {cy - bh * 0.8:.1f} Z" fill="#FFF6DC" stroke="#6B5A3A" stroke-width="{1.5 * s:.1f}"/>')
    # feet and body
    for sign in (-1, 1):
        parts.append(f'<ellipse cx="{cx + sign * bw * 0.45:.1f}" cy="{cy + bh * 0.95:.1f}" rx="{bw * 0.28:.1f}" ry="{bh * 0.16:.1f}" fill="{dark}"/>')
    body_ry = bh * (1.0 if plan != 1 else 0.9)
    parts.append(f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="{bw:.1f}" ry="{body_ry:.1f}" fill="url(#b{uid})" stroke="{dark}" stroke-width="{3 * s:.1f}"/>')
    parts.append(f'<ellipse cx="{cx:.1f}" cy="{cy + bh * 0.35:.1f}" rx="{bw * 0.55:.1f}" ry="{bh * 0.4:.1f}" fill="#FFFFFF" opacity="0.25"/>')
    # face
    eye_dx, eye_y, eye_r = bw * 0.36, cy - bh * 0.15, 6.5 * s * (1 - 0.05 * (stage - 1))
    for sign in (-1, 1):
        ex = cx + sign * eye_dx
        parts.append(f'<ellipse cx="{ex:.1f}" cy="{eye_y:.1f}" rx="{eye_r:.1f}" ry="{eye_r * 1.25:.1f}" fill="#FFFFFF"/>')
        parts.append(f'<circle cx="{ex + 1.2 * s:.1f}" cy="{eye_y + 1.2 * s:.1f}" r="{eye_r * 0.6:.1f}" fill="#1A1A22"/>')
        parts.append(f'<circle cx="{ex + 2.5 * s:.1f}" cy="{eye_y - 1.5 * s:.1f}" r="{eye_r * 0.22:.1f}" fill="#FFFFFF"/>')
        if stage >= 3:  # fierce brows
            parts.append(f'<path d="M{ex - eye_r * sign * 1.3:.1f} {eye_y - eye_r * 1.7:.1f} L{ex + eye_r * sign * 1.1:.1f} {eye_y - eye_r * 1.1:.1f}" '
                         f'stroke="{dark}" stroke-width="{2.5 * s:.1f}" stroke-linecap="round"/>')
    mouth_y = cy + bh * 0.22
    if stage >= 3:
        parts.append(f'<path d="M{cx - bw * 0.2:.1f} {mouth_y:.1f} Q{cx:.1f} {mouth_y + bh * 0.25:.1f} {cx + bw * 0.2:.1f} {mouth_y:.1f} Z" fill="#6B0F18"/>'
                     f'<path d="M{cx - bw * 0.12:.1f} {mouth_y:.1f} L{cx - bw * 0.08:.1f} {mouth_y + bh * 0.1:.1f} L{cx - bw * 0.04:.1f} {mouth_y:.1f} Z" fill="#FFFFFF"/>'
                     f'<path d="M{cx + bw * 0.04:.1f} {mouth_y:.1f} L{cx + bw * 0.08:.1f} {mouth_y + bh * 0.1:.1f} L{cx + bw * 0.12:.1f} {mouth_y:.1f} Z" fill="#FFFFFF"/>')
    else:
        parts.append(f'<path d="M{cx - bw * 0.15:.1f} {mouth_y:.1f} Q{cx:.1f} {mouth_y + bh * 0.18:.1f} {cx + bw * 0.15:.1f} {mouth_y:.1f}" '
                     f'stroke="#1A1A22" stroke-width="{2.5 * s:.1f}" fill="none" stroke-linecap="round"/>')
    for sign in (-1, 1):
        parts.append(f'<ellipse cx="{cx + sign * bw * 0.6:.1f}" cy="{cy + bh * 0.12:.1f}" rx="{5 * s:.1f}" ry="{3 * s:.1f}" fill="#FF8FAB" opacity="0.6"/>')
    if stage == 4:  # crown
        top = cy - body_ry - 2 * s
        parts.append(f'<path d="M{cx - 14 * s:.1f} {top:.1f} L{cx - 16 * s:.1f} {top - 14 * s:.1f} L{cx - 7 * s:.1f} {top - 7 * s:.1f} L{cx:.1f} {top - 18 * s:.1f} '
                     f'L{cx + 7 * s:.1f} {top - 7 * s:.1f} L{cx + 16 * s:.1f} {top - 14 * s:.1f} L{cx + 14 * s:.1f} {top:.1f} Z" fill="#F2C14E" stroke="#A8761B" stroke-width="{1.5 * s:.1f}"/>')
    return defs, "".join(parts)


def head(pet):
    main, light, dark = ELEMENT_COLORS[pet["element"]]
    defs, body = creature(pet, 52, 60, 0.95, "h")
    defs += rad("frame", light, main, 0.5, 0.3)
    frame = f'<rect x="2" y="2" width="100" height="100" rx="16" fill="url(#frame)" stroke="{dark}" stroke-width="4"/>'
    clip = '<clipPath id="c"><rect x="4" y="4" width="96" height="96" rx="14"/></clipPath>'
    n = min(pet["rare"], 5)
    badge = f'<rect x="6" y="84" width="{n * 11 + 6}" height="15" rx="7" fill="#000000" opacity="0.45"/>'
    for i in range(n):
        badge += f'<path d="{star_path(14 + i * 11, 92, 5, 2.2)}" fill="#F2C14E" stroke="#6B4A00" stroke-width="0.8"/>'
    return doc(104, 104, frame + f'<g clip-path="url(#c)">{body}</g>' + badge, defs + clip)


def figure(pet, w, h, s, cy):
    main, light, _dark = ELEMENT_COLORS[pet["element"]]
    defs, body = creature(pet, w / 2, cy, s, "m")
    defs += rad("aura", light + "AA", main + "00", 0.5, 0.5)
    aura = f'<ellipse cx="{w / 2}" cy="{cy}" rx="{w * 0.48}" ry="{h * 0.42}" fill="url(#aura)"/>'
    shadow = f'<ellipse cx="{w / 2}" cy="{cy + 38 * s}" rx="{44 * s}" ry="{8 * s}" fill="#000000" opacity="0.3"/>'
    return doc(w, h, aura + shadow + body, defs)


def main():
    with open(os.path.join(HERE, "pets.json"), encoding="utf-8") as f:
        pets = json.load(f)["pets"]
    os.makedirs(OUT, exist_ok=True)
    for pet in pets:
        key = "%03d" % pet["id"]
        with open(os.path.join(OUT, f"h_{key}.svg"), "w") as f:
            f.write(head(pet))
        with open(os.path.join(OUT, f"m_{key}.svg"), "w") as f:
            f.write(figure(pet, 320, 320, 2.6, 175))
        if pet["id"] in FIRST_PETS:
            with open(os.path.join(OUT, f"b_{key}.svg"), "w") as f:
                f.write(figure(pet, 300, 400, 2.9, 230))


if __name__ == "__main__":
    main()
