#!/usr/bin/env python3
"""Writes assets/xml/BattleStory.xml from tools/story_texts.py."""
import os
from xml.sax.saxutils import quoteattr

from story_texts import SCENES, text_id

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


def item(**attrs):
    return "<item " + " ".join(f"{k}={quoteattr(str(v))}" for k, v in attrs.items()) + "/>"


def action(kind, *items):
    body = "".join("\n      " + i for i in items)
    return f'    <action type="{kind}">{body}\n    </action>'


def scene(sid, foe, lines):
    after = sid.endswith("_r")
    foe_res = "m_%03d" % foe
    head_res = "h_%03d" % foe
    acts = [
        action("add", item(id="me", x=150, y=720, duration=0.3),
               item(id="foe", resource=foe_res, x=500, y=720, dir=-1, visible="false")),
        action("addHead", item(id="myHead", position="left", visible="false"),
               item(id="foeHead", resource=head_res, position="right", scale=2, visible="false")),
    ]
    if not after:
        acts.append(action("visible", item(targetID="foe", type="show", duration=0.4)))
        acts.append(action("move", item(targetID="foe", toX=440, toY="", duration=0.5)))
    else:
        acts.append(action("visible", item(targetID="foe", type="show", duration=0.1)))
    for i, (who, _en, _jp) in enumerate(lines):
        tid = text_id(sid, i)
        if who == "intro":
            acts.append(action("intro", item(text=tid)))
        elif who == "me":
            acts.append(action("dialog", item(targetID="myHead", text=tid)))
        else:
            acts.append(action("dialog", item(targetID="foeHead", text=tid)))
    if not after:
        acts.append(action("jump", item(targetID="foe", toY=-80, duration=0.25)))
        acts.append(action("attack", item(targetID="me", toX=360, duration=0.2)))
        acts.append(action("hurt", item(targetID="foe", duration=0.4)))
    else:
        acts.append(action("hurt", item(targetID="foe", duration=0.4, tint="false")))
        acts.append(action("turn", item(targetID="foe", type="horizontal", duration=0.4)))
        acts.append(action("move", item(targetID="foe", toX=760, toY="", duration=0.6, noease="true")))
        acts.append(action("visible", item(targetID="foe", type="hide", duration=0.2)))
    return f'  <story id="{sid}">\n' + "\n".join(acts) + "\n  </story>"


def main():
    parts = ['<?xml version="1.0" encoding="UTF-8"?>',
             "<!-- Battle scenes. A level's story id plays before its battle, the id + \"_r\" after the last bout. -->",
             "<storyData>"]
    parts += [scene(*s) for s in SCENES]
    parts.append("</storyData>")
    os.makedirs(os.path.join(ROOT, "xml"), exist_ok=True)
    with open(os.path.join(ROOT, "xml", "BattleStory.xml"), "w", encoding="utf-8") as f:
        f.write("\n".join(parts) + "\n")


if __name__ == "__main__":
    main()
