/*
 * Drives the windows a player meets around login through simulated frames and taps: the quit box,
 * the welcome and tutorial-end windows, and the picture news with the steps that follow it. The
 * windows and controllers are process-wide singletons, so the fixture destroys them before and
 * after each case, and some cases also do so between table rows. Cases fill the shared news list
 * or player flags first, show a window, let frames pass so that it accepts taps, and then check
 * layers, the back action, the current popup and the notices sent on the event bus.
 */
#include <gtest/gtest.h>

#include "../common/HubTestStage.hpp"
#include "game/controller/MapController.hpp"
#include "game/controller/SummonController.hpp"
#include "game/data/PictureNewsData.hpp"
#include "game/data/vo/PictureNewsVO.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/events/command/notice/NoticeData_Update_VO.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/gameStart/component/Quit_CP.hpp"
#include "org/module/ui/gameStart/pop/PictureNews_POP.hpp"
#include "org/module/ui/gameStart/pop/Welcome_POP.hpp"
#include "org/module/ui/others/pop/GreenHand_POP.hpp"
#include "org/module/ui/summon/pop/Summon_Daily_POP.hpp"
#include "rt/net/UrlOpener.hpp"

namespace velmora {
namespace {

using testing::HubStage;

// Members are destroyed in reverse order after the destructor body has run, so the singletons
// dropped there go while the stage in world still exists. The constructor body likewise runs once
// world is ready.
class LoginWindows : public ::testing::Test {
protected:
    LoginWindows() { drop(); }
    ~LoginWindows() override {
        // The listener captures this, so it has to leave the bus before the fixture's memory goes.
        if (m_listener) AbcDispatcher::removeEventListener(ComController_org::instance().NoticeData_Update_COM, m_listener);
        drop();
    }
    BusListener m_listener;
    // PlayerData is not among the objects destroyed here, so flags written to it carry over until
    // they are written again. References taken from a dropped singleton, such as the news list,
    // dangle afterwards.
    static void drop() {
        Quit_CP::destroy();
        Welcome_POP::destroy();
        GreenHand_POP::destroy();
        PictureNews_POP::destory();
        PictureNewsData::destroy();
        Summon_Daily_POP::destroy();
        MapController::destroy();
        SummonController::destroy();
    }
    // Counts the calendar's notice updates (the listener goes with the case).
    void countCalendar() {
        // A case may call this once per table row. Without the removal the previous listener would
        // stay registered beside the new one, a single notice would count twice, and its handle
        // would be lost when m_listener is overwritten.
        if (m_listener) AbcDispatcher::removeEventListener(ComController_org::instance().NoticeData_Update_COM, m_listener);
        AbcDispatcher::addEventListener(ComController_org::instance().NoticeData_Update_COM,
                                        m_listener = AbcDispatcher::listener([this](const IVOPtr& vo) {
                                            // A null or differently typed payload casts to null
                                            // and is ignored, as are calendar notices that are not
                                            // ready.
                                            auto* n = dynamic_cast<NoticeData_Update_VO*>(vo.get());
                                            if (n && n->type() == NoticeData_Update_VO::CALENDAR_TYPE && n->ready())
                                                ++calendar;
                                        }));
    }
    static std::shared_ptr<PictureNewsVO> item(std::string text, std::string url = "", int type = PictureNewsVO::SUMMON,
                                               std::uint32_t bg = 0) {
        auto vo = std::make_shared<PictureNewsVO>();
        vo->newsData = std::move(text);
        vo->url = std::move(url);
        vo->type = type;
        vo->bgColor = bg;
        return vo;
    }
    rt::Sprite& popLayer3() { return *GlobalManager::instance().popLayer3; }
    HubStage world;
    int calendar = 0;
};

TEST_F(LoginWindows, QuitBoxTogglesIgnoresTapsWhileGrowingAndRunsOnlyItsOwnAction) {
    auto& box = Quit_CP::instance();
    ASSERT_TRUE(box.quit_DB && box.resume_DB);
    int ok = 0, cancel = 0;
    box.show("bye", [&] { ++ok; }, [&] { ++cancel; });
    ASSERT_TRUE(box.shown());
    EXPECT_EQ(box.view()->parent(), &world.tipLayer());
    // Two frames leave the box still growing; the six further frames below bring it to the point
    // where taps count.
    world.frames(2);
    world.tap(*box.quit_DB);
    EXPECT_EQ(ok, 0) << "no taps while it grows";
    EXPECT_TRUE(box.shown());
    world.frames(6);
    world.tap(*box.resume_DB);
    EXPECT_EQ(cancel, 1);
    EXPECT_EQ(ok, 0);
    EXPECT_FALSE(box.shown());
    EXPECT_EQ(world.tipLayer().numChildren(), 0u) << "the cover goes with the box";

    // No resume action is passed this time, so cancel staying at 1 shows that the first showing's
    // callback is not kept.
    box.show("bye", [&] { ++ok; });
    world.frames(6);
    world.tap(*box.quit_DB);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cancel, 1) << "the earlier showing's resume action was cleared";
    EXPECT_FALSE(box.shown());

