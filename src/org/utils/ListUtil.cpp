/*
 * Makes a long list scroll inside a window by dragging and flicking, with an optional slider and
 * hiding of cells out of view. registerList() creates a Control for the list and keeps it in
 * ListRegistry under the list's address. A press on the stage starts a drag, moves shift the
 * window, and a release either flicks or settles back into range; update() then applies the
 * window, places the slider and switches blocks. The window rectangle is shared with the caller,
 * and its x or y is the scroll position. Registering again or taking the list off the stage ends
 * the control.
 */
#include "org/utils/ListUtil.hpp"

#include <cmath>
#include <map>

#include "org/core/Singleton.hpp"
#include "org/manager/GlobalManager.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/time/Clock.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora {

namespace {

constexpr double kDragSlop = 10;        // px from the press before cells stop taking taps
constexpr std::int64_t kFlickMs = 300;  // a release sooner than this after the press flicks
constexpr double kMotionSeconds = 0.5;
constexpr double kSliderTop = 3.35;

// A run of neighbouring cells shown and hidden together. Its end corner comes from the last cell
// alone, so cells must be laid out in child order for the block to cover them.
struct BlockMap {
    rt::Point startPoint;
    rt::Point endPoint;
    std::vector<std::weak_ptr<rt::DisplayObject>> children;
    bool visible = false;

    void close() {
        if (children.empty()) return;
        if (auto last = children.back().lock()) endPoint = {last->x() + last->width(), last->y() + last->height()};
    }
    void show(bool on) {
        visible = on;
        for (auto& c : children)
            if (auto cell = c.lock()) cell->setVisible(on);
    }
};

// One registered list: its window, content length, scroll bar, blocks and the drag in progress.
struct Control : std::enable_shared_from_this<Control> {
    std::weak_ptr<rt::DisplayObjectContainer> list;
    std::shared_ptr<rt::Rect> window;
    double length = 0;
    std::weak_ptr<rt::DisplayObjectContainer> scrollBar;
    bool blockShow = true;
    bool vertical = true;
    double divisor = 1.5;
    std::vector<BlockMap> blocks;

    // After registration this raw pointer may be used only behind stageLive(), since the stage can
    // go before the control does.
    rt::Stage* stage = nullptr;
    std::weak_ptr<bool> stageAlive;
    rt::ListenerId pressId = 0, moveId = 0, upId = 0, removedId = 0;
    std::int64_t pressTime = 0;
    double firstPos = 0, lastPos = 0;

    double& pos() const { return vertical ? window->y : window->x; }
    double span() const { return vertical ? window->height : window->width; }
    bool stageLive() const { return stage && !stageAlive.expired(); }

    void update(bool clamp) {
        auto l = list.lock();
        if (!l) return;
        double& p = pos();
        if (clamp) {
            // Only a flick asks for clamping, and it checks length > span() first, so length -
            // span() is positive here.
            if (p < 0)
                p = 0;
            else if (p + span() > length)
                p = length - span();
        }
        l->setScrollRect(*window);
        placeSlider();
        if (blockShow) updateBlocks();
    }

    void placeSlider() {
        auto bar = scrollBar.lock();
        if (!bar) return;
        auto slider = bar->getChildByName("slider");
        auto bg = bar->getChildByName("bg");
        if (!slider || !bg) return;
        const double barSize = vertical ? bg->height() : bg->width();
        const double sliderSize = vertical ? slider->height() : slider->width();
        const double range = length - span();
        double at = kSliderTop;
        if (range > 0) {
            // The 5 is the two end margins together, 3.35 + 1.65. With a bar of 200, a slider of
            // 40, length 1000 and a span of 400, position 300 gives 3.35 + 0.5 * 155 = 80.85, and
            // position 600 gives 158.35, exactly the cap below.
            at = kSliderTop + pos() / range * (barSize - sliderSize - 5);
            at = std::min(at, barSize - sliderSize - 1.65);
            if (at <= 0) at = kSliderTop;
        }
        vertical ? slider->setY(at) : slider->setX(at);
    }

    void buildBlocks() {
        auto l = list.lock();
        if (!l) return;
        blocks.clear();
        const auto cells = l->children();
        BlockMap first;
        first.visible = true;
        std::size_t n = 0;
        for (const auto& cell : cells) {
            // A cell counts as in the window by its x and y alone. registerList() has put the
            // window at (0, 0) by now.
            if (window->contains(cell->x(), cell->y())) {
                cell->setVisible(true);
                if (first.children.empty()) first.startPoint = {cell->x(), cell->y()};
                first.children.push_back(cell);
                ++n;
            } else {
                cell->setVisible(false);
            }
        }
        first.close();
        blocks.push_back(std::move(first));
        // Without a cell at the window the block size would be 0: each cell becomes its own block.
        const std::size_t size = n > 0 ? n : 1;
        // The rest is cut by index from n on, so the cells in the window must be the first
        // children. With 23 cells and 5 in the window the blocks hold 5, 5, 5, 5 and 3. Corners
        // are taken once here, so a list whose cells change needs registering again.
        for (std::size_t i = n; i < cells.size(); i += size) {
            BlockMap b;
            b.startPoint = {cells[i]->x(), cells[i]->y()};
            for (std::size_t k = i; k < std::min(cells.size(), i + size); ++k) b.children.push_back(cells[k]);
            b.close();
            blocks.push_back(std::move(b));
        }
        if (n == 0) updateBlocks();
    }

