#!/usr/bin/env python3
"""Writes the stand-in server's game content (server/content/*.json).

The pet kinds (ids, names, elements, rarities, evolution lines) come from tools/pets.json, which the
picture generators also read, so pictures h_NNN / m_NNN always match the kinds the server serves.
Everything else (skills, world, monsters, summons, arena, news, NPC players) is authored here.
Run from the repository root: python3 server/tools/gen_content.py
"""
import json
import math
import os
import random

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "server", "content")
ELEMENTS = ["fire", "water", "wood", "light", "dark"]
ELEMENTS_JP = ["火", "水", "木", "光", "闇"]
rng = random.Random(20261226)


def t(en, jp):
    return {"EN": en, "JP": jp}


def write(name, data):
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- active skills
# (routine, cd, EN name, JP name, EN description)
ACTIVE = [
    ("fireBreath", 5, "Fire Breath", "ファイアブレス", "Deals fire damage to one enemy."),
    ("flameBreath", 7, "Flame Breath", "フレイムブレス", "Deals heavy fire damage to one enemy."),
    ("lavaBreath", 10, "Lava Breath", "ラヴァブレス", "Deals massive fire damage to one enemy."),
    ("coldBreah", 5, "Cold Breath", "コールドブレス", "Deals water damage to one enemy."),
    ("iceBreath", 7, "Ice Breath", "アイスブレス", "Deals heavy water damage to one enemy."),
    ("blizzardBreath", 10, "Blizzard Breath", "ブリザードブレス", "Deals massive water damage to one enemy."),
    ("windBreath", 5, "Wind Breath", "ウインドブレス", "Deals wood damage to one enemy."),
    ("tornadoBreath", 7, "Tornado Breath", "トルネードブレス", "Deals heavy wood damage to one enemy."),
    ("hurricaneBreath", 10, "Hurricane Breath", "ハリケーンブレス", "Deals massive wood damage to one enemy."),
    ("blinkBreath", 5, "Blink Breath", "ブリンクブレス", "Deals light damage to one enemy."),
    ("lightningBreath", 7, "Lightning Breath", "ライトニングブレス", "Deals heavy light damage to one enemy."),
    ("thunderBreath", 10, "Thunder Breath", "サンダーブレス", "Deals massive light damage to one enemy."),
    ("darkBreath", 5, "Dark Breath", "ダークブレス", "Deals dark damage to one enemy."),
    ("chaosBreath", 7, "Chaos Breath", "カオスブレス", "Deals heavy dark damage to one enemy."),
    ("hellBreath", 10, "Hell Breath", "ヘルブレス", "Deals massive dark damage to one enemy."),
    ("blaster", 6, "Blaster", "ブラスター", "Deals fixed damage to one enemy."),
    ("energyBlaster", 8, "Energy Blaster", "エナジーブラスター", "Deals more fixed damage to one enemy."),
    ("powerBlaster", 10, "Power Blaster", "パワーブラスター", "Deals great fixed damage to one enemy."),
    ("bigBangBlaster", 14, "Big Bang Blaster", "ビッグバンブラスター", "Deals enormous fixed damage to one enemy."),
    ("fireBall", 6, "Fire Ball", "ファイアボール", "Deals fire damage to all enemies."),
    ("flameBall", 9, "Flame Ball", "フレイムボール", "Deals heavy fire damage to all enemies."),
    ("coldBall", 6, "Cold Ball", "コールドボール", "Deals water damage to all enemies."),
    ("iceBall", 9, "Ice Ball", "アイスボール", "Deals heavy water damage to all enemies."),
    ("windBall", 6, "Wind Ball", "ウインドボール", "Deals wood damage to all enemies."),
    ("tornadoBall", 9, "Tornado Ball", "トルネードボール", "Deals heavy wood damage to all enemies."),
    ("blinkBall", 6, "Blink Ball", "ブリンクボール", "Deals light damage to all enemies."),
    ("lightningBall", 9, "Lightning Ball", "ライトニングボール", "Deals heavy light damage to all enemies."),
    ("darkBall", 6, "Dark Ball", "ダークボール", "Deals dark damage to all enemies."),
    ("chaosBall", 9, "Chaos Ball", "カオスボール", "Deals heavy dark damage to all enemies."),
    ("millionGravity", 10, "Million Gravity", "ミリオングラビティ", "Cuts every enemy's HP by a share."),
    ("billionGravity", 14, "Billion Gravity", "ビリオングラビティ", "Cuts every enemy's HP by a large share."),
    ("gasFog", 6, "Gas Fog", "ガスフォグ", "Poisons every enemy."),
    ("poisonFog", 9, "Poison Fog", "ポイズンフォグ", "Strongly poisons every enemy."),
    ("hydraFog", 12, "Hydra Fog", "ヒドラフォグ", "Deadly poison on every enemy."),
    ("blessLight", 6, "Bless Light", "ブレスライト", "Restores some HP."),
    ("restoreLight", 8, "Restore Light", "リストアライト", "Restores HP."),
    ("healLight", 10, "Heal Light", "ヒールライト", "Restores a lot of HP."),
    ("holyLight", 12, "Holy Light", "ホーリーライト", "Restores all HP."),
    ("heal", 5, "Heal", "ヒール", "Restores HP by the heal power."),
    ("blessHeal", 8, "Bless Heal", "ブレスヒール", "Restores HP by twice the heal power."),
    ("shock", 8, "Shock", "ショック", "Delays every enemy's attack by one turn."),
    ("powerShock", 12, "Power Shock", "パワーショック", "Delays every enemy's attack by two turns."),
    ("protectStance", 8, "Protect Stance", "プロテクトスタンス", "Halves damage taken for a while."),
    ("defenseStance", 12, "Defense Stance", "ディフェンススタンス", "Greatly reduces damage taken for a while."),
    ("defenseBreak", 8, "Defense Break", "ディフェンスブレイク", "Lowers every enemy's defence."),
    ("armorBreak", 12, "Armor Break", "アーマーブレイク", "Removes every enemy's defence."),
    ("heartToFire", 4, "Heart to Fire", "ハート→火", "Turns heart blocks into fire blocks."),
    ("heartToDark", 4, "Heart to Dark", "ハート→闇", "Turns heart blocks into dark blocks."),
    ("fireToHeart", 6, "Fire to Heart", "火→ハート", "Turns fire blocks into heart blocks."),
    ("darkToHeart", 6, "Dark to Heart", "闇→ハート", "Turns dark blocks into heart blocks."),
    ("refreshGems", 10, "Refresh Blocks", "リフレッシュ", "Replaces every block on the board."),
    ("waterToFire", 6, "Water to Fire", "水→火", "Turns water blocks into fire blocks."),
    ("naturalToWater", 6, "Wood to Water", "木→水", "Turns wood blocks into water blocks."),
    ("fireToNatural", 6, "Fire to Wood", "火→木", "Turns fire blocks into wood blocks."),
    ("darkToLight", 6, "Dark to Light", "闇→光", "Turns dark blocks into light blocks."),
    ("lightToDark", 6, "Light to Dark", "光→闇", "Turns light blocks into dark blocks."),
    ("heartToWood", 4, "Heart to Wood", "ハート→木", "Turns heart blocks into wood blocks."),
    ("heartToWater", 4, "Heart to Water", "ハート→水", "Turns heart blocks into water blocks."),
    ("heartToLight", 4, "Heart to Light", "ハート→光", "Turns heart blocks into light blocks."),
]
ACTIVE_JP_DESC = "スキル効果: "

