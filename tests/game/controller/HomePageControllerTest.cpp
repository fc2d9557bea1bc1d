#include <gtest/gtest.h>

#include "../../org/module/ui/common/DialogTestStage.hpp"
#include "game/controller/HomePageController.hpp"
#include "game/data/NewsData.hpp"
#include "lib/net/rpc/WireValue.hpp"
#include "rt/display/Shape.hpp"
#include "rt/display/Sprite.hpp"

namespace velmora {
namespace {

using testing::DialogStage;

// A home screen whose bar is a button-sized target of the given height, on a 960 px stage with a
// 100 px hub bar.
class BarDrag : public ::testing::Test {
protected:
    ~BarDrag() override { Singleton<HomePageController>::destroy(); }
    void build(double barHeight) {
        Singleton<HomePageController>::destroy();
        screen = std::make_shared<rt::Sprite>();
        bar = std::make_shared<rt::Sprite>();
        bar->setName("buttonBar_DB");
        auto button = std::make_shared<rt::Sprite>();
        auto art = std::make_shared<rt::Shape>();
        art->graphics().beginFill(0x3366CC);
        art->graphics().drawRect(0, 0, 640, barHeight);
        art->graphics().endFill();
        button->addChild(art);
        button->addEventListener(rt::MouseEvent::CLICK, [this](rt::Event&) { ++taps; });
        bar->addChild(button);
        screen->addChild(bar);
        world.stage->addChild(screen);
        HomePageController::instance().hubBarHeight = 100;
        HomePageController::instance().init(screen);
    }
    DialogStage world;
    std::shared_ptr<rt::Sprite> screen, bar;
    int taps = 0;
};

TEST_F(BarDrag, DragsFlicksAndBounds) {
    struct Row {
        const char* what;
        double barHeight;
        double startY;
        std::vector<double> steps;
        int pauseFrames;  // before the release: 8 frames (336 ms) make it no flick
        double endY;
        bool tapped;
    } rows[] = {
        {"5 px steps keep the tap", 1400, -100, {-5, -5, -5}, 0, -100 - 15 - 10, true},
        {"6 px steps make a drag", 1400, -100, {-6, -6}, 8, -112, false},
        {"flick inside the bounds goes on by two thirds", 1400, -100, {-30}, 0, -100 - 30 - 20, false},
        {"flick past the upper bound stops at 0", 1400, -40, {30}, 0, 0, false},
        {"release above 0 springs back", 1400, -20, {30}, 0, 0, false},
        {"flick past the lower bound stops on it", 1400, -500, {-30}, 0, 960 - 1400 - 100, false},
        {"release below the lower bound springs back", 1400, -500, {-30, -30}, 0, 960 - 1400 - 100, false},
        {"slow drag above 0 springs back", 1400, 0, {20, 20}, 8, 0, false},
        {"slow drag inside the bounds stays", 1400, -100, {-20, -20}, 8, -140, false},
        {"a bar that fits springs back to 0", 600, 0, {-20, -20}, 8, 0, false},
    };
    for (const auto& r : rows) {
        taps = 0;
        build(r.barHeight);
        bar->setY(r.startY);
        double y = 500;
        world.stage->dispatchPointer(rt::MouseEvent::MOUSE_DOWN, 320, y);
        for (double s : r.steps) {
            y += s;
            world.stage->dispatchPointer(rt::MouseEvent::MOUSE_MOVE, 320, y);
        }
        world.frames(r.pauseFrames);
        world.stage->dispatchPointer(rt::MouseEvent::MOUSE_UP, 320, y);
        world.frames(20);
        EXPECT_NEAR(bar->y(), r.endY, 0.5) << r.what;
        EXPECT_EQ(taps > 0, r.tapped) << r.what;
        EXPECT_TRUE(screen->mouseChildren()) << r.what;
    }
}

TEST(Banners, EachReplyReplacesTheList) {
    auto& data = NewsData::instance();
    data.load(WireValue::array({WireValue::array({"a.png", 1, "shop"}), WireValue::array({"b.png", 1, "pet"})}));
    ASSERT_EQ(data.news().size(), 2u);
    data.load(WireValue::array({WireValue::array({"c.png", 1, "http://example.invalid"})}));
    EXPECT_EQ(data.news().size(), 1u) << "a second login's reply does not add to the first";
    NewsData::destroy();
}

}  // namespace
}  // namespace velmora
