// The arena row on the shipped layout: the attack rule by kind and rankings, the log row's outcome
// line, the level cap, the attack action with the row's position, and the head or photo.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../common/HubTestStage.hpp"
#include "game/data/vo/PVPBattleReportVO.hpp"
#include "game/data/vo/PVPRivalVO.hpp"
#include "org/module/ui/pvp/component/PVP_Record_Bg_CP.hpp"
#include "rt/display/BitmapData.hpp"

using namespace velmora;
using velmora::testing::HubStage;

namespace {

// The level goes in fourth place. The uid text is built from the kind, so two rows of one kind
// share a uid.
WireValue petRow(int kind, int level) {
    return WireValue::array({kind, "p" + std::to_string(kind), 0, level, 100, 300, 30, 0, 1, 1, 0, 1, 0});
}

// Builds an opponent through load, as a server row would. The figures 150 and 20 come back in the
// detail text that the level cap test expects. The level cap is set after load, on the pet that
// load made from the nested row; the default 12 of 99 stays below it.
std::shared_ptr<PVPRivalVO> rival(int ranking, const std::string& facebook = "", int level = 12, int lvMax = 99) {
    auto r = std::make_shared<PVPRivalVO>();
    r->load(WireValue::array({"u" + std::to_string(ranking), "Rival " + std::to_string(ranking), ranking, 150, 20,
                              facebook, petRow(7, level)}));
    r->pet()->lvMax = lvMax;
    return r;
}

// The outcome travels as 1 or 0 and the rival's rank as the seventh value. Level 8 under a cap of
// 99 keeps the cap text out of the log tests.
std::shared_ptr<PVPBattleReportVO> entry(int rivalRank, bool won, const std::string& facebook = "") {
    auto e = std::make_shared<PVPBattleReportVO>();
    e->load(WireValue::array({"Foe", won ? 1 : 0, 3, 1, facebook, 21, rivalRank, 140, "f1", petRow(4, 8)}));
    e->pet()->lvMax = 99;
    return e;
}

class ArenaRow : public ::testing::Test {
protected:
    HubStage world;
    // What the rows' attack callback handed over, in the order of the taps; it stays empty as long
    // as no working button is tapped.
    std::vector<std::pair<std::shared_ptr<IVO>, int>> attacks;