skills = []
skill_id = {}
for i, (fun, cd, en, jp, desc) in enumerate(ACTIVE, start=1):
    skill_id[fun] = i
    skills.append({"id": i, "name": t(en, jp), "description": t(desc, ACTIVE_JP_DESC + jp),
                   "initLevel": 1, "levelMax": max(1, cd - 1), "cd": cd, "overlap": 0, "useMore": 0,
                   "skillFun": fun, "type": 1, "addition": 0})

# (routine, type, element, EN, JP, EN description)
LEADER = [
    ("powerOfFire", 1, 0, "Power of Fire", "火の力", "Fire pets attack x1.5."),
    ("powerOfWater", 1, 1, "Power of Water", "水の力", "Water pets attack x1.5."),
    ("powerOfNatural", 1, 2, "Power of Nature", "木の力", "Wood pets attack x1.5."),
    ("powerOfLight", 1, 3, "Power of Light", "光の力", "Light pets attack x1.5."),
    ("powerOfDark", 1, 4, "Power of Dark", "闇の力", "Dark pets attack x1.5."),
    ("powerOfFlame", 1, 0, "Power of Flame", "炎の力", "Fire pets attack x2."),
    ("powerOfIce", 1, 1, "Power of Ice", "氷の力", "Water pets attack x2."),
    ("powerOfEarth", 1, 2, "Power of Earth", "大地の力", "Wood pets attack x2."),
    ("powerOfHoly", 1, 3, "Holy Power", "聖なる力", "Light pets attack x2."),
    ("powerOfDeath", 1, 4, "Power of Death", "死の力", "Dark pets attack x2."),
    ("warriorRage", 1, 0, "Warrior Rage", "戦士の怒り", "Fire pets attack x2."),
    ("warriorOth", 1, 1, "Warrior Oath", "戦士の誓い", "Water pets attack x1.5."),
    ("valkyrieHonor", 1, -1, "Valkyrie Honor", "戦乙女の誉れ", "Life pets attack x2."),
    ("heroism", 1, -1, "Heroism", "英雄の心", "Every pet attacks x1.2."),
    ("protectOfFire", 2, 0, "Fire Guard", "火の守り", "Damage from fire enemies x0.7."),
    ("protectOfWater", 2, 1, "Water Guard", "水の守り", "Damage from water enemies x0.7."),
    ("protectOfNatural", 2, 2, "Wood Guard", "木の守り", "Damage from wood enemies x0.7."),
    ("protectOfLight", 2, 3, "Light Guard", "光の守り", "Damage from light enemies x0.7."),
    ("protectOfDark", 2, 4, "Dark Guard", "闇の守り", "Damage from dark enemies x0.7."),
    ("protectOfFlame", 2, 0, "Flame Guard", "炎の守り", "Damage from fire enemies x0.5."),
    ("protectOfIce", 2, 1, "Ice Guard", "氷の守り", "Damage from water enemies x0.5."),
    ("protectOfEarth", 2, 2, "Earth Guard", "大地の守り", "Damage from wood enemies x0.5."),
    ("protectOfHoly", 2, 3, "Holy Guard", "聖なる守り", "Damage from light enemies x0.5."),
    ("protectOfDeath", 2, 4, "Death Guard", "死の守り", "Damage from dark enemies x0.5."),
    ("ironWall", 2, -1, "Iron Wall", "鉄壁", "All damage x0.9."),
    ("steelWall", 2, -1, "Steel Wall", "鋼鉄の壁", "All damage x0.8."),
    ("healingSong", 3, -1, "Healing Song", "癒しの歌", "Heals after every move."),
    ("healingBless", 3, -1, "Healing Bless", "癒しの祝福", "Heals a little after every move."),
    ("healingDance", 3, -1, "Healing Dance", "癒しの舞", "Heals a lot after every move."),
    ("healingWonder", 3, -1, "Healing Wonder", "癒しの奇跡", "Heals greatly after every move."),
    ("hellFire", 4, 0, "Hell Fire", "ヘルファイア", "Extra hit on every enemy each turn."),
    ("hellFlame", 4, 0, "Hell Flame", "ヘルフレイム", "Strong extra hit on every enemy each turn."),
    ("hellInferno", 4, 0, "Hell Inferno", "ヘルインフェルノ", "Huge extra hit on every enemy each turn."),
    ("rebirth", 8, -1, "Rebirth", "リバース", "Survives a fatal blow at 70% HP or more."),
    ("superRebirth", 9, -1, "Super Rebirth", "スーパーリバース", "Survives a fatal blow at 50% HP or more."),
    ("handOfExpert", 6, -1, "Expert Hand", "達人の手", "Move time +1 s."),
    ("handOfMaster", 6, -1, "Master Hand", "名人の手", "Move time +2 s."),
    ("handOfGod", 6, -1, "Hand of God", "神の手", "Move time +3 s."),
]
leader = []
lskill_id = {}
for i, (fun, typ, el, en, jp, desc) in enumerate(LEADER, start=1):
    lskill_id[fun] = i
    leader.append({"id": i, "name": t(en, jp), "description": t(desc, "リーダー効果: " + jp), "overlap": 0,
                   "skillFun": fun, "element": el, "type": typ})

