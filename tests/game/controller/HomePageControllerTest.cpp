/*
 * Drives the home screen with pointer events and stepped frames, and checks where its button bar,
 * buttons and banner carousel end up. The bar tests build a minimal screen by hand; the others
 * open the shipped layout, load banners into NewsData and read results back through
 * HomePageController, PopUpManager and the recorded addresses. These singletons and the static
 * NewsBox_CP::RECT() outlive a single test, so their state is set or dropped before a test relies
 * on it. Pointer events act at once, while glides, turns and entrances need frames to run.
 */
#include <gtest/gtest.h>

#include <optional>

#include "../../org/module/ui/common/HubTestStage.hpp"
#include "game/controller/MapController.hpp"
#include "game/controller/login/HomePageController.hpp"
#include "game/data/NewsData.hpp"
#include "lib/net/rpc/RpcBatchCodec.hpp"
#include "lib/net/rpc/ScriptedTransport.hpp"
#include "lib/net/rpc/WireValue.hpp"
#include "lib/net/rpc/ZRPCError.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/events/command/notice/NoticeData_Update_VO.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/gameStart/component/NewsBox_CP.hpp"
#include "org/module/ui/gameStart/pop/Home_Page_POP.hpp"
#include "rt/display/Shape.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/net/UrlOpener.hpp"

