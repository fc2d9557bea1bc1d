/*
 * Carries friend invitations from the server request to the player's answer and back to the hub.
 * inil wires the buttons and asks for the list; onInvitations turns the rows into m_invitations,
 * and buildList wraps those in cards kept in m_items. The ticks live on the cards, so accept and
 * refuse read the choice back through selectedUids, while onAccept needs m_invitations to turn
 * uids into players and names. The server callbacks hold no pointer to the controller: they look
 * the singleton up again and do nothing if it is gone.
 */
#include "game/controller/social/FriendConfirmController.hpp"

#include <algorithm>

#include "game/controller/PlayerController.hpp"
#include "game/controller/pet/PetListController.hpp"
#include "game/data/FriendData.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/RowReader.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/module/ui/common/component/BackBar_CP.hpp"
#include "org/module/ui/common/component/CommonInfo_CP.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/module/ui/socialMain/component/Facebook_Bg_CP.hpp"
#include "org/module/ui/socialMain/component/Friend_Bg_CP.hpp"
#include "org/module/ui/socialMain/pop/Friend_confirm_POP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "rt/events/Event.hpp"
#include "rt/text/HtmlText.hpp"

namespace velmora {

FriendConfirmController::FriendConfirmController(Token) : m_backBar(std::make_shared<BackBar_CP>()) {
    m_backBar->setName("backBar");
    m_backBar->setX(0);
    m_backBar->setY(170);
    m_backBar->Txt_name_EB->setText(LanguageManager::instance().getTextByID("MENU_SOCIAL_03"));
}

// The screen can outlive this controller, so the listener and the title bar are taken off it
// explicitly.
FriendConfirmController::~FriendConfirmController() {
    if (auto s = m_screen.lock()) s->removeEventListener(m_removedId);
    clearList();
    if (m_backBar->parent()) m_backBar->parent()->removeChild(m_backBar.get());
}

// Runs at each opening; a null screen changes nothing. The title bar and captions are set up once,
// guarded by m_work, while the listener, the button handlers and the request are renewed.
void FriendConfirmController::inil(const std::shared_ptr<Friend_confirm_POP>& screen) {
    if (!screen) return;
    // The id belongs to the old screen's dispatcher, so it is used before m_screen and m_removedId
    // are overwritten. Without this, reopening the same screen would stack a second listener.
    if (auto old = m_screen.lock()) old->removeEventListener(m_removedId);
    m_screen = screen;
    // The raw pointer is only compared; capturing the shared one would let the screen own itself
    // through its listener. A removal event with another target leaves the cards alone.
    m_removedId = screen->addEventListener(rt::Event::REMOVED_FROM_STAGE, [raw = screen.get()](rt::Event& e) {
        if (e.target() != raw || !FriendConfirmController::exists()) return;
        FriendConfirmController::instance().clearList();
    });
    // onInvitations appends, so without this a second opening would list the earlier invitations
    // again.
    m_invitations.clear();
    auto& lang = LanguageManager::instance();
    if (m_work == 0) {
        m_work = 1;
        screen->addChild(m_backBar);
        DialogParts::setCaption(screen->confirm_DB.get(), lang.getTextByID("UI_0904_79"));
        DialogParts::setCaption(screen->ignore_DB.get(), lang.getTextByID("UI_0904_41"));
        DialogParts::setCaption(screen->select_all_DB.get(), lang.getTextByID("UI_0904_42"));
        DialogParts::setCaption(screen->cancel_DB.get(), lang.getTextByID("UI_0904_43"));
    }
    ButtonUtil::createButton(m_backBar->back_DB, [] {
        PopUpManager::friendConfirmToSocialMain();
        if (Common_POP::exists()) Common_POP::instance().hideInfo();
    });
    ButtonUtil::createButton(screen->confirm_DB, [] { FriendConfirmController::instance().accept(); });
    ButtonUtil::createButton(screen->ignore_DB, [] { FriendConfirmController::instance().refuse(); });
    ButtonUtil::createButton(screen->select_all_DB, [] { FriendConfirmController::instance().selectAll(true); });
    ButtonUtil::createButton(screen->cancel_DB, [] { FriendConfirmController::instance().selectAll(false); });
    if (Common_POP::exists())
        Common_POP::instance().setInfoByType(CommonInfo_CP::HINT, {lang.getTextByID("UI_0904_40")});
    ServerInterfaceManager::instance().callDataServer("getFriendInvitedList", {}, [](const WireValue& rows) {
        if (FriendConfirmController::exists()) FriendConfirmController::instance().onInvitations(rows);
    });
}

// The row count replaces the stored pending count, so an empty reply sets it to 0 and leaves an
// empty list.
void FriendConfirmController::onInvitations(const WireValue& rows) {
    PlayerData::instance().setUserFriendInvitedCount(static_cast<int>(rows.size()));
    for (const auto& row : rows.items()) {
        auto f = std::make_shared<FriendVO>();
        f->UID = row[0].toText();
        f->rank = RowReader::int32(row[1]);
        f->name = row[2].toText();
        f->exitTime = RowReader::number(row[3]);
        f->sex = RowReader::int32(row[4]);
        f->pet = PlayerController::generatePet(row[5]);
        f->isMakeFriend = RowReader::intFlag(row[6]);
        // The eighth cell is optional: with seven cells, or an empty text in the eighth, the photo
        // is not set here.
        if (row.size() > 7) {
            const std::string fb = row[7].toText();
            if (!fb.empty()) f->photo = PlayerData::getFBUrlByID(fb);
        }
        m_invitations.push_back(std::move(f));
    }
    buildList();
}

// The cast gives null for the shared photo switch, so only cards are destroyed; buildList puts the
// same switch in again.
void FriendConfirmController::clearList() {
    for (const auto& item : m_items)
        if (auto card = std::dynamic_pointer_cast<Friend_Bg_CP>(item)) card->destroy();
    m_items.clear();
}

void FriendConfirmController::buildList() {
    clearList();
    // The switch never stands alone: no invitations give an empty list, three give four items with
    // the switch first.
    if (!m_invitations.empty()) m_items.push_back(Facebook_Bg_CP::shared());
    for (const auto& f : m_invitations)
        m_items.push_back(std::make_shared<Friend_Bg_CP>(f, Friend_Bg_CP::FRIEND_CONFIRM_TYPE));
    Facebook_Bg_CP::instance().friendList = m_items;
    auto screen = m_screen.lock();
    // The reply can arrive after the screen has left the stage; the cards are then built but not
    // handed to the grid.
    if (screen && screen->stage())
        PetListController::instance().show(
            screen, &m_items,
            [](rt::DisplayObject* target) {
                if (FriendConfirmController::exists()) FriendConfirmController::instance().doClick(target);
            },
            true, 35, 250, 3, 20, 0, true);
}

// A tap may land on a part deep inside a card, so the walk climbs the parents until it meets a
// card or the switch. Reaching the root without either does nothing.
void FriendConfirmController::doClick(rt::DisplayObject* target) {
    for (rt::DisplayObject* node = target; node; node = node->parent()) {
        if (auto* card = dynamic_cast<Friend_Bg_CP*>(node)) {
            card->isSelected = !card->isSelected;
            // Frame 2 shows the tick and frame 1 the empty box; isSelected is what selectedUids
            // reads.
            if (card->status_DB) card->status_DB->gotoAndStop(card->isSelected ? 2 : 1);
            return;
        }
        if (dynamic_cast<Facebook_Bg_CP*>(node)) return;
    }
}

// Sets the ticks instead of flipping them, so a mixed selection ends up uniform.
void FriendConfirmController::selectAll(bool selected) {
    for (const auto& item : m_items)
        if (auto card = std::dynamic_pointer_cast<Friend_Bg_CP>(item)) {
            card->isSelected = selected;
            if (card->status_DB) card->status_DB->gotoAndStop(selected ? 2 : 1);
        }
}

std::vector<std::string> FriendConfirmController::selectedUids() const {
    std::vector<std::string> uids;
    for (const auto& item : m_items)
        if (auto card = std::dynamic_pointer_cast<Friend_Bg_CP>(item); card && card->isSelected && card->friendVO())
            uids.push_back(card->friendVO()->UID);
    return uids;
}

// Gives null for a uid that is not among the kept invitations, so callers test the result.
std::shared_ptr<FriendVO> FriendConfirmController::invitation(const std::string& uid) const {
    for (const auto& f : m_invitations)
        if (f->UID == uid) return f;
    return nullptr;
}

// Sends nothing when no card is ticked. The uids travel as one argument that is itself an array:
// ticking a and b sends [[a, b]].
void FriendConfirmController::accept() {
    const auto uids = selectedUids();
    if (uids.empty()) return;
    WireValue list = WireValue::array();
    for (const auto& uid : uids) list.push(uid);
    ServerInterfaceManager::instance().callDataServer("friendInvitedAccept", {std::move(list)}, [](const WireValue& r) {
        if (FriendConfirmController::exists()) FriendConfirmController::instance().onAccept(r);
    });
}

// For the reply [[a, b], [1], [c, reason], 7], n is 4: two are accepted, one is refused, the row
// at index 2 is reported and 7 becomes makeFriendsNum. The report's first line then gets the
// numbers 3 and 2.
void FriendConfirmController::onAccept(const WireValue& reply) {
    auto& pd = PlayerData::instance();
    auto& lang = LanguageManager::instance();
    const std::size_t n = reply.size();
    // [accepted uids], [refused count], refusal rows..., the new count of friends made.
    int accepted = 0;
    if (n > 0)
        for (const auto& uid : reply[0].items()) {
            ++accepted;
            if (auto f = invitation(uid.toText())) FriendData::instance().addFriend(f);
        }
    const int refused = n > 1 ? RowReader::int32(reply[1][0]) : 0;
    // Only accepted invitations leave the pending count; the ones the server refused stay in it.
    // The clamp keeps a stale count from going below zero.
    pd.setUserFriendInvitedCount(std::max(0, pd.userFriendInvitedCount() - accepted));
    pd.setUserFriendNewCount(pd.userFriendNewCount() + accepted);
    if (n > 2) pd.makeFriendsNum = RowReader::int32(reply[n - 1]);
    std::string report =
        lang.getTextByID("UI_0928_08", {std::to_string(accepted + refused), std::to_string(accepted)}) + "\n";
    if (refused > 0) report += lang.getTextByID("UI_0928_09", {std::to_string(refused)}) + "\n";
    // The last element is the friend count, not a refusal row, so the loop stops before it; a
    // reply of three elements has no rows.
    for (std::size_t i = 2; i + 1 < n; ++i) {
        const WireValue& row = reply[i];
        auto f = invitation(row[0].toText());
        // Names and reasons come from other players and the server: the box reads markup.
        report += "『" + (f ? rt::HtmlText::escape(f->name) : lang.getTextByID("UI_0928_10")) +
                  "』: " + rt::HtmlText::escape(row[1].toText()) + "\n";
    }
    // The invitations are kept until the box's callback runs, because the report above takes its
    // names from them.
    MessageBox_CP::instance().show(report, [] {
        if (FriendConfirmController::exists()) FriendConfirmController::instance().m_invitations.clear();
        PopUpManager::friendConfirmToSocialMain();
    });
}

void FriendConfirmController::refuse() {
    const auto uids = selectedUids();
    if (uids.empty()) return;
    // Kept for onRefuse, which works out the new pending count from these uids.
    m_refused = uids;
    WireValue list = WireValue::array();
    for (const auto& uid : uids) list.push(uid);
    ServerInterfaceManager::instance().callDataServer("friendInvitedRefuse", {std::move(list)}, [](const WireValue& r) {
        if (FriendConfirmController::exists()) FriendConfirmController::instance().onRefuse(r);
    });
}

// With 5 pending and 2 uids sent, the count becomes 3. Clearing m_refused keeps this batch from
// being subtracted again.
void FriendConfirmController::onRefuse(const WireValue&) {
    auto& pd = PlayerData::instance();
    pd.setUserFriendInvitedCount(std::max(0, pd.userFriendInvitedCount() - static_cast<int>(m_refused.size())));
    m_refused.clear();
    PopUpManager::friendConfirmToSocialMain();
}

}  // namespace velmora
