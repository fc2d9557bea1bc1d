/*
 * Fills the prizes screen with a title bar and a scrolling list of prize bands. The bar and the
 * list sprite live as long as the controller and are put on the screen that init receives. Each
 * init takes the ranking rewards afresh, replaces the bands, measures the list and then sets up
 * scrolling, so the scroll range always comes from the finished list.
 */
#include "game/controller/pvp/PVPPrizesController.hpp"

#include "game/data/PVPData.hpp"
#include "org/manager/FontManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/module/ui/common/component/BackBar_CP.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/module/ui/pvp/pop/PVPPrizeNews_POP.hpp"
#include "org/module/ui/pvp/pop/PVPPrizes_POP.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "org/utils/ListUtil.hpp"
#include "org/utils/RectUtil.hpp"

namespace velmora {

PVPPrizesController::PVPPrizesController(Token) : m_backBar(std::make_shared<BackBar_CP>()) {
    m_backBar->setName("backBar");
    m_backBar->setX(0);
    m_backBar->setY(170);
    if (m_backBar->Txt_name_EB) m_backBar->Txt_name_EB->setText(LanguageManager::instance().getValueById("PVP_17"));
    m_list->setName("list");
    m_list->setX(LIST_X);
    m_list->setY(LIST_Y);
}

PVPPrizesController::~PVPPrizesController() {
    clearBands();
    if (m_backBar->parent()) m_backBar->parent()->removeChild(m_backBar.get());
    if (m_list->parent()) m_list->parent()->removeChild(m_list.get());
}

void PVPPrizesController::init(const std::shared_ptr<PVPPrizes_POP>& screen) {
    if (!screen) return;
    m_screen = screen;
    if (!m_backBar->parent()) screen->addChild(m_backBar);
    ButtonUtil::createButton(m_backBar->back_DB, [] { PopUpManager::pvpMain(); });
    if (m_list->parent() != screen.get()) screen->addChild(m_list);
    // The tabs of the shared layout belong to the arena's lists; they have no action here.
    for (const auto& tab :
         {screen->getChildByName("rivals_DB"), screen->getChildByName("log_DB"), screen->getChildByName("top_DB")})
        if (tab) tab->setVisible(false);
    m_prizes = PVPData::instance().rankingRewards();
    buildBands();
    // Measured after buildBands, because both the scroll bar's visibility and the scroll control
    // depend on this height. A list of exactly RECT_HEIGHT (520) still fits and hides the bar.
    m_listHeight = RectUtil::getFullBounds(*m_list).height;
    if (screen->scrollBar_DB) screen->scrollBar_DB->setVisible(m_listHeight > RECT_HEIGHT);
    ListUtil::registeredListVerticalControl(m_list, std::make_shared<rt::Rect>(0, 0, RECT_WIDTH, RECT_HEIGHT),
                                            m_listHeight, screen->scrollBar_DB, false);
    // As on the arena screen, the hub bar's assistant would stand over the bands.
    if (Common_POP::exists()) Common_POP::instance().hideHelper();
}

// Each band is destroyed before it leaves the list. This runs before every build and in the
// destructor, and does nothing when there are no bands.
void PVPPrizesController::clearBands() {
    for (const auto& band : m_bands) {
        band->destroy();
        if (band->parent()) band->parent()->removeChild(band.get());
    }
    m_bands.clear();
}

void PVPPrizesController::buildBands() {
    clearBands();
    rt::TextFormat countFormat = FontManager::defaultFormat();
    countFormat.color = 0xFFFFFF;
    // Each band is given the last ranking of the one before it, 0 for the first, so the bands
    // depend on the order of m_prizes.
    int last = 0;
    double y = 0;
    for (const auto& row : m_prizes) {
        auto band = std::make_shared<PVPPrizeNews_POP::PVPReward_POP>(row, last, countFormat);
        last = band->lastRanking();
        band->setX((RECT_WIDTH - PVPPrizeNews_POP::LIST_WIDTH) / 2);
        band->setY(y);
        // The next band starts where this one ends, so bands may differ in height.
        y += band->height();
        m_list->addChild(band);
        m_bands.push_back(std::move(band));
    }
}

}  // namespace velmora
