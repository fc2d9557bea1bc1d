/*
 * Gives callers one shared spelling for the keys they use to find effects in the atlas.
 */
#pragma once

namespace velmora {

// Names under which the sprite-sheet effects are found in the effects atlas.
struct EffectType {
    // The string is the key, not the constant's name: a string changed here must change in the
    // atlas too, or the lookup no longer matches.
    static constexpr const char* clear = "ClearEffect";
    static constexpr const char* game_over = "GameOverEffect";
    static constexpr const char* level_up = "LevelUpEffect";
    static constexpr const char* missle = "MissleEffect";
    static constexpr const char* guide = "GuideEffect";
    static constexpr const char* skill_active = "SkillActiveEffect";
    static constexpr const char* coin = "CoinEffect";
    static constexpr const char* gem = "GemEffect";
    // Fire to dark run in the same order as ElementType 0 to 4, but no index links the two here,
    // so code holding an element number must choose the constant itself.
    static constexpr const char* fire = "FireEffect";
    static constexpr const char* water = "WaterEffect";
    static constexpr const char* natural = "NaturalEffect";
    static constexpr const char* light = "LightEffect";
    static constexpr const char* dark = "DarkEffect";
    static constexpr const char* heal = "HealEffect";
    static constexpr const char* rare = "RareEffect";
    static constexpr const char* super_rare = "SuperRareEffect";
    static constexpr const char* epic = "EpicEffect";
    static constexpr const char* legendary = "LenendaryEffect";
    static constexpr const char* extremely_rare = "ExtremelyRareEffect";
};

}  // namespace velmora
