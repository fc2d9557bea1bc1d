// The pet grid: cell places with gaps, centring, the scroll bar against the window, the two views.
#include <gtest/gtest.h>

#include "game/controller/pet/PetListController.hpp"
#include "rt/display/Shape.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"

using namespace velmora;

namespace {

// The pet grid is driven here with plain drawn rectangles of known size, so every expected
// position and height can be worked out by hand. Each test passes a host and an item list to the
// shared grid, then reads back item positions, the scroll bar, and which of the tall and short
// views hangs on the host. The last test sends clicks through the items and takes the host off the
// stage. The fixture puts the host on the stage first and destroys the grid after each test.
std::shared_ptr<rt::DisplayObject> tile(double w, double h) {
    auto s = std::make_shared<rt::Sprite>();
    auto box = std::make_shared<rt::Shape>();
    box->graphics().beginFill(0x336699);
    box->graphics().drawRect(0, 0, w, h);
    box->graphics().endFill();
    s->addChild(box);
    return s;
}

class PetGrid : public ::testing::Test {
protected:
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>();
    std::shared_ptr<rt::Sprite> host = std::make_shared<rt::Sprite>();
    void SetUp() override { stage->addChild(host); }
    void TearDown() override { PetListController::destroy(); }
};

TEST_F(PetGrid, ItemsTakeThePlacesTheirIndexesGiveNullsLeaveGaps) {
    std::vector<std::shared_ptr<rt::DisplayObject>> items{tile(140, 170), nullptr, tile(140, 170), tile(140, 170)};
    auto& grid = PetListController::instance();
    // Three columns with gaps of 20 across and 0 down, placed at (35, 250). Index 2 lands at 2 *
    // (140 + 20) = 320, and index 3 wraps to column 0 of row 1, at y = 170.
    grid.show(host, &items, {}, false, 35, 250, 3, 20, 0);
    // The null entry uses up a cell but adds no child, so four entries give three children.
    EXPECT_EQ(grid.itemClip()->numChildren(), 3);
    EXPECT_DOUBLE_EQ(items[0]->x(), 0);
    EXPECT_DOUBLE_EQ(items[2]->x(), 320) << "the null entry keeps its cell";
    EXPECT_DOUBLE_EQ(items[3]->x(), 0) << "the fourth item starts the second row";
    EXPECT_DOUBLE_EQ(items[3]->y(), 170);
    EXPECT_DOUBLE_EQ(grid.tallView()->x(), 35);
    EXPECT_DOUBLE_EQ(grid.tallView()->y(), 250);
    EXPECT_FALSE(grid.scrollBar()->visible()) << "340 px fit the 516 px window";
}

TEST_F(PetGrid, ScrollBarOnlyForAListTallerThanItsWindow) {
    auto& grid = PetListController::instance();
    struct Case {
        int count;
        bool small;
        bool bar;
    };
    // Rows of 100 px, 4 per row: 5 rows = 500 px, 6 rows = 600 px.
    for (Case c : {Case{20, false, false}, Case{24, false, true}, Case{16, true, false}, Case{20, true, true},
                   Case{0, false, false}}) {
        std::vector<std::shared_ptr<rt::DisplayObject>> items;
        for (int i = 0; i < c.count; ++i) items.push_back(tile(100, 100));
        // With no gap between rows, the height is the row count times 100. The tall window takes
        // 500 px but not 600, the short one 400 but not 500, so 20 items need a bar only in the
        // short view.
        grid.show(host, &items, {}, c.small, 0, 250, 4, 20, 0);
        EXPECT_EQ(grid.scrollBar()->visible(), c.bar) << c.count << (c.small ? " short" : " tall");
    }
}

TEST_F(PetGrid, CentresOnXZeroAndKeepsOneViewOnScreen) {
    std::vector<std::shared_ptr<rt::DisplayObject>> items{tile(100, 100)};
    auto& grid = PetListController::instance();
    grid.show(host, &items);
    // An x of 0, the default, asks for centring rather than the left edge: a 487 px view in a
    // width of 640 starts at 76.5.
    EXPECT_DOUBLE_EQ(grid.tallView()->x(), (640 - 487) / 2.0);
    EXPECT_TRUE(host->contains(grid.tallView().get()));
    grid.show(host, &items, {}, true);
    EXPECT_TRUE(host->contains(grid.shortView().get()));
    EXPECT_EQ(grid.tallView()->parent(), nullptr) << "the two views never show together";
    // Neither call asks for the short view, so had either been acted on, the tall view would have
    // replaced it.
    grid.show(nullptr, &items);
    grid.show(host, nullptr);
    EXPECT_TRUE(host->contains(grid.shortView().get())) << "a missing host or list changes nothing";
}

TEST_F(PetGrid, TapReportsTheTappedItemAndTakeAwayClearsOnRemoval) {
    std::vector<std::shared_ptr<rt::DisplayObject>> items{tile(100, 100), tile(100, 100)};
    rt::DisplayObject* tapped = nullptr;
    auto& grid = PetListController::instance();
    // The final true turns on clearing at removal, which the second half of the test relies on.
    grid.show(host, &items, [&](rt::DisplayObject* o) { tapped = o; }, false, 35, 250, 3, 20, 0, true);
    rt::MouseEvent click(rt::MouseEvent::CLICK);
    items[1]->dispatchEvent(click);
    EXPECT_EQ(tapped, items[1].get());
    // Only the host is removed, yet the view must leave the host and the items must leave the
    // clip.
    stage->removeChild(host.get());
    EXPECT_EQ(grid.tallView()->parent(), nullptr);
    EXPECT_EQ(grid.itemClip()->numChildren(), 0);
    // Reset first, because the earlier tap left a pointer here and a stray report could not be
    // told from it.
    tapped = nullptr;
    items[0]->dispatchEvent(click);
    EXPECT_EQ(tapped, nullptr) << "cleared items no longer report taps";
}

}  // namespace
