/*
 * Checks the scrolling that ListUtil adds to a sprite, by sending pointer events through a stage
 * and running tweens on a virtual clock. The window rectangle is shared between test and control:
 * a drag changes its x or y, and the tests read the scroll position from it. The usual course is
 * to fill the list, register it, press, move and release, then run the clock until the closing
 * tween has ended. Cell blocks, the slider and the end of a registration are checked by the same
 * means.
 */
#include <gtest/gtest.h>

#include "WidgetTestSupport.hpp"
#include "org/core/Singleton.hpp"
#include "org/utils/ListUtil.hpp"
#include "org/utils/RectUtil.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"

using namespace velmora;
using velmora::testing::cell;
using velmora::testing::runFor;

namespace {
// A list of `count` 100 x 100 cells in rows of 4 at (20, 100) on the stage, a 400 x 200 window.
class ListUtilTest : public ::testing::Test {
protected:
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>();
    std::shared_ptr<rt::Sprite> list = std::make_shared<rt::Sprite>();
    // Scroll position and clip size in one: y 150 means that the content from 150 to 350 is shown.
    // Registration sets y to 0, so a test that needs another start sets it afterwards.
    std::shared_ptr<rt::Rect> window = std::make_shared<rt::Rect>(0, 0, 400, 200);
    std::vector<std::shared_ptr<rt::Sprite>> cells;

    void SetUp() override {
        rt::Clock::instance().setVirtual(true);
        list->setX(20);
        list->setY(100);
        stage->addChild(list);
    }
    // Integer division gives the row: cell 6 goes to column 2 of row 1, at (200, top + 100). With
    // 40 cells the content is 10 rows, 1000 high.
    void fill(int count, double top = 0) {
        for (int i = 0; i < count; ++i) {
            cells.push_back(cell((i % 4) * 100, top + (i / 4) * 100, 100, 100));
            list->addChild(cells.back());
        }
    }
    double contentHeight() { return RectUtil::getFullBounds(*list).height; }
    void press(double y) { stage->dispatchPointer(rt::MouseEvent::MOUSE_DOWN, 150, y); }
    void move(double y) { stage->dispatchPointer(rt::MouseEvent::MOUSE_MOVE, 150, y); }
    void release(double y) { stage->dispatchPointer(rt::MouseEvent::MOUSE_UP, 150, y); }
    // A drag from y0 to y1 in three moves over 3 frames (well within 300 ms), released at y1.
    void flick(double y0, double y1) {
        press(y0);
        // runFor(10) still advances one whole frame of 41 ms, so the moves take 123 ms together.
        // From 250 to 100 the pointer passes 200 and 150 on its way.
        for (int k = 1; k <= 3; ++k) {
            runFor(10);
            move(y0 + (y1 - y0) * k / 3);
        }
        release(y1);
    }
};
}  // namespace

TEST_F(ListUtilTest, RegistrationPutsTheWindowAtTheTopAndMeasuresTheWholeContent) {
    fill(40);
    *window = rt::Rect(0, 500, 400, 200);
    ListUtil::registeredListVerticalControl(list, window, contentHeight(), nullptr, false);
    EXPECT_EQ(window->y, 0);
    ASSERT_TRUE(list->scrollRect());
    EXPECT_EQ(*list->scrollRect(), *window);
    // The clip window does not shrink what the content measures.
    EXPECT_EQ(contentHeight(), 1000);
    // The measure is in the list's own units: at half scale the four columns still count as 400
    // wide.
    list->setScaleX(0.5);
    list->setScaleY(0.5);
    EXPECT_EQ(RectUtil::getFullBounds(*list).width, 400);
}

TEST_F(ListUtilTest, FlickFiguresForBothSpeeds) {
    struct Case {
        int speed;
        double start, afterFlick;
    } cases[] = {
        {ListUtil::NORMAL_SPEED, 0, 250},    // 150 while dragging, then 150 / 1.5
        {ListUtil::HIGH_SPEED, 0, 300},      // then 150 / 1
        {ListUtil::NORMAL_SPEED, 650, 800},  // stops at the end of the content (1000 - 200)
    };
    fill(40);
    // Each case registers the same list again, which puts the window back to 0 before the start is
    // set. In the last case the drag alone reaches 650 + 150 = 800, and the limit cuts off the
    // further 100.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        ListUtil::registeredListVerticalControl(list, window, 1000, nullptr, false, c.speed);
        window->y = c.start;
        flick(250, 100);
        EXPECT_DOUBLE_EQ(window->y, std::min(c.start + 150, 850.0));
        runFor(600);
        EXPECT_NEAR(window->y, c.afterFlick, 1e-6);
        EXPECT_TRUE(list->mouseChildren());
    }
}

