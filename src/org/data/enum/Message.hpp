#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "org/core/Singleton.hpp"

namespace velmora {

// The texts that several screens show in the shared dialogs and the assistant's bubble, looked up
// once in the current language (prices filled in) when the instance is built. A language switch
// calls destory() so the next access builds them in the new language.
//
// Built before any language table was loaded, every text is empty; the next access after a table
// arrives builds them again instead of keeping them empty for the rest of the run.
class Message : public Singleton<Message> {
public:
    explicit Message(Token);

    static Message& instance();
    static void destory() { destroy(); }

    const std::string BUY_STAMINA;
    const std::string PVP_BUY_STAMINA;
    const std::string BUY_BAG;
    const std::string DEL_CACHE;
    const std::string FRIEND_SUMMON;
    const std::string MAGIC_SUMMON;
    const std::string FRIEND_SUMMON_NOT_ENOUGH;
    const std::string CHECK_FRIEND_UID_ERROR;
    const std::string DIAMOND_NOT_ENOUGH;
    const std::string SERVER_REQUEST_OUT_TIME;
    const std::string SERVER_REQUEST_MUTI_LOGIN;
    const std::string WELCOME_TEXT;
    const std::string LIVE_OR_DIE;
    const std::string PAY_FOR_RELIVE;
    const std::string SPELL_FOR_BATTLE;
    const std::string GIVE_UP_RELIVE;
    const std::string GIVE_UP_PVP_RELIVE;
    const std::string SURRENDER_CONFIRM;
    const std::string EXIT_CONFIRM;
    const std::string FRIEND_DELETE_CONFIRM;
    const std::string BAG_LESS_CONFIRM;
    const std::string STAMINA_LESS_CONFIRM;
    const std::string BATTLE_FAIL;
    const std::string NICK_NAME_INVALID;
    const std::string GET_MECENARY_ERROR;
    const std::string NOT_ENOUGH_COIN;
    const std::string EVO_LEVEL_ERROR;
    const std::string EVO_MATERIAL_ERROR;
    const std::string EVO_COIN_ERROR;
    const std::string BIND_ACCOUNT_FIN;
    const std::string LEADER_CANNOT_REMOVE;
    const std::string PVP_STAMINA_NOT_ENOUGH;
    const std::string GET_REWARD_ERROR;
    const std::string EXCHANGE_FINISH;
    const std::string ADD_SELF_ERROR;
    const std::string DAILY_SUMMON_DONE;
    const std::string REGISTER_FAIL;
    const std::string REGISTER_ERROR;
    const std::string REGISTER_USER_ERROR;
    const std::string OUT_TIME;
    const std::string BACK_TITLE;
    const std::string STAMINA_FULL;
    const std::string PVP_STAMINA_FULL;
    const std::string LOGIN_BLANK;
    const std::string FRIEND_EXSIT;
    const std::string SUMMON_FOR_FREE;
    const std::string CONNECT_FAIL;

    // The assistant's tutorial lines: stage, then line within the stage.
    const std::string NEWBIE_1_1, NEWBIE_1_2, NEWBIE_1_3, NEWBIE_1_4, NEWBIE_1_5, NEWBIE_1_6, NEWBIE_1_7, NEWBIE_1_8;
    const std::string NEWBIE_2_1, NEWBIE_2_2, NEWBIE_2_3, NEWBIE_2_4;
    const std::string NEWBIE_3_1, NEWBIE_3_2, NEWBIE_3_3;
    const std::string NEWBIE_4_1, NEWBIE_4_2, NEWBIE_4_3, NEWBIE_4_4;
    const std::string NEWBIE_5_1, NEWBIE_5_2, NEWBIE_5_3, NEWBIE_5_4;
    const std::string NEWBIE_6_1, NEWBIE_6_2;
    const std::string NEWBIE_7_1, NEWBIE_7_2, NEWBIE_7_3;
    const std::string NEWBIE_8_1, NEWBIE_8_2;
    const std::string NEWBIE_9_1, NEWBIE_9_2;

    // Language ids (not texts) of the assistant's tips, "TIP_01" to "TIP_20".
    const std::vector<std::string> helperTips;

private:
    static std::string value(std::string_view id);
    static std::string filled(std::string_view id, const std::vector<std::string>& arguments);
    // True when a language table was current while the texts were built.
    const bool m_fromTable;
};

}  // namespace velmora
