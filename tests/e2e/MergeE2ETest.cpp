// The merge and the evolution end to end: a player past the tutorial with granted pets opens the
// merge from the pet menu, chooses a target, picks reserves (the preview follows), merges and
// watches the result count its levels on the virtual clock; a second merge takes the pet to its
// maximum level, and the evolution then consumes its material and opens the reveal; in both
// languages, with screenshots.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/bag/BagCell.hpp"
#include "game/controller/pet/CompoundEvolutionMainController.hpp"
#include "game/controller/pet/CompoundResultController.hpp"
#include "game/controller/pet/CompoundSecondController.hpp"
#include "game/controller/pet/CompoundThirdController.hpp"
#include "game/controller/pet/EvolutionSecondController.hpp"
#include "game/controller/pet/SummonResultController.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/vo/PetVO.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/petCompound/pop/PetCompoundDetail_POP.hpp"
#include "org/module/ui/petCompound/pop/PetCompoundResult_POP.hpp"
#include "org/module/ui/petEvolution/pop/PetEvolution_POP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "support/HubScreenCase.hpp"

using namespace velmora;
namespace {

// Granted kinds: two of the first fire kind (the target and its evolution material) and ten of
// the four-star fire kind, whose shares take the target to its maximum level in two merges.
constexpr int kTargetKind = 1, kFeedKind = 4;

class MergeE2E : public velmora::testing::HubScreenCase {
protected:
    MergeE2E() : HubScreenCase("merge") {}
    void shotOf(const std::string& name) { shot(name + "_" + GetParam()); }
    void tapCell(const BagCell& tile) {
        const rt::Rect b = tile.getBounds(&client().app().stage());
        ASSERT_TRUE(driver().tapAt(b.x + b.width / 2, b.y + b.height / 2).ok());
        driver().stepFrames(4);
    }
    static std::shared_ptr<BagCell> cellOf(const std::vector<std::shared_ptr<BagCell>>& cells, const std::string& uid) {
        for (const auto& c : cells)
            if (c->petUID == uid) return c;
        return nullptr;
    }
    // The pet menu's merge or evolve button: the target list with its tiles.
    void openTargets(const char* button) {
        if (PopUpManager::instance().currPop != PopUpType::PetManagement_POP) {
            tap("**.Common_POP.**.pet_DB");
            ASSERT_TRUE(onScreen(PopUpType::PetManagement_POP));
        }
        tap(button);
        ASSERT_TRUE(onScreen(PopUpType::PetCompoundTarget_POP));
        auto& list = CompoundEvolutionMainController::instance();
        ASSERT_TRUE(driver().runUntil([&] { return !list.cells().empty(); }, 5000));
        driver().stepFrames(24);
    }
    // The target's tile, then the pet card's confirm.
    void chooseTarget(const std::string& uid, const char* next) {
        auto tile = cellOf(CompoundEvolutionMainController::instance().cells(), uid);
        ASSERT_TRUE(tile && !tile->isCovered()) << uid;
        ASSERT_NO_FATAL_FAILURE(tapCell(*tile));
        tap("**.ShowPet_CP.**.confirm_DB");
        ASSERT_TRUE(onScreen(next));
        driver().stepFrames(24);
    }
    // Add, the reserves of the feed kind picked on the material screen, OK.
    void pickFeed(int count) {
        tap("**.PetCompoundDetail_POP.**.add_DB");
        ASSERT_TRUE(onScreen(PopUpType::PetCompoundMaterial_POP));
        auto& third = CompoundThirdController::instance();
        ASSERT_TRUE(driver().runUntil([&] { return !third.cells().empty(); }, 5000));
        driver().stepFrames(24);
        int picked = 0;
        for (const auto& pet : PlayerData::instance().petsOwn()) {
            if (picked == count) break;
            if (pet->id != kFeedKind) continue;
            auto tile = cellOf(third.cells(), pet->UID());
            ASSERT_TRUE(tile);
            ASSERT_NO_FATAL_FAILURE(tapCell(*tile));
            ++picked;
        }
        ASSERT_EQ(picked, count);
    }
    // Taps through the result's level-ups until the final message, then OK: the pet menu.
    void finishResult() {
        auto& result = CompoundResultController::instance();
        for (int i = 0; i < 20 && !MessageBox_CP::onStage(); ++i) {
            ASSERT_TRUE(driver().runUntil([&] { return result.waitingForTap(); }, 10000));
            driver().stepFrames(2);
            ASSERT_TRUE(driver().tapAt(320, 500).ok());
            driver().stepFrames(2);
        }
        ASSERT_TRUE(MessageBox_CP::onStage());
        tap("**.MessageBox_CP.**.okmc_DB");
        ASSERT_TRUE(onScreen(PopUpType::PetManagement_POP));
        driver().stepFrames(24);
    }
};

TEST_P(MergeE2E, MergeTwiceToTheMaximumThenEvolve) {
    std::vector<int> kinds{kTargetKind, kTargetKind};
    for (int i = 0; i < 10; ++i) kinds.push_back(kFeedKind);
    ASSERT_NO_FATAL_FAILURE(velmora::testing::newPlayerAtHome(client(), "Merger", kinds));
    // Coins for both merges and the evolution, then a fresh login that reads them.
    bool paid = false;
    ServerInterfaceManager::instance().callLoginRequest(
        {{"addPlayerMoney", WireValue::Array{PlayerData::UID, 50000},
          std::vector<ZRPCResultHandler>{[&](const WireValue&) { paid = true; }}}});
    ASSERT_TRUE(driver().runUntil([&] { return paid; }, 10000)) << client().serverLog();
    ASSERT_NO_FATAL_FAILURE(client().loginAgain());
    ASSERT_NO_FATAL_FAILURE(velmora::testing::closeDailyOffer(client()));

    auto& pd = PlayerData::instance();
    std::vector<std::string> targets;
    for (const auto& pet : pd.petsOwn())
        if (pet->id == kTargetKind && pet->position < 0) targets.push_back(pet->UID());
    ASSERT_GE(targets.size(), 2u) << client().serverLog();
    const std::string target = targets[0];
    const int goldBefore = pd.gold();
    EXPECT_GE(goldBefore, 50000);

    // The first merge: the target among the pets, five reserves of the feed kind, the preview
    // (five shares of 50 x 7.5 x 1.5, each cut to 562; five times the level 1 x 100 coins).
    ASSERT_NO_FATAL_FAILURE(openTargets("**.PetManagement_POP.**.compound_DB"));
    shotOf("merge_targets");
    ASSERT_NO_FATAL_FAILURE(chooseTarget(target, PopUpType::PetCompoundDetail_POP));
    ASSERT_NO_FATAL_FAILURE(pickFeed(5));
    EXPECT_EQ(CompoundThirdController::instance().exp, 2810);
    EXPECT_EQ(CompoundThirdController::instance().coin, 500);
    shotOf("merge_materials");
    tap("**.PetCompoundMaterial_POP.**.confirm_DB");
    ASSERT_TRUE(onScreen(PopUpType::PetCompoundDetail_POP));
    ASSERT_TRUE(client().waitShown("**.PetCompoundDetail_POP"));
    driver().stepFrames(24);
    auto* detail = dynamic_cast<PetCompoundDetail_POP*>(driver().find("**.PetCompoundDetail_POP"));
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->Txt_PRO_EB->text(), "2810");
    EXPECT_EQ(detail->Txt_COIN_EB->text(), "500");
    shotOf("merge_detail");