    void updateBlocks() {
        const rt::Rect& w = *window;
        for (auto& b : blocks) {
            if (b.children.empty()) continue;
            // The third test catches a block larger than the window: one spanning y 0 to 500 has
            // both ends outside a window at y 100 with height 200, yet the window's corner lies
            // inside it.
            const bool inView =
                w.containsPoint(b.startPoint) || w.containsPoint(b.endPoint) ||
                (b.startPoint.x <= w.x && w.x <= b.endPoint.x && b.startPoint.y <= w.y && w.y <= b.endPoint.y);
            if (inView && !b.visible)
                b.show(true);
            else if (!inView && b.visible)
                b.show(false);
        }
    }

    // Exposes the scroll position as one property, "pos", on either axis. The raw window address
    // identifies the target, and killTweensOf() is given the same address to stop the motion.
    rt::TweenTarget windowTarget() const {
        std::weak_ptr<rt::Rect> weak = window;
        const bool v = vertical;
        return rt::TweenTarget(
            std::weak_ptr<const void>(window), window.get(),
            [weak, v](std::string_view p) -> std::optional<double> {
                auto w = weak.lock();
                if (!w || p != "pos") return std::nullopt;
                return v ? w->y : w->x;
            },
            [weak, v](std::string_view p, double value) {
                auto w = weak.lock();
                if (!w || p != "pos") return false;
                (v ? w->y : w->x) = value;
                return true;
            });
    }

    void moveTo(double to, bool clampEachFrame, bool thenSettle) {
        std::weak_ptr<Control> weak = weak_from_this();
        rt::TweenVars vars;
        vars.set("pos", to);
        vars.onUpdate = [weak, clampEachFrame] {
            if (auto c = weak.lock()) c->update(clampEachFrame);
        };
        if (thenSettle)
            vars.onComplete = [weak] {
                if (auto c = weak.lock()) c->settle();
            };
        rt::Tween::to(windowTarget(), kMotionSeconds, std::move(vars));
    }

    void settle() {
        const double p = pos();
        // Short content must be caught here: with length 300 and span 400 the second test would
        // send the list to -100.
        if (p < 0 || length < span())
            moveTo(0, false, false);
        else if (p + span() > length)
            moveTo(length - span(), false, false);
    }

    double pointerPos(const rt::Event& e) const {
        const auto* m = dynamic_cast<const rt::MouseEvent*>(&e);
        if (!m) return 0;
        return vertical ? m->stageY() : m->stageX();
    }

    void onPress(rt::Event& e) {
        auto l = list.lock();
        const auto* m = dynamic_cast<const rt::MouseEvent*>(&e);
        if (!l || !m || !stageLive()) return;
        if (!l->hitTestPoint(m->stageX(), m->stageY(), false)) return;
        pressTime = rt::Clock::instance().nowMs();
        // A press stops a running motion, so the tween and the drag do not both write the
        // position.
        rt::Tween::killTweensOf(window.get());
        // Clears the listeners of an earlier press whose release never arrived; otherwise their
        // ids would be overwritten below and they could no longer be removed.
        endDrag();
        std::weak_ptr<Control> weak = weak_from_this();
        moveId = stage->addEventListener(rt::MouseEvent::MOUSE_MOVE, [weak](rt::Event& ev) {
            if (auto c = weak.lock()) c->onMove(ev);
        });
        upId = stage->addEventListener(rt::MouseEvent::MOUSE_UP, [weak](rt::Event& ev) {
            if (auto c = weak.lock()) c->onRelease(ev);
        });
        firstPos = lastPos = pointerPos(e);
    }

    void onMove(rt::Event& e) {
        auto l = list.lock();
        if (!l) return;
        const double cur = pointerPos(e);
        if (std::abs(cur - firstPos) >= kDragSlop) l->setMouseChildren(false);
        // The window moves against the pointer: dragging from 300 to 280 adds 20. Nothing is
        // clamped, so the list can be pulled past either end until the release.
        pos() += lastPos - cur;
        update(false);
        lastPos = cur;
    }

    void onRelease(rt::Event& e) {
        const double releasePos = pointerPos(e);
        const bool quick = rt::Clock::instance().nowMs() - pressTime < kFlickMs;
        if (quick && length > span()) {
            // The flick adds to what the drag has already moved. Pressed at 500 and released at
            // 350 with divisor 1.5, the list goes (500 - 350) / 1.5 = 100 further. A list already
            // pulled past an end returns to that end instead.
            const double p = pos();
            if (p < 0)
                moveTo(0, false, true);
            else if (p + span() > length)
                moveTo(length - span(), false, true);
            else
                moveTo(p + (firstPos - releasePos) / divisor, true, true);
        } else {
            settle();
        }
        endDrag();
        if (auto l = list.lock()) l->setMouseChildren(true);
    }