    box.show("bye", [&] { ++ok; });
    // Closing by this toggle runs neither action, which is why ok stays at 1 from the showing
    // before.
    box.show("bye", [&] { ++ok; });  // a second back press closes it
    EXPECT_FALSE(box.shown());
    EXPECT_EQ(ok, 1);
}

TEST_F(LoginWindows, WelcomeWindowSetsTheBackActionAndItsCloseButtonOpensTheMap) {
    auto& w = Welcome_POP::instance();
    ASSERT_TRUE(w.close_DB);
    w.show();
    // Unlike the quit box, a repeated show() leaves this window open on its layer.
    w.show();
    EXPECT_EQ(w.parent(), &popLayer3());
    ASSERT_TRUE(PlayerController::backFunc());
    world.frames(6);
    world.tap(*w.close_DB);
    EXPECT_FALSE(w.shown());
    EXPECT_FALSE(PlayerController::backFunc());
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::Map_POP);
    EXPECT_FALSE(GlobalManager::instance().popLayer3->getChildByName("cover"));
}

TEST_F(LoginWindows, TutorialEndWindowOpensOnceAndClosesByBackAction) {
    auto& w = GreenHand_POP::instance();
    w.show();
    w.show();
    EXPECT_EQ(w.parent(), &popLayer3());
    std::size_t onLayer = 0;
    // Compares addresses and adds 1 per match, so a window added twice by the two show() calls
    // would give 2.
    for (const auto& c : popLayer3().children()) onLayer += c.get() == &w;
    EXPECT_EQ(onLayer, 1u);
    // The first parentheses fetch the stored back action, the second run it.
    PlayerController::backFunc()();
    EXPECT_FALSE(w.shown());
    EXPECT_FALSE(PlayerController::backFunc());
}

// The table follows one rule: the window opens when there is news and no tutorial. Once it is
// closed, or at once if it never opened, goOn without a tutorial leads to exactly one step, the
// daily draw if one is due and the calendar otherwise. "news, draw due" thus ends with daily 1 and
// calendar 0, while "menu opening" shows the news and ends with 0 and 0.
TEST_F(LoginWindows, StartUpChainAfterThePictureNews) {
    struct Row {
        const char* what;
        bool news, drawDue, tutorial, goOn;
        bool windowOpens;
        int daily, calendar;  // after the window (if any) is closed
    } rows[] = {
        {"news, no draw due", true, false, false, true, true, 0, 1},
        {"news, draw due", true, true, false, true, true, 1, 0},
        {"no news, draw due", false, true, false, true, false, 1, 0},
        {"no news, nothing due", false, false, false, true, false, 0, 1},
        {"tutorial", true, true, true, true, false, 0, 0},
        {"tutorial, no news", false, false, true, true, false, 0, 0},
        {"menu opening", true, true, false, false, true, 0, 0},
        {"menu opening, no news", false, false, false, false, false, 0, 0},
    };
    for (const auto& r : rows) {
        // Has to come before the news is filled in, because it also destroys PictureNewsData. It
        // gives each row an empty list and a fresh shownCount.
        drop();
        calendar = 0;
        countCalendar();
        // Both flags are written for every row, since drop() leaves PlayerData as the previous row
        // set it.
        PlayerData::instance().canSummon = r.drawDue;
        PlayerData::instance().helpON = r.tutorial;
        if (r.news) PictureNewsData::instance().firstNews().push_back(item("<b>News</b>"));
        PictureNews_POP::instance().show(r.goOn);
        auto& w = PictureNews_POP::instance();
        EXPECT_EQ(w.shown(), r.windowOpens) << r.what;
        if (w.shown()) {
            EXPECT_EQ(Summon_Daily_POP::instance().shownCount() + calendar, 0) << r.what << ": nothing before closing";
            world.frames(6);
            world.tap(*w.close_DB);
            EXPECT_FALSE(w.shown()) << r.what;
        }
        EXPECT_EQ(Summon_Daily_POP::instance().shownCount(), r.daily) << r.what;
        EXPECT_EQ(calendar, r.calendar) << r.what;
    }
}

