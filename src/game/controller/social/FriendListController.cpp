/*
 * Shows the player's friends as cards and keeps that view in step with FriendData. The opening, a
 * delete reply and a finished refresh all end in buildList, which throws the old cards away and
 * makes new ones from the current friends. The refresh button is governed by setRefreshEnabled,
 * which also owns the pending timer in m_timeOutUint. Since server replies, dialogs and timers can
 * fire after the controller is gone, their callbacks check exists() before they touch the
 * singleton.
 */
#include "game/controller/social/FriendListController.hpp"

#include "game/controller/pet/PetListController.hpp"
#include "game/data/FriendData.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/RowReader.hpp"
#include "org/data/enum/Message.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/module/ui/common/component/BackBar_CP.hpp"
#include "org/module/ui/common/component/CommonInfo_CP.hpp"
#include "org/module/ui/common/component/Confirm_CP.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/module/ui/socialMain/component/Facebook_Bg_CP.hpp"
#include "org/module/ui/socialMain/component/Friend_Bg_CP.hpp"
#include "org/module/ui/socialMain/pop/Friend_list_POP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "org/utils/EffectUtil.hpp"
#include "rt/events/Event.hpp"
#include "rt/text/TextField.hpp"
#include "rt/time/Scheduler.hpp"

namespace velmora {

FriendListController::FriendListController(Token) : m_backBar(std::make_shared<BackBar_CP>()) {
    m_backBar->setName("backBar");
    m_backBar->setX(0);
    m_backBar->setY(170);
    m_backBar->Txt_name_EB->setText(LanguageManager::instance().getTextByID("MENU_SOCIAL_01"));
}

// The timer is cancelled first, then everything this controller hung on the screen is taken off,
// as the screen can live on.
FriendListController::~FriendListController() {
    if (m_timeOutUint) rt::Scheduler::instance().clearTimeout(m_timeOutUint);
    if (auto s = m_screen.lock()) s->removeEventListener(m_removedId);
    clearList();
    if (m_backBar->parent()) m_backBar->parent()->removeChild(m_backBar.get());
}

// The title bar and the button caption are set up at the first opening only; the list, the back
// handler and the removal listener are renewed each time. A null screen is ignored.
void FriendListController::inil(const std::shared_ptr<Friend_list_POP>& screen) {
    if (!screen) return;
    if (auto old = m_screen.lock()) old->removeEventListener(m_removedId);
    m_screen = screen;
    // The pointer serves only to tell the screen's own removal from that of another target.
    // Dropping the cards here frees them while the list is closed.
    m_removedId = screen->addEventListener(rt::Event::REMOVED_FROM_STAGE, [raw = screen.get()](rt::Event& e) {
        if (e.target() != raw || !FriendListController::exists()) return;
        FriendListController::instance().clearList();
    });
    if (m_work == 0) {
        m_work = 1;
        screen->addChild(m_backBar);
        if (screen->refreshBtn_DB) {
            screen->addChild(screen->refreshBtn_DB);  // above the title bar
            if (auto t = std::dynamic_pointer_cast<rt::TextField>(screen->refreshBtn_DB->getChildByName("_txt")))
                t->setText(LanguageManager::instance().getTextByID("UI_0904_10"));
        }
    }
    buildList();
    ButtonUtil::createButton(m_backBar->back_DB, [] { PopUpManager::friendListToSociaMain(); });
    // Every opening makes the refresh button take taps again; a failed refresh never would.
    setRefreshEnabled(true);
}

// Cards are destroyed before their references go; the shared photo switch fails the cast and is
// left intact for the next build.
void FriendListController::clearList() {
    for (const auto& item : m_items)
        if (auto card = std::dynamic_pointer_cast<Friend_Bg_CP>(item)) card->destroy();
    m_items.clear();
}

// Can run with no screen on the stage, as after a late reply: the cards, the info pane and the
// counts are still updated, and just the grid is skipped.
void FriendListController::buildList() {
    clearList();
    auto screen = m_screen.lock();
    const auto friends = FriendData::instance().friends();
    if (!friends.empty()) m_items.push_back(Facebook_Bg_CP::shared());
    for (const auto& f : friends) {
        auto card = std::make_shared<Friend_Bg_CP>(f, Friend_Bg_CP::FRIEND_LIST_TYPE);
        // The card holds the button and the button holds this handler, so a shared pointer here
        // would form a cycle and the card would never be freed.
        std::weak_ptr<Friend_Bg_CP> weak = card;
        ButtonUtil::createButton(card->delete_DB, [weak] {
            if (auto c = weak.lock(); c && FriendListController::exists())
                FriendListController::instance().askDelete(c);
        });
        m_items.push_back(card);
    }
    Facebook_Bg_CP::instance().friendList = m_items;
    if (screen && screen->stage())
        PetListController::instance().show(
            screen, &m_items,
            [](rt::DisplayObject* target) {
                if (FriendListController::exists()) FriendListController::instance().doClick(target);
            },
            false, 35, 250, 3, 20, 0, true);
    auto& friendData = FriendData::instance();
    // The pane receives one text, such as 12/50 for 12 friends with a limit of 50.
    if (Common_POP::exists())
        Common_POP::instance().setInfoByType(CommonInfo_CP::FRIEND, {std::to_string(friendData.friendNum()) + "/" +
                                                                     std::to_string(friendData.friendMax())});
    // The hub draws its new-friend badge from this count, so the badge is gone at the hub's next
    // opening.
    PlayerData::instance().setUserFriendNewCount(0);
}

// Climbs from the tapped part to its card; a card without a friend or a pet ends the walk with
// nothing opened.
void FriendListController::doClick(rt::DisplayObject* target) {
    // The tapped object is the card itself or a part of it; taps on the photo switch are its own.
    for (rt::DisplayObject* node = target; node; node = node->parent()) {
        if (auto* card = dynamic_cast<Friend_Bg_CP*>(node)) {
            if (card->friendVO() && card->friendVO()->pet) PopUpManager::goToPetDetail(card->friendVO()->pet, "", 2);
            return;
        }
        if (dynamic_cast<Facebook_Bg_CP*>(node)) return;
    }
}

// The dialog captures the uid, not the card, because the list may be rebuilt and the card
// destroyed while the question is open. m_deleteUid is set only once the player confirms.
void FriendListController::askDelete(const std::shared_ptr<Friend_Bg_CP>& card) {
    if (!card || !card->friendVO()) return;
    const std::string uid = card->friendVO()->UID;
    Confirm_CP::instance().show(Message::instance().FRIEND_DELETE_CONFIRM, [uid] {
        if (!FriendListController::exists()) return;
        auto& self = FriendListController::instance();
        self.m_deleteUid = uid;
        ServerInterfaceManager::instance().callDataServer("deleteUserFriend", {WireValue::array({uid})},
                                                          [](const WireValue& reply) {
                                                              if (FriendListController::exists())
                                                                  FriendListController::instance().onDelete(reply);
                                                          });
    });
}

// The friend is removed locally only when the first reply element is true; an empty or false reply
// keeps it. The uid is cleared and the list rebuilt in both cases.
void FriendListController::onDelete(const WireValue& reply) {
    if (reply.size() > 0 && RowReader::truth(reply[0])) FriendData::instance().deleteFriendByUid(m_deleteUid);
    m_deleteUid.clear();
    buildList();
}

// The button goes off before the request, so further taps cannot start a second sync. It comes
// back REFRESH_PAUSE_MS after the rebuilt list, or sooner if the list is opened again.
void FriendListController::doRefresh() {
    setRefreshEnabled(false);
    FriendData::instance().syncFriendsByServer([] {
        if (!FriendListController::exists()) return;
        auto& self = FriendListController::instance();
        self.buildList();
        if (self.m_timeOutUint) rt::Scheduler::instance().clearTimeout(self.m_timeOutUint);
        self.m_timeOutUint = rt::Scheduler::instance().setTimeout(REFRESH_PAUSE_MS, [] {
            if (!FriendListController::exists()) return;
            auto& me = FriendListController::instance();
            // This timer has already fired, so its id is zeroed first; setRefreshEnabled would
            // otherwise try to cancel it.
            me.m_timeOutUint = 0;
            me.setRefreshEnabled(true);
        });
    });
}

// Cancels any pending timer first, so an older pause cannot switch the button on later against the
// state set here. Without a screen or button, just the flag changes.
void FriendListController::setRefreshEnabled(bool enabled) {
    if (m_timeOutUint) {
        rt::Scheduler::instance().clearTimeout(m_timeOutUint);
        m_timeOutUint = 0;
    }
    m_refreshEnabled = enabled;
    auto screen = m_screen.lock();
    if (!screen || !screen->refreshBtn_DB) return;
    auto& button = screen->refreshBtn_DB;
    // Each enabling adds a fresh tap handler; without this removal, one tap would call doRefresh
    // several times.
    button->removeAllEventListeners();
    if (enabled) {
        EffectUtil::reset(*button);
        ButtonUtil::createButton(button, [] {
            if (FriendListController::exists()) FriendListController::instance().doRefresh();
        });
    } else {
        EffectUtil::setGray(*button);
    }
    button->setMouseEnabled(enabled);
    button->setMouseChildren(false);
}

}  // namespace velmora
