#include "game/controller/mercenary/MercenaryMainController.hpp"

#include <ctime>
#include <tuple>

#include "game/controller/MapController.hpp"
#include "game/controller/PlayerController.hpp"
#include "game/data/FriendData.hpp"
#include "game/data/PlayerData.hpp"
#include "game/util/ServerTime.hpp"
#include "org/data/enum/Message.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/common/component/NoticeBox_CP.hpp"
#include "org/net/ServerInterfaceManager.hpp"

namespace velmora {
namespace {

double serverNowMs() { return static_cast<double>(ServerTime::instance().currentServerTime()) * 1000.0; }

}  // namespace

void MercenaryMainController::inil() {
    if (!m_loaded || m_uid != PlayerData::UID) loadAllMercenary();
}

void MercenaryMainController::doRefresh() {
    FriendData::instance().syncFriendsByServer([] {
        if (MercenaryMainController::exists()) MercenaryMainController::instance().loadAllMercenary();
    });
}

void MercenaryMainController::loadAllMercenary() {
    m_uid = PlayerData::UID;
    ServerInterfaceManager::instance().callDataServer("getAllMercenary", {}, [](const WireValue& r) {
        if (MercenaryMainController::exists()) MercenaryMainController::instance().completeLoadMercenary(r);
    });
}

bool MercenaryMainController::isListed(const FriendVO& c, double nowMs) {
    if (!c.isFriend) return true;
    return nowMs - c.exitTime <= TT && nowMs - c.lastBattleTime >= BT;
}

void MercenaryMainController::completeLoadMercenary(const WireValue& reply) {
    m_loaded = true;
    m_mercenaryList = FriendData::instance().friends();
    if (!reply.isArray()) return;
    for (const WireValue& row : reply.items()) {
        if (!row.isArray() || row.size() < 7) continue;
        if (row[6].asInt() != 0) continue;  // friends come from the friend list
        auto f = std::make_shared<FriendVO>();
        f->UID = row[0].toText();
        f->rank = static_cast<int>(row[1].asInt());
        f->name = row[2].toText();
        f->exitTime = row[3].asNumber(0);
        f->sex = static_cast<int>(row[4].asInt());
        f->pet = PlayerController::generatePet(row[5]);
        if (row.size() > 7 && !row[7].toText().empty()) f->photo = PlayerData::getFBUrlByID(row[7].toText());
        m_mercenaryList.push_back(std::move(f));
    }
}

std::vector<std::shared_ptr<FriendVO>> MercenaryMainController::readMercenaryList(double nowMs) {
    std::vector<std::shared_ptr<FriendVO>> shown;
    auto& friends = FriendData::instance();
    for (auto& c : m_mercenaryList) {
        if (!c) continue;
        if (!c->isFriend && friends.hasFriend(c->UID))
            if (auto f = friends.getFriendByUid(c->UID)) c = f;
        if (isListed(*c, nowMs)) shown.push_back(c);
    }
    return shown;
}

bool MercenaryMainController::doApply() {
    if (!m_chosen || !m_chosen->pet) {
        MessageBox_CP::instance().show(Message::instance().GET_MECENARY_ERROR);
        return false;
    }
    PlayerData::instance().mercenary = m_chosen;
    MapController::instance().requestBattleData();
    return true;
}

bool MercenaryMainController::sameDate(double aMs, double bMs) {
    auto date = [](double ms) {
        std::time_t t = static_cast<std::time_t>(ms / 1000.0);
        std::tm tm{};
        localtime_r(&t, &tm);
        return std::tuple{tm.tm_year, tm.tm_mon, tm.tm_mday};
    };
    return date(aMs) == date(bMs);
}

void MercenaryMainController::getMercenaryData() {
    if (sameDate(PlayerData::instance().exitTime, serverNowMs())) return;
    ServerInterfaceManager::instance().callDataServer("getMercenaryData", {},
                                                      [](const WireValue& r) { completeLoadMercenaryData(r); });
}

bool MercenaryMainController::completeLoadMercenaryData(const WireValue& reply) {
    if (!reply.isArray() || reply.size() < 3) return false;
    auto& lang = LanguageManager::instance();
    std::string text = lang.getTextByID("UI_DATA_01");
    const char* ids[] = {"UI_DATA_02", "UI_DATA_03", "UI_DATA_04"};
    for (int i = 0; i < 3; ++i) text += lang.getTextByID(ids[i], {reply[static_cast<std::size_t>(i)].toText()});
    NoticeBox_CP::instance().show(text);
    PlayerData::instance().exitTime = serverNowMs();
    return true;
}

}  // namespace velmora