TEST_F(LoginWindows, RowTapFollowsAddressBeforeKindAndRunsOneFollowUp) {
    countCalendar();
    // This reference is used across both rows, so the loop destroys only the window and the map
    // controller; a full drop() would destroy the list's owner.
    auto& list = PictureNewsData::instance().firstNews();
    struct Row {
        const char* what;
        std::string url;
        bool toDungeon;
    } rows[] = {{"with an address", "https://example.invalid/news", false}, {"without an address", "", true}};
    int followUps = 0;
    rt::UrlOpener::setRecording(true);
    for (const auto& r : rows) {
        rt::UrlOpener::clearRecorded();
        PictureNews_POP::destory();
        MapController::destroy();
        // Both rows carry the dungeon kind, so only the address can make the outcomes differ.
        list.assign({item(r.what, r.url, PictureNewsVO::DUNGEON)});
        auto& w = PictureNews_POP::instance();
        w.show();
        world.frames(6);
        ASSERT_TRUE(w.rowText(0)) << r.what;
        world.tap(*w.rowText(0));
        EXPECT_FALSE(w.shown()) << r.what;
        EXPECT_EQ(MapController::instance().isDungon, r.toDungeon) << r.what << ": the address wins over the kind";
        // calendar is not reset between rows, so the expected total is 1 after the first tap and 2
        // after the second.
        EXPECT_EQ(calendar, ++followUps) << r.what << ": one follow-up per tap";
        EXPECT_EQ(rt::UrlOpener::recorded(), r.url.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.url})
            << r.what << ": the address opens in the browser";
    }
    rt::UrlOpener::resetRecording();
}

TEST_F(LoginWindows, RowsAreRebuiltWhenTheListWasRefilledAndKeepTheDefaultFormat) {
    // A copy taken before any row is built, to show that formatting the rows does not alter the
    // shared default.
    const rt::TextFormat before = FontManager::defaultFormat();
    auto& list = PictureNewsData::instance().firstNews();
    list.push_back(item("First login", "", PictureNewsVO::SUMMON, 9999999));
    auto& w = PictureNews_POP::instance();
    ASSERT_EQ(w.rowCount(), 1u);
    EXPECT_FALSE(w.rowHasBackground(0)) << "7 digits draw no background";
    EXPECT_EQ(FontManager::defaultFormat().color, before.color);
    EXPECT_EQ(FontManager::defaultFormat().align, before.align);

    // A second login in the same run refills the same list object.
    list.clear();
    // 16777215 has eight digits where 9999999 above has seven, which puts the two values on either
    // side of the background rule.
    list.push_back(item("Second login, one", "", PictureNewsVO::SUMMON, 16777215));
    list.push_back(item("Second login, two"));
    w.show(false);
    ASSERT_TRUE(w.shown());
    ASSERT_EQ(w.rowCount(), 2u);
    // Ties the row to the new list entry, so a row kept from the first login would fail here.
    EXPECT_EQ(w.rowItem(0), list[0]);
    EXPECT_TRUE(w.rowHasBackground(0)) << "8 digits and a text draw one";
    // The second row has to start strictly below the first one's bottom edge, so touching rows
    // fail too.
    EXPECT_GT(w.rowAt(1)->y(), w.rowAt(0)->y() + w.rowAt(0)->height());
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// Rows under the list's scroll window: a tap on each row follows that row's own item.
TEST_F(LoginWindows, EachRowTakesItsOwnTap) {
    countCalendar();
    auto& list = PictureNewsData::instance().firstNews();
    list.assign({item("First row: the dungeon", "", PictureNewsVO::DUNGEON, 0xFF1864AB),
                 item("Second row: the shop", "", PictureNewsVO::SHOP), item("Third row", "", PictureNewsVO::SUMMON)});
    const std::string expected[] = {PopUpType::Map_POP, PopUpType::ShopMain_POP, PopUpType::Summon_POP};
    for (std::size_t i = 0; i < 3; ++i) {
        PictureNews_POP::destory();
        // Resets the current popup to one that no row leads to, so a result left by the previous
        // turn cannot pass for this one.
        PopUpManager::instance().currPop = PopUpType::Home_Page_POP;
        auto& w = PictureNews_POP::instance();
        w.show();
        world.frames(6);
        ASSERT_EQ(w.rowCount(), 3u);
        // Bounds are taken in stage coordinates because hitTest below is asked on the stage.
        const rt::Rect r = w.rowText(i)->getBounds(world.stage.get());
        // Probes near both edges as well as the middle: a text at y 100 with height 40 is tested
        // at 102, 120 and 138. An overlapping neighbour would show up at an edge first.
        for (double y : {r.y + 2, r.y + r.height / 2, r.y + r.height - 2}) {
            EXPECT_EQ(world.stage->hitTest(r.x + r.width / 2, y), w.rowAt(i).get()) << "row " << i << " at y " << y;
        }
        // isShowNews is read from a fresh controller, so the value set by one row's tap cannot
        // reach the next.
        SummonController::destroy();
        world.tap(*w.rowText(i));
        EXPECT_EQ(PopUpManager::instance().currPop, expected[i]) << "row " << i;
        // Only the summon row keeps the summon screen from opening its own news.
        EXPECT_EQ(SummonController::instance().isShowNews, i != 2) << "row " << i;
    }
}

}  // namespace
}  // namespace velmora
