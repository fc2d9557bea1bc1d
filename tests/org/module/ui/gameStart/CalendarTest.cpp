// The sign-in calendar on its shipped layout: the month's grid in the local calendar (time zones
// west and east of Greenwich), the colours and reward buttons against today, the weekly claim over
// a transport whose replies the test gives, and when it opens and how it closes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../common/HubTestStage.hpp"
#include "game/controller/ChatBubble_CP.hpp"
#include "game/data/CalendarData.hpp"
#include "game/effect/Blitting.hpp"
#include "lib/net/rpc/RpcBatchCodec.hpp"
#include "lib/net/rpc/ScriptedTransport.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/events/command/notice/NoticeData_Update_COM.hpp"
#include "org/events/command/notice/NoticeData_Update_VO.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/gameStart/component/Calendar_CP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "rt/display/Sprite.hpp"
#include "support/TimeZone.hpp"

namespace velmora {
namespace {

using testing::HubStage;

using Zone = velmora::testing::TimeZone;
std::int64_t utc(int y, int m, int d, int h = 12) { return velmora::testing::utcSeconds(y, m, d, h); }

class Calendar : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalManager::instance().dataURL_out = "http://127.0.0.1:8790/vmr/gamedata.py";
        ServerInterfaceManager::instance().setTransportFactory(net.factory());
        PopUpManager::instance().currPop = PopUpType::OtherMain_POP;
    }
    void TearDown() override {
        Calendar_CP::destroy();
        CalendarData::destroy();
        ServerInterfaceManager::destroy();
    }
    static void now(std::int64_t seconds) { ServerTime::instance().setCurrentServerTime(seconds * 1000.0); }
    // Day items of a month, signed in and claimed by the given tests on the day of the month.
    static void items(int month, const std::function<bool(int)>& signedIn, const std::function<bool(int)>& claimed = {}) {
        CalendarData::List list;
        for (int d = 1; d <= 31; ++d) {
            auto vo = std::make_shared<CalendarVO>();
            vo->id = (month < 10 ? "0" : "") + std::to_string(month) + (d < 10 ? "0" : "") + std::to_string(d);
            vo->rewardType = d % 2 ? CalendarVO::GOLD : CalendarVO::FRIEND;
            vo->setSignIn(signedIn(d));
            vo->setIsGet(claimed && claimed(d));
            list.push_back(vo);
        }
        CalendarData::instance().setItems(list);
    }
    static Calendar_CP& cal() { return Calendar_CP::instance(); }
    static std::vector<Calendar_CP::DayView> line(int i) {
        std::vector<Calendar_CP::DayView> out;
        for (const auto& d : cal().days())
            if (d.line == i) out.push_back(d);
        return out;
    }
    std::vector<RpcCall> posted() const { return net.calls(); }

    HubStage world;
    rpctest::ScriptedNet net;
};

TEST_F(Calendar, WholeWeeksFromSundayToSaturdayInTheLocalCalendar) {
    struct Row {
        const char* what;
        const char* tz;
        std::int64_t when;
        int year, month, lines, before, after;  // days of the months before and after
    } rows[] = {
        {"February of 28 days beginning on a Sunday", "UTC", utc(2026, 2, 10), 2026, 2, 4, 0, 0},
        {"31 days beginning on a Friday", "UTC", utc(2025, 8, 20), 2025, 8, 6, 5, 6},
        {"31 days beginning on a Saturday", "UTC", utc(2026, 8, 20), 2026, 8, 6, 6, 5},
        {"begins on a Sunday", "UTC", utc(2026, 3, 3), 2026, 3, 5, 0, 4},
        {"ends on a Saturday", "UTC", utc(2026, 10, 3), 2026, 10, 5, 4, 0},
        // 05:00 UTC on 1 March is still 28 February west of Greenwich.
        {"west of Greenwich", "America/Los_Angeles", utc(2026, 3, 1, 5), 2026, 2, 4, 0, 0},
        {"east of Greenwich", "Asia/Tokyo", utc(2026, 2, 28, 20), 2026, 3, 5, 0, 4},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        Zone zone(r.tz);
        now(r.when);
        cal().show(false, true);
        ASSERT_TRUE(cal().shown());
        const auto days = cal().days();
        EXPECT_EQ(static_cast<int>(cal().lines().size()), r.lines);
        ASSERT_EQ(days.size(), static_cast<std::size_t>(r.lines * 7));
        int before = 0, after = 0;
        for (std::size_t i = 0; i < days.size(); ++i) {
            EXPECT_EQ(days[i].weekday, static_cast<int>(i % 7));
            const bool own = days[i].month == r.month;
            EXPECT_DOUBLE_EQ(days[i].alpha, own ? 1 : 0.5);
            if (!own) ++(i < 7 ? before : after);
        }
        EXPECT_EQ(before, r.before);
        EXPECT_EQ(after, r.after);
        EXPECT_EQ(cal().title_TXT->text(),
                  std::string(Calendar_CP::months_abb[r.month - 1]) + " " + std::to_string(r.year));
        Calendar_CP::destroy();
    }
}

