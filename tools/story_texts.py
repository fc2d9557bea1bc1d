# -*- coding: utf-8 -*-
"""Story scenes of the first land: the scene scripts and their lines (English, Japanese).

Level story ids are those of the game server's levels ("story_1" .. "story_10"); the scene after the last bout adds "_r".
Each scene: (id, opponent pet kind, [(speaker, en, jp) ...]) where speaker is "me", "foe" or "intro".
The speech bubble and the narration cut lines after 32 characters without looking for a space, so the
lines carry their own breaks at words: "<br>" in a speech, backslash-n in a narration; a line stays
within 30 characters in English and 20 in Japanese (24 px a Japanese character).
"""

SCENES = [
    ("story_1", 10, [
        ("intro", "The village of Brightmoor.\\nMonsters came out of the forest!", "ブライトムーアの村。\\n森からモンスターが現れた！"),
        ("foe", "Leaves and thorns!<br>This trail belongs<br>to the forest now!", "葉よ、いばらよ！<br>この小道は森のものだ！"),
        ("me", "Not while my pets<br>and I are here!", "わたしとペットが<br>いる限り、させない！"),
    ]),
    ("story_1_r", 10, [
        ("foe", "How can a beginner<br>be so strong?", "なぜ新米が<br>こんなに強いんだ？"),
        ("me", "Go back to the forest<br>and leave the village alone!", "森へ帰って、<br>村に手を出さないで！"),
    ]),
    ("story_2", 29, [
        ("intro", "The grove past the village.", "村の先の林。"),
        ("foe", "Splash! Nobody passes<br>the grove today!", "ザブン！今日は誰も<br>林を通さないぞ！"),
        ("me", "Then we will go<br>right through you!", "それなら<br>突破するまで！"),
    ]),
    ("story_3", 9, [
        ("intro", "A quiet hollow.\\nToo quiet...", "静かなくぼ地。\\n静かすぎる…"),
        ("foe", "You have come far,<br>little tamer. Turn back!", "ここまで来たか、<br>小さな使い手よ。<br>引き返せ！"),
        ("me", "My pets know the way<br>through any forest.", "わたしのペットは<br>どんな森でも迷わない。"),
    ]),
    ("story_4", 2, [
        ("intro", "The old bridge\\nover the Silver River.", "銀の川にかかる\\n古い橋。"),
        ("foe", "Hot, hot!<br>This bridge is mine!", "アチチ！<br>この橋はおれのものだ！"),
        ("me", "Then I will<br>cool you down!", "それなら頭を<br>冷やしてあげる！"),
    ]),
    ("story_5", 25, [
        ("intro", "The ruins at the trail's end.\\nSomething big waits ahead.", "小道の果ての遺跡。\\nこの先に大きな何かが…"),
        ("foe", "The ruins are ours.<br>Your journey ends here!", "遺跡はわれらのものだ。<br>旅はここで終わりだ！"),
        ("me", "We are not afraid<br>of anything!", "わたしたちは<br>何も怖くない！"),
    ]),
    ("story_5_r", 25, [
        ("foe", "Impossible...<br>the ruins have fallen...", "ありえない…<br>遺跡が落ちるとは…"),
        ("me", "The trail is safe again.<br>On to the Sunny Fields!", "小道に平和が戻った。<br>ひだまり野原へ行こう！"),
    ]),
    ("story_6", 13, [
        ("intro", "The Sunny Fields.", "ひだまり野原。"),
        ("foe", "Only the worthy may walk<br>the fields of light.", "光の野原を歩けるのは<br>選ばれし者だけ。"),
        ("me", "Then let us show you<br>what we are worth.", "それなら<br>力を見せてあげる。"),
    ]),
    ("story_7", 18, [
        ("intro", "A grove where the sun\\nnever reaches.", "日の光が\\n届かない林。"),
        ("foe", "Shadows, swallow<br>the stranger!", "影よ、<br>よそ者を飲みこめ！"),
        ("me", "Light team,<br>get ready!", "光のチーム、<br>準備はいい？"),
    ]),
    ("story_8", 21, [
        ("intro", "A burning hollow\\nin the fields.", "野原の\\n燃えさかるくぼ地。"),
        ("foe", "Feel the heat<br>of the hollow!", "くぼ地の熱を<br>思い知れ！"),
        ("me", "Water beats fire.<br>Let's go!", "水は火に強い。<br>行くよ！"),
    ]),
    ("story_9", 5, [
        ("intro", "The river bridge\\nof the Sunny Fields.", "ひだまり野原の\\n川の橋。"),
        ("foe", "The river is ours.<br>Turn back!", "川はおれたちのものだ。<br>引き返せ！"),
        ("me", "The river belongs<br>to everyone.", "川は<br>みんなのものよ。"),
    ]),
    ("story_10", 10, [
        ("intro", "The great ruins\\nof the fields.", "野原の大遺跡。"),
        ("foe", "Thorns and roots,<br>guard the ruins!", "いばらよ、根よ、<br>遺跡を守れ！"),
        ("me", "This is the last battle<br>of the fields!", "これが野原の<br>最後の戦いよ！"),
    ]),
    ("story_10_r", 10, [
        ("foe", "The fields...<br>are yours...", "野原は…<br>おまえのものだ…"),
        ("me", "Meadow Isle is safe.<br>Where will the road lead next?", "草原の島に平和が戻った。<br>次はどこへ行こう？"),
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
