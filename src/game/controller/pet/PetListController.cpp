/*
 * Lays out the caller's items in rows and columns, scrolls them and passes their taps on. The two
 * views are built once and at most one is on show; show picks it, clears the last items, draws the
 * new ones and places the view. The item clip, scroll bar and window always belong to the view
 * chosen last, so the old clip must be emptied before they are switched. Items stay shared with
 * the caller, and listeners are removed by id so that the caller's own stay in place.
 */
#include "game/controller/pet/PetListController.hpp"

#include "game/bag/BagCell.hpp"
#include "org/manager/SoundManager.hpp"
#include "org/module/ui/petList/component/PetListSmall_CP.hpp"
#include "org/module/ui/petList/component/PetList_CP.hpp"
#include "org/manager/SoundType.hpp"
#include "org/utils/ListUtil.hpp"
#include "org/utils/RectUtil.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/Event.hpp"
#include "rt/events/MouseEvent.hpp"

namespace velmora {

// makeView runs here while the members declared after the two views do not exist yet, so it must
// not use them.
PetListController::PetListController(Token)
    : m_tall(makeView(TALL_HEIGHT)),
      m_short(makeView(SHORT_HEIGHT)),
      m_rect(std::make_shared<rt::Rect>(rt::Rect{0, 0, WINDOW_WIDTH, TALL_HEIGHT})),
      m_rectSmall(std::make_shared<rt::Rect>(rt::Rect{0, 0, WINDOW_WIDTH, SHORT_HEIGHT})) {}

// The host may keep the view longer than the grid lives. The removal listener captures this, so it
// has to come off first, followed by those on the items.
PetListController::~PetListController() {
    if (m_watched) m_watched->removeEventListener(m_removedId);
    clearList();
}

std::shared_ptr<rt::Sprite> PetListController::makeView(double height) {
    std::shared_ptr<PopUpBase> view;
    if (height == SHORT_HEIGHT) view = std::make_shared<PetListSmall_CP>();
    else view = std::make_shared<PetList_CP>();
    // Without the library's layouts (or with a layout that lacks them) the grid makes its own
    // item clip and scroll bar, so it works the same.
    if (!view->getChildByName("list_DB")) {
        auto list = std::make_shared<rt::MovieClip>();
        list->setName("list_DB");
        view->addChild(list);
    }
    if (!view->getChildByName("scrollBar_DB")) {
        auto bar = std::make_shared<rt::MovieClip>();
        bar->setName("scrollBar_DB");
        auto bg = std::make_shared<rt::Sprite>();
        bg->setName("bg");
        auto slider = std::make_shared<rt::Sprite>();
        slider->setName("slider");
        bar->addChild(bg);
        bar->addChild(slider);
        bar->setX(WINDOW_WIDTH - 8);
        view->addChild(bar);
    }
    // Hidden until draw finds content taller than the window.
    view->getChildByName("scrollBar_DB")->setVisible(false);
    return view;
}

void PetListController::showCells(const std::shared_ptr<rt::DisplayObjectContainer>& host,
                                  const std::vector<std::shared_ptr<BagCell>>& cells,
                                  std::vector<std::shared_ptr<rt::DisplayObject>>& shown,
                                  std::function<void(BagCell&)> onTap, bool small) {
    // show copies this vector, so the pointer to it is needed only during the call.
    shown.assign(cells.begin(), cells.end());
    show(
        host, &shown,
        [onTap = std::move(onTap)](rt::DisplayObject* tapped) {
            // onTap is called only when the event's target is itself a BagCell; other targets are
            // dropped.
            if (auto* cell = dynamic_cast<BagCell*>(tapped); cell && onTap) onTap(*cell);
        },
        small, 0, 250, 4, 20, 0);
}

// A null host or list leaves the present grid untouched, while an empty list clears it.
void PetListController::show(const std::shared_ptr<rt::DisplayObjectContainer>& host,
                             const std::vector<std::shared_ptr<rt::DisplayObject>>* items, TapAction tap, bool small,
                             double x, double y, int columns, double hGap, double vGap, bool takeAway) {
    if (!host || !items) return;
    m_view = small ? m_short : m_tall;
    m_window = small ? m_rectSmall : m_rect;
    const auto& other = small ? m_tall : m_short;
    if (auto* p = other->parent()) p->removeChild(other.get());

    // The last show's taps come off before its items are let go (the caller may have freed them).
    clearList();
    // The copy shares ownership of the items, which keeps the raw pointers in m_taps valid until
    // the next clearList.
    m_items = *items;
    m_tap = std::move(tap);
    // draw divides by the column count, so zero and negative values become 1.
    m_columns = columns > 0 ? columns : 1;
    m_hGap = hGap;
    m_vGap = vGap;
    m_list = std::static_pointer_cast<rt::Sprite>(m_view->getChildByName("list_DB"));
    m_scrollBar = std::static_pointer_cast<rt::Sprite>(m_view->getChildByName("scrollBar_DB"));
    draw();
    if (!host->contains(m_view.get())) host->addChild(m_view);

    // One listener id is remembered at a time, so the old watch ends before a new one can start.
    if (m_watched) {
        m_watched->removeEventListener(m_removedId);
        m_watched = nullptr;
    }
    if (takeAway) {
        m_watched = m_view.get();
        m_removedId = m_view->addEventListener(rt::Event::REMOVED_FROM_STAGE, [this](rt::Event& e) {
            if (e.target() != m_watched) return;  // a child's removal, not the view's
            // Unwatched first: taking the view out raises the event again.
            m_watched->removeEventListener(m_removedId);
            auto* view = static_cast<rt::DisplayObject*>(m_view.get());
            m_watched = nullptr;
            clearList();
            if (auto* p = view->parent()) p->removeChild(view);
        });
    }
    // Read after the view has joined the host, since a view outside the display tree has no stage.
    // With the fallback width of 640 the grid stands at (640 - 487) / 2 = 76.5.
    const rt::Stage* stage = m_view->stage();
    const double stageWidth = stage ? stage->stageWidth() : 640;
    m_view->setX(x != 0 ? x : (stageWidth - WINDOW_WIDTH) / 2);
    m_view->setY(y);
}

// Leaves m_items alone, because draw calls this just before it reads them. m_list is null until
// the first show.
void PetListController::clearList() {
    for (auto& [item, id] : m_taps) item->removeEventListener(id);
    m_taps.clear();
    if (!m_list) return;
    while (m_list->numChildren() > 0) m_list->removeChildAt(0);
}

void PetListController::draw() {
    clearList();
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const auto& item = m_items[i];
        if (!item) continue;  // a gap keeps the places of the items after it
        // With 4 columns, index 6 goes to column 2 of row 1; at 100 wide and a gap of 20 its x is
        // 240. Each place is worked out from the item's own size, so rows and columns line up only
        // for items of equal size.
        const int c = static_cast<int>(i) % m_columns;
        const int r = static_cast<int>(i) / m_columns;
        item->setX(c * (item->width() + m_hGap));
        item->setY(r * (item->height() + m_vGap));
        // The listener holds a raw pointer, as a shared one would make the item own itself through
        // its listener and never be freed.
        auto id = item->addEventListener(rt::MouseEvent::CLICK, [this, raw = item.get()](rt::Event& e) {
            // A pet stops being new at its tile's first tap, before the owner sees the tap.
            if (auto* cell = dynamic_cast<BagCell*>(raw)) cell->removeNewIcon();
            if (m_tap) m_tap(dynamic_cast<rt::DisplayObject*>(e.target()));
            SoundManager::instance().playSFX(SoundType::se_button);
        });
        m_taps.emplace_back(item.get(), id);
        m_list->addChild(item);
    }
    if (m_items.empty()) {
        m_listHeight = 0;
        m_scrollBar->setVisible(false);
        return;
    }
    // Measured after the items are in the clip. A height of exactly 516 in the tall view hides the
    // bar, 517 shows it.
    const rt::Rect bounds = RectUtil::getFullBounds(*m_list);
    m_listHeight = bounds.height;
    m_scrollBar->setVisible(m_listHeight > m_window->height);
    ListUtil::registeredListVerticalControl(m_list, m_window, m_listHeight, m_scrollBar, true, ListUtil::NORMAL_SPEED);
}

}  // namespace velmora
