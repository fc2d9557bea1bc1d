/*
 * Polls for stale data: update() passes a row of early returns, compares the server time with one
 * stored stamp, and sends what is due. The hourly calls are queued with their handlers and leave
 * as one batch, and the handlers write the replies into the player data. Only the "synsTime"
 * handler moves the stamp after initialize(), so a batch that brings no such reply leaves the
 * refresh due.
 */
#include "org/manager/DataUpdateManager.hpp"

#include <array>
#include <ctime>

#include "game/controller/PlayerController.hpp"
#include "game/data/FreshThingData.hpp"
#include "game/data/FriendData.hpp"
#include "game/data/PictureNewsData.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/RowReader.hpp"
#include "game/util/ServerTime.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/Confirm_CP.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/common/component/NoticeBox_CP.hpp"
#include "org/module/ui/common/pop/PlayerInfo_POP.hpp"

namespace velmora {

namespace {
constexpr std::array<const char*, 7> kQuietScreens{
    PopUpType::Game_Start_POP, PopUpType::Name_Input_POP,   PopUpType::Pet_Selecting_POP,
    PopUpType::Battle_POP,     PopUpType::BattleResult_POP, PopUpType::SummonResult_POP,
    PopUpType::PetCompoundResult_POP};

// Gives the day of the month in the device's own time zone, not the server's.
int localDay(std::int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm.tm_mday;
}
}  // namespace

void DataUpdateManager::initialize() {
    m_queue.clear();
    // Starting from the present puts the first hourly refresh more than an hour after login.
    m_stamp = ServerTime::instance().currentServerTime();
    m_initialized = true;
}

void DataUpdateManager::update() {
    if (!m_initialized || PlayerData::instance().helpON) return;
    const std::string& pop = PopUpManager::instance().currPop;
    for (const char* quiet : kQuietScreens)
        if (pop == quiet) return;
    if (MessageBox_CP::onStage() || Confirm_CP::onStage() || NoticeBox_CP::onStage()) return;

    const std::int64_t now = ServerTime::instance().currentServerTime();
    // Tests for a difference, not for a larger day, so going from the 31st to the 1st counts;
    // 23:59 and 00:01 differ though only two minutes apart.
    if (localDay(m_stamp) != localDay(now)) {
        FreshThingData::instance().loadFreshThingByServer();
        PictureNewsData::instance().loadSummonNewsByServer();
    }
    // The limit itself is not enough: 3600 seconds sends nothing, 3601 does.
    if (now - m_stamp > kCycleSeconds) {
        PlayerController::getGameDict();
        using Handlers = std::vector<ZRPCResultHandler>;
        m_queue.emplace_back("getFriendPoint", WireValue::Array{}, Handlers{[](const WireValue& r) {
                                 PlayerData::instance().friendPoint = RowReader::int32(r[0]);
                             }});
        // The friends are fetched only when the reply counts at least one new one.
        m_queue.emplace_back("getSynsUserFriend", WireValue::Array{}, Handlers{[](const WireValue& r) {
                                 const int n = RowReader::int32(r[0]);
                                 PlayerData::instance().setUserFriendNewCount(n);
                                 if (n > 0) FriendData::instance().syncFriendsByServer();
                             }});
        // The reply is read by position: stamina, its recovery value, then the same pair for PvP.
        // An open player panel is redrawn after all four are stored.
        m_queue.emplace_back("recoverStamina", WireValue::Array{}, Handlers{[](const WireValue& r) {
                                 auto& pd = PlayerData::instance();
                                 pd.setStamina(RowReader::int32(r[0]));
                                 pd.staminaRecover = RowReader::number(r[1]);
                                 pd.setPvpStamina(RowReader::int32(r[2]));
                                 pd.pvpStaminaRecover = RowReader::number(r[3]);
                                 if (PlayerInfo_POP::exists()) PlayerInfo_POP::instance().updata();
                             }});
        m_queue.emplace_back("getUserFriendHistoryData", WireValue::Array{},
                             Handlers{[](const WireValue& r) { PlayerController::setMakeFriendDataByServer(r); }});
        m_queue.emplace_back("synsTime", WireValue::Array{}, Handlers{[](const WireValue& r) {
                                 // The reply may arrive after the manager is gone, so the handler
                                 // captures nothing and looks the manager up again.
                                 if (!DataUpdateManager::exists()) return;
                                 // The reply is in milliseconds and the stamp in whole seconds:
                                 // 7200500 becomes 7200. It is read as a double because such times
                                 // do not fit 32 bits.
                                 instance().m_stamp = static_cast<std::int64_t>(RowReader::number(r[0]) / 1000.0);
                             }});
    }
    if (!m_queue.empty()) {
        ServerInterfaceManager::instance().callMoreRequest(std::move(m_queue));
        // A moved-from vector has no guaranteed content; clearing it ensures that no request is
        // sent twice.
        m_queue.clear();
    }
}

}  // namespace velmora