namespace velmora {
namespace {

using testing::HubStage;

// Each helper sends one event at stage coordinates and lets no time pass. The clock moves on when
// a test calls world.frames(), so a press, moves and a release in a row form one quick gesture.
void press(rt::Stage& s, double x, double y) { s.dispatchPointer(rt::MouseEvent::MOUSE_DOWN, x, y); }
void move(rt::Stage& s, double x, double y) { s.dispatchPointer(rt::MouseEvent::MOUSE_MOVE, x, y); }
void release(rt::Stage& s, double x, double y) { s.dispatchPointer(rt::MouseEvent::MOUSE_UP, x, y); }
void tapAt(rt::Stage& s, double x, double y) {
    press(s, x, y);
    release(s, x, y);
}

// A home screen whose bar is one button-sized target of the given height, on a 960 px stage with a
// 100 px hub bar.
class BarDrag : public ::testing::Test {
protected:
    // Runs while world and screen still exist, as members are destroyed after this body, so the
    // controller goes before the display objects it was given.
    ~BarDrag() override { Singleton<HomePageController>::destroy(); }
    // Makes a new screen and controller for each table row, so a glide left over from one row
    // cannot reach the next.
    void build(double barHeight) {
        Singleton<HomePageController>::destroy();
        // The stage holds its own reference to the screen, so assigning a new pointer alone would
        // leave the old screen in place.
        if (screen && screen->parent()) screen->parent()->removeChild(screen.get());
        screen = std::make_shared<Home_Page_POP>();
        screen->buttonBar_DB = std::make_shared<rt::MovieClip>();
        screen->buttonBar_DB->setName("buttonBar_DB");
        auto button = std::make_shared<rt::Sprite>();
        auto art = std::make_shared<rt::Shape>();
        art->graphics().beginFill(0x3366CC);
        // The rectangle is the bar's only content, so its height is the bar height that enters the
        // lower bound.
        art->graphics().drawRect(0, 0, 640, barHeight);
        art->graphics().endFill();
        button->addChild(art);
        button->addEventListener(rt::MouseEvent::CLICK, [this](rt::Event&) { ++taps; });
        screen->buttonBar_DB->addChild(button);
        screen->addChild(screen->buttonBar_DB);
        world.stage->addChild(screen);
        // Set by hand instead of showing a hub bar, which makes the lower bound a plain sum:
        // min(0, 960 - barHeight - 100), so -540 for a 1400 px bar and 0 for a 600 px one.
        HomePageController::instance().hubBarHeight = 100;
        // Comes last, when the bar is named, filled and on the stage, so the controller is given a
        // complete screen.
        HomePageController::instance().init(screen);
    }
    HubStage world;
    std::shared_ptr<Home_Page_POP> screen;
    int taps = 0;
};

// A release right after the last move adds a glide of two thirds of the distance dragged, and the
// result is held between the lower bound and 0. In the first row -100 moves by -15 to -115 and
// glides another 10 to -125. In the flick past the lower bound -500 moves to -530, the glide would
// reach -550, and the bar stops at -540.
TEST_F(BarDrag, DragsFlicksAndBounds) {
    struct Row {
        const char* what;
        double barHeight;
        double startY;
        // Vertical moves, one pointer event each. The tap limit applies to the single step: three
        // steps of 5 px travel 15 px in all and still click, while two steps of 6 px do not.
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
        screen->buttonBar_DB->setY(r.startY);
        double y = 500;
        press(*world.stage, 320, y);
        // The move is sent with the value after the addition, so y ends at the finger's last
        // position, where the release is sent too.
        for (double s : r.steps) move(*world.stage, 320, y += s);
        world.frames(r.pauseFrames);
        release(*world.stage, 320, y);
        // 20 frames are 0.84 s, enough for a glide or spring-back to end before the position is
        // read.
        world.frames(20);
        EXPECT_NEAR(screen->buttonBar_DB->y(), r.endY, 0.5) << r.what;
        EXPECT_EQ(taps > 0, r.tapped) << r.what;
        // Whatever the gesture was, the buttons must take input again once it is over.
        EXPECT_TRUE(screen->mouseChildren()) << r.what;
    }
}

// The shipped home layout over the hub bar, with the given banners.
class Home : public ::testing::Test {
protected:
    // The singletons are dropped here as well as in the destructor, because tests outside this
    // fixture use them too.
    Home() {
        drop();
        rt::UrlOpener::setRecording(true);
        rt::UrlOpener::clearRecorded();
        PopUpManager::instance().currPop = PopUpType::Home_Page_POP;  // the hub bar stands raised
    }
    // The order matters: the bus listener captures this fixture and must be gone before it is
    // destroyed, and the screen leaves the stage while its controller still exists.
    ~Home() override {
        if (m_listener) AbcDispatcher::removeEventListener(ComController_org::instance().NoticeData_Update_COM, m_listener);
        close();
        drop();
        rt::UrlOpener::resetRecording();
    }
    static void drop() {
        Singleton<HomePageController>::destroy();
        NewsData::destroy();
        MapController::destroy();
    }
    // Each response becomes one row, in the order the box shows them. The tests call open()
    // afterwards, so that a new box is built from the new list.
    static void banners(std::vector<std::string> responses) {
        std::vector<WireValue> rows;
        for (auto& r : responses) rows.push_back(WireValue::array({"banner_shop", "1", r}));
        NewsData::instance().load(WireValue::array(std::move(rows)));
    }
    // Also serves to reopen the screen. The old one is closed first, while NewsData and the static
    // carousel window keep their values, which the carousel test relies on.
    void open() {
        close();
        screen = std::make_shared<Home_Page_POP>();
        screen->bindView(DialogParts::layout("Home_Page_POP_view"));
        GlobalManager::instance().popLayer1->addChild(screen);
        PopUpManager::instance().currPop = PopUpType::Home_Page_POP;
        screen->updata(nullptr);
    }
    void close() {
        // The screen is taken off the stage while this pointer still holds it, so it stays alive
        // throughout its own removal.
        if (screen && screen->parent()) screen->parent()->removeChild(screen.get());
        screen.reset();
    }
    // Dereferences without a check, so it may be used only while a box exists: after open(), with
    // banners loaded and review mode off.
    NewsBox_CP& box() { return *HomePageController::instance().newsBox(); }
    // The listener is kept in m_listener because the destructor needs the same object to remove
    // it. Notices of another type, or not yet ready, are passed over.
    void countCalendar() {
        AbcDispatcher::addEventListener(ComController_org::instance().NoticeData_Update_COM,
                                        m_listener = AbcDispatcher::listener([this](const IVOPtr& vo) {
                                            auto* n = dynamic_cast<NoticeData_Update_VO*>(vo.get());
                                            if (n && n->type() == NoticeData_Update_VO::CALENDAR_TYPE && n->ready())
                                                ++calendar;
                                        }));
    }
    // Measured in stage space, so the result can be compared with pointer positions however deep
    // the object is nested.
    rt::Rect stageRect(const rt::DisplayObject& o) { return o.getBounds(world.stage.get()); }

