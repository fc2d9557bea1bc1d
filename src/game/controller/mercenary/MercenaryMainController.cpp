/*
 * Loads, filters and shows the players who can be taken into a battle as a mercenary, and passes
 * the chosen one to the battle request. inil either requests the candidates or shows the cached
 * ones; the reply fills m_mercenaryList, showList turns the filtered list into cells and showPage
 * hands those to the shared grid. A tap sets m_chosen, which the friend card's callbacks read
 * later. Server replies and timers can arrive after the controller is gone, so their callbacks
 * check exists() first. The daily summary at the end is separate and works through static methods
 * and PlayerData's exitTime.
 */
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
#include "game/controller/pet/PetListController.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/module/ui/common/component/BackBar_CP.hpp"
#include "org/module/ui/common/component/CommonInfo_CP.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/module/ui/mercenary/pop/MercenaryMain_POP.hpp"
#include "org/module/ui/socialMain/component/Facebook_Bg_CP.hpp"
#include "org/module/ui/socialMain/component/Friend_Bg_CP.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "org/utils/EffectUtil.hpp"
#include "rt/events/Event.hpp"
#include "rt/text/TextField.hpp"
#include "rt/time/Scheduler.hpp"

namespace velmora {
namespace {

// The server time is scaled by 1000 to match TT, BT and the ms times it is compared with:
// 1700000000 becomes 1700000000000.
double serverNowMs() { return static_cast<double>(ServerTime::instance().currentServerTime()) * 1000.0; }

}  // namespace

MercenaryMainController::MercenaryMainController(Token) : m_backBar(std::make_shared<BackBar_CP>()) {
    m_backBar->setName("backBar");
    m_backBar->setX(0);
    m_backBar->setY(170);
    if (m_backBar->Txt_name_EB) m_backBar->Txt_name_EB->setText(LanguageManager::instance().getTextByID("UI_0904_09"));
}

// The timer and the window's listener are registered outside this object, so they are cancelled
// here and do not outlive it.
MercenaryMainController::~MercenaryMainController() {
    if (m_timeOutUint) rt::Scheduler::instance().clearTimeout(m_timeOutUint);
    if (auto w = m_window.lock()) w->removeEventListener(m_removedId);
    clearMercenarySprite();
}

// Without a pop the window and its listener stay as they are and just the list is loaded or shown
// again.
void MercenaryMainController::inil(const std::shared_ptr<MercenaryMain_POP>& pop) {
    if (pop) {
        // m_removedId belongs to the earlier window, so it is used there before both members are
        // overwritten.
        if (auto old = m_window.lock()) old->removeEventListener(m_removedId);
        m_window = pop;
        m_removedId = pop->addEventListener(rt::Event::REMOVED_FROM_STAGE, [](rt::Event& e) {
            if (MercenaryMainController::exists()) MercenaryMainController::instance().destroy(&e);
        });
        m_refreshSprite = pop->refreshBtn_DB;
        if (m_refreshSprite)
            if (auto t = std::dynamic_pointer_cast<rt::TextField>(m_refreshSprite->getChildByName("_txt")))
                t->setText(LanguageManager::instance().getTextByID("UI_0904_10"));
        if (Common_POP::exists())
            Common_POP::instance().setInfoByType(CommonInfo_CP::HINT,
                                                 {LanguageManager::instance().getTextByID("UI_0904_35")});
    }
    // A changed UID makes the cache another player's list, so it is loaded anew even though
    // m_loaded is true.
    if (!m_loaded || m_uid != PlayerData::UID) loadAllMercenary();
    else showList();
    if (!pop) return;
    // The bar and the button are added on the first opening; the tap handlers below are set on
    // each one.
    if (m_work == 0) {
        m_work = 1;
        pop->addChild(m_backBar);
        if (m_refreshSprite) pop->addChild(m_refreshSprite);  // above the back bar
    }
    ButtonUtil::createButton(m_backBar->back_DB, [] { PopUpManager::goToMap(); });
    ButtonUtil::createButton(m_refreshSprite, [] { MercenaryMainController::instance().doRefresh(); });
}

void MercenaryMainController::doRefresh() {
    setRefreshEnabled(false);
    // The friends are synced first because completeLoadMercenary starts its list from FriendData.
    FriendData::instance().syncFriendsByServer([] {
        if (MercenaryMainController::exists()) MercenaryMainController::instance().loadAllMercenary();
    });
}

void MercenaryMainController::setRefreshEnabled(bool enabled) {
    // A timer left from an earlier refresh would enable the button in the middle of the new one,
    // so it is cancelled on each change.
    if (m_timeOutUint) {
        rt::Scheduler::instance().clearTimeout(m_timeOutUint);
        m_timeOutUint = 0;
    }
    m_refreshEnabled = enabled;
    if (!m_refreshSprite) return;
    m_refreshSprite->setMouseEnabled(enabled);
    m_refreshSprite->setMouseChildren(enabled);
    if (enabled) EffectUtil::reset(*m_refreshSprite);
    else EffectUtil::setGray(*m_refreshSprite);
}

void MercenaryMainController::clearMercenarySprite() {
    // The photo switch in the first cell is a shared object and fails this cast, so it is dropped
    // from the list without being destroyed.
    for (const auto& cell : m_mercenarySprite)
        if (auto card = std::dynamic_pointer_cast<Friend_Bg_CP>(cell)) card->destroy();
    m_mercenarySprite.clear();
}

void MercenaryMainController::showList() {
    clearMercenarySprite();
    auto toggle = Facebook_Bg_CP::shared();
    m_mercenarySprite.push_back(toggle);
    for (const auto& c : readMercenaryList(serverNowMs()))
        m_mercenarySprite.push_back(std::make_shared<Friend_Bg_CP>(c, Friend_Bg_CP::FRIEND_MERCENARY_TYPE));
    // Set after the loop, when the cards are already in the list.
    toggle->friendList = m_mercenarySprite;
    showPage();
}

void MercenaryMainController::showPage() {
    auto window = m_window.lock();
    // A reply can arrive when the screen is closed; the cells are then built but no grid is shown
    // and no pause is started.
    if (!window || !window->stage()) return;
    // The grid gets the address of the member, not a list of its own, so m_mercenarySprite has to
    // stay in place while the grid uses it.
    PetListController::instance().show(
        window, &m_mercenarySprite,
        [](rt::DisplayObject* target) {
            if (MercenaryMainController::exists()) MercenaryMainController::instance().doClick(target);
        },
        false, 35, 250, 3, 20, 0, true);
    // False here means that a refresh led to this page, so the pause counts from the moment the
    // new list is shown and not from the tap.
    if (!m_refreshEnabled) {
        m_timeOutUint = rt::Scheduler::instance().setTimeout(REFRESH_PAUSE_MS, [] {
            if (!MercenaryMainController::exists()) return;
            auto& self = MercenaryMainController::instance();
            // This timer has already fired; zeroing its id keeps setRefreshEnabled from clearing
            // it again.
            self.m_timeOutUint = 0;
            self.setRefreshEnabled(true);
        });
    }
}

void MercenaryMainController::doClick(rt::DisplayObject* target) {
    // The tapped object is the card itself or a part of it; the photo switch likewise.
    for (rt::DisplayObject* node = target; node; node = node->parent()) {
        if (auto* card = dynamic_cast<Friend_Bg_CP*>(node)) {
            // Set before the card opens, since doApply and showDetail take the candidate from
            // m_chosen and not from an argument.
            m_chosen = card->friendVO();
            if (PlayerData::instance().helpON) {
                const auto& com = ComController_org::instance();
                AbcDispatcher::dispatchEvent(com.Help_ShowPetInfo_COM);
                AbcDispatcher::dispatchEvent(com.Help_ShowPetInfo2_COM);
                AbcDispatcher::dispatchEvent(com.Help_ShowPetInfo3_COM);
            }
            PopUpManager::secondWinShowFriend(
                m_chosen,
                {[] { MercenaryMainController::instance().doApply(); },
                 [] { MercenaryMainController::instance().showDetail(); }, [] {}},
                "mercenary");
            return;
        }
        if (auto* row = dynamic_cast<Facebook_Bg_CP*>(node)) {
            row->clickFacebook();
            return;
        }
    }
}

void MercenaryMainController::showDetail() {
    // A candidate without a pet has no detail page, so the tap does nothing.
    if (m_chosen && m_chosen->pet) PopUpManager::goToPetDetail(m_chosen->pet, "", 2);
}

void MercenaryMainController::destroy(rt::Event* event) {
    if (auto w = m_window.lock()) w->removeEventListener(m_removedId);
    m_removedId = 0;
    clearMercenarySprite();
    // The class name is needed: a plain destroy() would pick this class's static method, which
    // calls back into this one without end. Nothing may touch members after it.
    if (!event) Singleton<MercenaryMainController>::destroy();
}

void MercenaryMainController::loadAllMercenary() {
    // Noted when the request is sent, so a later inil compares against the player the list was
    // asked for.
    m_uid = PlayerData::UID;
    ServerInterfaceManager::instance().callDataServer("getAllMercenary", {}, [](const WireValue& r) {
        if (MercenaryMainController::exists()) MercenaryMainController::instance().completeLoadMercenary(r);
    });
}

bool MercenaryMainController::isListed(const FriendVO& c, double nowMs) {
    if (!c.isFriend) return true;
    // Both limits are inclusive: a friend seen exactly 12 h ago and used exactly 1 h ago is
    // listed. One seen 13 h ago (46800000 ms) is not, nor one used 30 minutes ago (1800000 ms).
    return nowMs - c.exitTime <= TT && nowMs - c.lastBattleTime >= BT;
}

void MercenaryMainController::completeLoadMercenary(const WireValue& reply) {
    m_loaded = true;
    m_mercenaryList = FriendData::instance().friends();
    for (const WireValue& row : reply.items()) {  // empty unless an array
        // Index 6 is read next, so a row needs at least seven elements; shorter ones are skipped
        // and the rest of the reply still counts.
        if (!row.isArray() || row.size() < 7) continue;
        if (row[6].asInt() != 0) continue;  // friends come from the friend list
        auto f = std::make_shared<FriendVO>();
        f->UID = row[0].toText();
        f->rank = static_cast<int>(row[1].asInt());
        f->name = row[2].toText();
        f->exitTime = row[3].asNumber(0);
        f->sex = static_cast<int>(row[4].asInt());
        f->pet = PlayerController::generatePet(row[5]);
        // The eighth element is optional; without it, or with empty text, photo keeps its default.
        if (row.size() > 7 && !row[7].toText().empty()) f->photo = PlayerData::getFBUrlByID(row[7].toText());
        m_mercenaryList.push_back(std::move(f));
    }
    // With the screen gone the list is just kept, and the next inil for the same player shows it
    // without a request.
    if (!m_window.expired()) showList();
}

std::vector<std::shared_ptr<FriendVO>> MercenaryMainController::readMercenaryList(double nowMs) {
    std::vector<std::shared_ptr<FriendVO>> shown;
    auto& friends = FriendData::instance();
    // By reference, so a friend's record found below also replaces the stranger's in the cached
    // list. When the lookup returns null the old record stays.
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
    // The mercenary is stored before the battle data is requested.
    PlayerData::instance().mercenary = m_chosen;
    MapController::instance().requestBattleData();
    return true;
}

bool MercenaryMainController::sameDate(double aMs, double bMs) {
    auto date = [](double ms) {
        std::time_t t = static_cast<std::time_t>(ms / 1000.0);
        std::tm tm{};
        localtime_r(&t, &tm);
        // Year, month and day together: the day of the month alone would take 5 March and 5 April
        // for the same date.
        return std::tuple{tm.tm_year, tm.tm_mon, tm.tm_mday};
    };
    return date(aMs) == date(bMs);
}

void MercenaryMainController::getMercenaryData() {
    // exitTime doubles as the mark for a summary already shown, so a second call on the same date
    // sends nothing.
    if (sameDate(PlayerData::instance().exitTime, serverNowMs())) return;
    ServerInterfaceManager::instance().callDataServer("getMercenaryData", {},
                                                      [](const WireValue& r) { completeLoadMercenaryData(r); });
}

bool MercenaryMainController::completeLoadMercenaryData(const WireValue& reply) {
    // exitTime is left alone here, so the next call asks the server again.
    if (!reply.isArray() || reply.size() < 3) return false;
    auto& lang = LanguageManager::instance();
    std::string text = lang.getTextByID("UI_DATA_01");
    const char* ids[] = {"UI_DATA_02", "UI_DATA_03", "UI_DATA_04"};
    // Element i of the reply fills ids[i]: the first number goes into UI_DATA_02, the third into
    // UI_DATA_04.
    for (int i = 0; i < 3; ++i) text += lang.getTextByID(ids[i], {reply[static_cast<std::size_t>(i)].toText()});
    NoticeBox_CP::instance().show(text);
    PlayerData::instance().exitTime = serverNowMs();
    return true;
}

}  // namespace velmora
