#pragma once
#include <string>

namespace velmora {

// The sound names the game plays (variables, as callers may read them by name).
struct SoundType {
    static inline std::string bgmNoBattle = "bgm_no_battle";
    static inline std::string bgmBattle = "bgm_battle";
    static inline std::string bgmBoss = "bgm_boss";
    static inline std::string bgm_buy_success = "bgm_buy_success";
    static inline std::string seChange = "se_change";
    static inline std::string se_numjump = "se_numjump";
    static inline std::string se_beatk = "se_beatk";
    static inline std::string se_atk = "se_atk";
    static inline std::string seChange01 = "se_change01";
    static inline std::string seChange02 = "se_change02";
    static inline std::string seChange03 = "se_change03";
    static inline std::string se_combo_01 = "se_combo_01";
    static inline std::string se_combo_02 = "se_combo_02";
    static inline std::string se_combo_03 = "se_combo_03";
    static inline std::string se_combo_04 = "se_combo_04";
    static inline std::string se_combo_05 = "se_combo_05";
    static inline std::string se_combo_06 = "se_combo_06";
    static inline std::string se_combo_07 = "se_combo_07";
    static inline std::string se_combo_08 = "se_combo_08";
    static inline std::string se_combo_09 = "se_combo_09";
    static inline std::string se_combo_10 = "se_combo_10";
    static inline std::string se_round = "se_round";
    static inline std::string se_boss = "se_boss";
    static inline std::string se_clear = "se_clear";
    static inline std::string se_gameover = "se_gameover";
    static inline std::string se_button = "se_button";
    static inline std::string se_summon = "se_summon";
    static inline std::string se_summon_creature = "se_summon_creature";
    static inline std::string se_lvup_upper = "se_lvup_upper";
    static inline std::string se_lvup_lower = "se_lvup_lower";
    static inline std::string se_animation = "se_animation";
};

}  // namespace velmora
