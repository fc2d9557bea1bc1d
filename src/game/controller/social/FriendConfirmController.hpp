#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/data/vo/FriendVO.hpp"
#include "lib/net/rpc/WireValue.hpp"
#include "org/core/Singleton.hpp"
#include "rt/display/DisplayObject.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace velmora {

class BackBar_CP;
class Friend_confirm_POP;

// The invitations' controller: each opening asks the server for the pending invitations and shows
// them as cards with a tick after the photo switch; taps flip a card's tick, select all / none tick
// every card, and accept or refuse send the ticked players. An accept adds the accepted players to
// the friends, moves the pending and new-friend counts, takes the server's count of friends made
// and reports the outcome with the server's reasons; a refusal just returns to the hub.
class FriendConfirmController : public Singleton<FriendConfirmController> {
public:
    explicit FriendConfirmController(Token);
    ~FriendConfirmController();

    void inil(const std::shared_ptr<Friend_confirm_POP>& screen);

    void doClick(rt::DisplayObject* target);
    void selectAll(bool selected);
    void accept();
    void refuse();
    // Replies of "getFriendInvitedList", "friendInvitedAccept" and "friendInvitedRefuse".
    void onInvitations(const WireValue& rows);
    void onAccept(const WireValue& reply);
    void onRefuse(const WireValue& reply);

    const std::vector<std::shared_ptr<FriendVO>>& invitations() const { return m_invitations; }
    const std::vector<std::shared_ptr<rt::DisplayObject>>& items() const { return m_items; }
    const std::shared_ptr<BackBar_CP>& backBar() const { return m_backBar; }

private:
    std::vector<std::string> selectedUids() const;
    std::shared_ptr<FriendVO> invitation(const std::string& uid) const;
    void buildList();
    void clearList();

    std::weak_ptr<Friend_confirm_POP> m_screen;
    std::shared_ptr<BackBar_CP> m_backBar;
    int m_work = 0;
    std::vector<std::string> m_refused;
    std::vector<std::shared_ptr<FriendVO>> m_invitations;
    std::vector<std::shared_ptr<rt::DisplayObject>> m_items;
    rt::ListenerId m_removedId = 0;
};

}  // namespace velmora
