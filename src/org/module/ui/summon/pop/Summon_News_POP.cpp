/*
 * Builds a column of rows from the news list once, in the constructor, and scrolls it when it is
 * taller than the view. When an item reports completion, reloadFunc() restacks the rows, measures
 * the list again and redraws, in that order, because draw() works from the measured height. hide()
 * drops the window from its slot, and the destructor takes the callbacks back from the items.
 */
#include "org/module/ui/summon/pop/Summon_News_POP.hpp"

#include "game/controller/PlayerController.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/common/component/PictureNewsRow.hpp"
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
constexpr double kRowWidth = 520;
constexpr double kViewWidth = 540, kViewHeight = 660;
constexpr double kGap = 10;
}  // namespace

Summon_News_POP::Summon_News_POP(Key) : PictureNewsWindow("Summon_News_POP", "UI_DATA_23") {
    m_items = PictureNewsData::instance().news();
    double y = 0;
    for (const auto& item : m_items) {
        if (!item) continue;
        item->setCompleteFunc([this] { reloadFunc(); });
        auto row = std::make_shared<PictureNewsRow>(item, kRowWidth, false);
        row->setName("row" + std::to_string(m_rows.size()));
        row->hadImageBefore = item->isComplete();
        row->setY(y);
        // Running top of the next row: heights of 100 and 150 give tops at 0, 110 and 270.
        y += row->height() + kGap;
        // Only a tap on the row's picture or its text follows the item.
        row->addEventListener(rt::MouseEvent::CLICK, [this, raw = row.get()](rt::Event& e) {
            // The row owns this listener, so a shared_ptr to the row captured here would keep it
            // alive for good.
            if (raw->tapsPart(e)) onRowTap(*raw);
        });
        m_list->addChild(row);
        m_rows.push_back(std::move(row));
    }
    measure();
}

Summon_News_POP::~Summon_News_POP() {
    ListUtil::clearListControl(m_list.get());
    // The callbacks hold a bare this, so they must be gone from the items before the window is.
    for (const auto& item : m_items)
        if (item) item->setCompleteFunc(nullptr);
}

void Summon_News_POP::measure() {
    m_listHeight = m_rows.empty() ? 0 : RectUtil::getFullBounds(*m_list).height;
}

void Summon_News_POP::reloadFunc() {
    restackRows(kGap);
    measure();
    draw();
}

void Summon_News_POP::draw() {
    const bool scrolls = m_listHeight > kViewHeight;
    if (scrollBar_DB) scrollBar_DB->setVisible(scrolls);
    // With a bar at x = 530 the rows start at (530 - 520) / 2 = 5; without one they are centred in
    // m_width.
    const double room = scrolls && scrollBar_DB ? scrollBar_DB->x() : m_width;
    m_list->setX((room - kRowWidth) / 2);
    if (m_rows.empty()) return;
    ListUtil::registeredListVerticalControl(m_list, std::make_shared<rt::Rect>(0, 0, kViewWidth, kViewHeight),
                                            m_listHeight, scrollBar_DB, false);
}

void Summon_News_POP::show(bool autoOpen) {
    if (shown()) return;
    if (m_items.empty()) {
        if (!autoOpen) MessageBox_CP::instance().show(LanguageManager::instance().getValueById("EVENT_1023_22"));
        return;
    }
    open();
}

void Summon_News_POP::hide(rt::Event* event) {
    (void)event;
    auto keep = shared_from_this();  // the window outlives its own drop until this call returns
    takeOff();
    // Leaves the slot alone when it holds another window than this one.
    if (exists() && &instance() == this) DialogSlot<Summon_News_POP>::destroy();
}

void Summon_News_POP::onRowTap(const PictureNewsRow& row) {
    if (!shown()) return;
    const auto& item = *row.item();
    // An address wins over the pet; if it cannot be opened, the failure is only logged and the tap
    // does not fall back to the pet's page.
    if (!item.url.empty()) {
        if (!rt::UrlOpener::open(item.url)) rt::logWarn("news", "news address refused: " + item.url);
        return;
    }
    if (!row.pet()) return;
    PopUpManager::goToPetDetail(row.pet(), "PetCollection", 4, GlobalManager::instance().popLayer3);
}

}  // namespace velmora
