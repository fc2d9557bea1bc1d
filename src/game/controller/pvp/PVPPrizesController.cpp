#include "game/controller/pvp/PVPPrizesController.hpp"

#include "game/data/PVPData.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/module/ui/common/component/BackBar_CP.hpp"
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
    if (m_backBar->parent()) m_backBar->parent()->removeChild(m_backBar.get());
    if (m_list->parent()) m_list->parent()->removeChild(m_list.get());
}

void PVPPrizesController::init(const std::shared_ptr<PVPPrizes_POP>& screen) {
    if (!screen) return;
    m_screen = screen;
    if (!m_backBar->parent()) screen->addChild(m_backBar);
    ButtonUtil::createButton(m_backBar->back_DB, [] { PopUpManager::pvpMain(); });
    if (m_list->parent() != screen.get()) screen->addChild(m_list);
    m_prizes = PVPData::instance().rankingRewards();
    m_listHeight = RectUtil::getFullBounds(*m_list).height;
    if (screen->scrollBar_DB) screen->scrollBar_DB->setVisible(m_listHeight > RECT_HEIGHT);
    ListUtil::registeredListVerticalControl(m_list, std::make_shared<rt::Rect>(0, 0, RECT_WIDTH, RECT_HEIGHT),
                                            m_listHeight, screen->scrollBar_DB, false);
}

}  // namespace velmora
