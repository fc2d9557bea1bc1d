// The pet views end to end: a player past the tutorial who owns a few pets and has met a monster
// opens the gallery from the pet menu (tiles never met, seen and owned), a kind's detail page,
// the bag with the sort button's orders, an owned pet's detail page and, from the merge target
// list, the pet card; in both languages, with screenshots.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/bag/BagCell.hpp"
#include "game/controller/PlayerController.hpp"
#include "game/controller/pet/BagMainController.hpp"
#include "game/controller/pet/CollectionMainController.hpp"
#include "game/controller/pet/CompoundEvolutionMainController.hpp"
#include "game/controller/pet/DetailController.hpp"
#include "game/data/PlayerData.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/module/ui/petBag/component/Sort_CP.hpp"
#include "org/module/ui/petDetail/component/ShowPet_CP.hpp"
#include "org/module/ui/petDetail/pop/PetDetail_POP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "org/utils/PopUpUtil.hpp"
#include "support/E2EClient.hpp"
#include "support/HubScreenCase.hpp"

using namespace velmora;
namespace {

class PetViewsE2E : public velmora::testing::HubScreenCase {
protected:
    PetViewsE2E() : HubScreenCase("petviews") {}
    void tapTile(const BagCell& tile) {
        const rt::Rect b = tile.getBounds(&client().app().stage());
        ASSERT_TRUE(driver().tapAt(b.x + b.width / 2, b.y + b.height / 2).ok());
        driver().stepFrames(4);
    }
    static std::shared_ptr<BagCell> galleryTile(int kind) {
        for (const auto& c : CollectionMainController::instance().cells())
            if (c->petID() == kind) return c;
        return nullptr;
    }
};

TEST_P(PetViewsE2E, GalleryDetailsAndTheSortButtonFromThePetMenu) {
    const std::string lang = GetParam();
    // Past the tutorial with the first level's battle asked for once, which lets the player meet
    // its monster (kind 10), and four more pets.
    ASSERT_NO_FATAL_FAILURE(velmora::testing::newPlayerAtHome(
        client(), "Keeper", {3, 11, 16, 20}, {{"battleStart", WireValue::Array{1, 1, 1, "-1", -1, "-1"}}}));
    ASSERT_NO_FATAL_FAILURE(velmora::testing::closeDailyOffer(client()));

    // Home, the hub bar's pets button, the pet menu's gallery button.
    tap("**.Common_POP.**.pet_DB");
    ASSERT_TRUE(onScreen(PopUpType::PetManagement_POP));
    tap("**.PetManagement_POP.**.collection_DB");
    ASSERT_TRUE(onScreen(PopUpType::PetCollection_POP));
    auto& gallery = CollectionMainController::instance();
    ASSERT_TRUE(driver().runUntil([&] { return !gallery.cells().empty(); }, 5000));
    auto& pd = PlayerData::instance();
    EXPECT_EQ(gallery.total(), static_cast<int>(pd.petsInCollection().size()));
    EXPECT_EQ(gallery.owned(), 6) << "the first pet, the team lesson's and the four granted ones";
    EXPECT_EQ(gallery.seen(), gallery.owned() + 1) << "kind 10, met in the first level";
    const auto met = galleryTile(10), owned = galleryTile(3), unknown = galleryTile(60);
    ASSERT_TRUE(met && owned && unknown);
    EXPECT_DOUBLE_EQ(met->alpha(), 0.5);
    EXPECT_FALSE(owned->isQuestion());
    EXPECT_TRUE(unknown->isQuestion());
    EXPECT_EQ(owned->levelText(), "No.003");
    shot("petviews_gallery_" + lang);

    // A question mark opens nothing; an owned kind opens its page with the kind's basic values.
    tapTile(*unknown);
    driver().stepFrames(24);
    EXPECT_EQ(PopUpUtil::currentPOPs().back(), PopUpType::PetCollection_POP);
    tapTile(*owned);
    ASSERT_TRUE(client().waitShown("**.PetDetail_POP.**.Txt_Name_EB"));
    auto page = std::dynamic_pointer_cast<PetDetail_POP>(PopUpUtil::getPopUpByType(PopUpType::PetDetail_POP));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->Txt_Exp_EB->text(), "- / -");
    EXPECT_EQ(page->Txt_ATK_EB->text(), std::to_string(pd.getPetVOById(3)->atkBasic));
    shot("petviews_detail_kind_" + lang);
    tap("**.PetDetail_POP.**.Txt_PetExpain_EB");  // anywhere on the page closes it
    ASSERT_TRUE(driver().runUntil([&] { return !page->parent(); }, 3000));
    driver().stepFrames(24);  // its exit motion, under the input cover
    EXPECT_TRUE(PopUpUtil::getPopUpByType(PopUpType::PetCollection_POP)->visible());

