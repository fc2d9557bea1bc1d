// The arena's prize table on the shipped layouts: band labels from the prize rows, pet cells and
// their counts, the empty table, and showing and closing over the cover with the back key.
#include <gtest/gtest.h>

#include <vector>

#include "../common/HubTestStage.hpp"
#include "game/data/PVPData.hpp"
#include "org/module/ui/pvp/pop/PVPPrizeNews_POP.hpp"

using namespace velmora;
using velmora::testing::HubStage;

namespace {

// Makes one prize row. Gold follows the ranking, so 50 gives 50000, while -1, the open band, gives
// 1000. Pets are {id, count} pairs put into the four numbered fields in order; a fifth would be
// dropped, and fields without a pair keep their defaults.
PVPRankingRewardVO prize(int ranking, std::vector<std::pair<int, int>> pets = {}) {
    PVPRankingRewardVO r;
    r.ranking = ranking;
    r.gold = 1000 * (ranking > 0 ? ranking : 1);
    r.diamond = 5;
    int* ids[] = {&r.petID1, &r.petID2, &r.petID3, &r.petID4};
    int* nums[] = {&r.petNum1, &r.petNum2, &r.petNum3, &r.petNum4};
    for (std::size_t i = 0; i < pets.size() && i < 4; ++i) {
        *ids[i] = pets[i].first;
        *nums[i] = pets[i].second;
    }
    return r;
}

class PrizeTable : public ::testing::Test {
protected:
    HubStage world;
    // Both singletons outlive a test, so they are dropped here and the next test builds its window
    // from its own prize rows.
    void TearDown() override {
        PVPPrizeNews_POP::destroy();
        PVPData::destroy();
    }
    // A pet kind in the dictionary, so a cell can show it.
    static void kind(int id) {
        auto pet = std::make_shared<PetVO>();
        pet->id = id;
        pet->setID_prefix(id);
        PlayerData::instance().addPetVOForCollectionDic(pet);
    }
    // Stores the rows before asking for the window. A test that needs a second table destroys the
    // first window beforehand, after which the earlier reference must not be used.
    static PVPPrizeNews_POP& table(std::vector<PVPRankingRewardVO> rows) {
        PVPData::instance().setRankingRewards(std::move(rows));
        return PVPPrizeNews_POP::instance();
    }
};

// The open band, ranking -1, takes its label from the band before it: after 100 it reads "100+",
// and with none before it "0+".
TEST_F(PrizeTable, BandsAreLabelledByTheirLastRankingAndTheOpenBandByThePreviousPlus) {
    const std::string rank = LanguageManager::instance().getValueById("PVP_18") + " ";
    struct Case {
        std::vector<int> rankings;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {{1, 2, 3, 10, 50, 100, -1}, {"1", "2", "3", "10", "50", "100", "100+"}},
        {{-1}, {"0+"}},
    };
    for (const Case& c : cases) {
        std::vector<PVPRankingRewardVO> rows;
        for (int r : c.rankings) rows.push_back(prize(r));
        // The rows are passed by value, so the local list is still whole for the coin check below.
        auto& t = table(rows);
        ASSERT_EQ(t.bands().size(), c.labels.size());
        double y = 0;
        for (std::size_t i = 0; i < c.labels.size(); ++i) {
            EXPECT_EQ(t.bands()[i]->rankingText(), rank + c.labels[i]);
            EXPECT_EQ(t.bands()[i]->coinText(), std::to_string(rows[i].gold));
            // The expected place is the sum of the heights of the bands above, starting at 0.
            EXPECT_EQ(t.bands()[i]->y(), y) << "bands stack with no gap";
            y += t.bands()[i]->height();
        }
        PVPPrizeNews_POP::destroy();
    }
}

TEST_F(PrizeTable, PetPrizesShowTheirKindAndCountAndBlankCellsTakeNoTaps) {
    // The kinds are registered before the table is made, so that its cells can find them.
    kind(7);
    kind(12);
    auto& t = table({prize(1, {{7, 0}, {12, 3}}), prize(-1)});
    const auto& band = *t.bands()[0];
    EXPECT_EQ(band.cellPicture(0), "7");
    EXPECT_EQ(band.cellCount(0), "1") << "a count of 0 shows 1";
    EXPECT_EQ(band.cellPicture(1), "12");
    EXPECT_EQ(band.cellCount(1), "3");
    for (int n : {0, 1}) EXPECT_TRUE(band.cellTappable(n)) << n;
    using Band = PVPPrizeNews_POP::PVPReward_POP;
    // The first band has pets in cells 0 and 1, so its blanks start at 2; the second has none and
    // is blank from 0. The cast gives both list entries one pointer type.
    for (const Band* b : {&band, static_cast<const Band*>(t.bands()[1].get())})
        for (int n = (b == &band ? 2 : 0); n < 4; ++n) {
            EXPECT_EQ(b->cellPicture(n), "del_bg") << n;
            EXPECT_EQ(b->cellCount(n), "") << n;
            EXPECT_FALSE(b->cellTappable(n)) << n;
        }
    EXPECT_EQ(band.cell(1)->x() - band.cell(0)->x(), PVPPrizeNews_POP::PVPReward_POP::WIDTH);
}

TEST_F(PrizeTable, WithoutPrizeRowsTheListIsEmptyAndHasNoScrollBar) {
    auto& t = table({});
    EXPECT_TRUE(t.bands().empty());
    EXPECT_EQ(t.list()->numChildren(), 0);
    // The scroll bar exists even for an empty list and is only hidden.
    ASSERT_TRUE(t.scrollBar_DB);
    EXPECT_FALSE(t.scrollBar_DB->visible());
    // Six bands are taller than the list's window, which brings the bar into view.
    std::vector<PVPRankingRewardVO> many(6, prize(5));
    PVPPrizeNews_POP::destroy();
    auto& tall = table(many);
    EXPECT_GT(tall.listHeight(), PVPPrizeNews_POP::LIST_HEIGHT);
    EXPECT_TRUE(tall.scrollBar_DB->visible());
}

TEST_F(PrizeTable, ShowIsOnceTheBackKeyClosesItAndTheCoverGoes) {
    auto& t = table({prize(1), prize(-1)});
    auto& layer = *GlobalManager::instance().popLayer3;
    // Counted before showing, so the checks hold whatever the layer already carries.
    const int before = layer.numChildren();
    t.show();
    world.frames(6);
    ASSERT_TRUE(t.shown());
    EXPECT_EQ(t.parent(), &layer);
    EXPECT_EQ(layer.numChildren(), before + 2) << "the window over the cover";
    ASSERT_TRUE(PlayerController::backFunc());
    // A second show changes nothing: no motion, the back action left as it is.
    bool other = false;
    // A marker replaces the window's own back action. Had the second show set the action again,
    // the marker would not run and the window would close.
    PlayerController::backFunc() = [&] { other = true; };
    t.show();
    // Read with no frame in between, so an opening motion started over would show as another
    // scale.
    EXPECT_EQ(t.scaleX(), 1);
    EXPECT_EQ(layer.numChildren(), before + 2);
    PlayerController::backFunc()();
    EXPECT_TRUE(other);
    EXPECT_TRUE(t.shown());
    // Hiding clears the back action even though it is the test's marker by now, and takes the
    // cover away with the window.
    t.hide();
    EXPECT_FALSE(t.shown());
    EXPECT_EQ(layer.numChildren(), before);
    EXPECT_FALSE(PlayerController::backFunc());
    // Up again, the back key closes it.
    t.show();
    // After a hide the window can be shown again, and show installs its closing action anew.
    world.frames(6);
    PlayerController::backFunc()();
    EXPECT_FALSE(t.shown());
    EXPECT_EQ(layer.numChildren(), before);
}

}  // namespace
