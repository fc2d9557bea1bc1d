#!/usr/bin/env python3
"""Synthesises the game's music loops and sound effects as small mono WAV files and writes
assets/xml/sound.xml listing them (music under <bgm>, effects under <sfx>)."""
import math
import os
import random
import struct
import wave

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
RATE = 11025

BGM = [
    ("bgm_no_battle", "bgm_01", "calm"),
    ("bgm_battle", "bgm_02", "battle"),
    ("bgm_boss", "bgm_03", "boss"),
    ("bgm_buy_success", "bgm_success", "fanfare"),
]

SFX = [("se_change", "se_01"), ("se_numjump", "se_02"), ("se_beatk", "se_03"), ("se_atk", "se_04"),
       ("se_change01", "se_block_01"), ("se_change02", "se_block_02"), ("se_change03", "se_block_03")]
SFX += [("se_combo_%02d" % i, "se_combo_%02d" % i) for i in range(1, 11)]
SFX += [(n, n) for n in ["se_round", "se_boss", "se_clear", "se_gameover", "se_button", "se_summon",
                         "se_summon_creature", "se_lvup_upper", "se_lvup_lower", "se_animation"]]

NOTE = {n: 440.0 * 2 ** ((i - 9) / 12) for i, n in enumerate(["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"])}


def freq(name, octave=4):
    return NOTE[name] * 2 ** (octave - 4)


def tone(f, dur, vol=0.5, shape="sine", attack=0.01, release=0.05):
    n = int(RATE * dur)
    out = []
    for i in range(n):
        t = i / RATE
        ph = (f * t) % 1.0
        if shape == "sine":
            v = math.sin(2 * math.pi * ph)
        elif shape == "square":
            v = 1.0 if ph < 0.5 else -1.0
            v *= 0.5
        elif shape == "tri":
            v = 4 * abs(ph - 0.5) - 1
        else:
            v = random.uniform(-1, 1)
        env = min(1.0, t / attack if attack else 1.0, (dur - t) / release if release else 1.0)
        out.append(v * vol * max(0.0, env))
    return out


def sweep(f0, f1, dur, vol=0.5, shape="sine"):
    n = int(RATE * dur)
    out, ph = [], 0.0
    for i in range(n):
        t = i / RATE
        f = f0 + (f1 - f0) * t / dur
        ph += f / RATE
        v = math.sin(2 * math.pi * ph) if shape == "sine" else (0.5 if ph % 1 < 0.5 else -0.5)
        env = min(1.0, t / 0.005, (dur - t) / 0.03)
        out.append(v * vol * max(0.0, env))
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def seq(notes, beat, shape, vol):
    out = []
    for name, octave, beats in notes:
        if name is None:
            out += [0.0] * int(RATE * beat * beats)
        else:
            out += tone(freq(name, octave), beat * beats, vol, shape, 0.01, 0.06)
    return out


def music(style):
    random.seed(style)
    if style == "calm":
        mel = [("C", 5, 1), ("E", 5, 1), ("G", 5, 1), ("E", 5, 1), ("F", 5, 1), ("A", 5, 1), ("G", 5, 2),
               ("E", 5, 1), ("D", 5, 1), ("C", 5, 1), ("D", 5, 1), ("E", 5, 2), ("C", 5, 2)]
        bass = [("C", 3, 4), ("F", 3, 4), ("A", 3, 4), ("C", 3, 4)]
        return mix(seq(mel, 0.25, "tri", 0.3), seq(bass, 0.25, "sine", 0.25))
    if style == "battle":
        mel = [("A", 4, 0.5), ("A", 4, 0.5), ("C", 5, 1), ("A", 4, 0.5), ("G", 4, 0.5), ("E", 4, 1)] * 2
        mel += [("D", 5, 1), ("C", 5, 1), ("B", 4, 1), ("A", 4, 1)]
        bass = [("A", 2, 1)] * 8 + [("F", 2, 1)] * 4
        return mix(seq(mel, 0.2, "square", 0.18), seq(bass, 0.2, "tri", 0.3))
    if style == "boss":
        mel = [("E", 4, 0.5), ("F", 4, 0.5), ("E", 4, 0.5), ("D#", 4, 0.5)] * 3 + [("B", 3, 2), ("C", 4, 2)]
        bass = [("E", 2, 2)] * 6 + [("C", 2, 2)] * 2
        return mix(seq(mel, 0.18, "square", 0.2), seq(bass, 0.18, "tri", 0.35))
    mel = [("C", 5, 0.5), ("E", 5, 0.5), ("G", 5, 0.5), ("C", 6, 1.5), ("G", 5, 0.5), ("C", 6, 2)]
    return seq(mel, 0.18, "square", 0.25)


