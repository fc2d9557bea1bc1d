# -*- coding: utf-8 -*-
"""Story scenes of the first land: the scene scripts and their lines (English, Japanese).

Level story ids are those of the game server's levels ("story_1" .. "story_10"); the scene after the last bout adds "_r".
Each scene: (id, opponent pet kind, [(speaker, en, jp) ...]) where speaker is "me", "foe" or "intro".
"""

SCENES = [
    ("story_1", 10, [
        ("intro", "The village of Brightmoor.\\nMonsters have come out of the forest.", "ブライトムーアの村。\\n森からモンスターが現れた。"),
        ("foe", "Leaves and thorns! This trail belongs to the forest now!", "葉よ、いばらよ！この小道は森のものだ！"),
        ("me", "Not while my pets and I are here!", "わたしとペットがいる限り、そうはさせない！"),
    ]),
    ("story_1_r", 10, [
        ("foe", "How... how can a beginner be so strong?", "なぜ…新米がこんなに強いんだ？"),
        ("me", "Go back to the forest and leave the village alone!", "森へ帰って、村に手を出さないで！"),
    ]),
    ("story_2", 29, [
        ("intro", "The grove past the village.", "村の先の林。"),
        ("foe", "Splash! Nobody passes the grove today!", "ザブン！今日は誰も林を通さないぞ！"),
        ("me", "Then we will go right through you!", "それなら突破するまで！"),
    ]),
    ("story_3", 9, [
        ("intro", "A quiet hollow. Too quiet...", "静かなくぼ地。静かすぎる…"),
        ("foe", "You have come far, little tamer. Turn back!", "ここまで来たか、小さな使い手よ。引き返せ！"),
        ("me", "My pets know the way through any forest.", "わたしのペットはどんな森でも迷わない。"),
    ]),
    ("story_4", 2, [
        ("intro", "The old bridge over the Silver River.", "銀の川にかかる古い橋。"),
        ("foe", "Hot, hot! This bridge is mine!", "アチチ！この橋はおれのものだ！"),
        ("me", "Then I will cool you down!", "それなら頭を冷やしてあげる！"),
    ]),
    ("story_5", 25, [
        ("intro", "The ruins at the end of the trail.\\nSomething big waits ahead.", "小道の果ての遺跡。\\nこの先に大きな何かが待っている。"),
        ("foe", "The ruins are ours. Your journey ends here!", "遺跡はわれらのものだ。旅はここで終わりだ！"),
        ("me", "We are not afraid of anything!", "わたしたちは何も怖くない！"),
    ]),
    ("story_5_r", 25, [
        ("foe", "Impossible... the ruins have fallen...", "ありえない…遺跡が落ちるとは…"),
        ("me", "The trail is safe again. On to the Sunny Fields!", "小道に平和が戻った。ひだまり野原へ行こう！"),
    ]),
    ("story_6", 13, [
        ("intro", "The Sunny Fields.", "ひだまり野原。"),
        ("foe", "Only the worthy may walk the fields of light.", "光の野原を歩けるのは選ばれし者だけ。"),
        ("me", "Then let us show you what we are worth.", "それなら力を見せてあげる。"),
    ]),
    ("story_7", 18, [
        ("intro", "A grove where the sun never reaches.", "日の光が届かない林。"),
        ("foe", "Shadows, swallow the stranger!", "影よ、よそ者を飲みこめ！"),
        ("me", "Light team, get ready!", "光のチーム、準備はいい？"),
    ]),
    ("story_8", 21, [
        ("intro", "A burning hollow in the fields.", "野原の燃えさかるくぼ地。"),
        ("foe", "Feel the heat of the hollow!", "くぼ地の熱を思い知れ！"),
        ("me", "Water beats fire. Let's go!", "水は火に強い。行くよ！"),
    ]),
    ("story_9", 5, [
        ("intro", "The river bridge of the Sunny Fields.", "ひだまり野原の川の橋。"),
        ("foe", "The river is ours. Turn back!", "川はおれたちのものだ。引き返せ！"),
        ("me", "The river belongs to everyone.", "川はみんなのものよ。"),
    ]),
    ("story_10", 10, [
        ("intro", "The great ruins of the fields.", "野原の大遺跡。"),
        ("foe", "Thorns and roots, guard the ruins!", "いばらよ、根よ、遺跡を守れ！"),
        ("me", "This is the last battle of the fields!", "これが野原の最後の戦いよ！"),
    ]),
    ("story_10_r", 10, [
        ("foe", "The fields... are yours...", "野原は…おまえのものだ…"),
        ("me", "Meadow Isle is safe. Where will the road lead next?", "草原の島に平和が戻った。次はどこへ行こう？"),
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
