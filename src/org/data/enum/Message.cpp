/*
 * Builds the shared dialog texts in one go from the language table and keeps them as constant
 * strings. Prices and counts are copied into the texts at that moment, so a text changes only when
 * the whole instance is rebuilt. The instance also records whether a table was loaded while it was
 * built, and instance() uses that record to decide whether to replace it. Callers should therefore
 * come through Message::instance(), not the base class's version, which lacks this check.
 */
#include "org/data/enum/Message.hpp"

#include "org/data/enum/Constants.hpp"
#include "org/manager/LanguageManager.hpp"

namespace velmora {

namespace {
std::string num(std::int32_t v) { return std::to_string(v); }

// Tests the table of the current domain, so a table loaded for another domain does not count.
bool tableLoaded() {
    const auto& lm = LanguageManager::instance();
    return lm.hasTable(lm.currDomain());
}

// Pads single digits to two places: 1 gives "TIP_01", 9 gives "TIP_09" and 10 gives "TIP_10". The
// result holds ids, so whoever shows a tip still has to look its text up.
std::vector<std::string> tipIds() {
    std::vector<std::string> ids;
    for (int i = 1; i <= 20; ++i) ids.push_back((i < 10 ? "TIP_0" : "TIP_") + std::to_string(i));
    return ids;
}
}  // namespace

// Members are initialised in the order the header declares them, whatever the order here, so keep
// both lists alike. Arguments are passed as text in placeholder order: friendSummonCost, 100, goes
// in as "100". A new text needs a declaration in the header and an entry here.
Message::Message(Token)
    : BUY_STAMINA(filled("CONFIRM_WINDOW_04", {num(Constants::buyStaminaCost)})),
      PVP_BUY_STAMINA(filled("CONFIRM_WINDOW_04_01", {num(Constants::buyStaminaCost)})),
      BUY_BAG(filled("CONFIRM_WINDOW_03", {num(Constants::buyBagCost), "4"})),
      DEL_CACHE(value("MESSAGE_01")),
      FRIEND_SUMMON(filled("MESSAGE_02", {num(Constants::friendSummonCost)})),
      MAGIC_SUMMON(filled("MESSAGE_03", {num(Constants::magicSummonCost)})),
      FRIEND_SUMMON_NOT_ENOUGH(filled("UI_0928_07", {num(Constants::friendSummonCost)})),
      CHECK_FRIEND_UID_ERROR(value("MESSAGE_04")),
      DIAMOND_NOT_ENOUGH(value("MESSAGE_05")),
      SERVER_REQUEST_OUT_TIME(value("MESSAGE_06")),
      SERVER_REQUEST_MUTI_LOGIN(value("MESSAGE_32")),
      WELCOME_TEXT(value("MESSAGE_07")),
      LIVE_OR_DIE(value("CONFIRM_WINDOW_06")),
      PAY_FOR_RELIVE(filled("CONFIRM_WINDOW_07", {num(Constants::reliveCost)})),
      SPELL_FOR_BATTLE(filled("CONFIRM_WINDOW_09", {num(Constants::spellCost)})),
      GIVE_UP_RELIVE(value("CONFIRM_WINDOW_08")),
      GIVE_UP_PVP_RELIVE(value("CONFIRM_WINDOW_10")),
      SURRENDER_CONFIRM(value("MESSAGE_08")),
      EXIT_CONFIRM(value("MESSAGE_09")),
      FRIEND_DELETE_CONFIRM(value("MESSAGE_10")),
      BAG_LESS_CONFIRM(value("MESSAGE_12")),
      STAMINA_LESS_CONFIRM(value("MESSAGE_13")),
      BATTLE_FAIL(value("MESSAGE_14")),
      NICK_NAME_INVALID(value("MESSAGE_15")),
      GET_MECENARY_ERROR(value("MESSAGE_16")),
      NOT_ENOUGH_COIN(value("MESSAGE_18")),
      EVO_LEVEL_ERROR(value("MESSAGE_19")),
      EVO_MATERIAL_ERROR(value("MESSAGE_20")),
      EVO_COIN_ERROR(value("MESSAGE_21")),
      BIND_ACCOUNT_FIN(value("MESSAGE_22")),
      LEADER_CANNOT_REMOVE(value("MESSAGE_23")),
      PVP_STAMINA_NOT_ENOUGH(value("MESSAGE_24")),
      GET_REWARD_ERROR(value("MESSAGE_25")),
      EXCHANGE_FINISH(value("MESSAGE_26")),
      ADD_SELF_ERROR(value("MESSAGE_27")),
      DAILY_SUMMON_DONE(value("MESSAGE_28")),
      REGISTER_FAIL(value("MESSAGE_29")),
      REGISTER_ERROR(value("MESSAGE_30")),
      REGISTER_USER_ERROR(value("UI_DATA_12")),
      OUT_TIME(value("MESSAGE_31")),
      BACK_TITLE(value("UI_0928_24")),
      STAMINA_FULL(value("UI_0928_25")),
      PVP_STAMINA_FULL(value("UI_0928_29")),
      LOGIN_BLANK(value("UI_0928_26")),
      FRIEND_EXSIT(value("EVENT_1023_13")),
      SUMMON_FOR_FREE(filled("EVENT_1023_16", {num(Constants::magicSummonActivityNum)})),
      CONNECT_FAIL(value("UI_0928_22")),
      NEWBIE_1_1(value("NEWBIE_01")),
      NEWBIE_1_2(value("NEWBIE_02")),
      NEWBIE_1_3(value("NEWBIE_03")),
      NEWBIE_1_4(value("NEWBIE_04")),
      NEWBIE_1_5(value("NEWBIE_05")),
      NEWBIE_1_6(value("NEWBIE_06")),
      NEWBIE_1_7(value("NEWBIE_07")),
      NEWBIE_1_8(value("NEWBIE_08")),
      NEWBIE_2_1(value("NEWBIE_09")),
      NEWBIE_2_2(value("NEWBIE_10")),
      NEWBIE_2_3(value("NEWBIE_11")),
      NEWBIE_2_4(value("NEWBIE_12")),
      NEWBIE_3_1(value("NEWBIE_13")),
      NEWBIE_3_2(value("NEWBIE_14")),
      NEWBIE_3_3(value("NEWBIE_15")),
      NEWBIE_4_1(value("NEWBIE_16")),
      NEWBIE_4_2(value("NEWBIE_17")),
      NEWBIE_4_3(value("NEWBIE_18")),
      NEWBIE_4_4(value("NEWBIE_19")),
      NEWBIE_5_1(value("NEWBIE_20")),
      NEWBIE_5_2(value("NEWBIE_21")),
      NEWBIE_5_3(value("NEWBIE_22")),
      NEWBIE_5_4(value("NEWBIE_23")),
      NEWBIE_6_1(value("NEWBIE_24")),
      NEWBIE_6_2(value("NEWBIE_25")),
      NEWBIE_7_1(value("NEWBIE_26")),
      NEWBIE_7_2(value("NEWBIE_27")),
      NEWBIE_7_3(value("NEWBIE_28")),
      NEWBIE_8_1(value("NEWBIE_29")),
      NEWBIE_8_2(value("NEWBIE_30")),
      NEWBIE_9_1(value("NEWBIE_31")),
      NEWBIE_9_2(value("NEWBIE_32")),
      helperTips(tipIds()),
      m_fromTable(tableLoaded()) {}

// exists() must come first, because asking the base for the instance would build one just to
// inspect it. An instance built without a table is destroyed only once a table is there, so calls
// made before that keep the same one instead of rebuilding each time. An instance built from a
// table is never replaced here, which is why a language switch has to call destory().
Message& Message::instance() {
    if (exists() && !Singleton<Message>::instance().m_fromTable && tableLoaded()) destroy();
    return Singleton<Message>::instance();
}

std::string Message::value(std::string_view id) { return LanguageManager::instance().getValueById(id); }

std::string Message::filled(std::string_view id, const std::vector<std::string>& arguments) {
    return LanguageManager::instance().getTextByID(id, arguments);
}

}  // namespace velmora
