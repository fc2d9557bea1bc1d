#!/usr/bin/env python3
"""Writes assets/xml/en.xml and assets/xml/jp.xml from tools/lang_texts.py, the story lines and the
fixed layout words of each screen family (tools/lang_<family>.py, each with its own TEXTS)."""
import glob
import importlib
import os

from lang_texts import TEXTS
from story_texts import language_texts

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "xml")


def cdata(text):
    return "<![CDATA[" + text.replace("]]>", "]]]]><![CDATA[>") + "]]>"


def write(path, code, index, table):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', f'<content lang="{code}" label="{code}">']
    for key in sorted(table):
        lines.append(f'  <text id="{key}">{cdata(table[key][index])}</text>')
    lines.append("</content>")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main():
    table = dict(TEXTS)
    for key, value in language_texts().items():
        assert key not in table, key
        table[key] = value
    here = os.path.dirname(os.path.abspath(__file__))
    for path in sorted(glob.glob(os.path.join(here, "lang_*.py"))):
        name = os.path.splitext(os.path.basename(path))[0]
        if name == "lang_texts":
            continue
        for key, value in importlib.import_module(name).TEXTS.items():
            assert key not in table, key
            table[key] = value
    for key, (en, jp) in table.items():
        assert en and jp, key
    os.makedirs(ROOT, exist_ok=True)
    write(os.path.join(ROOT, "en.xml"), "en", 0, table)
    write(os.path.join(ROOT, "jp.xml"), "jp", 1, table)


if __name__ == "__main__":
    main()
