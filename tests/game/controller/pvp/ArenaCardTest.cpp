// The arena's own card and list rules on the shipped layouts: the season countdown in whole
// minutes, the end date's format, the season end passing while the arena is open, the reward
// button's rule, the reward claim's message, the list's scroll height and the energy test.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <set>
#include <string>

#include "../../../org/module/ui/common/HubTestStage.hpp"
#include "game/controller/pvp/PVPMainController.hpp"
#include "game/controller/pvp/PVPPrizesController.hpp"
#include "game/data/PVPData.hpp"
#include "game/data/vo/PVPRivalVO.hpp"
#include "game/effect/Blitting.hpp"
#include "org/data/enum/EffectType.hpp"
#include "org/data/enum/Message.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/manager/SoundManager.hpp"
#include "org/module/ui/common/component/BackBar_CP.hpp"
#include "org/module/ui/pvp/pop/PVPPrizeNews_POP.hpp"
#include "org/module/ui/pvp/pop/PVPPrizes_POP.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/time/Clock.hpp"
#include "rt/time/Scheduler.hpp"
#include "support/TimeZone.hpp"

using namespace velmora;
using velmora::testing::HubStage;
using Card = PVPMainController::PVP_Facebook_Bg_CP;

namespace {

// Checks the arena card, its controller and the prizes screen without a server: a test sets the
// player record, season or reply itself and reads what is shown. Plain calculations are called
// directly as static functions. The rest run in a fixture that fixes the server time, puts a
// leader pet in the record and shows the card on a real layer, where moving the clock makes its
// timer run. The card, the season data and the player record are shared singletons, so a case has
// to set the values it depends on before the card is shown, and drop the card afterwards.
std::int64_t utc(int y, int mo, int d, int h, int mi, int s = 0) {
    return velmora::testing::utcSeconds(y, mo, d, h, mi, s);
}
using Zone = velmora::testing::TimeZone;

// Seconds are dropped from both times before subtracting. In the first case 10:30:59 to 12:30:00
// is really 1 h 59 min 1 s, yet 10:30 to 12:30 gives 2H 0M. An end already passed gives zeros, not
// negative figures.
TEST(ArenaCountdown, WholeMinutesBetweenTheEndsMinuteAndTheCurrentOne) {
    struct Case {
        const char* what;
        std::int64_t now, end;
        const char* shown;
    };
    const Case cases[] = {
        {"same day", utc(2027, 3, 4, 10, 30, 59), utc(2027, 3, 4, 12, 30, 0), "0D 2H 0M"},
        {"over a month's end", utc(2027, 1, 31, 23, 0), utc(2027, 2, 1, 0, 0), "0D 1H 0M"},
        {"over a year's end", utc(2026, 12, 31, 23, 50), utc(2027, 1, 2, 0, 10), "1D 0H 20M"},
        {"passed", utc(2027, 5, 1, 8, 0), utc(2027, 5, 1, 7, 0), "0D 0H 0M"},
        {"seconds of the end do not count", utc(2027, 5, 1, 8, 0, 0), utc(2027, 5, 1, 8, 0, 59), "0D 0H 0M"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Card::timeLeft(Card::minutesLeft(static_cast<double>(c.end), static_cast<double>(c.now))), c.shown)
            << c.what;
}

TEST(ArenaCountdown, TheEndDateUsesTheShortUsStylesInTheDevicesZone) {
    Zone zone("UTC");
    // Month, day and hour carry no leading zero, the year has two digits, and midnight and noon
    // both read as 12.
    EXPECT_EQ(Card::endDate(static_cast<double>(utc(2027, 1, 2, 0, 10))), "1/2/27 12:10 AM");
    EXPECT_EQ(Card::endDate(static_cast<double>(utc(2026, 12, 31, 13, 5))), "12/31/26 1:05 PM");
    EXPECT_EQ(Card::endDate(static_cast<double>(utc(2027, 7, 4, 12, 0))), "7/4/27 12:00 PM");
    // Tokyo is nine hours ahead, so 16:00 UTC on the last day of 2026 is already 1:00 AM on the
    // first of January 2027. Day, month and year must all follow the device's zone.
    Zone tokyo("Asia/Tokyo");
    EXPECT_EQ(Card::endDate(static_cast<double>(utc(2026, 12, 31, 16, 0))), "1/1/27 1:00 AM");
}

TEST(ArenaList, ATallListScrollsOneHundredFiftyFurther) {
    struct Case {
        double content, extent;
    };
    // The extra 150 applies only above 400: a content height of 400 stays 400, while 401 becomes
    // 551.
    for (const Case& c : {Case{420, 570}, Case{380, 380}, Case{400, 400}, Case{401, 551}, Case{0, 0}})
        EXPECT_EQ(PVPMainController::scrollExtent(c.content), c.extent) << c.content;
}

class ArenaCard : public ::testing::Test {
protected:
    HubStage world;
    // Kept in seconds, like the season's start and end times. Seasons are placed relative to it,
    // so a test's result does not depend on the real date.
    std::int64_t now = utc(2027, 3, 1, 10, 0);

    void SetUp() override {
        // The server clock is set in milliseconds, hence the factor of 1000.
        ServerTime::instance().setCurrentServerTime(static_cast<double>(now) * 1000);
        auto leader = std::make_shared<PetVO>();
        leader->setID_prefix(7);
        leader->lvCurrent = 5;
        leader->lvMax = 50;
        PlayerData::instance().petLeader = leader;
    }
    void TearDown() override {
        // Both outlive a single test, so a card or season left here would still be there when the
        // next test starts.
        Card::destroy();
        PVPData::destroy();
    }
    // A repeating season: spans of `span` s from `start`, pauses of `pause` s.
    static void season(double start, double span, double pause) {
        auto s = std::make_shared<PVPActivityVO>();
        s->startTime = start;
        // An end of -1 leaves the span and the pause to decide the end. The first end is start +
        // span, and each later one follows after pause + span. A single season does the reverse: a
        // real end, with -1 for span and pause.
        s->endTime = -1;
        s->continuedTime = span;
        s->intervalTime = pause;
        PVPData::instance().setActivityData(s);
    }
    Card& shown() {
        auto card = Card::shared();
        GlobalManager::instance().popLayer1->addChild(card);
        // The reference must not be used once Card::destroy() has run, which the looping tests
        // call at the end of each pass.
        return *card;
    }
    void wait(std::int64_t ms) {
        // The clock moves first, so that runDue() finds what has come due by the new time; the
        // other way round, those callbacks would stay waiting.
        rt::Clock::instance().advance(ms);
        rt::Scheduler::instance().runDue();
    }
    static bool rewardShown(const Card& c) { return c.getRewardBtn_DB && c.getRewardBtn_DB->visible(); }
};

TEST_F(ArenaCard, TheSeasonEndPassingWhileOpenShowsTheRewardAndMovesToTheNextSpan) {
    auto& pd = PlayerData::instance();
    pd.pvpRanking = 12;
    // With a start 3600 s ago and a span of 7200 s, the end lies 3600 s ahead. The next span
    // starts after the 3600 s pause and ends 7200 s later, 10800 s after the first end.
    season(static_cast<double>(now - 3600), 7200, 3600);  // ends in an hour, next span 2 h later
    auto& card = shown();
    const double end = static_cast<double>(now + 3600);
    ASSERT_EQ(card.endTime(), end);
    EXPECT_TRUE(card.timerRunning());
    EXPECT_FALSE(rewardShown(card));
    const std::string label = LanguageManager::instance().getValueById("PVP_06");
    EXPECT_EQ(card.Txt_giveRewardTime1_EB->text(), label + ": 0D 1H 0M");
    wait(59 * 60 * 1000);
    EXPECT_EQ(card.Txt_giveRewardTime1_EB->text(), label + ": 0D 0H 1M");
    wait(60 * 1000);  // the end is reached: within the minute the reward waits
    EXPECT_TRUE(pd.pvpHasGift);
    EXPECT_TRUE(rewardShown(card));
    // At this moment the clock stands on the old end, so the new distance is 3600 + 7200 = 10800
    // s, the 3H 0M in the label below.
    EXPECT_EQ(card.endTime(), end + 3600 + 7200) << "the next span's end";
    EXPECT_EQ(card.Txt_giveRewardTime1_EB->text(), label + ": 0D 3H 0M");
}

// Before the end a waiting reward is enough to show the button. Once the end has passed and stays
// put, the player also needs a ranking other than 0.
TEST_F(ArenaCard, TheRewardButtonFollowsTheWaitingRewardAndTheRankingAfterTheEnd) {
    auto& pd = PlayerData::instance();
    struct Case {
        const char* what;
        bool endPassed, hasGift;
        int ranking;
        bool shown;
    };
    const Case cases[] = {
        {"before the end, a waiting reward without a place", false, true, 0, true},
        {"before the end, nothing waiting", false, false, 5, false},
        {"after the kept end, waiting and placed", true, true, 5, true},
        {"after the kept end, waiting but no place", true, true, 0, false},
    };
    for (const Case& c : cases) {
        pd.pvpHasGift = c.hasGift;
        pd.pvpRanking = c.ranking;
        // A single season: its end stays where it was once passed.
        auto s = std::make_shared<PVPActivityVO>();
        s->startTime = static_cast<double>(now - 7200);
        s->endTime = static_cast<double>(c.endPassed ? now - 60 : now + 600);
        // With no span or pause there is no next end to move to, so a passed end is kept, the
        // countdown stays at zero and the timer does not run.
        s->continuedTime = -1;
        s->intervalTime = -1;
        PVPData::instance().setActivityData(s);
        auto& card = shown();
        EXPECT_EQ(rewardShown(card), c.shown) << c.what;
        EXPECT_EQ(card.timerRunning(), !c.endPassed) << c.what;
        if (c.endPassed) {
            EXPECT_EQ(card.Txt_giveRewardTime1_EB->text(),
                      LanguageManager::instance().getValueById("PVP_06") + ": 0D 0H 0M")
                << c.what;
        }
        // The next case then gets a card built under its own reward, ranking and season.
        Card::destroy();
    }
}

TEST_F(ArenaCard, AClaimAddsCoinsGemsAndPetsAndListsThemInTheMessage) {
    auto& pd = PlayerData::instance();
    auto& lang = LanguageManager::instance();
    struct Case {
        const char* what;
        int gold, gems;
        bool withPet;
    };
    for (const Case& c : {Case{"coins, a pet and gems", 500, 3, true}, Case{"no coins, no pet", 0, 2, false}}) {
        // Reset on each pass, so the sums start from the same figures: the first claim ends at
        // 1500 coins and 13 gems, the second at 1000 and 12.
        pd.setGold(1000);
        pd.diamond = 10;
        pd.pvpHasGift = true;
        WireValue pets = WireValue::array();
        if (c.withPet) pets.push(WireValue::array({9, "new1", 0, 1, 100, 300, 30, 0, 1, 1, -1, 0, 0}));
        pets.push(WireValue::array());  // an empty row is skipped
        auto& card = shown();
        // Counted anew on each pass, because the pet won in the first one is still owned in the
        // second.
        const std::size_t owned = pd.petsOwn().size();
        // The reply holds the coins in slot 0, the pet rows in slot 1 and the gems in slot 2. The
        // 7 in slot 4 is the number the message opens with.
        card.onGift(WireValue::array({c.gold, pets, c.gems, 0, 7}));
        EXPECT_FALSE(pd.pvpHasGift) << c.what;
        EXPECT_FALSE(rewardShown(card)) << c.what;
        EXPECT_EQ(pd.gold(), 1000 + c.gold) << c.what;
        EXPECT_EQ(pd.diamond, 10 + c.gems) << c.what;
        EXPECT_EQ(pd.petsOwn().size(), owned + (c.withPet ? 1 : 0)) << c.what;
        ASSERT_TRUE(MessageBox_CP::onStage()) << c.what;
        const std::string text = MessageBox_CP::instance().messageField()->text();
        // rfind with position 0 can match only at the very start, so this tests that the message
        // begins with that line.
        EXPECT_EQ(text.rfind(lang.getTextByID("UI_0928_18", {"7"}), 0), 0u) << text;
        // The coin line is expected even at 0, as the second case shows; only the pet line depends
        // on something having been won. The separator is a full-width colon and has to match
        // exactly.
        EXPECT_NE(text.find(lang.getValueById("UI_0904_75") + "： " + std::to_string(c.gold)), std::string::npos)
            << text;
        EXPECT_NE(text.find(lang.getValueById("UI_0904_74") + "： " + std::to_string(c.gems)), std::string::npos)
            << text;
        EXPECT_EQ(text.find(lang.getValueById("UI_0904_76") + "： ") != std::string::npos, c.withPet) << text;
        // The OK: the coin effect only when coins came, the gem effect when gems came.
        auto effects = [&] {
            // Collects the effects on the tip layer by type name. Other children are passed over,
            // and two effects of one type would count once.
            std::set<std::string> names;
            auto& tip = world.tipLayer();
            for (int i = 0; i < tip.numChildren(); ++i)
                if (auto* e = dynamic_cast<Blitting*>(tip.getChildAt(i).get())) names.insert(e->type);
            return names;
        };
        MessageBox_CP::instance().clickOk();
        std::set<std::string> expected;
        if (c.gold > 0) expected.insert(EffectType::coin);
        if (c.gems > 0) expected.insert(EffectType::gem);
        EXPECT_EQ(effects(), expected) << c.what;
        world.frames(120);  // both play once and go
        EXPECT_TRUE(effects().empty()) << c.what;
        Card::destroy();
    }
}

TEST_F(ArenaCard, ThePhotoSwitchKeepsTheLeadersHeadWithoutAFacebookIdAndPutsThePhotoWithOne) {
    auto& pd = PlayerData::instance();
    season(static_cast<double>(now - 60), 7200, 3600);
    pd.setIsShowFBImg(true);
    auto& card = shown();
    // The parent is compared too, since a head or photo may exist without being in the head area.
    auto headShown = [&] { return card.head() && card.head()->parent() == card.headArea().get(); };
    auto photoShown = [&] { return card.photo() && card.photo()->parent() == card.headArea().get(); };
    ASSERT_TRUE(headShown());
    EXPECT_TRUE(card.facebook_on_DB->visible());
    EXPECT_FALSE(card.facebook_off_DB->visible());
    // Photos start switched on, so the first click turns them off and the second on again. The two
    // clicks after the loop therefore also go off, then on.
    for (const bool expected : {false, true}) {
        card.clickFacebook();
        EXPECT_EQ(pd.isShowFBImg(), expected);
        EXPECT_EQ(card.facebook_on_DB->visible(), expected);
        EXPECT_EQ(card.facebook_off_DB->visible(), !expected);
        EXPECT_TRUE(headShown()) << "no Facebook id: the head stays";
        EXPECT_FALSE(photoShown());
    }
    // With an id whose photo is kept already, photos on show it in the head area.
    pd.IDFaceBook = "fb-own";
    // The picture is stored under the same address the card derives from the id, so it is there at
    // once and the test needs no download.
    ObjectPools::updateFBPool(PlayerData::getFBUrlByID("fb-own"),
                              std::make_shared<rt::BitmapData>(72, 72, true, 0xFF2266AA));
    card.clickFacebook();  // off
    EXPECT_TRUE(headShown());
    card.clickFacebook();  // on
    EXPECT_TRUE(photoShown());
    EXPECT_FALSE(headShown());
    EXPECT_EQ(card.photo()->width(), Card::PHOTO);
}

TEST_F(ArenaCard, ALanguageSwitchDropsTheControllerTheCardAndThePrizeTable) {
    PVPMainController::instance();
    shown();
    PVPPrizeNews_POP::instance();
    // Makes sure there is a card to drop; otherwise the checks after destroy() would pass without
    // proving anything.
    ASSERT_TRUE(Card::exists());
    PVPMainController::destroy();
    EXPECT_FALSE(PVPMainController::exists());
    EXPECT_FALSE(Card::exists());
    EXPECT_FALSE(PVPPrizeNews_POP::exists());
}

TEST_F(ArenaCard, ThePrizesScreenListsTheBandsOfEachOpeningAndLeadsBackToTheArena) {
    auto row = [](int ranking) {
        PVPRankingRewardVO r;
        r.ranking = ranking;
        r.gold = 100;
        return r;
    };
    auto screen = std::make_shared<PVPPrizes_POP>();
    GlobalManager::instance().popLayer1->addChild(screen);
    auto& c = PVPPrizesController::instance();
    // The shorter table comes second on purpose: bands left over from the three of the first
    // opening would make the count too high.
    for (const std::size_t count : {std::size_t{3}, std::size_t{1}}) {
        std::vector<PVPRankingRewardVO> rows{row(1), row(10), row(-1)};
        rows.resize(count);
        PVPData::instance().setRankingRewards(rows);
        screen->updata(nullptr);
        ASSERT_EQ(c.bands().size(), count);
        EXPECT_EQ(c.list()->numChildren(), static_cast<int>(count)) << "the bands of the last opening only";
        // With three rows, the closing band of ranking -1 carries 10, the ranking of the row
        // before it. With one row, the only band carries 1.
        EXPECT_EQ(c.bands().back()->lastRanking(), count == 3 ? 10 : 1) << "bands chain their rankings";
    }
    EXPECT_FALSE(screen->scrollBar_DB->visible());
    world.tap(*c.backBar()->back_DB);
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::PVPMain_POP);
    screen->parent()->removeChild(screen.get());
    // The reference c is dead after this call.
    PVPPrizesController::destroy();
}

TEST_F(ArenaCard, TooLittleArenaEnergySendsNothingAndItsMessageLeadsToTheRefill) {
    auto& pd = PlayerData::instance();
    pd.pvpStaminaMax = 5;
    pd.pvpNeedEnergy = 2;
    // One point against a need of two, so the attack has to stop at the energy test.
    pd.setPvpStamina(1);
    auto opponent = std::make_shared<PVPRivalVO>();
    opponent->load(WireValue::array({"u3", "Rin", 3, 100, 17}));
    PVPMainController::instance().attack(opponent, 2);
    // The rival's id and level are noted even though the fight is refused. They come from slots 0
    // and 4 of the row loaded above.
    EXPECT_EQ(PVPMainController::instance().rivalUID, "u3");
    EXPECT_EQ(PVPMainController::instance().rivalLevel, 17);
    EXPECT_FALSE(Connecting_CP::isShown()) << "no call went out";
    ASSERT_TRUE(MessageBox_CP::onStage());
    EXPECT_EQ(MessageBox_CP::instance().messageField()->text(), Message::instance().PVP_STAMINA_NOT_ENOUGH);
    MessageBox_CP::instance().clickOk();
    EXPECT_TRUE(BuyConfirm_CP::onStage()) << "the arena energy refill's price";
    // The fixture's TearDown does not drop this controller, so the test that created it must, or
    // the noted rival would stay for later tests.
    PVPMainController::destroy();
}

}  // namespace
