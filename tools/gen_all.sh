#!/bin/sh
# Regenerates every generated asset (pictures, effect atlases, sounds, language and story files).
set -e
cd "$(dirname "$0")"
python3 gen_pets.py
python3 gen_pictures.py
python3 gen_map.py
python3 gen_mercenary.py
python3 gen_battle.py
python3 gen_pet_art.py
python3 gen_effects.py
python3 gen_sounds.py
python3 gen_lang.py
python3 gen_story.py
python3 gen_skills.py
python3 gen_shop.py
python3 gen_summon.py
python3 gen_petmenu.py
python3 gen_arena.py
python3 gen_pvp.py
python3 gen_others.py
python3 gen_team.py
python3 gen_friends.py
python3 gen_petviews.py
python3 gen_tutorial.py
python3 gen_merge.py