TEST_F(Calendar, NumbersAreColouredAgainstTodayAcrossTheYearsEnd) {
    Zone zone("UTC");
    // January 2026 begins on a Thursday: its first line holds 28 to 31 December 2025, past days.
    items(12, [](int d) { return d == 29; });
    now(utc(2026, 1, 14));
    cal().show(false, true);
    auto first = line(0);
    ASSERT_EQ(first[0].day, 28);
    EXPECT_EQ(first[0].year, 2025);
    EXPECT_EQ(first[0].color, Calendar_CP::kMissed);
    EXPECT_EQ(first[1].color, Calendar_CP::kSigned);
    EXPECT_TRUE(first[1].signedIn);
    // January's days have no items here: past ones are muted, later ones white.
    EXPECT_EQ(first[4].color, Calendar_CP::kUnknown);
    EXPECT_EQ(line(3).back().color, Calendar_CP::kFuture);
    Calendar_CP::destroy();
    CalendarData::destroy();

    // In December the January days of the last line lie ahead: white.
    items(1, [](int) { return true; });
    now(utc(2026, 12, 30));
    cal().show(false, true);
    for (const auto& d : cal().days())
        if (d.month == 1) {
            EXPECT_EQ(d.year, 2027);
            EXPECT_EQ(d.color, Calendar_CP::kFuture);
        }
}

TEST_F(Calendar, AWeeksButtonIsActiveOnceItsSaturdayHasComeAndNotClaimed) {
    Zone zone("UTC");
    // March 2026: lines start on the 1st, 8th, 15th, 22nd and 29th; the last ends on 4 April.
    items(3, [](int d) { return d == 2 || d == 9 || d == 16 || d == 30; }, [](int d) { return d == 9; });
    now(utc(2026, 3, 18));
    cal().show(false, true);
    const auto l = cal().lines();
    ASSERT_EQ(l.size(), 5u);
    EXPECT_TRUE(l[0].active);
    EXPECT_TRUE(l[0].glowing);
    EXPECT_FALSE(l[1].active);  // claimed
    EXPECT_EQ(l[1].frame, 2);
    EXPECT_FALSE(l[2].active);  // its Saturday, the 21st, is still ahead
    EXPECT_TRUE(l[2].dimmed);
    EXPECT_TRUE(l[3].dimmed);  // nothing signed in
    EXPECT_TRUE(cal().canGet());
    EXPECT_TRUE(DialogParts::clipChild(cal(), "cancelBtn_DB")->visible());
    // The glow of an active week hugs its gift button and stays inside the calendar's panel.
    const rt::Rect panel = cal().getChildByName("panel_bg")->getBounds(&cal());
    std::vector<rt::Rect> glows;
    std::function<void(rt::DisplayObject&)> walk = [&](rt::DisplayObject& node) {
        if (dynamic_cast<Blitting*>(&node)) glows.push_back(node.getBounds(&cal()));
        if (auto* box = node.asContainer())
            for (const auto& child : box->children()) walk(*child);
    };
    walk(cal());
    ASSERT_EQ(glows.size(), 1u);
    EXPECT_GE(glows[0].x, panel.x);
    EXPECT_LE(glows[0].x + glows[0].width, panel.x + panel.width);
    EXPECT_LT(glows[0].width, 130) << "fitted to the gift button, not the size it is drawn at";
    Calendar_CP::destroy();

    // The last line's Saturday lies in April: active only from 4 April.
    now(utc(2026, 3, 31));
    cal().show(false, true);
    EXPECT_FALSE(cal().lines()[4].active);
    Calendar_CP::destroy();
    now(utc(2026, 4, 4));
    CalendarData::destroy();
    items(3, [](int d) { return d == 30; });
    // Drawn in April, the line of 29 March is the first and its Saturday has come.
    cal().show(false, true);
    EXPECT_TRUE(cal().lines()[0].active);
    EXPECT_EQ(cal().lines()[0].firstDay, "2026-03-29");
}