    // The height is taken from the child count before the row is added, so the first row stands at
    // 0, the second at 130 and the third at 260. The layer keeps the row on stage after the
    // caller's pointer is gone.
    std::shared_ptr<PVP_Record_Bg_CP> row(const char* kind, int position = 0) {
        auto r = std::make_shared<PVP_Record_Bg_CP>(
            position, [this](const std::shared_ptr<IVO>& o, int p) { attacks.emplace_back(o, p); }, kind);
        r->setY(130.0 * GlobalManager::instance().popLayer1->numChildren());  // rows apart, as in a list
        GlobalManager::instance().popLayer1->addChild(r);
        return r;
    }
};

// Checks the static rule and the rows that apply it against the same table. For a player at 15 the
// furthest target is 15 - 10 = 5, so 4 is grey, and so are the player's own place and those below
// it. A player at 5 may attack the other nine of the top ten but not 11. A player ranking of 0 is
// treated like a top-ten one, while an opponent ranked 0 is grey.
TEST_F(ArenaRow, TheAttackRuleAllowsTheTopTenAmongThemselvesAndUpToTenPlacesUp) {
    struct Case {
        int player;
        std::vector<int> works, grey;  // rankings of the opponent
    };
    const Case cases[] = {
        {5, {1, 2, 3, 4, 6, 7, 8, 9, 10}, {5, 11}},
        {15, {5, 6, 7, 8, 9, 10, 14}, {1, 2, 3, 4, 15, 16}},
        {30, {20, 21, 29}, {1, 5, 10, 19, 30, 31}},
        {0, {1, 2, 9, 10}, {0, 11, 12}},
    };
    for (const Case& c : cases) {
        // Set before any row is filled: the rows are given only the opponent and take the player's
        // ranking from this shared record.
        PlayerData::instance().pvpRanking = c.player;
        for (const auto& [list, expected] : {std::pair{&c.works, true}, std::pair{&c.grey, false}}) {
            for (int r : *list) {
                EXPECT_EQ(PVP_Record_Bg_CP::mayAttack(c.player, r), expected) << c.player << " vs " << r;
                auto top = row(PVP_Record_Bg_CP::PVP_TOP);
                top->pvpRivalOrTop(rival(r));
                EXPECT_EQ(top->attackWorks(), expected) << "top ten: " << c.player << " vs " << r;
                auto log = row(PVP_Record_Bg_CP::PVP_ATTACK_LOG);
                log->battleReport(entry(r, true));
                EXPECT_EQ(log->attackWorks(), expected) << "log: " << c.player << " vs " << r;
                // Put back later in the visit, the log row tests the rival's rank again.
                log->resetAtkButton();
                EXPECT_EQ(log->attackWorks(), expected) << "log again: " << c.player << " vs " << r;
                // The rivals list is the player's own offer: its rows always work.
                auto offered = row(PVP_Record_Bg_CP::PVP_RIVAL);
                // Filled with the grey rankings too: for a player at 30, a rival at 1 works here
                // though the same rival is grey in the top ten.
                offered->pvpRivalOrTop(rival(r));
                EXPECT_TRUE(offered->attackWorks());
                offered->resetAtkButton();
                EXPECT_TRUE(offered->attackWorks());
            }
        }
    }
}

TEST_F(ArenaRow, AWorkingButtonHandsOverTheOpponentAndPositionAGreyOneDoesNothing) {
    // From 30 the reach is 20 to 29, so 25 and 22 work and 2 does not.
    PlayerData::instance().pvpRanking = 30;
    auto works = row(PVP_Record_Bg_CP::PVP_TOP, 3);
    auto opponent = rival(25);
    works->pvpRivalOrTop(opponent);
    auto grey = row(PVP_Record_Bg_CP::PVP_TOP, 4);
    grey->pvpRivalOrTop(rival(2));
    auto log = row(PVP_Record_Bg_CP::PVP_ATTACK_LOG, 9);
    auto foe = entry(22, false);
    log->battleReport(foe);
    // The grey button is tapped first, while the record is still empty, so a call from it could
    // not be mistaken for one of the others.
    world.tap(*grey->pvp_start_DB);
    EXPECT_TRUE(attacks.empty());
    world.tap(*works->pvp_start_DB);
    world.tap(*log->pvp_start_DB);
    ASSERT_EQ(attacks.size(), 2u);
    // The pointers are compared, so the callback must receive the very object the row was filled
    // with. For a log row that is the whole report, not a rival made from it.
    EXPECT_EQ(attacks[0].first, opponent);
    EXPECT_EQ(attacks[0].second, 3);
    EXPECT_EQ(attacks[1].first, foe);
    EXPECT_EQ(attacks[1].second, 9);
}

TEST_F(ArenaRow, TheLogRowShowsTheOutcomeInGreenOrRedUnderTheName) {
    auto& lang = LanguageManager::instance();
    for (const bool won : {true, false}) {
        auto r = row(PVP_Record_Bg_CP::PVP_ATTACK_LOG);
        r->battleReport(entry(8, won));
        ASSERT_TRUE(r->resultLine());
        EXPECT_EQ(r->resultLine()->text(), lang.getValueById(won ? "PVP_12" : "PVP_13"));
        // A format without a colour compares as 0 here instead of reading an empty optional.
        EXPECT_EQ(r->resultLine()->defaultTextFormat().color.value_or(0),
                  won ? PVP_Record_Bg_CP::WIN_COLOR : PVP_Record_Bg_CP::LOSS_COLOR);
        // The outcome line starts where the description ends, so its place depends on the height
        // of that text once it is filled.
        EXPECT_EQ(r->resultLine()->y(), r->Txt_rank_desc_EB->y() + r->Txt_rank_desc_EB->height());
        // A log row leaves the rank field empty and puts the rank into the description through
        // PVP_26. The description holds other text too, hence a search and not an equality.
        EXPECT_EQ(r->Txt_rank_EB->text(), "");
        EXPECT_NE(r->Txt_rank_desc_EB->text().find(lang.getTextByID("PVP_26", {"8"})), std::string::npos);
    }
    auto offered = row(PVP_Record_Bg_CP::PVP_RIVAL);
    offered->pvpRivalOrTop(rival(14));
    EXPECT_FALSE(offered->resultLine());
    EXPECT_EQ(offered->Txt_rank_EB->text(), "14");
}

TEST_F(ArenaRow, ALeaderAtItsLevelCapShowsMaxInPlaceOfItsLevel) {
    auto& lang = LanguageManager::instance();
    struct Case {
        int level, lvMax;
        std::string shown;
    };
    // 12 of 99 shows the number, 99 of 99 the PVP_27 text. Both go into the same third place of
    // PVP_21.
    for (const Case& c : {Case{12, 99, "12"}, Case{99, 99, lang.getValueById("PVP_27")}}) {
        auto r = row(PVP_Record_Bg_CP::PVP_RIVAL);
        r->pvpRivalOrTop(rival(3, "", c.level, c.lvMax));
        EXPECT_EQ(r->Txt_detail_EB->text(), lang.getTextByID("PVP_21", {"150", "20", c.shown})) << c.level;
    }
}

TEST_F(ArenaRow, AnOpponentWithoutAPetShowsNoHeadAndANameIsNeverMarkup) {
    // The row ends after five values, with neither a photo id nor a pet. The row's pet is then
    // still an object, only with an empty ID_prefix, so a null test alone does not tell that the
    // pet is missing.
    auto bare = std::make_shared<PVPRivalVO>();
    bare->load(WireValue::array({"u9", "<b>Bold</b>", 9, 10, 5}));
    auto r = row(PVP_Record_Bg_CP::PVP_RIVAL);
    r->pvpRivalOrTop(bare);
    EXPECT_FALSE(r->head());
    ASSERT_TRUE(r->pet());
    EXPECT_TRUE(r->pet()->ID_prefix().empty());
    // A reverse search limited to position 0 asks whether the text starts with the name, tags
    // included as plain characters.
    EXPECT_EQ(r->Txt_rank_desc_EB->text().rfind("<b>Bold</b>", 0), 0u) << r->Txt_rank_desc_EB->text();
}

TEST_F(ArenaRow, ThePhotoReplacesTheHeadWhilePhotosAreOnAndTheToggleBringsTheHeadBack) {
    auto& pd = PlayerData::instance();
    pd.setIsShowFBImg(true);
    // The photo is kept already, so it shows at once.
    auto picture = std::make_shared<rt::BitmapData>(72, 72, true, 0xFF3366CC);
    // The photo id makes this rival differ from rival(7), whose id is empty. The picture is stored
    // under the rival's own photo key before the row is filled.
    const auto opponent = rival(6, "fb6");
    ObjectPools::updateFBPool(opponent->photo(), picture);
    auto withPhoto = row(PVP_Record_Bg_CP::PVP_RIVAL);
    withPhoto->pvpRivalOrTop(opponent);
    auto without = row(PVP_Record_Bg_CP::PVP_RIVAL);
    without->pvpRivalOrTop(rival(7));
    // A row can hold both a head and a photo, so having the object proves nothing; the one shown
    // is the one whose parent is the head area. A null part counts as not shown.
    auto inArea = [](const PVP_Record_Bg_CP& r, const rt::DisplayObject* part) {
        return part && part->parent() == r.headSprite().get();
    };
    ASSERT_TRUE(withPhoto->photo());
    EXPECT_TRUE(inArea(*withPhoto, withPhoto->photo().get()));
    EXPECT_FALSE(inArea(*withPhoto, withPhoto->head().get()));
    EXPECT_EQ(withPhoto->photo()->width(), PVP_Record_Bg_CP::PHOTO);
    EXPECT_TRUE(inArea(*without, without->head().get()));

    // After each change of the setting the rows are told to choose again through refHeadImg. The
    // row without a photo keeps its head throughout, and the other swaps back without being filled
    // again.
    pd.setIsShowFBImg(false);
    withPhoto->refHeadImg();
    without->refHeadImg();
    EXPECT_TRUE(inArea(*withPhoto, withPhoto->head().get()));
    EXPECT_FALSE(inArea(*withPhoto, withPhoto->photo().get()));
    EXPECT_TRUE(inArea(*without, without->head().get()));
    pd.setIsShowFBImg(true);
    withPhoto->refHeadImg();
    EXPECT_TRUE(inArea(*withPhoto, withPhoto->photo().get()));
    EXPECT_FALSE(inArea(*withPhoto, withPhoto->head().get()));
}

}  // namespace
