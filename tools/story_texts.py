# -*- coding: utf-8 -*-
"""Story scenes of the first land: the scene scripts and their lines (English, Japanese).

Level story ids are "story_<stage>_<area>_<map>"; the scene after the last bout adds "_r".
Each scene: (id, opponent pet kind, [(speaker, en, jp) ...]) where speaker is "me", "foe" or "intro".
"""

SCENES = [
    ("story_1_1_1", 17, [
        ("intro", "The village of Brightmoor.\\nMonsters have come out of the forest.", "ブライトムーアの村。\\n森からモンスターが現れた。"),
        ("foe", "Grr... this village belongs to the shadows now!", "グルル…この村は闇のものだ！"),
        ("me", "Not while my pets and I are here!", "わたしとペットがいる限り、そうはさせない！"),
    ]),
    ("story_1_1_1_r", 17, [
        ("foe", "How... how can a beginner be so strong?", "なぜ…新米がこんなに強いんだ？"),
        ("me", "Go back to the forest and leave the village alone!", "森へ帰って、村に手を出さないで！"),
    ]),
    ("story_1_1_2", 2, [
        ("intro", "The road to the old mill.", "古い水車小屋への道。"),
        ("foe", "Hot, hot! Nobody passes the mill today!", "アチチ！今日は誰も水車小屋を通さないぞ！"),
        ("me", "Then I will cool you down!", "それなら頭を冷やしてあげる！"),
    ]),
    ("story_1_1_3", 6, [
        ("intro", "The banks of the Silver River.", "銀の川のほとり。"),
        ("foe", "The river is ours. Turn back!", "川はおれたちのものだ。引き返せ！"),
        ("me", "The river belongs to everyone.", "川はみんなのものよ。"),
    ]),
    ("story_1_1_4", 10, [
        ("intro", "Deep in the Whispering Woods.", "ささやきの森の奥深く。"),
        ("foe", "Leaves and thorns, wrap the stranger up!", "葉よ、いばらよ、よそ者を包みこめ！"),
        ("me", "My pets know the way through any forest.", "わたしのペットはどんな森でも迷わない。"),
    ]),
    ("story_1_1_5", 18, [
        ("intro", "The forest gate. Something big waits ahead.", "森の門。この先に大きな何かが待っている。"),
        ("foe", "You have come far. But the night ends your journey here.", "よく来たな。だが旅はここで終わりだ。"),
        ("me", "We are not afraid of the dark!", "わたしたちは闇なんか怖くない！"),
    ]),
    ("story_1_1_5_r", 18, [
        ("foe", "The light... it is too bright...", "光が…まぶしすぎる…"),
        ("me", "The forest is safe again. On to the next land!", "森に平和が戻った。次の地へ行こう！"),
    ]),
    ("story_1_2_1", 14, [
        ("intro", "The Sunlit Hills.", "陽だまりの丘。"),
        ("foe", "Only the worthy may walk the hills of light.", "光の丘を歩けるのは選ばれし者だけ。"),
        ("me", "Then let us show you what we are worth.", "それなら力を見せてあげる。"),
    ]),
    ("story_1_2_2", 3, [
        ("intro", "A burning canyon.", "燃えさかる峡谷。"),
        ("foe", "Feel the heat of the canyon!", "峡谷の熱を思い知れ！"),
        ("me", "Water team, get ready!", "水のチーム、準備はいい？"),
    ]),
    ("story_1_2_3", 7, [
        ("intro", "The Crystal Lake.", "クリスタル湖。"),
        ("foe", "Splash! You will sink like a stone!", "ザブン！石のように沈めてやる！"),
        ("me", "Wood beats water. Let's go!", "木は水に強い。行くよ！"),
    ]),
]


def text_id(scene_id, index):
    return "STORY_" + scene_id[len("story_"):].upper() + "_%02d" % (index + 1)


def language_texts():
    out = {}
    for sid, _foe, lines in SCENES:
        for i, (_who, en, jp) in enumerate(lines):
            out[text_id(sid, i)] = (en, jp)
    return out