TEST_F(Calendar, TodayBlinksAndAClaimCarriesTheSundaysYear) {
    Zone zone("UTC");
    items(12, [](int d) { return d == 30; });
    now(utc(2026, 1, 3));  // a Saturday; its line began on Sunday 28 December 2025
    cal().show(false, true);
    int today = 0;
    for (const auto& d : cal().days())
        if (d.today) {
            ++today;
            EXPECT_EQ(d.day, 3);
            EXPECT_TRUE(d.blinking);
        }
    EXPECT_EQ(today, 1);
    ASSERT_TRUE(cal().lines()[0].active);
    PlayerData::instance().setGold(10);
    cal().tapReward(0);
    ASSERT_EQ(posted().size(), 1u);
    EXPECT_EQ(posted()[0].name, "getDailyAttendanceGift");
    EXPECT_EQ(posted()[0].args[0].toText(), "2025-12-28");
    net.last().reply(*RpcBatchCodec::encodeReply({WireValue::array({100, 2, 5, 1100, 12, 40})}));
    EXPECT_EQ(PlayerData::instance().gold(), 1100);
    EXPECT_EQ(PlayerData::instance().diamond, 12);
    EXPECT_EQ(PlayerData::instance().friendPoint, 40);
    EXPECT_EQ(MessageBox_CP::instance().hook().lastText,
              LanguageManager::instance().getTextByID("EVENT_1023_23", {"100", "5", "2"}));
    const auto l = cal().lines()[0];
    EXPECT_FALSE(l.active);
    EXPECT_FALSE(l.glowing);
    EXPECT_EQ(l.frame, 2);
    // The last active week claimed: the close button goes and a tap anywhere closes.
    EXPECT_FALSE(cal().canGet());
    EXPECT_FALSE(DialogParts::clipChild(cal(), "cancelBtn_DB")->visible());
    MessageBox_CP::instance().clickOk();
    world.frames(8);
    world.tap(*cal().getChildByName("panel_bg"));
    world.frames(10);
    EXPECT_FALSE(cal().shown());
    EXPECT_FALSE(cal().drawn());
}