    // Drops the stage's move and release subscriptions of a drag in progress.
    void endDrag() {
        if (stageLive()) {
            if (moveId) stage->removeEventListener(moveId);
            if (upId) stage->removeEventListener(upId);
        }
        moveId = upId = 0;
    }

    void unsubscribe() {
        endDrag();
        if (stageLive() && pressId) stage->removeEventListener(pressId);
        pressId = 0;
        if (auto l = list.lock(); l && removedId) l->removeEventListener(removedId);
        removedId = 0;
        if (window) rt::Tween::killTweensOf(window.get());
    }
};

// The registered lists. Dropping it leaves the subscriptions in place: they hold the controls
// weakly and do nothing once the controls are gone.
class ListRegistry : public Singleton<ListRegistry> {
public:
    explicit ListRegistry(Token) {}
    std::map<const rt::DisplayObjectContainer*, std::shared_ptr<Control>> controls;
};

rt::Stage* pressStage(const rt::DisplayObjectContainer& list) {
    if (GlobalManager::exists() && GlobalManager::instance().stage) return GlobalManager::instance().stage;
    return list.stage();
}

void registerList(const std::shared_ptr<rt::DisplayObjectContainer>& list, const std::shared_ptr<rt::Rect>& rect,
                  double length, const std::shared_ptr<rt::DisplayObjectContainer>& scrollBar, bool blockShow,
                  bool vertical, double divisor) {
    if (!list || !rect) return;
    auto control = std::make_shared<Control>();
    control->list = list;
    control->window = rect;
    control->length = length;
    control->scrollBar = scrollBar;
    control->blockShow = blockShow;
    control->vertical = vertical;
    control->divisor = divisor;
    rect->x = 0;
    rect->y = 0;
    control->update(false);
    // Must come before the new control enters the map under the same key, or it would remove that
    // one. Replacing the entry alone would leave the old control's subscriptions on the stage.
    ListUtil::clearListControl(list.get());
    if (blockShow) control->buildBlocks();
    control->stage = pressStage(*list);
    // Without a stage the list still gets its window, slider and blocks, but cannot be dragged.
    if (control->stage) {
        control->stageAlive = control->stage->aliveToken();
        std::weak_ptr<Control> weak = control;
        control->pressId = control->stage->addEventListener(rt::MouseEvent::MOUSE_DOWN, [weak](rt::Event& e) {
            if (auto c = weak.lock()) c->onPress(e);
        });
    }
    const rt::DisplayObjectContainer* key = list.get();
    control->removedId = list->addEventListener(rt::Event::REMOVED_FROM_STAGE, [key](rt::Event& e) {
        if (e.target() == key) ListUtil::clearListControl(key);
    });
    ListRegistry::instance().controls[key] = std::move(control);
}

}  // namespace

void ListUtil::registeredListVerticalControl(const std::shared_ptr<rt::DisplayObjectContainer>& list,
                                             const std::shared_ptr<rt::Rect>& rect, double listHeight,
                                             const std::shared_ptr<rt::DisplayObjectContainer>& scrollBar,
                                             bool blockShow, int speed) {
    // The divisor shortens a flick: 1.0 carries the list on by the full drag distance, 1.5 by two
    // thirds of it.
    registerList(list, rect, listHeight, scrollBar, blockShow, true, speed == HIGH_SPEED ? 1.0 : 1.5);
}

void ListUtil::registeredListHorizontalControl(const std::shared_ptr<rt::DisplayObjectContainer>& list,
                                               const std::shared_ptr<rt::Rect>& rect, double listWidth,
                                               const std::shared_ptr<rt::DisplayObjectContainer>& scrollBar,
                                               bool blockShow) {
    registerList(list, rect, listWidth, scrollBar, blockShow, false, 1.5);
}

void ListUtil::clearListControl(const rt::DisplayObjectContainer* list) {
    if (!ListRegistry::exists()) return;
    auto& controls = ListRegistry::instance().controls;
    auto it = controls.find(list);
    if (it == controls.end()) return;
    // Moved out before the erase, so the control outlives its map entry until unsubscribe() is
    // done.
    auto control = std::move(it->second);
    controls.erase(it);
    control->unsubscribe();
}

bool ListUtil::isRegistered(const rt::DisplayObjectContainer* list) {
    return ListRegistry::exists() && ListRegistry::instance().controls.count(list) != 0;
}

std::vector<std::size_t> ListUtil::blockSizes(const rt::DisplayObjectContainer* list) {
    // Stays empty for a list registered without block hiding as well. When no cell was in the
    // window, the first size is 0.
    std::vector<std::size_t> sizes;
    if (!isRegistered(list)) return sizes;
    for (const auto& b : ListRegistry::instance().controls.at(list)->blocks) sizes.push_back(b.children.size());
    return sizes;
}

}  // namespace velmora
