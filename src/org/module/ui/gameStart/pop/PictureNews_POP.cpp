/*
 * Shows the start-up news as a scrolling column of rows and passes control on when it closes.
 * buildRows() turns the shared list into rows, measure() takes their total height, and draw() sets
 * up scrolling from that height, so they have to run in this order. An item that reports
 * completion triggers reloadFunc(), which restacks, measures and draws again. Closing goes through
 * hide() to jumpPage(), and so does a show() with nothing to display, without opening the window.
 */
#include "org/module/ui/gameStart/pop/PictureNews_POP.hpp"

#include <algorithm>

#include "game/controller/MapController.hpp"
#include "game/controller/PlayerController.hpp"
#include "game/controller/SummonController.hpp"
#include "game/data/PlayerData.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/events/command/notice/NoticeData_Update_VO.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/common/component/PictureNewsRow.hpp"
#include "org/module/ui/summon/pop/Summon_Daily_POP.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "org/utils/ImageLoader.hpp"
#include "org/utils/ListUtil.hpp"
#include "org/utils/RectUtil.hpp"
#include "rt/base/Log.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/net/UrlOpener.hpp"

namespace velmora {

namespace {
constexpr double kRowWidth = 540;
constexpr double kViewHeight = 660;
}  // namespace

PictureNews_POP::PictureNews_POP(Key) : PictureNewsWindow("PictureNews_POP", "MENU_MISC_01") {
    // Points at the shared list instead of copying it, which lets rowsStale() notice a later
    // refill.
    m_items = &PictureNewsData::instance().firstNews();
    buildRows();
}

PictureNews_POP::~PictureNews_POP() { clearRows(); }

rt::DisplayObject* PictureNews_POP::rowText(std::size_t i) const {
    return i < m_rows.size() ? m_rows[i]->text().get() : nullptr;
}
std::shared_ptr<PictureNewsVO> PictureNews_POP::rowItem(std::size_t i) const {
    return i < m_rows.size() ? m_rows[i]->item() : nullptr;
}

void PictureNews_POP::clearRows() {
    ListUtil::clearListControl(m_list.get());
    for (const auto& row : m_rows) {
        // The callback captures this window, while the item is shared with the news list and can
        // outlive it; left in place, it would call into a destroyed window.
        row->item()->setCompleteFunc(nullptr);
        m_list->removeChild(row.get());
    }
    m_rows.clear();
    m_builtFrom.clear();
}

void PictureNews_POP::buildRows() {
    clearRows();
    double y = 0;
    for (const auto& item : *m_items) {
        if (!item) continue;
        m_builtFrom.push_back(item);
        item->setCompleteFunc([this] { reloadFunc(); });
        auto row = std::make_shared<PictureNewsRow>(item, kRowWidth, true);
        row->setName("row" + std::to_string(m_rows.size()));  // what scripts and tests tap
        row->hadImageBefore = item->isComplete();
        row->setY(y);
        // Rows are 10 apart: heights of 100 and 50 put the second row at 110 and a third at 170.
        y += row->height() + 10;
        // A tap anywhere on the row closes the window; one on its picture or text first follows it.
        row->addEventListener(rt::MouseEvent::CLICK,
                              [this, item, raw = row.get()](rt::Event& e) { onRowTap(item, raw->tapsPart(e)); });
        m_list->addChild(row);
        m_rows.push_back(std::move(row));
    }
    measure();
}

// Compares the pointers in order, so added, removed or replaced items count as stale, but an item
// edited in place does not.
bool PictureNews_POP::rowsStale() const { return m_builtFrom != *m_items; }

void PictureNews_POP::measure() {
    m_listHeight = m_rows.empty() ? 0 : RectUtil::getFullBounds(*m_list).height;
    // Centres the column: a window width of 640 gives x 50.
    m_list->setX((m_width - kRowWidth) / 2);
}

void PictureNews_POP::reloadFunc() {
    // Restacking comes first because it changes the height that measure() stores and draw() then
    // uses.
    restackRows(20);
    measure();
    draw();
}

void PictureNews_POP::draw() {
    if (m_rows.empty()) {
        if (scrollBar_DB) scrollBar_DB->setVisible(false);
        return;
    }
    // The bar shows only when the rows are higher than the 660 view; at exactly 660 it stays
    // hidden.
    if (scrollBar_DB) scrollBar_DB->setVisible(m_listHeight > kViewHeight);
    ListUtil::registeredListVerticalControl(m_list, std::make_shared<rt::Rect>(0, 0, kRowWidth, kViewHeight),
                                            m_listHeight, scrollBar_DB, false);
    m_list->setX((m_width - kRowWidth) / 2);
}

void PictureNews_POP::show(bool goOn, bool ignored) {
    (void)ignored;
    if (PlayerData::instance().helpON) return;
    // Stored before the shown() test, so a second show() while the window is up still changes
    // whether closing continues the chain. During the tutorial the flag is left as it was.
    m_goOn = goOn;
    if (shown()) return;
    if (!m_items || m_items->empty()) {
        // Nothing to display, so the chain goes on as if the window had been closed.
        jumpPage();
        return;
    }
    // A later login refilled the list after these rows were built: show its items, not the old ones.
    if (rowsStale()) buildRows();
    open();
}

void PictureNews_POP::hide(rt::Event* event) {
    (void)event;
    // Taken off first, so this window is already gone when jumpPage() opens what comes next.
    takeOff();
    jumpPage();
}

void PictureNews_POP::jumpPage() {
    if (!m_goOn) return;
    if (PlayerData::instance().canSummon && !PlayerData::instance().helpON) {
        Summon_Daily_POP::instance().show();
    } else {
        AbcDispatcher::dispatchEvent(ComController_org::instance().NoticeData_Update_COM,
                                     std::make_shared<NoticeData_Update_VO>(NoticeData_Update_VO::CALENDAR_TYPE, true));
    }
}

void PictureNews_POP::followItem(const PictureNewsVO& item) {
    if (!item.url.empty()) {
        if (!rt::UrlOpener::open(item.url)) rt::logWarn("news", "news address refused: " + item.url);
        // An item with an address never falls back to its kind, even when the address was refused.
        return;
    }
    switch (item.type) {
        case PictureNewsVO::DUNGEON:
            MapController::instance().isDungon = true;
            PopUpManager::goToMap();
            break;
        case PictureNewsVO::SUMMON:
            SummonController::instance().isShowNews = false;
            PopUpManager::mapToSummon();
            break;
        case PictureNewsVO::PVP:
            PopUpManager::pvpMain();
            break;
        case PictureNewsVO::SHOP:
            PopUpManager::goToShop();
            break;
        // An item of another kind leads nowhere, and the tap just closes the window.
        default:
            break;
    }
}

void PictureNews_POP::onRowTap(const std::shared_ptr<PictureNewsVO>& item, bool follow) {
    if (!shown()) return;  // one follow-up per tap: the window is closed after the first
    if (follow && item) followItem(*item);
    // Also runs after an item was followed, so the start-up chain continues behind the opened
    // screen unless m_goOn is off.
    hide();
}

}  // namespace velmora
