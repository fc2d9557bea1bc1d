#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "org/core/Singleton.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/events/EventDispatcher.hpp"
#include "rt/display/Rect.hpp"

namespace velmora {

class BagCell;

// The one scrolling grid of the pet screens and the friend and mercenary lists, in a tall
// (487 x 516) and a short (487 x 444) view. The caller builds, orders and frees the items; the
// grid lays them out in rows and columns, scrolls them inside its window and reports taps.
class PetListController : public Singleton<PetListController> {
public:
    using TapAction = std::function<void(rt::DisplayObject*)>;
    static constexpr double WINDOW_WIDTH = 487;
    static constexpr double TALL_HEIGHT = 516;
    static constexpr double SHORT_HEIGHT = 444;

    explicit PetListController(Token);
    // Takes its tap listeners off the caller's items, which outlive the grid.
    ~PetListController();

    // Shows the items (null entries leave their cell empty) on the host. x 0 centres the grid on
    // the stage; with takeAway the grid leaves the host when the host leaves the stage.
    void show(const std::shared_ptr<rt::DisplayObjectContainer>& host,
              const std::vector<std::shared_ptr<rt::DisplayObject>>* items, TapAction tap = {}, bool small = false,
              double x = 0, double y = 250, int columns = 4, double hGap = 0, double vGap = 0, bool takeAway = false);

    // Shows the pet screens' tiles in their usual placement (centred, y 250, four columns 20 apart),
    // kept in shown; a tap on a tile calls onTap with it.
    void showCells(const std::shared_ptr<rt::DisplayObjectContainer>& host,
                   const std::vector<std::shared_ptr<BagCell>>& cells,
                   std::vector<std::shared_ptr<rt::DisplayObject>>& shown, std::function<void(BagCell&)> onTap,
                   bool small);

    const std::shared_ptr<rt::Sprite>& tallView() const { return m_tall; }
    const std::shared_ptr<rt::Sprite>& shortView() const { return m_short; }
    // The item clip and scroll bar of the view in use.
    const std::shared_ptr<rt::Sprite>& itemClip() const { return m_list; }
    const std::shared_ptr<rt::Sprite>& scrollBar() const { return m_scrollBar; }
    double listHeight() const { return m_listHeight; }

private:
    std::shared_ptr<rt::Sprite> makeView(double height);
    void draw();
    void clearList();

    std::shared_ptr<rt::Sprite> m_tall, m_short, m_view, m_list, m_scrollBar;
    std::shared_ptr<rt::Rect> m_rect, m_rectSmall, m_window;
    std::vector<std::shared_ptr<rt::DisplayObject>> m_items;
    std::vector<std::pair<rt::DisplayObject*, rt::ListenerId>> m_taps;
    TapAction m_tap;
    int m_columns = 4;
    double m_hGap = 0, m_vGap = 0, m_listHeight = 0;
    rt::ListenerId m_removedId = 0;
    rt::EventDispatcher* m_watched = nullptr;
};

}  // namespace velmora
