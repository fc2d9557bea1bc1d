// Which candidates the mercenary choice lists, the cached list, and the daily summary's date rule.
#include <gtest/gtest.h>

#include <ctime>

#include "game/controller/mercenary/MercenaryMainController.hpp"
#include "game/data/FriendData.hpp"
#include "game/data/PlayerData.hpp"

using namespace velmora;

namespace {

// These tests build friend and stranger records at times measured back from one fixed moment, then
// check who is offered as a mercenary. The listing rule is first tried on single records; then a
// friend list and a server reply are merged into the controller's cached list and read back
// filtered. The remaining tests cover applying a choice, the calendar-date comparison and a reply
// that is too short. Controller, friend and player data are shared instances, so state carries on
// until it is destroyed.
constexpr double NOW = 1.8e12;
constexpr double H = 3600000;

// Both ages are milliseconds before NOW. A negative battleAgo stores 0, meaning never used, while
// 0 stores NOW itself, meaning used this instant.
std::shared_ptr<FriendVO> person(const std::string& uid, bool isFriend, double exitAgo, double battleAgo) {
    auto f = std::make_shared<FriendVO>();
    f->UID = uid;
    f->isFriend = isFriend;
    f->exitTime = NOW - exitAgo;
    f->lastBattleTime = battleAgo < 0 ? 0 : NOW - battleAgo;
    return f;
}

TEST(MercenaryFilter, FriendsWithinTwelveHoursAndRestedAnHourOthersAlways) {
    struct Case {
        const char* what;
        bool isFriend;
        double exitAgo, battleAgo;
        bool listed;
    };
    // Both limits are inclusive for friends: an exit 43,200,000 ms ago is listed and one
    // millisecond more is not. The last row breaks both limits and is still listed, because
    // isFriend is false.
    const Case cases[] = {
        {"left exactly 12 h ago", true, 12 * H, -1, true},
        {"left 12 h and 1 ms ago", true, 12 * H + 1, -1, false},
        {"used exactly 1 h ago", true, 0, 1 * H, true},
        {"used 59 min ago", true, 0, 59 * 60000.0, false},
        {"never used, seen an hour ago", true, 1 * H, -1, true},
        {"seen 30 days ago", true, 30 * 24 * H, -1, false},
        {"another player seen 30 days ago and used just now", false, 30 * 24 * H, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MercenaryMainController::isListed(*person("u", c.isFriend, c.exitAgo, c.battleAgo), NOW), c.listed)
            << c.what;
}

WireValue row(const std::string& uid, int friendFlag) {
    // Slot 0 becomes the UID, slot 1 the rank (12 here) and the last slot tells friends from
    // strangers.
    return WireValue::array({uid, 12, "Name " + uid, WireValue::number(NOW), 0, WireValue::array(), friendFlag});
}

TEST(MercenaryList, FriendsFirstThenStrangersAndAStrangerTurnedFriendTakesTheFriendRules) {
    auto& friends = FriendData::instance();
    friends.setFriendMax(10);
    friends.addFriend(person("f1", true, 1 * H, -1));
    friends.addFriend(person("f2", true, 13 * H, -1));  // away too long
    auto& c = MercenaryMainController::instance();
    c.completeLoadMercenary(WireValue::array({row("f1", 1), row("s1", 0), row("s2", 0)}));
    const auto& cached = c.mercenaryList();
    // Two friends plus s1 and s2 make four. f2 stays cached despite its 13 hours away, since the
    // time rules apply only on reading. The assertion stops the test before the indexing below
    // could run past the end.
    ASSERT_EQ(cached.size(), 4u) << "the friend row of the reply is dropped";
    EXPECT_EQ(cached[0]->UID, "f1");
    EXPECT_EQ(cached[1]->UID, "f2");
    EXPECT_EQ(cached[2]->UID, "s1");
    EXPECT_FALSE(cached[2]->isFriend);
    EXPECT_EQ(cached[2]->rank, 12);

    auto uids = [&] {
        std::vector<std::string> out;
        for (const auto& f : c.readMercenaryList(NOW)) out.push_back(f->UID);
        return out;
    };
    EXPECT_EQ(uids(), (std::vector<std::string>{"f1", "s1", "s2"}));

    // s2 becomes a friend who was used as mercenary a moment ago: the friend record and rules.
    friends.addFriend(person("s2", true, 0, 60000));
    // Used 60,000 ms ago, s2 fails the one-hour rest that did not bind it as a stranger.
    EXPECT_EQ(uids(), (std::vector<std::string>{"f1", "s1"}));
    EXPECT_TRUE(c.mercenaryList()[3]->isFriend);

    // An empty friend list and an empty reply leave nothing to list.
    MercenaryMainController::destroy();
    // The friend data must go as well, or f1, seen an hour ago, would still qualify.
    FriendData::destroy();
    MercenaryMainController::instance().completeLoadMercenary(WireValue::array());
    EXPECT_TRUE(MercenaryMainController::instance().readMercenaryList(NOW).empty());
}

TEST(MercenaryList, ACandidateWithoutAPetIsRefused) {
    auto& c = MercenaryMainController::instance();
    c.choose(person("s1", false, 0, -1));
    EXPECT_FALSE(c.doApply());
    EXPECT_TRUE(PlayerData::instance().mercenary->UID.empty()) << "the mercenary stays unchosen";
}

double localMs(int year, int month, int day, int hour) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    // A negative value lets mktime work out daylight saving for the date; a wrong fixed flag could
    // move 23:00 past midnight and change the date under test.
    tm.tm_isdst = -1;
    return static_cast<double>(std::mktime(&tm)) * 1000.0;
}

TEST(MercenarySummary, ComparesWholeDates) {
    EXPECT_TRUE(MercenaryMainController::sameDate(localMs(2026, 3, 5, 1), localMs(2026, 3, 5, 23)));
    // Two hours apart yet different dates, whereas the pair above is 22 hours apart on one date:
    // elapsed time does not decide.
    EXPECT_FALSE(MercenaryMainController::sameDate(localMs(2026, 3, 5, 23), localMs(2026, 3, 6, 1)));
    EXPECT_FALSE(MercenaryMainController::sameDate(localMs(2026, 3, 5, 12), localMs(2026, 4, 5, 12)))
        << "the same day of another month is another date";
    EXPECT_FALSE(MercenaryMainController::sameDate(localMs(2025, 3, 5, 12), localMs(2026, 3, 5, 12)));
}

TEST(MercenarySummary, AShortReplyShowsNothingAndKeepsTheExitTime) {
    // A preset value that the reply does not contain, so any write to the exit time would show.
    PlayerData::instance().exitTime = 42;
    EXPECT_FALSE(MercenaryMainController::completeLoadMercenaryData(WireValue::array({1, 2})));
    EXPECT_EQ(PlayerData::instance().exitTime, 42);
}

}  // namespace