    HubStage world;
    std::shared_ptr<Home_Page_POP> screen;
    BusListener m_listener;
    int calendar = 0;
};

TEST_F(Home, BannerBoxOnlyWithBannersOutsideReviewMode) {
    struct Row {
        const char* what;
        bool banners, review, box;
    } rows[] = {{"banners", true, false, true}, {"no banners", false, false, false}, {"review mode", true, true, false}};
    for (const auto& r : rows) {
        drop();
        // drop() has just destroyed the data, so the row without banners runs on a new, empty
        // instance.
        NewsData::instance();
        if (r.banners) banners({"shop", "pet"});
        GlobalManager::instance().reviewMode = r.review;
        open();
        ASSERT_TRUE(screen->childrenLookedUp()) << r.what;
        EXPECT_EQ(HomePageController::instance().newsBox() != nullptr, r.box) << r.what;
        EXPECT_EQ(screen->newsBox_DB != nullptr, r.box) << r.what;
        EXPECT_EQ(screen->buttonBar_DB->getChildByName("newsBox_CP") != nullptr, r.box) << r.what;
        // Without the box every button sits higher by its height.
        const double lift = r.box ? 0 : DialogParts::layout("NewsBox_CP_view")->height();
        // 612 and 336 are the places with the box present. The lift is read from the box's own
        // layout, so a change of its height needs no new numbers here.
        EXPECT_DOUBLE_EQ(screen->shop_DB->y(), 612 - lift) << r.what;
        EXPECT_DOUBLE_EQ(screen->adventure_DB->y(), 336 - lift) << r.what;
    }
    // drop() does not touch GlobalManager, so review mode is switched off by hand for later tests.
    GlobalManager::instance().reviewMode = false;
}

// The adventure button overlaps the shop button, so the pixel under the finger decides: an opaque
// one opens the map, a see-through one hands the tap to what lies below.
TEST_F(Home, ButtonsOpenTheirScreensAndTheAdventureButtonIsSeeThrough) {
    Common_POP::instance().show(true);
    world.frames(20);
    open();
    world.frames(4);
    auto& adventure = *screen->adventure_DB;
    const rt::Rect a = stageRect(adventure);
    const rt::Rect shop = stageRect(*screen->shop_DB);
    // A see-through point of the adventure button over the shop button, one over nothing that
    // takes taps, and an opaque one.
    std::optional<rt::Point> overShop, overNothing, solid;
    // Searches the button's rectangle in steps of 3 px for one point of each kind, so the test
    // follows the picture instead of fixed coordinates. Points where another object is on top are
    // skipped, as a tap there would not reach this button.
    for (double y = a.y + 1; y < a.y + a.height; y += 3)
        for (double x = a.x + 1; x < a.x + a.width; x += 3) {
            if (world.stage->hitTest(x, y) != &adventure) continue;
            const bool opaque = Common_POP::opaqueAt(adventure, x, y);
            const bool onShop = shop.contains(x, y);
            if (opaque && !solid && !onShop) solid = rt::Point{x, y};
            if (!opaque && onShop && !overShop) overShop = rt::Point{x, y};
            // The extra limits keep this point within the right 30 px of the button and more than
            // 40 px above the shop button.
            if (!opaque && !onShop && !overNothing && y < shop.y - 40 && x > a.x + a.width - 30) overNothing = rt::Point{x, y};
        }
    // The optionals are dereferenced below, so the test must stop here if the search missed a
    // kind.
    ASSERT_TRUE(overShop && overNothing && solid);
    struct Row {
        const char* what;
        rt::Point at;
        std::string screenAfter;
    } rows[] = {
        {"a see-through part over the shop button opens the shop", *overShop, PopUpType::ShopMain_POP},
        {"a see-through part over nothing does nothing", *overNothing, PopUpType::Home_Page_POP},
        {"the island itself opens the map", *solid, PopUpType::Map_POP},
        {"the button's right edge (past the picture) does nothing", {a.x + a.width, a.y + 2}, PopUpType::Home_Page_POP},
    };
    for (const auto& r : rows) {
        PopUpManager::instance().currPop = PopUpType::Home_Page_POP;
        // Calls the handler directly, which tests the pixel decision apart from the event routing
        // checked after the loop.
        HomePageController::instance().adventureTap(r.at.x, r.at.y);
        EXPECT_EQ(PopUpManager::instance().currPop, r.screenAfter) << r.what;
    }
    // The same through the pointer: the tap lands on the adventure button and passes through.
    PopUpManager::instance().currPop = PopUpType::Home_Page_POP;
    tapAt(*world.stage, overShop->x, overShop->y);
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::ShopMain_POP);