write("skills.json", {"skills": skills, "leaderSkills": leader})

# ---------------------------------------------------------------- pet kinds
with open(os.path.join(ROOT, "tools", "pets.json"), encoding="utf-8") as f:
    base_pets = json.load(f)["pets"]

ACT_BY_ELEMENT = {
    0: ["heartToFire", "fireBreath", "fireBall", "flameBreath", "flameBall", "lavaBreath", "waterToFire"],
    1: ["heartToWater", "coldBreah", "coldBall", "iceBreath", "iceBall", "blizzardBreath", "naturalToWater"],
    2: ["heartToWood", "windBreath", "windBall", "tornadoBreath", "tornadoBall", "hurricaneBreath", "fireToNatural"],
    3: ["heartToLight", "blinkBreath", "blinkBall", "lightningBreath", "lightningBall", "thunderBreath", "darkToLight"],
    4: ["heartToDark", "darkBreath", "darkBall", "chaosBreath", "chaosBall", "hellBreath", "lightToDark"],
}
# The remaining routines go to the later lines so that every routine is carried by some kind.
EXTRA_ACT = ["blaster", "energyBlaster", "powerBlaster", "bigBangBlaster", "millionGravity", "billionGravity",
             "gasFog", "poisonFog", "hydraFog", "blessLight", "restoreLight", "healLight", "holyLight", "heal",
             "blessHeal", "shock", "powerShock", "protectStance", "defenseStance", "defenseBreak", "armorBreak",
             "fireToHeart", "darkToHeart", "refreshGems"]