    // Back to the pet menu, and the bag with its sort button.
    tap("**.PetCollection_POP.**.back_DB");
    ASSERT_TRUE(onScreen(PopUpType::PetManagement_POP));
    // The new marks off first: their blink would make the pictures depend on the replies' timing.
    for (const auto& p : pd.petsOwn()) p->newPet = false;
    tap("**.PetManagement_POP.**.bag_DB");
    ASSERT_TRUE(onScreen(PopUpType::PetBag_POP));
    ASSERT_TRUE(client().waitShown("**.Sort_CP.**.Sort_DB"));
    auto& sort = Sort_CP::instance();
    const int start = sort.orderIndex();
    EXPECT_EQ(sort.Txt_sort_EB->text(), sort.orderName(start));
    std::vector<std::string> names;
    for (int i = 0; i < Sort_CP::ORDER_COUNT; ++i) {
        tap("**.Sort_CP.**.Sort_DB");
        driver().stepFrames(4);
        names.push_back(sort.Txt_sort_EB->text());
        if (sort.orderIndex() == 3) shot("petviews_sort_hp_" + lang);
    }
    EXPECT_EQ(sort.orderIndex(), start) << "five taps come round to the first order";
    const std::vector<const char*> ids{"UI_PET_SORT_01", "UI_PET_SORT_02", "UI_PET_SORT_03", "UI_PET_SORT_04",
                                       "UI_PET_SORT_05"};
    for (int i = 0; i < Sort_CP::ORDER_COUNT; ++i)
        EXPECT_EQ(names[static_cast<std::size_t>(i)],
                  LanguageManager::instance().getValueById(ids[static_cast<std::size_t>((start + 1 + i) % 5)]));

    // An owned pet's page from the bag: its level and experience.
    std::shared_ptr<BagCell> tile;
    for (const auto& c : BagMainController::instance().cells())
        if (c->petUID == pd.petLeader->UID()) tile = c;
    ASSERT_TRUE(tile);
    tapTile(*tile);
    ASSERT_TRUE(client().waitShown("**.PetDetail_POP.**.Txt_Name_EB"));
    const auto& leader = *pd.petLeader;
    EXPECT_EQ(page->Txt_Pet_LV_EB->text(), std::to_string(leader.lvCurrent) + "/" +
                                               LanguageManager::instance().getValueById("UI_0904_60") + " " +
                                               std::to_string(leader.lvMax));
    EXPECT_EQ(page->Txt_Exp_EB->text(), std::to_string(leader.expCurrent) + "/" + std::to_string(leader.expTotal));
    shot("petviews_detail_" + lang);
    ASSERT_TRUE(PlayerController::backFunc());
    EXPECT_FALSE(driver().pressBack()) << "the game takes the key";
    ASSERT_TRUE(driver().runUntil([&] { return !page->parent(); }, 3000));
    driver().stepFrames(24);

    // The pet card from its opener, the merge target list: back to the pet menu, its merge
    // button, a reserve that may be merged; the card's values, then Back, which leaves the list
    // shown with its return to the pet menu on the back key again.
    tap("**.PetBag_POP.**.back_DB");
    ASSERT_TRUE(onScreen(PopUpType::PetManagement_POP));
    tap("**.PetManagement_POP.**.compound_DB");
    ASSERT_TRUE(onScreen(PopUpType::PetCompoundTarget_POP));
    auto& targets = CompoundEvolutionMainController::instance();
    ASSERT_TRUE(driver().runUntil([&] { return !targets.cells().empty(); }, 5000));
    driver().stepFrames(24);
    std::shared_ptr<BagCell> target;
    for (const auto& c : targets.cells())
        if (!c->petUID.empty() && !c->isCovered() && !c->inTeam) target = c;
    ASSERT_TRUE(target);
    const auto pet = PlayerData::instance().getPetOwnBuUid(target->petUID);
    ASSERT_TRUE(pet);
    tapTile(*target);
    ASSERT_TRUE(client().waitShown("**.ShowPet_CP.**.return_DB"));
    EXPECT_EQ(ShowPet_CP::instance().Txt_name_EB->text(), pet->name);
    EXPECT_EQ(ShowPet_CP::instance().Txt_attack_EB->text(), std::to_string(pet->atkCurrent));
    EXPECT_EQ(ShowPet_CP::instance().Txt_hp_EB->text(), std::to_string(pet->hpCurrent));
    shot("petviews_card_" + lang);
    tap("**.ShowPet_CP.**.return_DB");
    driver().stepFrames(8);
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::PetCompoundTarget_POP);
    EXPECT_TRUE(PlayerController::backFunc());
    EXPECT_FALSE(ShowPet_CP::instance().shown());
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, PetViewsE2E, ::testing::Values("en", "jp"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