    struct Tap {
        // A pointer to member, so the table names the button and the object is read from the
        // current screen at the tap.
        std::shared_ptr<rt::MovieClip> Home_Page_POP::*button;
        std::string screenAfter;
    } taps[] = {{&Home_Page_POP::summon_DB, PopUpType::Summon_POP},
                {&Home_Page_POP::dungeon_DB, PopUpType::Map_POP},
                {&Home_Page_POP::shop_DB, PopUpType::ShopMain_POP}};
    for (const auto& t : taps) {
        PopUpManager::instance().currPop = PopUpType::Home_Page_POP;
        const rt::Rect r = stageRect(*(screen.get()->*t.button));
        tapAt(*world.stage, r.x + r.width / 2, r.y + r.height - 12);
        EXPECT_EQ(PopUpManager::instance().currPop, t.screenAfter);
    }
    // The adventure and the dungeon button both lead to Map_POP, so this flag is what tells them
    // apart.
    EXPECT_TRUE(MapController::instance().isDungon) << "the dungeon button opens the dungeon land";
}

// A frame lasts 42 ms, so 94 frames fall just short of the 4 s turn and 96 frames, 4.03 s, just
// past it. A banner takes 540 px, which puts the window at 0, 540 and 1080 for the three banners.
TEST_F(Home, CarouselTurnsEveryFourSecondsAndRestartsAfterADrag) {
    banners({"shop", "pet", "summer"});
    // The window is static and keeps its place from earlier boxes, so a test that counts on the
    // first banner sets it before opening.
    NewsBox_CP::RECT().x = 0;
    open();
    ASSERT_EQ(box().bannerCount(), 3u);
    EXPECT_EQ(box().currentIndex(), 0);
    EXPECT_TRUE(box().timerRunning());
    // Frame 2 marks the dot of the current banner, frame 1 the others.
    EXPECT_EQ(box().dotAt(0)->currentFrame(), 2);
    EXPECT_EQ(box().dotAt(1)->currentFrame(), 1);
    EXPECT_FALSE(box().bannerAt(1)->visible()) << "a banner the window does not reach is hidden";
    world.frames(94);  // 3.95 s
    EXPECT_EQ(box().currentIndex(), 0);
    world.frames(2);
    world.frames(10);  // the window scrolls to the next banner in 0.3 s, picking the current one as it goes
    EXPECT_DOUBLE_EQ(NewsBox_CP::RECT().x, 540);
    EXPECT_EQ(box().currentIndex(), 1);
    EXPECT_EQ(box().dotAt(1)->currentFrame(), 2);
    EXPECT_EQ(box().dotAt(0)->currentFrame(), 1);

    // A drag to the third banner; the next turn comes 4 s after the release, not before.
    world.frames(40);
    // About 2.1 s of the running interval are over at this press. Were it not started anew at the
    // release, the next turn would fall inside the 94 frames checked below.
    press(*world.stage, 400, 250);
    move(*world.stage, 390, 250);
    EXPECT_TRUE(box().dragging());
    EXPECT_FALSE(box().timerRunning());
    move(*world.stage, 100, 250);
    move(*world.stage, -400, 250);  // past the last banner: held at total width - 540
    // The finger has travelled 800 px since the press, which would put the window at 540 + 800 =
    // 1340. The limit is 3 x 540 - 540 = 1080.
    EXPECT_DOUBLE_EQ(NewsBox_CP::RECT().x, 1080);
    release(*world.stage, -400, 250);
    EXPECT_FALSE(box().dragging());
    EXPECT_EQ(box().currentIndex(), 2);
    world.frames(94);
    EXPECT_DOUBLE_EQ(NewsBox_CP::RECT().x, 1080) << "the timer started anew at the release";
    world.frames(2 + 10);
    EXPECT_DOUBLE_EQ(NewsBox_CP::RECT().x, 0) << "the first comes after the last";
    EXPECT_EQ(box().currentIndex(), 0);

    // Left on the third banner and opened again with the same list: the third is in view at once.
    world.frames(96 * 2);
    ASSERT_EQ(box().currentIndex(), 2);
    open();
    // The new box takes its banner from the shared window, still at 1080, without waiting for a
    // turn.
    EXPECT_EQ(box().currentIndex(), 2);
    EXPECT_TRUE(box().bannerAt(2)->visible());

    // A shorter list clamps the shared window: it still shows a banner.
    banners({"shop", "pet"});
    open();
    // The old place, 1080, lies past the end of two banners and is cut to 2 x 540 - 540 = 540.
    EXPECT_DOUBLE_EQ(NewsBox_CP::RECT().x, 540);
    EXPECT_EQ(box().currentIndex(), 1);
    EXPECT_TRUE(box().bannerAt(1)->visible());

    // One banner: the window stays at 0 and each turn makes it current again.
    banners({"shop"});
    open();
    EXPECT_DOUBLE_EQ(NewsBox_CP::RECT().x, 0);
    // Two full turns and the scroll time, to show that a turn with nowhere to go neither moves the
    // window nor hides the banner.
    world.frames(96 * 2 + 10);
    EXPECT_EQ(box().currentIndex(), 0);
    EXPECT_DOUBLE_EQ(NewsBox_CP::RECT().x, 0);
    EXPECT_TRUE(box().bannerAt(0)->visible());

    // Leaving the stage stops the turns; destroying leaves nothing of the banners.
    auto kept = HomePageController::instance().newsBox();
    // kept was fetched before this call, so the checks below look at the box of the closed screen.
    close();
    EXPECT_FALSE(kept->timerRunning());
    EXPECT_EQ(kept->bannerCount(), 0u);
    EXPECT_FALSE(kept->dotRow());
}

// The first direction to reach its limit owns the gesture until the release. In the second row the
// screen wins, so the later 56 px sideways leave the window alone and the bar follows 6 + 6 = 12
// px down.
TEST_F(Home, OneGestureOneDirection) {
    banners({"shop", "pet", "summer"});
    struct Row {
        const char* what;
        std::vector<rt::Point> steps;  // from the press at (400, 250)
        bool carousel;                 // the window moved with the finger
        double barYBeforeRelease;
    } rows[] = {
        {"5 px sideways makes it the carousel's", {{395, 250}, {370, 262}, {340, 274}}, true, 0},
        {"4 px sideways then 6 px down makes it the screen's", {{396, 250}, {396, 256}, {340, 262}}, false, 12},
    };
    for (const auto& r : rows) {
        NewsBox_CP::RECT().x = 0;
        open();
        press(*world.stage, 400, 250);
        for (const auto& p : r.steps) move(*world.stage, p.x, p.y);
        // The margin of 10 px tells a window that followed the finger, which travels 60 px
        // sideways in the first row, from the 4 px slip in the second.
        EXPECT_EQ(NewsBox_CP::RECT().x > 10, r.carousel) << r.what << " window " << NewsBox_CP::RECT().x;
        EXPECT_DOUBLE_EQ(screen->buttonBar_DB->y(), r.barYBeforeRelease) << r.what;
        release(*world.stage, r.steps.back().x, r.steps.back().y);
        // The bar may not rest past 0, so the 12 px of the second row spring back within these
        // frames.
        world.frames(24);
        EXPECT_DOUBLE_EQ(screen->buttonBar_DB->y(), 0) << r.what;
        EXPECT_FALSE(box().parentMoving) << r.what;
    }
}

TEST_F(Home, BannerTapsFollowTheirResponse) {
    Common_POP::instance().show(true);
    world.frames(20);
    struct Row {
        std::string response;
        std::string screenAfter;
        bool browser;
    } rows[] = {{"https://velmora.example/news", PopUpType::Home_Page_POP, true},
                {"shop", PopUpType::ShopMain_POP, false},
                {"pet", PopUpType::PetManagement_POP, false},
                {"summer", PopUpType::Summon_POP, false},
                {"pvp", PopUpType::Home_Page_POP, false},
                {"unknown", PopUpType::Home_Page_POP, false}};
    for (const auto& r : rows) {
        rt::UrlOpener::clearRecorded();
        banners({r.response});
        NewsBox_CP::RECT().x = 0;
        open();
        // With a single banner and the window at 0 this point lies on that banner, so its response
        // alone decides the result.
        tapAt(*world.stage, 320, 250);
        EXPECT_EQ(PopUpManager::instance().currPop, r.screenAfter) << r.response;
        EXPECT_EQ(rt::UrlOpener::recorded().size(), r.browser ? 1u : 0u) << r.response;
    }
    // No tap while a drag goes on.
    banners({"shop", "pet"});
    open();
    press(*world.stage, 320, 250);
    move(*world.stage, 300, 250);
    release(*world.stage, 300, 250);
    // The release is still over the shop banner, so a click let through would read ShopMain_POP
    // here.
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::Home_Page_POP);
}