LEAD_BY_ELEMENT = {
    0: ["powerOfFire", "warriorRage", "powerOfFlame", "protectOfFire", "protectOfFlame", "hellFire", "hellFlame",
        "hellInferno"],
    1: ["powerOfWater", "warriorOth", "powerOfIce", "protectOfWater", "protectOfIce", "healingBless"],
    2: ["powerOfNatural", "powerOfEarth", "protectOfNatural", "protectOfEarth", "healingSong", "healingDance"],
    3: ["powerOfLight", "powerOfHoly", "protectOfLight", "protectOfHoly", "healingWonder", "valkyrieHonor",
        "handOfExpert"],
    4: ["powerOfDark", "powerOfDeath", "protectOfDark", "protectOfDeath", "rebirth", "superRebirth"],
}
EXTRA_LEAD = ["heroism", "ironWall", "steelWall", "handOfMaster", "handOfGod"]

kinds = []
by_id = {}
line_members = {}
for p in base_pets:
    line_members.setdefault(p["line"], []).append(p)
extra_act_i = 0
extra_lead_i = 0
for p in base_pets:
    el, rare, stage, line = p["element"], p["rare"], p["stage"], p["line"]
    power = rare + stage  # 2 .. 9
    hp_basic = 180 + 60 * power + rng.randint(0, 20)
    atk_basic = 55 + 18 * power + rng.randint(0, 8)
    heal_basic = 20 + 8 * power + rng.randint(0, 5)
    if line <= 5:
        act = ACT_BY_ELEMENT[el][stage - 1]
    elif line <= 10:
        act = ACT_BY_ELEMENT[el][min(stage + 2, 6)]
    else:
        act = EXTRA_ACT[extra_act_i % len(EXTRA_ACT)]
        extra_act_i += 1
    if stage == 1 and line <= 5:
        lead = -1
    elif line <= 10:
        lead = lskill_id[LEAD_BY_ELEMENT[el][(stage - 1 + (line - 1) // 5 * 3) % len(LEAD_BY_ELEMENT[el])]]
    else:
        names = LEAD_BY_ELEMENT[el] + EXTRA_LEAD
        lead = lskill_id[names[(extra_lead_i * 2 + stage) % len(names)]]
        extra_lead_i += 1
    # Evolution needs reserve pets of the first kinds of the same element as material.
    mats = [-1] * 5
    if p["evoTo"] != -1:
        first = [q for q in base_pets if q["element"] == el and q["stage"] == 1 and q["line"] <= 5][0]["id"]
        count = stage  # 1..3 materials
        for k in range(count):
            mats[k] = first if k % 2 == 0 else (first + 1 if stage >= 2 else first)
    max_stars = max(q["star"] for q in line_members[line])
    kind = {
        "id": p["id"], "name": p["name"],
        "petDesc": t("A %s pet of the %s element." % (p["name"]["EN"], ELEMENTS[el]),
                     "%s属性のペット、%s。" % (ELEMENTS_JP[el], p["name"]["JP"])),
        "element": el, "categoryType": line, "rare": rare, "star": p["star"], "evoLV": stage, "evoTo": p["evoTo"],
        "lvMax": p["lvMax"], "upgradeType": 1, "cost": 2 + power * 2,
        "hpBasic": hp_basic, "hpInc": round(hp_basic * 0.06, 1),
        "atkBasic": atk_basic, "atkInc": round(atk_basic * 0.05, 1),
        "healBasic": heal_basic, "healInc": round(heal_basic * 0.04, 1),
        "skillId": skill_id[act], "lskillId": lead,
        "evoMaterials": mats, "expOut": -1, "coinOut": 20 * power,
        "background": "background", "evalutionCost": 50 * power, "eggStyle": "egg_" + ELEMENTS[el],
        "maxStars": max_stars,
    }
    kinds.append(kind)
    by_id[p["id"]] = kind


def carry_every_routine(field, ids, element_of):
    """Gives every routine a kind: a routine that no kind drew replaces, on the latest kind that
    shares its routine with an earlier one, that shared routine; of the routine's element where it
    has one."""
    # Routines of an element choose first, while kinds of every element are still spare.
    for fun, sid in sorted(ids.items(), key=lambda kv: element_of.get(kv[0], -1) == -1):
        holders = {}
        for k in kinds:
            if k[field] != -1:
                holders.setdefault(k[field], []).append(k)
        if sid in holders:
            continue
        spare = [k for ks in holders.values() if len(ks) > 1 for k in ks[1:]]
        spare.sort(key=lambda k: k["id"])
        el = element_of.get(fun, -1)
        pick = next((k for k in reversed(spare) if el == -1 or k["element"] == el), None)
        if pick is None and spare:
            pick = spare[-1]
        if pick is not None:
            pick[field] = sid


carry_every_routine("skillId", skill_id, {"fireToHeart": 0, "darkToHeart": 4})
carry_every_routine("lskillId", lskill_id, {fun: el for fun, _typ, el, *_ in LEADER})


# Kind experience: what level L needs to reach L+1; the same curve for every kind, scaled by rarity.
pet_exp = [int(40 * (lv ** 1.6)) for lv in range(1, 100)]
write("pets.json", {"expCurve": pet_exp, "rareExpFactor": [1.0, 1.0, 1.2, 1.5, 2.0, 2.5], "kinds": kinds})

# ---------------------------------------------------------------- world
LAND_NAMES = {1: t("Meadow Isle", "草原の島"), 2: t("Ember Coast", "残り火の海岸"), 3: t("Storm Peaks", "嵐の峰"),
              99: t("Sky Dungeon", "天空のダンジョン")}
AREA_NAMES = {1: t("First Steps", "はじめの一歩"), 2: t("Sunny Fields", "ひだまり野原"),
              3: t("Cinder Beach", "灰の浜辺"), 4: t("Coral Caves", "珊瑚の洞窟"),
              5: t("Thunder Pass", "雷の峠"), 6: t("Shadow Summit", "影の頂"),
              7: t("Cloud Gate", "雲の門"), 8: t("Star Tower", "星の塔")}
MAP_WORDS = [("Trail", "小道"), ("Grove", "林"), ("Hollow", "くぼ地"), ("Bridge", "橋"), ("Ruins", "遺跡")]


def map_place(x, y, direction):
    """An area marker (80 x 80 at x, y on the 570 x 600 land picture) with its zoom target and the
    place of its name banner. The zoom shows a 285 x 300 part of the land at twice its size; the
    level rows take the left half of the view (direction 0) or the right half (1), so the zoom puts
    the marker in the other half and the banner at the foot of that half."""
    cx, cy = x + 40, y + 40
    free_x = 420 if direction == 0 else 150
    rx = min(max(cx - free_x // 2, 0), 570 - 285)
    ry = min(max(cy - 150, 0), 600 - 300)
    return {"x": x, "y": y, "stageX": -2 * rx, "stageY": -2 * ry, "direction": direction,
            "bannerX": 300 if direction == 0 else 10, "bannerY": 520}


def monster(kind_id, level, boss=False, drop=None):
    k = by_id[kind_id]
    hp = int((60 + 45 * level) * (3.0 if boss else 1.0))
    atk = int((14 + 9 * level) * (1.6 if boss else 1.0))
    d = int(max(0, (level - 2) * 3) * (1.5 if boss else 1.0))
    m = {"kind": kind_id, "element": k["element"], "hp": hp, "atk": atk, "def": d,
         "cd": 3 if boss else rng.choice([1, 2, 2, 3]), "coin": 5 + 3 * level}
    if drop:
        m["drop"] = drop
    return m


def kinds_of_element(el, max_rare):
    return [k["id"] for k in kinds if k["element"] == el and k["rare"] <= max_rare and k["evoLV"] <= 2]


lands = []
map_id = 1
area_id = 1
for land in (1, 2, 3):
    areas = []
    for a in range(2):
        maps = []
        for m in range(5):
            level = map_id  # difficulty grows with the map id
            tutorial = map_id <= 5
            colour = "111111" if map_id > 2 else ("111001" if map_id == 1 else "111101")
            bouts = []
            nb = 2 if map_id <= 2 else (3 if map_id <= 10 else (4 if map_id <= 20 else 5))
            for b in range(nb):
                last = b == nb - 1
                count = 1 if (tutorial and b == 0) else (2 if not last else 1)
                mons = []
                for c in range(count):
                    el = (map_id + b + c) % 5 if not tutorial else (2 if map_id in (1, 2) else (map_id + b) % 3)
                    pool = kinds_of_element(el, 2 if map_id <= 15 else 3)
                    kid = pool[(map_id + b * 3 + c) % len(pool)]
                    drop = None
                    if tutorial and last:
                        # Tutorial levels always drop an egg so the team lessons have a reserve pet.
                        drop = {"type": 3, "value": [1, 5, 9, 13, 17][map_id - 1], "rate": 1.0}
                    elif last:
                        drop = {"type": 3, "value": kid, "rate": 0.35}
                    elif c == 0:
                        drop = {"type": 1, "value": 20 + 10 * level, "rate": 0.5}
                    lv = max(1, int(level * 0.9)) if not tutorial else 1
                    mon = monster(kid, lv, boss=last and not tutorial, drop=drop)
                    if tutorial:
                        # Sturdy but harmless: the monsters outlast the scripted moves of the lesson
                        # (and, on level 5, the turns a first skill needs to charge).
                        mon["hp"] = int((200 + 100 * map_id) * (1 + 0.5 * b))
                        mon["atk"] = 20 + 5 * map_id
                        mon["cd"] = 3
                        mon["def"] = 0
                    mons.append(mon)
                bouts.append(mons)
            nxt = map_id + 1 if map_id < 30 else -1
            name_en, name_jp = MAP_WORDS[m]
            maps.append({
                "id": map_id, "name": t("%s %s %d" % (AREA_NAMES[area_id]["EN"], name_en, m + 1),
                                        "%s %s %d" % (AREA_NAMES[area_id]["JP"], name_jp, m + 1)),
                "background": "battle_bg_%d" % land, "music": "bgm_battle", "staminaCost": 1 if map_id <= 5 else 2 + map_id // 8,
                "instance": 0, "levelicon": "h_%03d" % bouts[-1][0]["kind"], "isVerify": 1 if map_id % 10 == 0 else 0,
                "startTime": -1, "endTime": -1, "intervalTime": -1, "continueTime": -1,
                "nextMapID": nxt, "colorType": colour, "dropStartTime": "12:00" if map_id % 3 == 0 else "",
                "dropEndTime": "14:00" if map_id % 3 == 0 else "", "droprate": 2 if map_id % 3 == 0 else 1,
                "storyID": "story_%d" % map_id if map_id <= 10 else "-1",
                "experience": 10 + 6 * map_id, "coins": 50 + 25 * map_id, "firstClearGems": 1 if map_id % 5 == 0 else 0,
                "bouts": bouts,
            })
            map_id += 1
        areas.append({
            "id": area_id, "name": AREA_NAMES[area_id], "resname": "area_%d" % area_id,
            "levelicon": "h_%03d" % maps[-1]["bouts"][-1][0]["kind"],
            **map_place(120 + 230 * a, 150 + 250 * a, a), "arrowX": 300, "arrowY": 60,
            "nextAreaID": area_id + 1 if area_id < 6 else -1, "maps": maps,
        })
        area_id += 1
    lands.append({"id": land, "name": LAND_NAMES[land], "resname": "land_%d" % land,
                  "nextStageID": land + 1 if land < 3 else -1, "areas": areas})

# Land 99: event levels with time windows (seconds of the server clock; interval and duration in hours).
EPOCH_2026 = 1767225600  # 2026-01-01 00:00:00 UTC
events = [
    (101, 7, t("Daily Cloud Trial", "毎日の雲の試練"), EPOCH_2026, -1, 24, 24),
    (102, 7, t("Half-day Gate", "半日の門"), EPOCH_2026, -1, 24, 12),
    (103, 8, t("Weekend Tower", "週末の塔"), EPOCH_2026 + 4 * 86400, -1, 168, 48),
    (104, 8, t("New Year Festival", "新年祭"), 1798761600, 1798761600 + 7 * 86400, -1, 168),
]
sky_areas = {}
for mid, aid, name, start, end, interval, cont in events:
    bouts = []
    for b in range(3):
        el = (mid + b) % 5
        pool = kinds_of_element(el, 3)
        kid = pool[(mid + b) % len(pool)]
        last = b == 2
        bouts.append([monster(kid, 8 + (mid - 100) * 3, boss=last,
                              drop={"type": 3, "value": kid, "rate": 0.5} if last else
                              {"type": 1, "value": 200, "rate": 0.6})])
    sky_areas.setdefault(aid, []).append({
        "id": mid, "name": name, "background": "battle_bg_3", "music": "bgm_boss", "staminaCost": 5,
        "instance": 1, "levelicon": "h_%03d" % bouts[-1][0]["kind"], "isVerify": 0,
        "startTime": start, "endTime": end, "intervalTime": interval, "continueTime": cont,
        "nextMapID": -1, "colorType": "111111", "dropStartTime": "", "dropEndTime": "", "droprate": 1,
        "storyID": "-1", "experience": 150 + (mid - 100) * 40, "coins": 800 + (mid - 100) * 300, "firstClearGems": 0,
        "bouts": bouts,
    })
lands.append({"id": 99, "name": LAND_NAMES[99], "resname": "land_99", "nextStageID": -1, "areas": [
    {"id": aid, "name": AREA_NAMES[aid], "resname": "area_%d" % aid, "levelicon": "h_%03d" % maps_[0]["bouts"][-1][0]["kind"],
     **map_place(150 + 210 * (aid - 7), 170 + 220 * (aid - 7), 0), "arrowX": 300, "arrowY": 60,
     "nextAreaID": -1, "maps": maps_}
    for aid, maps_ in sorted(sky_areas.items())]})

write("world.json", {"lands": lands})

# ---------------------------------------------------------------- player progression
levels = []
for lv in range(1, 100):
    levels.append({"level": lv, "expRequire": int(20 + 12 * lv + 1.5 * lv * lv),
                   "staminaMax": 20 + (lv - 1) // 2, "friendMax": 20 + (lv - 1) // 5 * 2})
write("player.json", {
    "start": {"level": 1, "stamina": 20, "gold": 1000, "diamond": 10, "friendPoint": 100, "bagSizeMax": 30,
              "pvpStaminaMax": 5, "pvpNeedEnergy": 1, "magicSummonActivityNum": 7, "firstPets": [1, 5, 9],
              "firstPetLevel": 1},
    "staminaRecoverSeconds": 600, "pvpStaminaRecoverSeconds": 180,
    "levels": levels,
    "tutorialSkip": {"gold": 2000, "diamond": 5},
    "shop": {"staminaRefillGems": 1, "bagExtendGems": 1, "bagExtendSlots": 4, "bagSizeLimit": 200,
             "reliveGems": 1,
             "goldTiles": [[1, 5000], [2, 11000], [5, 30000], [10, 70000], [20, 160000], [50, 500000]]},
    "bindGiftKind": 44,
    "minClientVersion": "0.1.0",
    "updateUrl": "http://127.0.0.1:8790/vmr/update",
    "specialGiftDoubleDraw": "1",
})

# ---------------------------------------------------------------- summons
def pool(max_rare, weights):
    out = []
    for k in kinds:
        if k["evoLV"] <= 2 and k["rare"] <= max_rare:
            out.append({"kind": k["id"], "weight": weights[k["rare"]]})
    return out


write("summons.json", {
    "gem": {"cost": 5, "level": 1, "pool": pool(5, {1: 0, 2: 40, 3: 35, 4: 20, 5: 5})},
    "friendPoint": {"cost": 100, "level": 1, "pool": pool(3, {1: 50, 2: 35, 3: 15, 4: 0, 5: 0})},
    "daily": {"level": 1, "pool": pool(3, {1: 40, 2: 40, 3: 20, 4: 0, 5: 0}),
              "starDays": [3, 5, 7], "bonusPool": pool(4, {1: 0, 2: 30, 3: 50, 4: 20, 5: 0})},
})

# ---------------------------------------------------------------- arena
write("arena.json", {
    "season": {"actId": 1, "actType": 1, "startTime": EPOCH_2026, "endTime": -1, "continuedTime": 144,
               "intervalTime": 24, "costDiamondCount": 2},
    "prizes": [
        {"ranking": 1, "gold": 50000, "diamond": 50, "pets": [[44, 1], [48, 1]]},
        {"ranking": 3, "gold": 30000, "diamond": 30, "pets": [[43, 1]]},
        {"ranking": 10, "gold": 20000, "diamond": 20, "pets": [[42, 1]]},
        {"ranking": 50, "gold": 10000, "diamond": 10, "pets": [[41, 1]]},
        {"ranking": 200, "gold": 5000, "diamond": 5, "pets": [[21, 2]]},
        {"ranking": -1, "gold": 2000, "diamond": 1, "pets": []},
    ],
    "winCoins": 300, "winExperience": 30, "energyBonus": 0,
})

# ---------------------------------------------------------------- social
write("social.json", {"friendMilestones": [
    {"friendNum": 1, "petId": 21}, {"friendNum": 3, "petId": [25, 29]}, {"friendNum": 5, "petId": [33, 37]},
    {"friendNum": 10, "petId": [41, 45, 49]}, {"friendNum": 20, "petId": [53, 57]},
], "friendPointsPerMercenary": 10, "friendPointsForLending": 5})

# ---------------------------------------------------------------- news
write("news.json", {
    "ticker": [t("Welcome to Velmora! Match blocks to power up your pets.", "ベルモラへようこそ！ブロックをそろえてペットを強くしよう。"),
               t("The Sky Dungeon opens every day.", "天空のダンジョンは毎日開いています。"),
               t("Invite friends to earn friend points.", "フレンドを招待してフレンドポイントを集めよう。"),
               t("The arena season ends every week: climb the ranking for prizes!", "アリーナは毎週終わります。上位を目指して賞品をゲット！")],
    "banners": [{"imgUrl": "banner_summon", "version": "1", "response": "summer"},
                {"imgUrl": "banner_shop", "version": "1", "response": "shop"},
                {"imgUrl": "banner_pets", "version": "1", "response": "pet"},
                {"imgUrl": "banner_web", "version": "1", "response": "https://velmora.example/news"}],
    "petNews": [
        {"petID": 24, "imgUrl": "", "bgColor": 4294927872,
         "newsData": t("<b>Phoenix Regent</b> appears in the gem summon!", "<b>フェニックスリージェント</b>が宝石召喚に登場！"),
         "url": "", "type": 1},
        {"petID": 0, "imgUrl": "", "bgColor": 0,
         "newsData": t("The Sky Dungeon has new levels.", "天空のダンジョンに新しいステージ。"), "url": "", "type": 2},
        {"petID": 56, "imgUrl": "", "bgColor": 4279019128,
         "newsData": t("Arena prizes include the <b>Solar Dragon</b>.", "アリーナの賞品に<b>ソーラードラゴン</b>。"),
         "url": "", "type": 3},
        {"petID": 7, "imgUrl": "", "bgColor": 4279788715,
         "newsData": t("Read the <b>Velmora guide</b> on the web.", "ウェブで<b>ベルモラ攻略ガイド</b>を読もう。"),
         "url": "https://velmora.example/guide", "type": 0}],
    "summonNews": [
        {"petID": 44, "imgUrl": "", "bgColor": 4294901760,
         "newsData": t("Rare pets of rarity 5 can appear in the gem summon.", "宝石召喚でレア度5のペットが出ることも。"), "url": ""},
        {"petID": 0, "imgUrl": "", "bgColor": 0,
         "newsData": t("Draw once a day for free: come back tomorrow!", "毎日1回無料で召喚できます。"), "url": ""}],
    "teamNews": [
        {"petID": 1, "imgUrl": "", "bgColor": 0,
         "newsData": t("Put pets of one element together to use leader skills.", "同じ属性のペットをそろえてリーダースキルを活かそう。"), "url": ""},
        {"petID": 0, "imgUrl": "", "bgColor": 0,
         "newsData": t("Merge spare pets to level up your team.", "余ったペットを合成してチームを強化しよう。"), "url": ""}],
    "notices": [{"id": "1", "type": 1, "content": t("Thank you for playing!", "遊んでくれてありがとう！"), "time": EPOCH_2026}],
})

# ---------------------------------------------------------------- NPC players
NPC_NAMES = ["Aria", "Bram", "Cleo", "Dax", "Elin", "Finn", "Gale", "Hana", "Ivo", "Juno", "Kai", "Lumi", "Milo",
             "Nova", "Otto", "Pia", "Quin", "Rhea", "Sol", "Tara", "Uma", "Vex", "Wren", "Xia", "Yuri", "Zed",
             "Ayla", "Boris", "Cyra", "Dorian", "Esme", "Felix"]
npcs = []
for i, name in enumerate(NPC_NAMES):
    level = 1 + (i * 3) % 45 + i // 8
    team = []
    for slot in range(min(5, 2 + level // 8)):
        el = (i + slot) % 5
        choices = [k for k in kinds if k["element"] == el and k["rare"] <= 2 + level // 15]
        k = choices[(i * 7 + slot * 3) % len(choices)]
        team.append({"kind": k["id"], "level": max(1, min(k["lvMax"], level // 2 + slot)), "position": slot})
    npcs.append({"uid": "9%05d" % (i + 1), "name": name, "sex": i % 2, "level": level,
                 "arenaRanking": i + 1, "arenaWins": max(0, 60 - i * 2), "team": team})
write("npcs.json", {"players": npcs})
print("wrote", OUT)