TEST_F(ListUtilTest, ASlowDragPastTheTopReturnsToZero) {
    fill(40);
    ListUtil::registeredListVerticalControl(list, window, 1000, nullptr, false);
    press(200);
    move(260);
    move(300);
    EXPECT_DOUBLE_EQ(window->y, -100);
    // Holding the pointer makes the drag too long for a flick, so the release only starts the
    // return to the top. The 250 ms that follow run as 7 frames, 287 ms, and the window is then
    // still on its way.
    runFor(400);
    release(300);
    runFor(250);
    EXPECT_GT(window->y, -100);
    EXPECT_LT(window->y, 0);
    runFor(300);
    EXPECT_DOUBLE_EQ(window->y, 0);
}

TEST_F(ListUtilTest, AShortListSnapsBackToTheTopAfterAFlick) {
    fill(4);
    // Content of 100 in a window of 200 leaves nothing to scroll, so even a flick that has pulled
    // y to 100 must end at 0.
    ListUtil::registeredListVerticalControl(list, window, 100, nullptr, false);
    flick(250, 150);
    EXPECT_DOUBLE_EQ(window->y, 100);
    runFor(600);
    EXPECT_DOUBLE_EQ(window->y, 0);
}

TEST_F(ListUtilTest, SmallMovesKeepTheTapLongerDragsTakeIt) {
    fill(40);
    int taps = 0;
    cells[1]->addEventListener(rt::MouseEvent::CLICK, [&](rt::Event&) { ++taps; });
    ListUtil::registeredListVerticalControl(list, window, 1000, nullptr, false);
    // Pointer x 150 is 130 inside the list, over cells[1]. Moving by 5 scrolls but leaves the
    // click; moving by 10 switches mouseChildren off, so the cell gets no click, and the release
    // switches it on again.
    press(150);
    move(145);
    EXPECT_DOUBLE_EQ(window->y, 5) << "the list follows the finger";
    release(145);
    EXPECT_EQ(taps, 1);
    // The closing tween has to finish first, or it could move the window again after the position
    // is put back by hand.
    runFor(600);
    window->y = 0;
    list->setScrollRect(*window);
    press(150);
    move(140);
    EXPECT_FALSE(list->mouseChildren());
    release(140);
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(list->mouseChildren());
}