TEST_F(Home, EntranceMotionKeepsInputOffUntilTheLastButtonIsIn) {
    // Registered before the screen opens, so a notice sent too early would be counted as well.
    countCalendar();
    Common_POP::instance().show(true);
    world.frames(20);
    banners({"shop"});
    open();
    world.frames(2);
    // Resting positions, read before resetButton() moves the parts to their starting places, to
    // compare the end of the motion with.
    const double shopX = screen->shop_DB->x(), boxY = screen->newsBox_DB->y();
    HomePageController::instance().resetButton();
    EXPECT_FALSE(screen->mouseChildren());
    EXPECT_NEAR(screen->shop_DB->x(), shopX + 320, 0.5) << "the shop button comes from the right";
    EXPECT_NEAR(screen->newsBox_DB->y(), boxY - 160, 0.5) << "the banner box comes from above";
    // Taken while the button stands 320 px to the right, which is why the tap below subtracts 320
    // to aim at its final place.
    const rt::Rect shop = stageRect(*screen->shop_DB);
    world.frames(20);  // 0.84 s: the last button (0.1 + 0.4 + 0.4 s) is not in yet
    tapAt(*world.stage, shop.x - 320 + shop.width / 2, shop.y + shop.height - 10);
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::Home_Page_POP) << "no taps while the buttons come in";
    EXPECT_EQ(calendar, 0);
    // 23 frames are 0.97 s, past the 0.9 s at which the last button arrives. Input returns by then
    // and exactly one calendar notice has gone out.
    world.frames(3);
    EXPECT_TRUE(screen->mouseChildren());
    EXPECT_EQ(calendar, 1);
    EXPECT_NEAR(screen->shop_DB->x(), shopX, 0.01);
    EXPECT_NEAR(screen->dungeon_DB->x(), 276, 0.01);
    EXPECT_NEAR(screen->adventure_DB->rotation(), 0, 0.01);
}

