#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/data/vo/FriendVO.hpp"
#include "lib/net/rpc/WireValue.hpp"
#include "org/core/Singleton.hpp"

namespace velmora {

// The player's friend list as the server last sent it, with the friend limit (which only rises).
class FriendData : public Singleton<FriendData> {
public:
    explicit FriendData(Token) {}

    // Remembers the callback and sends "getUserFriendList"; the reply rebuilds the list and then
    // runs the callback once.
    void syncFriendsByServer(std::function<void()> callback = {});
    // Sends "friendInvite" [uid] for a non-friend; for a friend shows FRIEND_EXSIT instead.
    void inviteFriend(const std::string& uid);
    // Ignored for null, a friend already, or a full list; else marks it a friend and appends it.
    void addFriend(const std::shared_ptr<FriendVO>& friendVO);
    void deleteFriendByUid(const std::string& uid);
    bool hasFriend(const std::string& uid) const { return m_index.count(uid) != 0; }
    std::shared_ptr<FriendVO> getFriendByUid(const std::string& uid) const;
    // A copy of the list (the records are shared).
    std::vector<std::shared_ptr<FriendVO>> friends() const { return m_friends; }
    int friendNum() const { return static_cast<int>(m_friends.size()); }
    bool isFullFriends() const { return friendNum() >= m_friendMax; }
    int friendMax() const { return m_friendMax; }
    // A value not above the current limit is ignored.
    void setFriendMax(int v) {
        if (v > m_friendMax) m_friendMax = v;
    }
    void setfriendBattleTime(const std::string& uid, double timeMs);

    // The "getUserFriendList" reply: rows [UID, rank, name, exitTime, sex, owned-pet row,
    // lastBattleTime, Facebook id (read when the row holds 9 or more values), ...].
    void onFriendList(const WireValue& rows);

private:
    std::vector<std::shared_ptr<FriendVO>> m_friends;
    std::map<std::string, std::shared_ptr<FriendVO>> m_index;
    int m_friendMax = 0;
    std::function<void()> m_callback;
};

}  // namespace velmora
