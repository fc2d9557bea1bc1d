#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lib/net/rpc/WireValue.hpp"
#include "org/core/Singleton.hpp"
#include "rt/display/DisplayObject.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace velmora {

class BackBar_CP;
class Friend_Bg_CP;
class Friend_list_POP;

// The friend list's controller: the photo switch and a card per friend in the three-column grid,
// the friend count against the limit in the hub bar's info pane, the pet detail of a tapped
// card's leader pet, the delete after a confirmation, and the refresh, which stays off until
// 3000 ms after the refreshed list is shown. Opening the list marks the new friends seen.
class FriendListController : public Singleton<FriendListController> {
public:
    static constexpr std::int64_t REFRESH_PAUSE_MS = 3000;

    explicit FriendListController(Token);
    ~FriendListController();

    void inil(const std::shared_ptr<Friend_list_POP>& screen);

    // What the grid's tap and the buttons do.
    void doClick(rt::DisplayObject* target);
    void askDelete(const std::shared_ptr<Friend_Bg_CP>& card);
    void doRefresh();
    // The reply of "deleteUserFriend".
    void onDelete(const WireValue& reply);

    const std::vector<std::shared_ptr<rt::DisplayObject>>& items() const { return m_items; }
    bool refreshEnabled() const { return m_refreshEnabled; }
    const std::shared_ptr<BackBar_CP>& backBar() const { return m_backBar; }
    const std::string& deleting() const { return m_deleteUid; }

private:
    void buildList();
    void clearList();
    void setRefreshEnabled(bool enabled);

    std::weak_ptr<Friend_list_POP> m_screen;
    std::shared_ptr<BackBar_CP> m_backBar;
    int m_work = 0;
    std::string m_deleteUid;
    std::uint64_t m_timeOutUint = 0;
    bool m_refreshEnabled = true;
    rt::ListenerId m_removedId = 0;
    std::vector<std::shared_ptr<rt::DisplayObject>> m_items;
};

}  // namespace velmora