// No height is set by hand here, unlike in BarDrag, so the height itself is checked against a
// range and the bound is worked out from it.
TEST_F(Home, HubBarHeightSetsTheLowerBound) {
    Common_POP::instance().show(true);
    world.frames(20);
    open();
    const double hub = HomePageController::instance().hubHeight();
    EXPECT_GT(hub, 100);
    EXPECT_LT(hub, 200);
    EXPECT_DOUBLE_EQ(HomePageController::instance().lowerBound(),
                     std::min(0.0, 960 - screen->buttonBar_DB->height() - hub));
}

// The arena button asks the server; an error shows the server's message and the home screen keeps
// taking input; a closed arena shows "UI_DATA_13".
TEST_F(Home, ArenaButtonErrorShowsTheMessageAndHomeKeepsInput) {
    rpctest::ScriptedNet net;
    GlobalManager::instance().dataURL_out = "http://127.0.0.1:8790/vmr/gamedata.py";
    ServerInterfaceManager::instance().setTransportFactory(net.factory());
    Common_POP::instance().show(true);
    world.frames(20);
    open();
    world.frames(4);
    const rt::Rect arena = stageRect(*screen->pvp_Arena_DB);
    struct Row {
        const char* what;
        WireValue reply;
        std::string message;
    } rows[] = {{"an error", WireValue(ZRPCError(100, "The arena is being prepared.")), "The arena is being prepared."},
                {"closed", WireValue::array({0}), LanguageManager::instance().getValueById("UI_DATA_13")}};
    std::size_t sent = 0;
    for (const auto& r : rows) {
        tapAt(*world.stage, arena.x + 20, arena.y + arena.height - 12);
        // The count rises by one per row, so a missing or doubled request stops the test before
        // the newest channel is read.
        ASSERT_EQ(net.channels.size(), ++sent) << r.what;
        EXPECT_EQ(RpcBatchCodec::decodeRequest(net.channels.back()->posts.at(0).body).calls[0].name, "isOpenPVP");
        net.channels.back()->reply(*RpcBatchCodec::encodeReply({r.reply}));
        EXPECT_EQ(MessageBox_CP::instance().hook().lastText, r.message) << r.what;
        // The message is confirmed and given frames to go, so the next row starts from the plain
        // home screen.
        MessageBox_CP::instance().clickOk();
        world.frames(30);
        EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::Home_Page_POP) << r.what;
        EXPECT_TRUE(screen->mouseChildren()) << r.what;
    }
    rt::Clock::instance().advance(10 * 60000);
    // The manager was given a factory made by the local net, so it is destroyed before net goes
    // out of scope.
    ServerInterfaceManager::destroy();
}