TEST_F(ListUtilTest, BlocksOfTheWindowSizeShowWhenAnEndOrTheCornerIsInView) {
    fill(40);
    ListUtil::registeredListVerticalControl(list, window, 1000);
    // Two rows of four fit into the window's height of 200, so 40 cells make five blocks of 8.
    EXPECT_EQ(ListUtil::blockSizes(list.get()), (std::vector<std::size_t>{8, 8, 8, 8, 8}));
    // Reads the first cell of each row; the loop at the end of the test checks that the rest of
    // the row agrees with it.
    auto shown = [&] {
        std::vector<bool> rows;
        for (int r = 0; r < 10; ++r) rows.push_back(cells[r * 4]->visible());
        return rows;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Drag the window to y 150: block 1 holds the window's corner, block 2 its start point.
    press(290);
    move(140);
    EXPECT_DOUBLE_EQ(window->y, 150);
    EXPECT_EQ(shown(), (std::vector<bool>{1, 1, 1, 1, 0, 0, 0, 0, 0, 0}));
    // No clock time passed during the drag, so it counts as a flick: 150 + 150 / 1.5 = 250.
    release(140);
    runFor(600);
    EXPECT_NEAR(window->y, 250, 1e-6);
    press(290);
    move(100);  // y 440: block 3 holds the corner, block 4 starts at 600 inside the window
    EXPECT_NEAR(window->y, 440, 1e-6);
    EXPECT_EQ(shown(), (std::vector<bool>{0, 0, 0, 0, 1, 1, 1, 1, 0, 0}));
    for (int i = 0; i < 40; ++i) EXPECT_EQ(cells[i]->visible(), cells[i / 4 * 4]->visible()) << i;
    release(100);
}

TEST_F(ListUtilTest, NoCellAtTheWindowMakesOneBlockPerCellAndDoesNotLoop) {
    fill(8, 500);  // every cell lies below the window
    // With no cell in view the first block stays empty and gives no size for the others, so each
    // cell gets a block of its own.
    ListUtil::registeredListVerticalControl(list, window, 700);
    EXPECT_EQ(ListUtil::blockSizes(list.get()), (std::vector<std::size_t>{0, 1, 1, 1, 1, 1, 1, 1, 1}));
    for (auto& c : cells) EXPECT_FALSE(c->visible());
    // The press lands where no cell is drawn and the drag goes on above the list, yet both count.
    // The window ends at 483.33 and reaches to 683.33, which takes in the rows at 500 and 600.
    flick(290, 0);
    runFor(600);
    EXPECT_NEAR(window->y, 290 + 290 / 1.5, 1e-6);
    for (auto& c : cells) EXPECT_TRUE(c->visible());
    press(290);
    move(440);  // y 333: only the first row's origins are in the window
    for (int i = 0; i < 8; ++i) EXPECT_EQ(cells[i]->visible(), i < 4) << i;
    release(440);
    runFor(600);

    auto empty = std::make_shared<rt::Sprite>();
    stage->addChild(empty);
    ListUtil::registeredListVerticalControl(empty, std::make_shared<rt::Rect>(0, 0, 100, 100), 0);
    EXPECT_EQ(ListUtil::blockSizes(empty.get()), (std::vector<std::size_t>{0}));
}

TEST_F(ListUtilTest, TheSliderFollowsThePositionAlongTheBar) {
    fill(40);
    auto bar = std::make_shared<rt::Sprite>();
    auto bg = cell(0, 0, 16, 369);
    bg->setName("bg");
    auto slider = cell(0, 0, 12, 60);
    slider->setName("slider");
    bar->addChild(bg);
    bar->addChild(slider);
    list->setY(700);  // the window covers stage y 700 to 900
    ListUtil::registeredListVerticalControl(list, window, 1000, bar, false);
    EXPECT_DOUBLE_EQ(slider->y(), 3.35);
    struct Case {
        double to, slider;
    } cases[] = {
        {490, 3.35 + 0.5 * 304},  // y 400 of 800
        {90, 307.35},             // y 800, the end
        {40, 307.35},             // y 850, past the end: limited
        {950, 3.35},              // y -60, pulled past the top
    };
    // Moving from 890 to 490 scrolls 400 of the possible 800, so the slider stands half way along
    // its travel of 304. killAll drops a tween left by the release, which could otherwise run on
    // into the next case.
    for (const auto& c : cases) {
        window->y = 0;
        press(890);
        move(c.to);
        EXPECT_NEAR(slider->y(), c.slider, 1e-9) << c.to;
        release(c.to);
        rt::Tween::killAll();
    }
    ListUtil::registeredListVerticalControl(list, window, 150, bar, false);  // shorter than the window
    EXPECT_DOUBLE_EQ(slider->y(), 3.35);
}

TEST_F(ListUtilTest, LeavingTheStageEndsTheControlAndPressesOutsideAreIgnored) {
    fill(40);
    ListUtil::registeredListVerticalControl(list, window, 1000, nullptr, false);
    press(600);  // below the window: not on the list
    move(100);
    release(100);
    EXPECT_DOUBLE_EQ(window->y, 0);
    // Leaving the stage ends the registration and coming back does not renew it, so the second
    // drag leaves the window alone.
    stage->removeChild(list);
    EXPECT_FALSE(ListUtil::isRegistered(list.get()));
    stage->addChild(list);
    press(200);
    move(100);
    release(100);
    EXPECT_DOUBLE_EQ(window->y, 0);
    ListUtil::clearListControl(list.get());  // not registered: nothing happens
}

TEST_F(ListUtilTest, HorizontalListsScrollAlongX) {
    for (int i = 0; i < 10; ++i) {
        cells.push_back(cell(i * 100, 0, 100, 100));
        list->addChild(cells.back());
    }
    auto strip = std::make_shared<rt::Rect>(0, 0, 300, 100);
    // The drag gives 150 and the throw adds 150 / 1.5 = 100, well inside the limit of 1000 - 300 =
    // 700.
    ListUtil::registeredListHorizontalControl(list, strip, 1000, nullptr, false);
    stage->dispatchPointer(rt::MouseEvent::MOUSE_DOWN, 300, 150);
    runFor(10);
    stage->dispatchPointer(rt::MouseEvent::MOUSE_MOVE, 150, 150);
    stage->dispatchPointer(rt::MouseEvent::MOUSE_UP, 150, 150);
    EXPECT_DOUBLE_EQ(strip->x, 150);
    runFor(600);
    EXPECT_NEAR(strip->x, 250, 1e-6);
}
