"""Fixed words of the team screens' layouts (id -> (English, Japanese))."""
TEXTS = {
    "TM_LEADER_SKILL": ("Leader Skill", "リーダースキル"),
}
