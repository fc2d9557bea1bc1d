/*
 * Shows one of three lists of arena opponents, with a photo switch above it, and starts a fight
 * from a row. init puts the views on the screen and asks the server for the lists; the reply and
 * later tab taps go through buildList, which destroys the old rows and makes new ones from
 * PVPData. The rows in m_rows are shared with the card's refList, so that the switch can redraw
 * them. Tab marking, tab labels and the fight request are borrowed from PVPMainController's static
 * methods.
 */
#include "game/controller/pvp/PVPChooseRivalController.hpp"

#include "game/controller/pvp/PVPMainController.hpp"
#include "game/data/PVPData.hpp"
#include "game/data/PlayerData.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/module/ui/common/component/BackBar_CP.hpp"
#include "org/module/ui/common/component/Connecting_CP.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/common/component/StrokeText_CP.hpp"
#include "org/module/ui/pvp/component/PVP_Record_Bg_CP.hpp"
#include "org/module/ui/pvp/pop/PVPChooseRival_POP.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "org/utils/ListUtil.hpp"
#include "org/utils/RectUtil.hpp"

namespace velmora {

// ---------------------------------------------------------------- the small card

using SmallCard = PVPChooseRivalController::PVP_Facebook_Bg_CP;

const ViewFieldTable& SmallCard::fieldTable() const {
    // Built at the first call and reused afterwards; extending the base table keeps the base
    // class's own fields in it.
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("facebook_on_DB", &SmallCard::facebook_on_DB)
                                            .field("facebook_off_DB", &SmallCard::facebook_off_DB)
                                            .field("Txt_desc_EB", &SmallCard::Txt_desc_EB);
    return table;
}

SmallCard::PVP_Facebook_Bg_CP(Key) {
    setName("PVP_Facebook_Bg_CP");
    bindView(DialogParts::layout("pvp_fb_onOff_view"));
    // The shared layout's season part belongs to the arena screen's card: this card shows only
    // the switch and the caption on the short background.
    for (const char* part :
         {"seasonPart", "Txt_giveRewardTime1_EB", "Txt_giveRewardTime_EB", "prize_DB", "getRewardBtn_DB"})
        if (auto child = getChildByName(part)) child->setVisible(false);
    if (auto top = getChildByName("topPart")) top->setVisible(true);
}

// One of the two buttons shows at a time, and both lead to clickFacebook. Either may be null if
// the layout lacks it.
void SmallCard::showToggle(bool on) {
    if (facebook_on_DB) facebook_on_DB->setVisible(on);
    if (facebook_off_DB) facebook_off_DB->setVisible(!on);
}

void SmallCard::addStageEvent(rt::Event* event) {
    PopUpBase::addStageEvent(event);
    // The setting is read afresh here because the arena's own card flips it too.
    showToggle(PlayerData::instance().isShowFBImg());
    ButtonUtil::createButton(facebook_on_DB, [] { PVP_Facebook_Bg_CP::instance().clickFacebook(); });
    ButtonUtil::createButton(facebook_off_DB, [] { PVP_Facebook_Bg_CP::instance().clickFacebook(); });
    if (Txt_desc_EB) Txt_desc_EB->setText(LanguageManager::instance().getValueById("PVP_24"));
}

// flipPhotos changes the setting, redraws the given rows and returns the new state for the switch.
// refList must therefore hold the rows now in the list.
void SmallCard::clickFacebook() { showToggle(PVP_Record_Bg_CP::flipPhotos(refList)); }

// ---------------------------------------------------------------- the controller

PVPChooseRivalController::PVPChooseRivalController(Token) : m_backBar(std::make_shared<BackBar_CP>()) {
    m_backBar->setName("backBar");
    m_backBar->setX(0);
    m_backBar->setY(170);
    if (m_backBar->Txt_name_EB) m_backBar->Txt_name_EB->setText(LanguageManager::instance().getValueById("PVP_01"));
    m_list->setName("list");
    m_list->setX(LIST_X);
    m_list->setY(LIST_Y);
}

PVPChooseRivalController::~PVPChooseRivalController() {
    // The rows are destroyed first; then the views leave their parents, since a screen that is
    // still alive would go on showing them.
    clearRows();
    if (m_backBar->parent()) m_backBar->parent()->removeChild(m_backBar.get());
    if (m_list->parent()) m_list->parent()->removeChild(m_list.get());
    if (m_card && m_card->parent()) m_card->parent()->removeChild(m_card.get());
    for (const auto& label : m_tabLabels) label->destory();
}

void PVPChooseRivalController::init(const std::shared_ptr<PVPChooseRival_POP>& screen) {
    if (!screen) return;
    // The waiting sign stays until the load's callback below takes it away.
    Connecting_CP::showConnecting();
    m_screen = screen;
    if (!m_backBar->parent()) screen->addChild(m_backBar);
    ButtonUtil::createButton(m_backBar->back_DB, [] { PopUpManager::pvpMain(); });
    // The card is made at the first opening and then kept, so later openings only move it to the
    // new screen.
    if (!m_card) {
        m_card = PVP_Facebook_Bg_CP::shared();
        m_card->setX(LIST_X);
        m_card->setY(CARD_Y);
    }
    if (m_card->parent() != screen.get()) screen->addChild(m_card);
    if (m_list->parent() != screen.get()) screen->addChild(m_list);
    // The sign is hidden before the exists() test, so it also goes away when the controller is
    // gone by then.
    PVPData::instance().loadRivalsAndTop10ByServer(true, [] {
        Connecting_CP::hideConnecting();
        if (PVPChooseRivalController::exists()) PVPChooseRivalController::instance().buildList(TAB_RIVAL);
    });
    // selectTab compares with PVPMainController's PVP_STATE_ numbers, so the TAB_ numbers here
    // must match them.
    PVPMainController::selectTab(TAB_RIVAL, screen->rivals_DB.get(), screen->log_DB.get(), screen->top_DB.get());
    PVPMainController::labelTabs(m_tabLabels, screen->rivals_DB.get(), screen->log_DB.get(), screen->top_DB.get());
    ButtonUtil::createButton(screen->rivals_DB, [] { PVPChooseRivalController::instance().clickTab(TAB_RIVAL); });
    ButtonUtil::createButton(screen->log_DB, [] { PVPChooseRivalController::instance().clickTab(TAB_LOG); });
    ButtonUtil::createButton(screen->top_DB, [] { PVPChooseRivalController::instance().clickTab(TAB_TOP); });
}

void PVPChooseRivalController::clickTab(int tab) {
    auto screen = m_screen.lock();
    if (!screen) return;
    PVPMainController::selectTab(tab, screen->rivals_DB.get(), screen->log_DB.get(), screen->top_DB.get());
    buildList(tab);
}

void PVPChooseRivalController::clearRows() {
    // Rows are told to let go of what they hold before the last references are dropped; the list
    // sprite is then emptied of its children.
    for (const auto& row : m_rows) row->destory();
    m_rows.clear();
    while (m_list->numChildren() > 0) m_list->removeChildAt(0);
}

// Builds the rows for a tab, places them, and then sets up scrolling. The height can only be
// measured once the rows are in the list.
void PVPChooseRivalController::buildList(int tab) {
    m_tab = tab;
    clearRows();
    auto attackAction = [](const std::shared_ptr<IVO>& opponent, int position) {
        if (PVPChooseRivalController::exists()) PVPChooseRivalController::instance().attack(opponent, position);
    };
    auto& data = PVPData::instance();
    if (tab == TAB_LOG) {
        auto log = data.battleReport();
        // The report is read from its end, so its last entry stands at the top. The position is
        // the number of rows made so far: 0 for the first, then 1, 2.
        for (auto it = log.rbegin(); it != log.rend(); ++it) {
            auto row = std::make_shared<PVP_Record_Bg_CP>(static_cast<int>(m_rows.size()), attackAction,
                                                          PVP_Record_Bg_CP::PVP_ATTACK_LOG);
            row->battleReport(*it);
            m_rows.push_back(std::move(row));
        }
    } else {
        // A list that has not been loaded counts as an empty one, which leaves an empty tab.
        const auto list = (tab == TAB_TOP ? data.top10() : data.rivals()).value_or(PVPData::Rivals{});
        for (const auto& opponent : list) {
            auto row = std::make_shared<PVP_Record_Bg_CP>(
                static_cast<int>(m_rows.size()), attackAction,
                tab == TAB_TOP ? PVP_Record_Bg_CP::PVP_TOP : PVP_Record_Bg_CP::PVP_RIVAL);
            row->pvpRivalOrTop(opponent);
            m_rows.push_back(std::move(row));
        }
    }
    for (const auto& row : m_rows) {
        // Rows 100 high would stand at 0, 104 and 208. The formula uses the row's own height, so
        // it relies on the rows of a list being equally high.
        row->setY(row->position() * (row->height() + ROW_GAP));
        m_list->addChild(row);
    }
    // Without this the photo switch would go on redrawing the destroyed rows of the tab before.
    if (m_card) m_card->refList = m_rows;
    m_listHeight = RectUtil::getFullBounds(*m_list).height;
    auto screen = m_screen.lock();
    std::shared_ptr<rt::MovieClip> bar = screen ? screen->scrollBar_DB : nullptr;
    // The bar shows only when the rows are higher than the window: at exactly 420 it stays hidden.
    if (bar) bar->setVisible(m_listHeight > RECT_HEIGHT);
    ListUtil::registeredListVerticalControl(m_list, std::make_shared<rt::Rect>(0, 0, RECT_WIDTH, RECT_HEIGHT),
                                            m_listHeight, bar, false);
}

void PVPChooseRivalController::attack(const std::shared_ptr<IVO>& opponent, int position) {
    // An opponent of an unknown type sends nothing and leaves the last kept rival in place.
    if (!PVPMainController::keepOpponent(opponent, rivalUID, rivalLevel)) return;
    PVPMainController::requestFight(rivalUID, rivalLevel, position);
}

}  // namespace velmora