// There is no fixture to clean up here, so the test destroys NewsData itself at the end.
TEST(Banners, EachReplyReplacesTheList) {
    auto& data = NewsData::instance();
    data.load(WireValue::array({WireValue::array({"a.png", 1, "shop"}), WireValue::array({"b.png", 1, "pet"})}));
    ASSERT_EQ(data.news().size(), 2u);
    data.load(WireValue::array({WireValue::array({"c.png", 1, "http://example.invalid"})}));
    EXPECT_EQ(data.news().size(), 1u) << "a second login's reply does not add to the first";
    // Malformed rows are left out, the rest shows.
    data.load(WireValue::array({WireValue("not a row"), WireValue::array({"", 1, "shop"}), WireValue::array({"d.png", 1}),
                                WireValue::array({"e.png", 1, "pet"})}));
    // One row is no list, one has an empty picture name and one lacks the response. Skipping them
    // must not stop the reading of the good row after them.
    ASSERT_EQ(data.news().size(), 1u);
    EXPECT_EQ(data.news()[0]->imgUrl, "e.png");
    NewsData::destroy();
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// A language switch keeps the hub bar: its info strip reads its labels again and its home label
// is the new language's picture.
TEST(LanguageSwitch, TeardownRedrawsTheHubBarsHomeLabelAndInfoStrip) {
    HubStage world;
    PopUpManager::instance().currPop = PopUpType::Home_Page_POP;
    Common_POP::instance().show(true);
    world.frames(20);
    auto& bar = Common_POP::instance();
    ASSERT_TRUE(bar.homeBt && bar.commonInfo_CP);
    EXPECT_EQ(bar.homeBt->bitmapDataClassName(), "btn_home");
    ASSERT_TRUE(bar.commonInfo_CP->labelsSet());
    // The language has to change before destroyGame(), as the home label is redrawn during that
    // call.
    GlobalManagerState::language = "JP";
    PlayerController::destroyGame();
    EXPECT_EQ(bar.homeBt->bitmapDataClassName(), "btn_home_JP");
    EXPECT_FALSE(bar.commonInfo_CP->labelsSet());
    // The language is static, so it is put back for the tests that follow.
    GlobalManagerState::language = "EN";
}

}  // namespace
}  // namespace velmora