def effect(name):
    random.seed(name)
    if name.startswith("se_combo_"):
        k = int(name[-2:])
        f = freq("C", 5) * 2 ** ((k - 1) * 2 / 12)
        return mix(tone(f, 0.15, 0.4, "tri"), tone(f * 1.5, 0.15, 0.15, "sine"))
    table = {
        "se_change": lambda: tone(freq("G", 5), 0.06, 0.35, "tri"),
        "se_numjump": lambda: sweep(600, 1200, 0.08, 0.3),
        "se_beatk": lambda: mix(tone(0, 0.15, 0.45, "noise"), sweep(300, 80, 0.15, 0.4)),
        "se_atk": lambda: mix(sweep(1200, 300, 0.12, 0.35), tone(0, 0.08, 0.2, "noise")),
        "se_change01": lambda: tone(freq("E", 5), 0.06, 0.3, "tri"),
        "se_change02": lambda: tone(freq("G", 5), 0.06, 0.3, "tri"),
        "se_change03": lambda: tone(freq("B", 5), 0.06, 0.3, "tri"),
        "se_round": lambda: seq([("G", 4, 1), ("C", 5, 2)], 0.12, "square", 0.25),
        "se_boss": lambda: mix(sweep(200, 90, 0.6, 0.4, "square"), tone(55, 0.6, 0.3, "sine")),
        "se_clear": lambda: seq([("C", 5, 1), ("E", 5, 1), ("G", 5, 1), ("C", 6, 3)], 0.1, "square", 0.25),
        "se_gameover": lambda: seq([("G", 4, 1), ("E", 4, 1), ("C", 4, 1), ("C", 3, 3)], 0.14, "tri", 0.35),
        "se_button": lambda: tone(freq("A", 5), 0.05, 0.35, "sine"),
        "se_summon": lambda: sweep(200, 1600, 0.7, 0.3),
        "se_summon_creature": lambda: mix(seq([("C", 5, 1), ("G", 5, 1), ("C", 6, 2)], 0.12, "tri", 0.3),
                                          tone(0, 0.2, 0.1, "noise")),
        "se_lvup_upper": lambda: seq([("C", 5, 1), ("D", 5, 1), ("E", 5, 1), ("G", 5, 2)], 0.08, "square", 0.25),
        "se_lvup_lower": lambda: seq([("G", 4, 1), ("C", 5, 2)], 0.08, "tri", 0.3),
        "se_animation": lambda: sweep(400, 900, 0.25, 0.25, "square"),
    }
    return table[name]()


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples))


def main():
    sound_dir = os.path.join(ROOT, "sound")
    os.makedirs(sound_dir, exist_ok=True)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<soundList>", "  <bgm>"]
    for name, file, style in BGM:
        write_wav(os.path.join(sound_dir, file + ".wav"), music(style))
        lines.append(f'    <sound name="{name}" url="sound/{file}.wav"/>')
    lines += ["  </bgm>", "  <sfx>"]
    for name, file in SFX:
        write_wav(os.path.join(sound_dir, file + ".wav"), effect(name))
        lines.append(f'    <sound name="{name}" url="sound/{file}.wav"/>')
    lines += ["  </sfx>", "</soundList>"]
    with open(os.path.join(ROOT, "xml", "sound.xml"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
