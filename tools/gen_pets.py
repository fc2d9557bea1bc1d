#!/usr/bin/env python3
"""Writes tools/pets.json: the 60 pet kinds shared by the artwork generators and the stand-in server.

Kinds come in 15 evolution lines of four (ids 4k+1 .. 4k+4); each kind evolves into the next id of
its line, the last one evolves no further. Element ids: 0 fire, 1 water, 2 wood, 3 light, 4 dark.
"""
import json
import os

ELEMENTS = ["fire", "water", "wood", "light", "dark"]

# (English, Japanese) names per line, four stages each.
LINES = [
    [("Emberpup", "エンバーパップ"), ("Cinderhound", "シンダーハウンド"), ("Blazefang", "ブレイズファング"), ("Infernowolf", "インフェルノウルフ")],
    [("Dewdrop", "デュードロップ"), ("Ripplefin", "リップルフィン"), ("Tidecaller", "タイドコーラー"), ("Abyssal Leviath", "アビサルリヴァイア")],
    [("Sproutling", "スプラウトリング"), ("Leafkin", "リーフキン"), ("Thornguard", "ソーンガード"), ("Elder Grovewarden", "エルダーグローブ")],
    [("Glimmerkit", "グリマーキット"), ("Sunsprite", "サンスプライト"), ("Dawnherald", "ドーンヘラルド"), ("Radiant Seraph", "レディアントセラフ")],
    [("Shadekit", "シェードキット"), ("Duskbat", "ダスクバット"), ("Nightstalker", "ナイトストーカー"), ("Umbral Lord", "アンブラルロード")],
    [("Flamebeak", "フレイムビーク"), ("Pyrehawk", "パイアホーク"), ("Sunblaze Roc", "サンブレイズロック"), ("Phoenix Regent", "フェニックスリージェント")],
    [("Bubblekin", "バブルキン"), ("Coralite", "コーラライト"), ("Frostmaiden", "フロストメイデン"), ("Glacier Empress", "グレイシャーエンプレス")],
    [("Mossling", "モスリング"), ("Barkbeast", "バークビースト"), ("Vinelash", "ヴァインラッシュ"), ("Ancient Treant", "エンシェントトレント")],
    [("Sparkmote", "スパークモート"), ("Haloling", "ヘイローリング"), ("Lumen Knight", "ルーメンナイト"), ("Celestial Paladin", "セレスティアルパラディン")],
    [("Wispshade", "ウィスプシェード"), ("Grimshade", "グリムシェード"), ("Hexweaver", "ヘクスウィーバー"), ("Void Sovereign", "ヴォイドソブリン")],
    [("Magmite", "マグマイト"), ("Lavagolem", "ラヴァゴーレム"), ("Volcanus", "ヴォルカヌス"), ("Magma Titan", "マグマタイタン")],
    [("Shellsnap", "シェルスナップ"), ("Reefguard", "リーフガード"), ("Stormserpent", "ストームサーペント"), ("Ocean Dragon", "オーシャンドラゴン")],
    [("Petalfae", "ペタルフェイ"), ("Bloomdancer", "ブルームダンサー"), ("Floraqueen", "フローラクイーン"), ("Verdant Goddess", "ヴァーダントゴッデス")],
    [("Prismbird", "プリズムバード"), ("Aurorawing", "オーロラウィング"), ("Starlight Kirin", "スターライトキリン"), ("Solar Dragon", "ソーラードラゴン")],
    [("Gloomcat", "グルームキャット"), ("Nightmare Lynx", "ナイトメアリンクス"), ("Doomreaper", "ドゥームリーパー"), ("Abyss Dragon", "アビスドラゴン")],
]


def main():
    pets = []
    for line, stages in enumerate(LINES):
        element = line % 5
        base_rare = 1 if line < 5 else (2 if line < 10 else 3)
        for stage, (en, jp) in enumerate(stages):
            pid = line * 4 + stage + 1
            rare = min(5, base_rare + (stage + 1) // 2)
            pets.append({
                "id": pid,
                "name": {"EN": en, "JP": jp},
                "element": element,
                "elementName": ELEMENTS[element],
                "rare": rare,
                "star": min(7, rare + stage // 2),
                "line": line + 1,
                "stage": stage + 1,
                "evoTo": pid + 1 if stage < 3 else -1,
                "lvMax": [10, 20, 35, 50][stage],
            })
    doc = {
        "comment": "Pet kinds 1-60: ids, names, element (0 fire, 1 water, 2 wood, 3 light, 4 dark), rarity 1-5, "
                   "stars, evolution line. Pictures h_NNN/m_NNN are generated from this file; kinds 1, 5, 9 are "
                   "the first-pet choices (b_001, b_005, b_009).",
        "pets": pets,
    }
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pets.json")
    with open(out, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
