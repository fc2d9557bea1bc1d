/*
 * Holds the names under which SoundManager looks up music and effects. The text is the key, not
 * the member's name, so it has to match the name attribute in the sound list exactly; a name not
 * found there plays nothing.
 */
#pragma once
#include <string>

namespace velmora {

// The sound names the game plays.
struct SoundType {
    // The "bgm" in these four values is needed: SoundManager::stopAllBGM finds music by that text.
    // An effect name must not contain it, or the effect would stop with the music.
    static inline const std::string bgmNoBattle = "bgm_no_battle";
    static inline const std::string bgmBattle = "bgm_battle";
    static inline const std::string bgmBoss = "bgm_boss";
    static inline const std::string bgm_buy_success = "bgm_buy_success";
    // Member and text are spelled differently here, and "se_change" is a separate sound from
    // "se_change01" to "se_change03" below.
    static inline const std::string seChange = "se_change";
    static inline const std::string se_numjump = "se_numjump";
    static inline const std::string se_beatk = "se_beatk";
    static inline const std::string se_atk = "se_atk";
    static inline const std::string seChange01 = "se_change01";
    static inline const std::string seChange02 = "se_change02";
    static inline const std::string seChange03 = "se_change03";
    // The combo numbers have two digits, so a name built from a count needs the leading zero: 7
    // gives "se_combo_07".
    static inline const std::string se_combo_01 = "se_combo_01";
    static inline const std::string se_combo_02 = "se_combo_02";
    static inline const std::string se_combo_03 = "se_combo_03";
    static inline const std::string se_combo_04 = "se_combo_04";
    static inline const std::string se_combo_05 = "se_combo_05";
    static inline const std::string se_combo_06 = "se_combo_06";
    static inline const std::string se_combo_07 = "se_combo_07";
    static inline const std::string se_combo_08 = "se_combo_08";
    static inline const std::string se_combo_09 = "se_combo_09";
    static inline const std::string se_combo_10 = "se_combo_10";
    static inline const std::string se_round = "se_round";
    static inline const std::string se_boss = "se_boss";
    static inline const std::string se_clear = "se_clear";
    static inline const std::string se_gameover = "se_gameover";
    static inline const std::string se_button = "se_button";
    static inline const std::string se_summon = "se_summon";
    static inline const std::string se_summon_creature = "se_summon_creature";
    static inline const std::string se_lvup_upper = "se_lvup_upper";
    static inline const std::string se_lvup_lower = "se_lvup_lower";
    static inline const std::string se_animation = "se_animation";
};

}  // namespace velmora