    // Merge: the result counts on the virtual clock; the pet keeps its old values until it is left.
    tap("**.PetCompoundDetail_POP.**.start_DB");
    ASSERT_TRUE(onScreen(PopUpType::PetCompoundResult_POP)) << client().serverLog();
    EXPECT_EQ(pd.gold(), goldBefore - 500);
    auto pet = pd.getPetOwnBuUid(target);
    ASSERT_TRUE(pet);
    EXPECT_EQ(pet->lvCurrent, 1);
    auto& result = CompoundResultController::instance();
    ASSERT_TRUE(driver().runUntil([&] { return result.waitingForTap(); }, 10000));
    ASSERT_TRUE(client().waitShown("**.PetCompoundResult_POP"));
    driver().stepFrames(30);  // the first level's stat count
    auto* shown = dynamic_cast<PetCompoundResult_POP*>(driver().find("**.PetCompoundResult_POP"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Txt_LV_EB->text(), "2");
    EXPECT_EQ(shown->Txt_LVplus_EB->text(), "+1");
    shotOf("merge_result");
    ASSERT_NO_FATAL_FAILURE(finishResult());
    // Left: the pet has the server's level; the materials are gone.
    EXPECT_EQ(pet->lvCurrent, 7);
    int feedLeft = 0;
    for (const auto& p : pd.petsOwn()) feedLeft += p->id == kFeedKind;
    EXPECT_EQ(feedLeft, 5);

    // The second merge takes the pet to its kind's maximum level.
    ASSERT_NO_FATAL_FAILURE(openTargets("**.PetManagement_POP.**.compound_DB"));
    ASSERT_NO_FATAL_FAILURE(chooseTarget(target, PopUpType::PetCompoundDetail_POP));
    ASSERT_NO_FATAL_FAILURE(pickFeed(5));
    tap("**.PetCompoundMaterial_POP.**.confirm_DB");
    ASSERT_TRUE(onScreen(PopUpType::PetCompoundDetail_POP));
    tap("**.PetCompoundDetail_POP.**.start_DB");
    ASSERT_TRUE(onScreen(PopUpType::PetCompoundResult_POP)) << client().serverLog();
    ASSERT_NO_FATAL_FAILURE(finishResult());
    EXPECT_EQ(pet->lvCurrent, pet->lvMax);

    // The evolution: the pet at its maximum with its material glows; Evolve consumes the other pet
    // of its kind and opens the reveal with the pet changed in place.
    ASSERT_NO_FATAL_FAILURE(openTargets("**.PetManagement_POP.**.evolution_DB"));
    EXPECT_TRUE(cellOf(CompoundEvolutionMainController::instance().cells(), target)->hasGlow());
    ASSERT_NO_FATAL_FAILURE(chooseTarget(target, PopUpType::PetEvolution_POP));
    EXPECT_EQ(EvolutionSecondController::instance().petSub()[0]->petUID, targets[1]);
    EXPECT_TRUE(EvolutionSecondController::instance().enough);
    shotOf("merge_evolution");
    tap("**.PetEvolution_POP.**.start_DB");
    ASSERT_TRUE(driver().runUntil([&] { return client().served("petEvoLution") == 1; }, 10000));
    ASSERT_TRUE(onScreen(PopUpType::SummonResult_POP)) << client().serverLog();
    EXPECT_EQ(pd.getPetOwnBuUid(target), pet);
    EXPECT_EQ(pet->id, 2);
    EXPECT_EQ(pet->lvCurrent, 1);
    EXPECT_FALSE(pd.getPetOwnBuUid(targets[1]));
    EXPECT_TRUE(pet->newPet);
    // The reveal: the book opens (with a tap when it waits for one), the evolved pet's page is
    // shot and tapped away, and the target list comes back in the evolution mode with the changed pet.
    using Stage = SummonResultController::Stage;
    auto revealAt = [&](Stage s) {
        return driver().runUntil([s] { return SummonResultController::instance().stage() == s; }, 30000);
    };
    auto& reveal = SummonResultController::instance();
    ASSERT_TRUE(driver().runUntil(
        [&] { return reveal.stage() == Stage::WaitingOnBook || reveal.stage() == Stage::Shown; }, 30000));
    if (reveal.stage() == Stage::WaitingOnBook) {
        ASSERT_TRUE(driver().tapAt(320, 480).ok());
    }
    ASSERT_TRUE(revealAt(Stage::Shown)) << client().serverLog();
    driver().stepFrames(72);
    shotOf("merge_reveal");
    ASSERT_TRUE(driver().tapAt(320, 480).ok());
    ASSERT_TRUE(onScreen(PopUpType::PetCompoundTarget_POP));
    auto& list = CompoundEvolutionMainController::instance();
    ASSERT_TRUE(driver().runUntil([&] { return cellOf(list.cells(), target) != nullptr; }, 5000));
    EXPECT_EQ(list.targetWindow(), "evolution");
    EXPECT_EQ(cellOf(list.cells(), target)->petIdPrefix(), "h_002");
    EXPECT_FALSE(cellOf(list.cells(), targets[1]));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, MergeE2E, ::testing::Values("en", "jp"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
