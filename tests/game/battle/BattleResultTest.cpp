/*
 * Plays the battle result screen on a test stage and checks both what it shows and what it writes
 * into the player's data. A test fills a BattleResultVO, hands it to PopUpManager, opens the popup
 * and moves time forward, because the screen runs as a timed sequence: coins, then experience with
 * a pause at each level gained, then any bonuses and eggs, then the map or an offer to befriend.
 * The player and the popups are singletons shared by the tests, so setUpPlayer() writes the
 * starting values again for each test. The last tests compare rendered pictures with committed
 * ones.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/controller/BattleResultController.hpp"
#include "game/controller/ChatBubbleTestStage.hpp"
#include "game/data/FriendData.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/vo/BattleResultVO.hpp"
#include "game/data/vo/PetVO.hpp"
#include "org/core/ClassRegistration.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/Confirm_CP.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/module/ui/result/component/DropPet.hpp"
#include "org/module/ui/result/pop/BattleResult_POP.hpp"
#include "org/utils/PopUpUtil.hpp"
#include "rt/render/Renderer.hpp"
#include "support/GoldenPicture.hpp"

using namespace velmora;
using velmora::testing::StoryStage;

namespace {

// A player at level 5 with 30 of 100 experience, 2 of 20 energy and 1000 coins, back from a battle
// without a mercenary; the result screen is opened as the battle end opens it.
void setUpPlayer() {
    registerFrameworkClasses();
    auto& p = PlayerData::instance();
    p.level = 5;
    p.expRequire = 100;
    p.setExpCurrent(30);
    p.staminaMax = 20;
    p.setStamina(2);
    p.setGold(1000);
    p.diamond = 10;
    p.mercenary->UID = "";
}

class ResultScreen : public ::testing::Test {
protected:
    StoryStage world;
    std::shared_ptr<BattleResultVO> record = std::make_shared<BattleResultVO>();

    void SetUp() override {
        setUpPlayer();
        record->money = 240;
        record->experience = 50;
        record->areaName = "Meadow Trail";
        record->levelName = "Brightmoor";
    }
    // The record is handed over before the popup opens, so a test must finish filling it before
    // this call.
    void open() {
        PopUpManager::connectToBattleResult(record);
        PopUpUtil::openPopUp();  // no battle screen leaves before it here
        world.frames(1);
    }
    // The cast gives null for a null popup or one of another type; the text and bar helpers below
    // need a real screen, so they are called only after open().
    std::shared_ptr<BattleResult_POP> screen() {
        return std::dynamic_pointer_cast<BattleResult_POP>(PopUpUtil::getPopUpByType(PopUpType::BattleResult_POP));
    }
    BattleResultController& ctrl() { return BattleResultController::instance(); }
    std::string moneyAdd() { return screen()->Txt_moneyadd_EB->text(); }
    std::string expAdd() { return screen()->Txt_expadd_EB->text(); }
    bool atMap() { return PopUpManager::instance().currPop == PopUpType::Map_POP; }
    void tap() { world.tapAt(600, 300); }
    double bar() { return screen()->expBar_EB->width(); }
};

TEST_F(ResultScreen, CoinsCountUpFirstThenTheExperienceAndAPlainResultGoesToTheMapWithoutATap) {
    open();
    ASSERT_TRUE(screen());
    const double full = 528;
    // 30 of 100 experience fills 0.3 x 528 = 158.4 px.
    EXPECT_NEAR(bar(), 0.3 * full, 1);  // the experience the player had before the battle
    EXPECT_EQ(screen()->Txt_static1_EB->text(), "Result");
    EXPECT_EQ(screen()->Txt_level_EB->text(), "\u2014\u2014Brightmoor");
    EXPECT_FALSE(screen()->Txt_money_EB->visible());
    EXPECT_EQ(PlayerData::instance().totalExp, 50);  // at once
    // Half a second falls inside the coin count, which takes about one second, so the text is
    // somewhere between +0 and +240.
    world.seconds(0.5);
    const int midway = std::stoi(moneyAdd().substr(1));
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 240);
    // The gold label runs along with the count while the stored gold stays at 1000, so the two
    // differ until the count ends.
    EXPECT_EQ(PlayerInfo_POP::instance().Txt_gold_coin_ST->text(), std::to_string(1000 + midway));
    EXPECT_EQ(PlayerData::instance().gold(), 1000);  // added when the count ends
    EXPECT_EQ(expAdd(), "");
    // 0.5 + 0.55 = 1.05 s, just past the coin count; the next 1.05 s does the same for the
    // experience.
    world.seconds(0.55);
    EXPECT_EQ(moneyAdd(), "+240");
    EXPECT_EQ(PlayerData::instance().gold(), 1240);
    EXPECT_FALSE(atMap());
    world.seconds(1.05);
    EXPECT_EQ(expAdd(), "+50");
    EXPECT_NEAR(bar(), 0.8 * full, 1);
    EXPECT_EQ(PlayerData::instance().expCurrent(), 80);
    EXPECT_EQ(PlayerData::instance().level, 5);
    EXPECT_TRUE(atMap());
    // The hub's assistant has a tip to say: pending, or already asked for by the map's hub bar.
    EXPECT_TRUE(Common_POP::instance().showtip ||
                (ChatBubble_CP::exists() && ChatBubble_CP::instance().parent() == GlobalManager::instance().helpLayer.get()));
    EXPECT_FALSE(Confirm_CP::onStage());
}

TEST_F(ResultScreen, EachLevelGainedFillsTheBarPausesOnItsEffectAndRefillsTheEnergy) {
    record->experience = 300;  // 70 to level 6, 150 to level 7, 80 left
    // Each entry is the requirement of a level reached: 150 at level 6, 200 at level 7.
    record->upgradeExpArr = {150, 200};
    open();
    // The coin count and the first fill take about a second each, so this lands in the first
    // level-up pause.
    world.seconds(2.05);
    auto& p = PlayerData::instance();
    EXPECT_EQ(p.level, 6);
    EXPECT_EQ(p.expRequire, 150);
    EXPECT_EQ(p.stamina(), 20);
    EXPECT_EQ(expAdd(), "+70");
    ASSERT_TRUE(ctrl().levelUpEffect());
    EXPECT_EQ(ctrl().levelUpEffect()->parent(), screen().get());
    EXPECT_TRUE(ctrl().waitingForTap());
    // Lowering the energy again makes the second level's refill visible; without it the 20 checked
    // below could be left over from the first.
    p.setStamina(3);

    // One tap ends the pause once: the bar restarts from 1 px and one fill follows.
    tap();
    tap();
    EXPECT_FALSE(ctrl().levelUpEffect());
    EXPECT_NEAR(bar(), 1, 0.01);
    world.seconds(1.05);
    // 70 + 150 = 220: the shown gain is summed over the levels, not restarted for each.
    EXPECT_EQ(expAdd(), "+220");
    EXPECT_EQ(p.level, 7);
    EXPECT_EQ(p.expRequire, 200);
    EXPECT_EQ(p.stamina(), 20);
    // This pause ends with its effect.
    world.seconds(6);
    EXPECT_EQ(expAdd(), "+300");
    EXPECT_EQ(p.expCurrent(), 80);
    // 80 of the 200 that level 7 needs is 0.4 of the bar, or 211.2 px.
    EXPECT_NEAR(bar(), 0.4 * 528, 1);
    EXPECT_EQ(p.level, 7);
    EXPECT_TRUE(atMap());
}

TEST_F(ResultScreen, LevelsTheShownExperienceDoesNotReachAreStillAppliedAndTheScreenEnds) {
    record->experience = 50;  // the server reports two levels for 50 experience
    // 30 + 50 = 80 does not reach the 100 needed for level 6, so the levels must come from the
    // entries of this list and not from the experience.
    record->upgradeExpArr = {120, 140};
    open();
    // No tap is made, so this time has to cover both counts and the level-up pauses running out by
    // themselves.
    world.seconds(15);
    auto& p = PlayerData::instance();
    EXPECT_EQ(p.level, 7);
    EXPECT_EQ(p.expRequire, 140);
    EXPECT_EQ(expAdd(), "+50");  // never more than the battle gave
    EXPECT_TRUE(atMap());
}

TEST_F(ResultScreen, AFirstClearWaitsForATapAddsTheGemsAndThenTurnsSevenEggsWithOneTap) {
    record->firstPass = true;
    record->diamond = 5;
    record->staminaMaxAdd = 2;
    record->frindMaxAdd = 1;
    for (int i = 0; i < 7; ++i) {
        auto pet = std::make_shared<PetVO>();
        pet->setID_prefix(1 + i);
        record->rewardPets.push_back(pet);
    }
    open();
    world.seconds(2.2);
    auto s = screen();
    EXPECT_EQ(s->Txt_jewel_EB->parent(), s.get());
    EXPECT_EQ(s->bigJewel_EB->parent(), s.get());
    EXPECT_EQ(s->Txt_addpower_EB->parent(), s.get());
    EXPECT_FALSE(s->Txt_addfriend_EB->parent());  // no friend points, no friend line
    EXPECT_EQ(s->Txt_addpower_EB->text(), "Max energy +2\nMax friends +1");
    EXPECT_EQ(s->Txt_jewel_EB->text(), "Gems: 5");
    EXPECT_FALSE(s->getEgg_PN->parent());
    // Both counts are already over; three more seconds without a tap show that the screen does not
    // move on by itself.
    world.seconds(3);
    EXPECT_EQ(PlayerData::instance().diamond, 10);  // still waiting

    tap();
    EXPECT_EQ(PlayerData::instance().diamond, 15);
    EXPECT_EQ(PlayerInfo_POP::instance().Txt_magic_ston_ST->text(), "15");
    EXPECT_FALSE(s->Txt_jewel_EB->parent());
    EXPECT_FALSE(s->bigJewel_EB->parent());
    EXPECT_FALSE(s->Txt_addpower_EB->parent());
    ASSERT_EQ(s->getEgg_PN->parent(), s.get());
    EXPECT_DOUBLE_EQ(s->getEgg_PN->x(), 47.5);
    const auto& tiles = ctrl().tiles();
    ASSERT_EQ(tiles.size(), 7u);
    // Tiles sit 109 px apart, five to a row: index 4 ends the first row at x 436, and index 5
    // starts the second at x 0, y 109.
    EXPECT_DOUBLE_EQ(tiles[4]->x(), 4 * 109);
    EXPECT_DOUBLE_EQ(tiles[5]->x(), 0);
    EXPECT_DOUBLE_EQ(tiles[5]->y(), 109);
    EXPECT_EQ(tiles[6]->id, "h_007");
    // A horizontal scale of 0 hides the pet; the turn brings it to 1 and takes the egg to 0.
    for (const auto& t : tiles) EXPECT_DOUBLE_EQ(t->imagePet->scaleX(), 0);

    tap();
    tap();  // taps while the eggs turn change nothing
    // Seven eggs at 0.4 s each take 2.8 s, and 0.2 s is added as a margin.
    world.seconds(7 * 0.4 + 0.2);
    for (const auto& t : tiles) {
        EXPECT_DOUBLE_EQ(t->imagePet->scaleX(), 1);
        EXPECT_DOUBLE_EQ(t->imageEgg->scaleX(), 0);
    }
    EXPECT_EQ(ctrl().tileCounter(), 7);
    EXPECT_FALSE(atMap());
    // With all seven turned, the next tap is the one that leaves, and leaving also detaches and
    // empties the egg panel.
    tap();
    EXPECT_TRUE(atMap());
    EXPECT_FALSE(s->getEgg_PN->parent());
    EXPECT_EQ(s->getEgg_PN->numChildren(), 0);
}

TEST_F(ResultScreen, AResultStillPlayingWhenTheScreenGoesStopsAndNeverOpensTheMap) {
    record->upgradeExpArr = {120};
    // 70 of the 100 experience reaches level 6, so the pause is entered with 30 still to be shown.
    record->experience = 100;
    open();
    world.seconds(2.2);  // in the level-up pause
    ASSERT_TRUE(ctrl().waitingForTap());
    PopUpManager::othersToTitle();  // a forced logout, say
    // Time enough for a pause and fill still running to finish; the tap after it checks that no
    // handler is left that would open the map.
    world.seconds(10);
    tap();
    world.seconds(2);
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::Game_Start_POP);
    EXPECT_FALSE(ctrl().waitingForTap());
    EXPECT_FALSE(ctrl().levelUpEffect());
}

// One case of the befriend test: the mercenary's and the record's flags, the size of the friend
// list, and whether the question is expected. The name becomes the suffix of the test's name, so
// it may hold only letters, digits and underscores.
struct OfferCase {
    const char* name;
    std::string uid;
    bool isFriend;
    bool isAddFriend;
    int friendMax;
    bool offered;
};

class BefriendOffer : public ResultScreen, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(BefriendOffer, OnlyAStrangersMercenaryWithRoomInTheFriendListIsOffered) {
    const OfferCase& c = GetParam();
    record->isAddFriend = c.isAddFriend;
    auto& merc = PlayerData::instance().mercenary;
    merc->UID = c.uid;
    merc->name = "<b>Rook</b>";
    merc->isFriend = c.isFriend;
    FriendData::instance().setFriendMax(c.friendMax);
    open();
    world.seconds(2.2);
    EXPECT_EQ(Confirm_CP::onStage(), c.offered);
    if (c.offered) {
        // The other player's name shows as written, never as markup.
        EXPECT_NE(Confirm_CP::instance().hook().lastText.find("&lt;b&gt;Rook"), std::string::npos);
        EXPECT_FALSE(atMap());
        // Declining goes on to the map as well, so the final check holds with and without an
        // offer.
        Confirm_CP::instance().clickCancel();
    }
    EXPECT_TRUE(atMap());
}

// The first row gets the offer; each other row changes one input of it, so a failing case points
// at the condition that was missed.
INSTANTIATE_TEST_SUITE_P(Mercenaries, BefriendOffer,
                         ::testing::Values(OfferCase{"stranger", "u42", false, false, 20, true},
                                           OfferCase{"friend", "u42", true, false, 20, false},
                                           OfferCase{"recordSaysAdded", "u42", false, true, 20, false},
                                           OfferCase{"fullFriendList", "u42", false, false, 0, false},
                                           OfferCase{"noPlayerId", "", false, false, 20, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// The screen as the player sees it while the level-up effect plays, in both languages.
class ResultShots : public ::testing::TestWithParam<const char*> {};

TEST_P(ResultShots, TheLevelUpMomentMatchesTheCommittedPicture) {
    const std::string language = GetParam();
    StoryStage world(language.c_str());
    setUpPlayer();
    auto record = std::make_shared<BattleResultVO>();
    record->money = 240;
    record->experience = 120;
    record->upgradeExpArr = {150};
    record->frindPointAdd = 10;
    record->areaName = language == "JP" ? "ひだまり野原" : "Sunny Fields";
    record->levelName = language == "JP" ? "川の橋" : "River Bridge";
    PlayerData::instance().name = "Arin";
    PopUpManager::connectToBattleResult(record);
    PopUpUtil::openPopUp();
    // Coins and the first fill end at about 2 s, so the picture is taken roughly 0.6 s into the
    // level-up pause. The delay is part of what the committed picture fixes.
    world.seconds(2.6);
    rt::Renderer renderer;
    renderer.render(*world.stage);
    const std::string name = "result_levelup_" + std::string(language == "JP" ? "jp" : "en");
    namespace fs = std::filesystem;
    const fs::path outDir = fs::path(VELMORA_BINARY_DIR) / "test-out" / "result";
    fs::create_directories(outDir);
    ASSERT_TRUE(renderer.writePng(outDir / (name + ".png")));
    test::expectMatchesGolden(outDir / (name + ".png"),
                              fs::path(VELMORA_SOURCE_DIR) / "tests/game/battle/golden" / (name + ".png"));
}

TEST_P(ResultShots, TheBonusesAndTheTurnedEggsMatchTheCommittedPictures) {
    const std::string language = GetParam();
    const std::string suffix = language == "JP" ? "_jp" : "_en";
    StoryStage world(language.c_str());
    setUpPlayer();
    auto record = std::make_shared<BattleResultVO>();
    record->money = 90;
    record->experience = 20;
    record->firstPass = true;
    record->diamond = 3;
    record->frindPointAdd = 10;
    record->staminaMaxAdd = 1;
    record->frindMaxAdd = 2;
    record->areaName = language == "JP" ? "ひだまり野原" : "Sunny Fields";
    record->levelName = language == "JP" ? "川の橋" : "River Bridge";
    for (int kind : {4, 17, 30}) {
        auto pet = std::make_shared<PetVO>();
        pet->setID_prefix(kind);
        record->rewardPets.push_back(pet);
    }
    PlayerData::instance().name = "Arin";
    PopUpManager::connectToBattleResult(record);
    PopUpUtil::openPopUp();
    // 20 experience gives 50 of 100 and no level, so after 3 s the screen is waiting for a tap
    // with the bonuses shown.
    world.seconds(3);
    namespace fs = std::filesystem;
    // ASSERT_TRUE returns from this lambda only, so the test goes on to the next picture even when
    // one cannot be written.
    auto shot = [&](const std::string& name) {
        rt::Renderer renderer;
        renderer.render(*world.stage);
        const fs::path outDir = fs::path(VELMORA_BINARY_DIR) / "test-out" / "result";
        fs::create_directories(outDir);
        ASSERT_TRUE(renderer.writePng(outDir / (name + ".png")));
        test::expectMatchesGolden(outDir / (name + ".png"),
                                  fs::path(VELMORA_SOURCE_DIR) / "tests/game/battle/golden" / (name + ".png"));
    };
    shot("result_bonus" + suffix);
    world.tapAt(600, 300);
    world.seconds(1);
    world.tapAt(600, 300);
    // Three eggs need 3 x 0.4 = 1.2 s, so these 2 s outlast the turning; one more tap would leave
    // for the map before the picture is taken.
    world.seconds(2);
    shot("result_eggs" + suffix);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ResultShots, ::testing::Values("EN", "JP"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
