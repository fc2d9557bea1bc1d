/*
 * Feeds hand-built reply rows to the friend, PVP, ticker, news, notice and calendar holders and
 * checks what they keep, drop or announce. Plain tests pass rows straight to a holder's handler;
 * the FeedNetTest cases let the holder post a batch, decode it, and answer through a scripted
 * channel. Row builders near each group produce the positional arrays, so a value's index is its
 * meaning. Holders are reached through instance(), so state left by one test is still there for a
 * later one in the same process, and checks of a fresh holder depend on running first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "game/data/CalendarData.hpp"
#include "game/data/FreshThingData.hpp"
#include "game/data/FriendData.hpp"
#include "game/data/NewsData.hpp"
#include "game/data/NoticeData.hpp"
#include "game/data/PVPData.hpp"
#include "game/data/PictureNewsData.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/vo/BattlePVPVO.hpp"
#include "lib/net/rpc/RpcBatchCodec.hpp"
#include "lib/net/rpc/ScriptedTransport.hpp"
#include "org/data/enum/Message.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/events/command/notice/NoticeData_Update_VO.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "org/utils/ImageLoader.hpp"
#include "rt/base/Log.hpp"
#include "rt/net/AssetRoots.hpp"
#include "rt/net/Network.hpp"
#include "rt/time/Clock.hpp"

using namespace velmora;

namespace {

// The second value is the UID, which the pet later gives back padded to three digits: pet("7")
// reads as "007".
WireValue pet(const std::string& uid) { return WireValue::array({"5", uid, 0, 3, 50, 90, 12, 0, 1, 1, 0, 1, 10}); }

// Builds seven fixed values, then up to two more. With the defaults only the trailing "" is added,
// giving eight; an id plus that "" gives nine, and an id with nine = false puts the id last in an
// eight-value row. The final fixed value, 1.6e12, is read back as lastBattleTime.
WireValue friendRow(const std::string& uid, std::optional<std::string> fb = std::nullopt, bool nine = true) {
    WireValue::Array row{uid, 8, "P" + uid, 1.7e12, 0, pet(uid), 1.6e12};
    if (fb) row.push_back(*fb);
    if (nine) row.push_back("");
    return WireValue::array(row);
}

TEST(FriendData, ListKeepsItsLimitAndRowOrder) {
    auto& fd = FriendData::instance();
    // This has to come before any setFriendMax call, because it checks the limit a new holder
    // starts with.
    fd.onFriendList(WireValue::array({friendRow("1")}));
    EXPECT_EQ(fd.friendNum(), 0) << "no limit set yet: every friend refused";
    fd.setFriendMax(50);
    // A lower limit is ignored: 40 after 50 leaves 50, while 60 raises it.
    fd.setFriendMax(40);
    EXPECT_EQ(fd.friendMax(), 50);
    fd.setFriendMax(60);
    EXPECT_EQ(fd.friendMax(), 60);

    FriendData::instance().setFriendMax(61);
    WireValue::Array rows;
    // UIDs 0 to 64 are offered against a limit of 61, so 0 to 60 fill the list in row order and 61
    // to 64 are refused.
    for (int i = 0; i < 65; ++i) rows.push_back(friendRow(std::to_string(i)));
    rows.push_back(friendRow("3"));  // a repeated UID keeps its first row
    fd.onFriendList(WireValue::array(rows));
    EXPECT_EQ(fd.friendNum(), 61);
    EXPECT_EQ(fd.friends().front()->UID, "0");
    EXPECT_EQ(fd.friends().back()->UID, "60");
    EXPECT_TRUE(fd.isFullFriends());

    // This pointer is held past the deletion below, so the removed friend's own fields can still
    // be read.
    auto f = fd.getFriendByUid("7");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isFriend);
    EXPECT_EQ(f->name, "P7");
    EXPECT_EQ(f->pet->UID(), "007");
    EXPECT_EQ(PlayerData::instance().bagTotal(), 0) << "a friend's pet is not ours";

    auto copy = fd.friends();
    copy.erase(copy.begin());
    EXPECT_EQ(fd.friendNum(), 61) << "friends is a copy";
    // An unknown UID removes nothing and the count stays at 61.
    fd.deleteFriendByUid("no-such");
    EXPECT_EQ(fd.friendNum(), 61);
    fd.deleteFriendByUid("7");
    EXPECT_FALSE(f->isFriend);
    EXPECT_FALSE(fd.hasFriend("7"));
    fd.setfriendBattleTime("8", 123.0);
    EXPECT_EQ(fd.getFriendByUid("8")->lastBattleTime, 123.0);
    // Friend 7 has left the list, so the lookup by UID finds nobody and the object held in f keeps
    // the time from its row.
    fd.setfriendBattleTime("7", 5.0);
    EXPECT_EQ(f->lastBattleTime, 1.6e12) << "ignored for a non-friend";
}

TEST(FriendData, FacebookIdIsReadOnlyFromNineValueRows) {
    auto& fd = FriendData::instance();
    fd.setFriendMax(10);
    // Three shapes in turn: an id in an eight-value row, an id in a nine-value row, and an empty
    // id in a nine-value row. Only the second yields a picture address; an empty id gives an empty
    // photo, not an address built from nothing.
    fd.onFriendList(
        WireValue::array({friendRow("1", "fb1", false), friendRow("2", "fb2", true), friendRow("3", "", true)}));
    EXPECT_EQ(fd.getFriendByUid("1")->photo, "") << "8 values: the id is not read";
    EXPECT_EQ(fd.getFriendByUid("2")->photo, PlayerData::getFBUrlByID("fb2"));
    EXPECT_EQ(fd.getFriendByUid("3")->photo, "");
}

// Fixture for holders that send requests themselves. Time moves only when a test advances it, and
// replies come only when a test hands one to a channel, so each step can be checked before the
// next happens.
class FeedNetTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Clock::instance().setVirtual(true);
        // Log output is swallowed during the test; the previous sink is kept so that TearDown can
        // put it back.
        m_sink = rt::setLogSink([](rt::LogLevel, std::string_view, std::string_view) {});
        GlobalManager::instance().dataURL_out = "http://127.0.0.1:8790/vmr/gamedata.py";
        ServerInterfaceManager::instance().setTransportFactory(net.factory());
    }
    void TearDown() override {
        // Ten virtual minutes pass while net still exists, so timers left by the test run out
        // before the scripted channels are destroyed.
        rt::Clock::instance().advance(10 * 60000);
        rt::setLogSink(m_sink);
    }
    // Decodes the first post of channel i, counting channels in the order they were opened. Both
    // lookups use at(), so a request that was not sent throws and fails the test instead of
    // reading out of range.
    RpcBatchCodec::Request posted(std::size_t i) {
        return RpcBatchCodec::decodeRequest(net.channels.at(i)->posts.at(0).body);
    }
    rpctest::ScriptedNet net;
    rt::LogSink m_sink;
};

TEST_F(FeedNetTest, InvitingAFriendShowsTheMessageAndSendsNothing) {
    auto& fd = FriendData::instance();
    fd.setFriendMax(5);
    int synced = 0;
    // The callback waits for the list: it runs when the reply is handled and is then dropped, so
    // the two later lists leave the counter at 1.
    fd.syncFriendsByServer([&] { ++synced; });
    ASSERT_EQ(posted(0).calls[0].name, "getUserFriendList");
    // The outer braces hold one reply per call in the batch, here a single friend list.
    net.channels[0]->reply(*RpcBatchCodec::encodeReply({WireValue::array({friendRow("4")})}));
    EXPECT_EQ(synced, 1);
    fd.onFriendList(WireValue::array());
    EXPECT_EQ(synced, 1) << "the callback runs once";
    fd.onFriendList(WireValue::array({friendRow("4")}));

    // UID 4 is already in the list, so the message appears and the channel count stays at 1. UID 5
    // is not, so inviting it opens the second channel.
    fd.inviteFriend("4");
    EXPECT_EQ(net.channels.size(), 1u);
    EXPECT_EQ(MessageBox_CP::instance().hook().lastText, Message::instance().FRIEND_EXSIT);
    fd.inviteFriend("5");
    ASSERT_EQ(net.channels.size(), 2u);
    EXPECT_EQ(posted(1).calls[0].name, "friendInvite");
    EXPECT_EQ(posted(1).calls[0].args, (WireValue::Array{"5"}));
}

// The second value is the win flag, so odd numbers are wins: row 13 carries 1. The ninth value is
// the rival's UID.
WireValue logRow(int n) {
    return WireValue::array({"R" + std::to_string(n), n % 2, 20 + n, 1, "", 9, 30, 400, std::to_string(n), pet("1")});
}

TEST(PVPData, LogKeepsTheNewestTen) {
    auto& pvp = PVPData::instance();
    WireValue::Array rows;
    // Rows run from oldest to newest and the log drops from the front: of R1 to R12, R3 to R12
    // remain. One more row then pushes out R3 and leaves R4 to R13, which shows that a later load
    // appends instead of replacing.
    for (int i = 1; i <= 12; ++i) rows.push_back(logRow(i));
    pvp.loadBattleReport(WireValue::array(rows));
    auto log = pvp.battleReport();
    ASSERT_EQ(log.size(), 10u);
    EXPECT_EQ(log.front()->rivalName(), "R3");
    EXPECT_EQ(log.back()->rivalName(), "R12");
    pvp.loadBattleReport(WireValue::array({logRow(13)}));
    log = pvp.battleReport();
    ASSERT_EQ(log.size(), 10u);
    EXPECT_EQ(log.front()->rivalName(), "R4");
    EXPECT_EQ(log.back()->rivalName(), "R13");
    EXPECT_TRUE(log.back()->isWin());
    EXPECT_EQ(log.back()->rivalUID(), "13");
    EXPECT_EQ(log.back()->photo(), "");
    EXPECT_EQ(log.back()->pet()->UID(), "001");
}

TEST_F(FeedNetTest, RivalsAndTopTenArriveSortedInOneBatch) {
    auto& pvp = PVPData::instance();
    // Before the first reply there is no list at all, which differs from an empty one.
    EXPECT_FALSE(pvp.rivals().has_value());
    int done = 0;
    // Passing true adds the top-ten call to the same post; the later request with false carries a
    // single call.
    pvp.loadRivalsAndTop10ByServer(true, [&] { ++done; });
    auto r = posted(0);
    ASSERT_EQ(r.calls.size(), 2u);
    EXPECT_EQ(r.calls[0].name, "getPVPPlayers");
    EXPECT_EQ(r.calls[1].name, "getPVPTop10Players");
    auto rival = [](const std::string& uid, int ranking) {
        return WireValue::array({uid, "N" + uid, ranking, 500, 10, "fb" + uid, pet(uid)});
    };
    // Replies are matched to calls by position, so the rivals come first and the top ten second.
    // Rankings arrive as 30, 5, 12 and are read back as 5, 12, 30. The top-ten row stops after
    // five values where a rival row has seven.
    net.channels[0]->reply(
        *RpcBatchCodec::encodeReply({WireValue::array({rival("a", 30), rival("b", 5), rival("c", 12)}),
                                     WireValue::array({WireValue::array({"t", "T", 1, 900, 40})})}));
    // The callback runs once for the whole batch, not once per call.
    EXPECT_EQ(done, 1);
    auto list = *pvp.rivals();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->ranking(), 5);
    EXPECT_EQ(list[1]->ranking(), 12);
    EXPECT_EQ(list[2]->ranking(), 30);
    EXPECT_EQ(list[0]->photo(), PlayerData::getFBUrlByID("fbb"));
    auto top = *pvp.top10();
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0]->photo(), "") << "values missing at the end leave photo and pet unset";
    EXPECT_EQ(top[0]->pet(), nullptr);

    pvp.loadRivalsAndTop10ByServer(false, [&] { ++done; });
    EXPECT_EQ(posted(1).calls.size(), 1u);
    net.channels[1]->reply(*RpcBatchCodec::encodeReply({WireValue::array()}));
    EXPECT_EQ(done, 2);
}

TEST(PVPData, SeasonEnd) {
    PVPActivityVO s;
    // The third value is the start, the fourth the end, the fifth the running period and the sixth
    // the pause. The period arrives here as the text "-1" and is still read as a number.
    s.load(WireValue::array({1, 1, 100, -1, "-1", 0}));
    EXPECT_EQ(s.continuedTime, -1);
    EXPECT_EQ(s.costDiamondCount, 0) << "a six-value row";
    EXPECT_EQ(s.getEndTime(500), -1) << "a negative period gives endTime";
    s.load(WireValue::array({1, 1, 100, -1, 0, 0, 2}));
    EXPECT_EQ(s.costDiamondCount, 2);
    EXPECT_EQ(s.getEndTime(1000), 100) << "both periods 0: the start";

    // A cycle is 10 running plus 20 pause, 30 in all, so runs are 100 to 110, 130 to 140 and 160
    // to 170. Time 105 gives 110, 115 falls in the first pause and gives 140, and 145 falls in the
    // second and gives 170.
    PVPActivityVO season;
    season.startTime = 100;
    season.endTime = -1;
    season.continuedTime = 10;
    season.intervalTime = 20;
    EXPECT_EQ(season.getEndTime(105), 110);
    EXPECT_EQ(season.getEndTime(115), 140) << "in the pause: the next period's end";
    EXPECT_EQ(season.getEndTime(145), 170);
    // A set end limits the cycle: at 160 the run would last to 170, but the result is 150.
    season.endTime = 150;
    EXPECT_EQ(season.getEndTime(160), 150);
}

TEST(PVPData, OpponentTeamInRowOrder) {
    BattlePVPVO vo;
    // The ninth value is the position and the last one the leader flag, set only for position 0.
    auto teamRow = [](const std::string& kind, int position) {
        return WireValue::array({kind, "5", 10, 300, 800, 90, 2, 1, position, position == 0 ? 1 : 0});
    };
    // Positions arrive as 2, 0, 4 and the team keeps that order, so the leader is at index 1 and
    // not moved to the front.
    vo.initVO(
        WireValue::array({"Rival", 1200, 350, WireValue::array({teamRow("7", 2), teamRow("3", 0), teamRow("9", 4)})}));
    EXPECT_EQ(vo.name, "Rival");
    EXPECT_EQ(vo.wallDef, 350);
    ASSERT_EQ(vo.petTeam.size(), 3u);
    EXPECT_EQ(vo.petTeam[0]->id, 7);
    EXPECT_EQ(vo.petTeam[1]->position, 0);
    EXPECT_TRUE(vo.petTeam[1]->isLeader);
    EXPECT_EQ(vo.petTeam[2]->UID(), "005");
    vo.clear();
    EXPECT_TRUE(vo.petTeam.empty());
}

TEST(NewsData, TickerIsReversedAndAnnounced) {
    int announced = 0;
    AbcDispatcher::addEventListener(ComController_org::instance().FreshThing_UpdateData_COM,
                                    AbcDispatcher::listener([&](const IVOPtr&) { ++announced; }));
    auto& ticker = FreshThingData::instance();
    EXPECT_FALSE(ticker.data().has_value());
    // The row list is itself the first value of the reply, and each row wraps one text. The empty
    // text is dropped and the rest reversed, so A, "", B becomes B, A.
    ticker.onFreshThing(WireValue::array(
        {WireValue::array({WireValue::array({"A"}), WireValue::array({""}), WireValue::array({"B"})})}));
    EXPECT_EQ(*ticker.data(), (std::vector<std::string>{"B", "A"}));
    // An empty reply is announced too, which accounts for the second of the two events counted
    // below.
    ticker.onFreshThing(WireValue::array({WireValue::array()}));
    ASSERT_TRUE(ticker.data().has_value());
    EXPECT_TRUE(ticker.data()->empty()) << "no rows: an empty list, not none";
    EXPECT_EQ(announced, 2);
}

TEST(NewsData, PictureNewsBannersAndNotices) {
    auto& pn = PictureNewsData::instance();
    int asked = 0;
    pn.showFirstNews = [&] { ++asked; };
    // The optional sixth value is the type: 3 makes the first item PVP, while the second has only
    // five values. Both arrive in one reply, so showFirstNews is asked once and not per item.
    pn.onFirstNews(WireValue::array({WireValue::array({3, "", 0xFF112233u, "<b>Hi</b>", "", 3}),
                                     WireValue::array({0, "", 0, "x", "https://example.com"})}));
    auto& first = pn.firstNews();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]->type, PictureNewsVO::PVP);
    EXPECT_EQ(first[1]->type, PictureNewsVO::SUMMON) << "five values keep type 1";
    EXPECT_EQ(first[0]->bgColor, 0xFF112233u);
    EXPECT_FALSE(first[0]->isComplete()) << "an empty address never completes";
    EXPECT_EQ(asked, 1);
    pn.onSummonNews(WireValue::array({WireValue::array({1, "", 0, "a", "", 4})}));
    EXPECT_EQ(pn.news()[0]->type, PictureNewsVO::SUMMON) << "only start-up items carry a type";

    auto& banners = NewsData::instance();
    auto two = WireValue::array(
        {WireValue::array({"http://x/1.png", "1", "shop"}), WireValue::array({"http://x/2.png", "2", "http://y"})});
    banners.load(two);
    banners.load(two);
    ASSERT_EQ(banners.news().size(), 2u) << "a repeated reply replaces the banners";
    EXPECT_EQ(banners.news()[1]->response, "http://y");

    auto& notices = NoticeData::instance();
    EXPECT_TRUE(notices.gameNotice().empty());
    std::string readyType;
    AbcDispatcher::addEventListener(ComController_org::instance().NoticeData_Update_COM,
                                    AbcDispatcher::listener([&](const IVOPtr& p) {
                                        // The cast lets only a notice payload through; with any
                                        // other payload readyType stays empty and the last check
                                        // fails.
                                        if (auto vo = std::dynamic_pointer_cast<NoticeData_Update_VO>(p))
                                            readyType = vo->type();
                                    }));
    // All three notices stay in the full list, whatever smaller lists they also join: the game
    // list gets one and the shop list none.
    notices.onNotices(
        WireValue::array({WireValue::array({"n1", 1, "game", 10}), WireValue::array({"n2", 3, "summon", 11}),
                          WireValue::array({"n3", 9, "other", 12})}));
    EXPECT_EQ(notices.notices().size(), 3u);
    EXPECT_EQ(notices.gameNotice().size(), 1u);
    EXPECT_EQ(notices.summonNotice()[0]->id(), "n2");
    EXPECT_TRUE(notices.shopNotice().empty());
    EXPECT_EQ(readyType, NoticeData_Update_VO::DATA_TYPE);
}

// An item's picture finishing, loaded or not, marks the item complete and then runs its action
// once (the action already reads it complete); a second finish runs nothing.
TEST(PictureNewsVO, AFinishedPictureMarksTheItemCompleteThenRunsItsActionOnce) {
    rt::Clock::instance().setVirtual(true);
    // The relative picture addresses below are resolved under this root.
    rt::AssetRoots::setRoots({std::filesystem::path(VELMORA_SOURCE_DIR) / "assets"});
    const struct {
        const char* what;
        const char* address;
    } cases[] = {{"a picture that loads", "pictures/h_002.svg"}, {"one that fails", "pictures/no_such_news.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PictureNewsVO item;
        std::vector<bool> seenComplete;
        // Set before load so that no finish can be missed. It records the flag as it stands at the
        // moment of the call, which is how the order "complete first, then the action" is checked.
        item.setCompleteFunc([&] { seenComplete.push_back(item.isComplete()); });
        item.load(WireValue::array({0, c.address, 0, "", ""}));
        // At most 200 rounds, or 8400 units of virtual time. Each round polls for finished loads
        // first and then lets timers run, so a picture that never finishes ends the loop and fails
        // the assertion.
        for (int i = 0; i < 200 && !item.isComplete(); ++i) {
            rt::net::pollNetwork();
            rt::Clock::instance().advance(42);
        }
        ASSERT_TRUE(item.isComplete());
        EXPECT_EQ(seenComplete, std::vector<bool>{true}) << "run once, after the item turned complete";
        // The picture shown again (the loader's handler answers once more): nothing runs again.
        std::ifstream in(std::filesystem::path(VELMORA_SOURCE_DIR) / "assets/pictures/h_002.svg", std::ios::binary);
        // Real picture bytes go straight into the same loader in both cases, so even the item
        // whose address failed now gets a picture, and its action must still not run again.
        item.getImg()->loadByte(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}));
        rt::Clock::instance().advance(42);
        EXPECT_EQ(seenComplete.size(), 1u);
    }
}

TEST(NewsData, CalendarMasksMarkPreviousAndCurrentMonth) {
    auto& cal = CalendarData::instance();
    // User masks have no items to mark before the calendar itself is loaded, so items stays unset.
    cal.loadUserData(WireValue::array({1, 1}), 3);  // nothing loaded: nothing happens
    EXPECT_FALSE(cal.items().has_value());
    cal.load(WireValue::array({WireValue::array({"0228", "1", "100"}), WireValue::array({"0301", "5", "2"}),
                               WireValue::array({"0302", "6", "10"}), WireValue::array({"0301", "1", "9"})}));
    ASSERT_EQ(cal.items()->size(), 3u) << "a repeated id is ignored";
    // Marked by hand beforehand, so that "unchanged" can be told apart from "cleared" after the
    // masks are applied.
    cal.getItemById("0302")->setSignIn(true);
    // The value is 2147483649, too large for a signed 32-bit integer but exact in a double. With
    // month 3, 0228 takes position 1, 0301 position 32 and 0302 position 33. The second mask, 1,
    // covers position 1 alone, so only 0228 counts as claimed.
    const double mask = 2147483648.0 + 1;  // bits 1 and 32
    cal.loadUserData(WireValue::array({mask, 1}), 3);
    EXPECT_TRUE(cal.getItemById("0228")->signIn());
    EXPECT_TRUE(cal.getItemById("0228")->isGet());
    EXPECT_TRUE(cal.getItemById("0301")->signIn());
    EXPECT_FALSE(cal.getItemById("0301")->isGet()) << "the claimed mask is 1 digit long";
    EXPECT_TRUE(cal.getItemById("0302")->signIn()) << "position 33 lies beyond the mask: unchanged";
    EXPECT_EQ(cal.getItemById("0401"), nullptr);
}

}  // namespace