TEST_F(Calendar, OpensOnlyWhereAndWhenItMay) {
    Zone zone("UTC");
    now(utc(2026, 3, 18));
    struct Row {
        const char* what;
        std::function<void()> setup;
        bool opens;
    } rows[] = {
        {"over the More menu", [] {}, true},
        {"over the battle", [] { PopUpManager::instance().currPop = PopUpType::Battle_POP; }, false},
        {"over the reveal", [] { PopUpManager::instance().currPop = PopUpType::SummonResult_POP; }, false},
        {"during the tutorial", [] { PlayerData::instance().helpON = true; }, false},
        {"over a message box", [] { MessageBox_CP::instance().show("hi"); }, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        PopUpManager::instance().currPop = PopUpType::OtherMain_POP;
        PlayerData::instance().helpON = false;
        r.setup();
        cal().show(false, true);
        EXPECT_EQ(cal().shown(), r.opens);
        if (MessageBox_CP::onStage()) MessageBox_CP::instance().clickOk();
        Calendar_CP::destroy();
        world.frames(8);
    }
    // A second show while it is up changes nothing; nothing to claim: a tap closes it, and being
    // opened from the menu it raises nothing for the notice box.
    cal().show(false, true);
    const auto drawnDays = cal().days().size();
    cal().show(true, false);
    EXPECT_EQ(cal().days().size(), drawnDays);
    EXPECT_FALSE(cal().canGet());
    world.frames(12);
    world.tap(*cal().getChildByName("panel_bg"));
    world.frames(10);
    EXPECT_FALSE(cal().shown());
}

TEST_F(Calendar, AFailedClaimLeavesTheWeekToClaimAgain) {
    Zone zone("UTC");
    items(3, [](int d) { return d == 3; });
    now(utc(2026, 3, 18));
    cal().show(false, true);
    PlayerData::instance().setGold(500);
    cal().tapReward(0);
    net.last().reply(*RpcBatchCodec::encodeReply({WireValue(ZRPCError(100, "Try later&&後で"))}));
    EXPECT_EQ(PlayerData::instance().gold(), 500);
    EXPECT_TRUE(cal().lines()[0].active);
    EXPECT_TRUE(cal().lines()[0].glowing);
    EXPECT_TRUE(cal().canGet());
    if (MessageBox_CP::onStage()) MessageBox_CP::instance().clickOk();
    world.frames(8);
    cal().tapReward(0);
    EXPECT_EQ(posted().size(), 2u);
}

// Closing raises the notice box's half of the start-up chain only when the calendar was opened
// inside that chain; at login it greets by the hour of the server clock once it has faded in.
TEST_F(Calendar, HowItWasOpenedDecidesTheGreetingAndTheChain) {
    Zone zone("UTC");
    ComController_org::instance();  // the bus knows its commands
    struct Row {
        bool login, alter;
        int hour;
        const char* greeting;  // none when empty
        bool chain;
    } rows[] = {
        {true, false, 4, "EVENT_1023_19", false},  {true, false, 5, "EVENT_1023_17", false},
        {true, false, 11, "EVENT_1023_17", false}, {true, false, 12, "EVENT_1023_18", false},
        {true, false, 18, "EVENT_1023_19", false}, {false, true, 9, "", false},
        {false, false, 9, "", true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.hour) + (r.login ? " login" : r.alter ? " menu" : " chain"));
        AbcDispatcher::dispatchEvent(ComController_org::instance().NoticeData_Update_COM,
                                     std::make_shared<NoticeData_Update_VO>(NoticeData_Update_VO::CALENDAR_TYPE, false));
        ChatBubble_CP::destroy();
        now(utc(2026, 3, 18, r.hour));
        cal().show(r.login, r.alter);
        world.frames(r.login ? 12 : 2);
        EXPECT_FALSE(cal().mouseEnabled());  // still fading in (after 0.6 s at login)
        world.frames(12);
        EXPECT_TRUE(cal().mouseEnabled());
        world.frames(8);  // the bubble has appeared
        const bool bubble = ChatBubble_CP::exists() && ChatBubble_CP::instance().targetBubble();
        EXPECT_EQ(bubble, *r.greeting != 0);
        if (bubble) {
            // Its first line (a line holds 32 characters at most).
            const std::string said = LanguageManager::instance().getValueById(r.greeting);
            EXPECT_EQ(ChatBubble_CP::instance()._txt->text().substr(0, 12), said.substr(0, 12));
        }
        ChatBubble_CP::destroy();
        cal().hide();
        world.frames(10);
        EXPECT_FALSE(cal().shown());
        EXPECT_EQ(NoticeData_Update_COM::calendarDone(), r.chain);
    }
}

// Shown inside a clip it goes there at the given point, at once, with no cover.
TEST_F(Calendar, InAClipItNeedsNoCoverAndNoFade) {
    Zone zone("UTC");
    now(utc(2026, 3, 18));
    auto holder = std::make_shared<rt::Sprite>();
    GlobalManager::instance().popLayer1->addChild(holder);
    cal().show(false, true, holder.get(), rt::Point{12, 34});
    EXPECT_EQ(cal().parent(), holder.get());
    EXPECT_DOUBLE_EQ(cal().x(), 12);
    EXPECT_DOUBLE_EQ(cal().y(), 34);
    EXPECT_DOUBLE_EQ(cal().alpha(), 1);
    EXPECT_TRUE(cal().mouseEnabled());
    EXPECT_EQ(GlobalManager::instance().coverParent(), nullptr);
    cal().hide();
    world.frames(10);
    EXPECT_EQ(holder->numChildren(), 0);
}

TEST_F(Calendar, ARepeatedLoginClosesItAtOnce) {
    Zone zone("UTC");
    now(utc(2026, 3, 18));
    cal().show();
    world.frames(12);
    ASSERT_TRUE(cal().shown());
    AbcDispatcher::dispatchEvent(ComController_org::instance().Repeat_Login_COM);
    EXPECT_FALSE(cal().shown());
    EXPECT_FALSE(cal().drawn());
    // Opened again, it draws afresh.
    cal().show();
    EXPECT_TRUE(cal().drawn());
    EXPECT_EQ(cal().days().size(), 35u);
}

}  // namespace
}  // namespace velmora
