/*
 * Keeps the friends twice, as an ordered list and as an index by UID over the same shared records,
 * so adding and removing must touch both. A sync is answered later in onFriendList, which builds a
 * record from each row and passes it through addFriend, where duplicates and the limit are
 * checked.
 */
#include "game/data/FriendData.hpp"

#include "game/controller/PlayerController.hpp"
#include "game/data/PlayerData.hpp"
#include "org/data/enum/Message.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/net/ServerInterfaceManager.hpp"

namespace velmora {
void FriendData::syncFriendsByServer(std::function<void()> callback) {
    // There is one slot for the callback: a second sync sent before the first reply replaces it.
    m_callback = std::move(callback);
    ServerInterfaceManager::instance().callDataServer(
        "getUserFriendList", {}, [](const WireValue& rows) { FriendData::instance().onFriendList(rows); });
}

void FriendData::inviteFriend(const std::string& uid) {
    if (hasFriend(uid)) {
        MessageBox_CP::instance().show(Message::instance().FRIEND_EXSIT);
        return;
    }
    ServerInterfaceManager::instance().callDataServer("friendInvite", {uid});
}

void FriendData::addFriend(const std::shared_ptr<FriendVO>& f) {
    if (!f || hasFriend(f->UID) || isFullFriends()) return;
    f->isFriend = true;
    m_friends.push_back(f);
    m_index.emplace(f->UID, f);
}

void FriendData::deleteFriendByUid(const std::string& uid) {
    auto it = m_index.find(uid);
    if (it == m_index.end()) return;
    // This copy keeps the record alive once the index entry is erased, and std::erase needs it to
    // find the list entry.
    auto f = it->second;
    f->isFriend = false;
    m_index.erase(it);
    std::erase(m_friends, f);
}

std::shared_ptr<FriendVO> FriendData::getFriendByUid(const std::string& uid) const {
    auto it = m_index.find(uid);
    return it == m_index.end() ? nullptr : it->second;
}

void FriendData::setfriendBattleTime(const std::string& uid, double timeMs) {
    if (auto f = getFriendByUid(uid)) f->lastBattleTime = timeMs;
}

void FriendData::onFriendList(const WireValue& rows) {
    m_friends.clear();
    m_index.clear();
    for (const auto& row : rows.items()) {
        auto f = std::make_shared<FriendVO>();
        f->UID = row[0].toText();
        f->rank = static_cast<int>(row[1].asInt(0));
        f->name = row[2].toText();
        f->exitTime = row[3].asNumber(0);
        f->sex = static_cast<int>(row[4].asInt(0));
        f->pet = PlayerController::generatePet(row[5]);
        f->lastBattleTime = row[6].asNumber(0);
        if (row.size() >= 9) {
            std::string fb = row[7].toText();
            if (!fb.empty()) f->photo = PlayerData::getFBUrlByID(fb);
        }
        // Rows beyond friendMax are dropped here, so the limit has to be raised before the reply
        // is handled; at its initial 0 no row is kept.
        addFriend(f);
    }
    // Moved out and cleared before the call, so a callback that starts another sync can store its
    // own without losing it.
    if (auto cb = std::move(m_callback)) {
        m_callback = nullptr;
        cb();
    }
}

}  // namespace velmora
