// The merge and the evolution on their layouts: the target list's covers and glows by mode, the
// material screen's picks and preview, the merge screen's checks and the reply it hands on, the
// result's count on the virtual clock, and the evolution's material slots, checks and reply.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../../org/module/ui/common/HubTestStage.hpp"
#include "game/bag/BagCell.hpp"
#include "game/controller/PlayerController.hpp"
#include "game/controller/pet/CompoundEvolutionMainController.hpp"
#include "game/controller/pet/CompoundResultController.hpp"
#include "game/controller/pet/CompoundSecondController.hpp"
#include "game/controller/pet/CompoundThirdController.hpp"
#include "game/controller/pet/EvolutionSecondController.hpp"
#include "game/controller/pet/PetListController.hpp"
#include "game/controller/pet/PetShowStageController.hpp"
#include "game/controller/pet/SellMainController.hpp"
#include "game/controller/pet/TeamController.hpp"
#include "game/data/vo/PetVO.hpp"
#include "org/core/ClassRegistration.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/events/command/petCompound/PetCompound_PetSelected_VO.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/BackBar_CP.hpp"
#include "org/module/ui/common/component/CommonInfo_CP.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/petBag/component/Sort_CP.hpp"
#include "org/module/ui/petCompound/pop/PetCompoundDetail_POP.hpp"
#include "org/module/ui/petCompound/pop/PetCompoundMaterial_POP.hpp"
#include "org/module/ui/petCompound/pop/PetCompoundResult_POP.hpp"
#include "org/module/ui/petCompound/pop/PetCompoundTarget_POP.hpp"
#include "org/module/ui/petDetail/component/ShowPet_CP.hpp"
#include "org/module/ui/petEvolution/pop/PetEvolution_POP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"
#include "support/OwnedPets.hpp"
#include "support/PostedCalls.hpp"

namespace velmora {
namespace {

// Base of the merge, result and evolution tests. The controllers are singletons, so TearDown drops
// them one by one and the transport's manager after them; the screens live in the members below
// and can be opened again within a test by put(). dictionary() must come before own(), which
// copies a kind's fields from m_kinds.
class Merge : public ::testing::Test {
protected:
    void SetUp() override {
        [[maybe_unused]] static const bool registered = (registerFrameworkClasses(), true);
        testing::useScriptedNet(net);
        auto& p = PlayerData::instance();
        p.setGold(100000);
        // infoSlot() reads its figures from panes of Common_POP, so this has to be on show before
        // a screen of the merge opens.
        Common_POP::instance().show(true);
        world.frames(12);
    }
    void TearDown() override {
        CompoundEvolutionMainController::destroy();
        CompoundSecondController::destroy();
        CompoundThirdController::destroy();
        CompoundResultController::destroy();
        EvolutionSecondController::destroy();
        TeamController::destroy();
        PetShowStageController::destroy();
        PetListController::destroy();
        Sort_CP::destroy();
        ServerInterfaceManager::destroy();
    }

    // A kind of the dictionary (seen): level cap, evolution and its materials.
    static std::shared_ptr<PetVO> kind(int id, int lvMax = 30, int evoTo = -1, std::vector<int> mats = {},
                                       int displayType = 1) {
        auto k = std::make_shared<PetVO>();
        k->setID_prefix(id);
        k->name = "Kind " + std::to_string(id);
        k->lvMax = lvMax;
        k->evoTo = evoTo;
        // Pointers to the five separate fields let one loop fill them; slots past the list get -1,
        // which means no material. A list of {3} gives 3, -1, -1, -1, -1.
        int* slots[] = {&k->evoMaterial01, &k->evoMaterial02, &k->evoMaterial03, &k->evoMaterial04, &k->evoMaterial05};
        for (std::size_t i = 0; i < 5; ++i) *slots[i] = i < mats.size() ? mats[i] : -1;
        k->evalutionCost = 150;
        // The basic values grow with the id so that a wrong kind shows at once: kind 2 has 200, 20
        // and 2. The increments below have fractions, so a test can tell whether a stat is cut to
        // a whole number.
        k->hpBasic = 100 * id;
        k->atkBasic = 10 * id;
        k->healBasic = id;
        k->hpInc = 10.5;
        k->atkInc = 2.25;
        k->healInc = 0.5;
        k->star = 2;
        // -1 stands for no fixed experience; a material with another value gives exactly that
        // amount, as the 77 in the preview test shows.
        k->expOut = -1;
        k->displayType = displayType;
        return k;
    }
    void dictionary(std::vector<std::shared_ptr<PetVO>> kinds) {
        // The vector is passed on first and moved into m_kinds after, so both hold the same kind
        // objects; a test that renames m_kinds[1] changes the dictionary's entry too.
        PlayerData::instance().setPetsInCollection(kinds);
        m_kinds = std::move(kinds);
    }
    // Owns a pet carrying its kind's fields; slot 0..4 puts it into the team.
    std::shared_ptr<PetVO> own(const std::string& uid, int kindId, int level, int slot = -1) {
        auto vo = std::make_shared<PetVO>();
        // The fields are copied, not shared, so changing an owned pet leaves its kind alone. A
        // kind id missing from the dictionary is no error here: the pet then has default fields
        // and just the values set below.
        for (const auto& k : m_kinds)
            if (k->id == kindId) *vo = *k;
        vo->setID_prefix(kindId);
        // The uid is padded to three digits, so a pet made as 9 is looked up and sent as 009; the
        // tests have to use the padded form when they search for a tile or a pet.
        vo->setUID(uid);
        vo->lvCurrent = level;
        vo->isInTeam = slot >= 0;
        vo->skillLV = 1;
        return testing::ownPet(std::move(vo), slot);
    }

    // kept refers to a fixture member, so the first call builds and binds the screen and later
    // calls open the same object again.
    template <class Screen>
    std::shared_ptr<Screen> put(std::shared_ptr<Screen>& kept, const char* layout, std::shared_ptr<IVO> payload) {
        if (!kept) {
            kept = std::make_shared<Screen>();
            kept->bindView(DialogParts::layout(layout));
        }
        // A screen still on the stage is taken off first, so a second opening runs through leaving
        // and entering. updata follows addChild, and two frames run before the caller looks at the
        // result.
        if (kept->parent()) kept->parent()->removeChild(kept.get());
        world.stage->addChild(kept);
        kept->updata(payload);
        world.frames(2);
        return kept;
    }
    std::shared_ptr<PetCompoundTarget_POP> openTargets(const char* mode) {
        return put(targets, "PetCompoundTarget_POP_view", std::make_shared<PetCompoundTarget_POP_VO>(mode));
    }
    // A slot of -1 means picking several materials with Confirm and Cancel; a slot number means
    // choosing for that slot alone, where a pick returns at once.
    std::shared_ptr<PetCompoundMaterial_POP> openMaterials(std::vector<std::shared_ptr<PetVO>> mats,
                                                           std::shared_ptr<PetVO> target, int slot = -1) {
        return put(materials, "PetCompoundMaterial_POP_view",
                   std::make_shared<PetCompoundMaterial_POP_VO>("compound", std::move(mats), std::move(target), slot));
    }
    std::shared_ptr<PetCompoundDetail_POP> openDetail(std::vector<std::shared_ptr<PetVO>> mats,
                                                      std::shared_ptr<PetVO> target) {
        return put(detail, "PetCompoundDetail_POP_view",
                   std::make_shared<PetCompoundDetail_POP_VO>(std::move(mats), std::move(target)));
    }
    std::shared_ptr<PetEvolution_POP> openEvolution(std::shared_ptr<PetVO> pet) {
        return put(evolution, "PetEvolution_POP_view", std::make_shared<PetEvolution_POP_VO>(std::move(pet)));
    }
    static BagCell& tile(const std::vector<std::shared_ptr<BagCell>>& cells, const std::string& uid) {
        for (const auto& c : cells)
            if (c->petUID == uid) return *c;
        // Throwing names the missing uid and ends the test, where a null tile would be
        // dereferenced by the caller.
        throw std::runtime_error("no tile " + uid);
    }
    std::vector<RpcCall> posted() const { return testing::postedCalls(net); }
    void reply(WireValue result) {
        testing::replyLast(net, std::move(result));
        world.frames(2);
    }
    static std::string lastMessage() {
        return MessageBox_CP::exists() ? MessageBox_CP::instance().hook().lastText : "";
    }
    static std::string text(const char* id) { return LanguageManager::instance().getValueById(id); }
    static std::string infoSlot(const char* pane, int slot) {
        auto clip = Common_POP::instance().commonInfo_CP->pane(pane);
        auto field = clip ? DialogParts::textChild(*clip, "Txt_Item" + std::to_string(slot)) : nullptr;
        // A question mark for a missing pane or field cannot be mistaken for an empty text or a 0.
        return field ? field->text() : "?";
    }
    void tapStage() {
        rt::MouseEvent click(rt::MouseEvent::CLICK);
        world.stage->dispatchEvent(click);
    }

    testing::HubStage world;
    rpctest::ScriptedNet net;
    std::vector<std::shared_ptr<PetVO>> m_kinds;
    std::shared_ptr<PetCompoundTarget_POP> targets;
    std::shared_ptr<PetCompoundMaterial_POP> materials;
    std::shared_ptr<PetCompoundDetail_POP> detail;
    std::shared_ptr<PetEvolution_POP> evolution;
};

// ---------------------------------------------------------------- target list

TEST_F(Merge, TheTargetListCoversAndLightsTilesByMode) {
    // 1: cap 10, evolves into 2 with one pet of kind 3; 4: cap 1; 5: evolves with kind 3 twice;
    // 6 never evolves.
    dictionary({kind(1, 10, 2, {3}), kind(2), kind(3), kind(4, 1), kind(5, 10, 2, {3, 3}), kind(6, 10)});
    own("1", 6, 3, 0);   // team leader, never evolves
    own("10", 1, 10);    // at the cap, materials on hand
    own("11", 1, 4);     // below the cap
    own("12", 4, 1);     // a kind whose cap is 1
    own("13", 5, 10);    // at the cap, needs two of kind 3 and only one is spare
    own("14", 3, 2);     // the spare material
    own("15", 3, 2, 1);  // a material in the team does not count
    // Merging covers pets at their level cap, evolving covers kinds without a next form. The glow
    // needs three things: a next form, the cap reached and enough spare materials. So 011 (below
    // the cap) and 013 (one of kind 3 where two are needed) are neither covered nor lit in
    // evolution mode.
    struct Expect {
        const char* uid;
        bool mergeCovered, evoCovered, evoGlow;
    } rows[] = {{"001", false, true, false}, {"010", true, false, true},  {"011", false, false, false},
                {"012", true, true, false},  {"013", true, false, false}, {"014", false, true, false},
                {"015", false, true, false}};
    openTargets("compound");
    auto& ctl = CompoundEvolutionMainController::instance();
    ASSERT_EQ(ctl.cells().size(), 7u);
    // The team first, in slot order, then the reserves.
    EXPECT_TRUE(ctl.cells()[0]->inTeam);
    // Pet 15 was owned last but sits in team slot 1, so it has to come second in the list.
    EXPECT_TRUE(ctl.cells()[1]->inTeam);
    EXPECT_EQ(ctl.backBar()->Txt_name_EB->text(), text("MENU_PET_02"));
    EXPECT_EQ(tile(ctl.cells(), "010").levelText(), "MAX");
    for (const auto& r : rows) EXPECT_EQ(tile(ctl.cells(), r.uid).isCovered(), r.mergeCovered) << r.uid;
    // Kinds 2 and 3 and 4 and 6 do not evolve.
    detail.reset();
    // The same screen and controller are opened in the other mode, so covers left from the merge
    // have to be taken off again: 010 was covered before and now has to be free and glowing.
    openTargets("evolution");
    EXPECT_EQ(ctl.targetWindow(), "evolution");
    EXPECT_EQ(ctl.backBar()->Txt_name_EB->text(), text("MENU_PET_03"));
    for (const auto& r : rows) {
        EXPECT_EQ(tile(ctl.cells(), r.uid).isCovered(), r.evoCovered) << r.uid;
        EXPECT_EQ(tile(ctl.cells(), r.uid).hasGlow(), r.evoGlow) << r.uid;
    }
    // Opened again without a payload (back from the evolution screen): the mode stays.
    targets->parent()->removeChild(targets.get());
    put(targets, "PetCompoundTarget_POP_view", nullptr);
    EXPECT_EQ(ctl.targetWindow(), "evolution");
    EXPECT_TRUE(tile(ctl.cells(), "010").hasGlow());
}

TEST_F(Merge, ACoveredTargetOpensNoCardAndConfirmGoesOnByMode) {
    dictionary({kind(1, 10, 2, {3}), kind(2), kind(3)});
    own("1", 3, 3, 0);
    own("10", 1, 10);
    own("11", 1, 4);
    openTargets("compound");
    auto& ctl = CompoundEvolutionMainController::instance();
    // 010 is at its cap and thus covered in merge mode, so the tap shows no card; 011 is at level
    // 4 of 10 and does. The later confirm goes on with 011.
    ctl.doClick(tile(ctl.cells(), "010"));
    EXPECT_FALSE((ShowPet_CP::exists() && ShowPet_CP::instance().shown()));
    ctl.doClick(tile(ctl.cells(), "011"));
    EXPECT_TRUE((ShowPet_CP::exists() && ShowPet_CP::instance().shown()));
    ctl.doConfirm();
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::PetCompoundDetail_POP);
}

// The tutorial's events of the merge's screens are sent only while the tutorial runs.
TEST_F(Merge, TutorialEventsOnlyWhileTheTutorialRuns) {
    dictionary({kind(1), kind(2)});
    own("1", 2, 3, 0);
    auto target = own("9", 1, 3);
    own("20", 2, 1);
    const auto& com = ComController_org::instance();
    std::vector<std::string> heard;
    std::vector<std::pair<std::string, BusListener>> listeners;
    for (const std::string& name : {com.Help_ShowPetInfo2_COM, com.Help_ConfirmPetInfo_COM, com.Help_AddMat_COM,
                                    com.Help_SelectMat_COM, com.Help_ConfirmSelection_COM}) {
        // heard is captured by reference to collect across the walk, name by value because the
        // loop's name is gone when the event arrives.
        listeners.emplace_back(name, AbcDispatcher::listener([&heard, name](const IVOPtr&) { heard.push_back(name); }));
        AbcDispatcher::addEventListener(name, listeners.back().second);
    }
    // The walk goes through the three screens in the order in which the events are expected: the
    // card and its confirm on the target list, the add button, then the pick and the confirm on
    // the material screen. It runs once with the tutorial off and once with it on, so helpON is
    // the sole difference.
    auto walk = [&] {
        openTargets("compound");
        auto& list = CompoundEvolutionMainController::instance();
        list.doClick(tile(list.cells(), "009"));
        list.doConfirm();
        openDetail({}, target);
        CompoundSecondController::instance().onClickAdd();
        openMaterials({}, target);
        auto& third = CompoundThirdController::instance();
        third.doClick(tile(third.cells(), "020"));
        third.doConfirm();
    };
    walk();
    EXPECT_TRUE(heard.empty());
    PlayerData::instance().helpON = true;
    walk();
    // Taken off before the test ends, as the listeners hold a reference to the local heard and the
    // dispatcher is global.
    for (const auto& [name, fn] : listeners) AbcDispatcher::removeEventListener(name, fn);
    EXPECT_EQ(heard,
              (std::vector<std::string>{com.Help_ShowPetInfo2_COM, com.Help_ConfirmPetInfo_COM, com.Help_AddMat_COM,
                                        com.Help_SelectMat_COM, com.Help_ConfirmSelection_COM}));
}

// The target list's back leads to the pet menu once, however often it is tapped before the next
// opening; in the evolution mode a kind that does not evolve goes nowhere.
TEST_F(Merge, TheTargetListsBackRunsOnceAndAKindThatDoesNotEvolveGoesNowhere) {
    dictionary({kind(1, 10)});
    own("1", 1, 3, 0);
    own("9", 1, 10);
    openTargets("evolution");
    auto& list = CompoundEvolutionMainController::instance();
    // Sent straight to onTeamClick, since this tile is covered in evolution mode and doClick would
    // pass it over. The pet is then selected, and it is doConfirm that must stop at a kind without
    // a next form.
    list.onTeamClick(std::make_shared<PetCompound_PetSelected_VO>(list.cells().front()));
    ASSERT_TRUE(list.selectedPet());
    list.doConfirm();
    EXPECT_EQ(PopUpManager::instance().currPop, "");
    list.doReturn();
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::PetManagement_POP);
    EXPECT_FALSE(list.backEnabled());
    PopUpManager::instance().currPop = "";
    list.doReturn();
    EXPECT_EQ(PopUpManager::instance().currPop, "");
    targets->parent()->removeChild(targets.get());
    openTargets("compound");
    EXPECT_TRUE(list.backEnabled());
}

// ---------------------------------------------------------------- material screen

// Per material: coins, the target's level x 100; experience, expOut when set, else 50 x the star
// factor x the level, x 1.5 for the target's element, each share's fraction dropped.
TEST_F(Merge, ThePreviewAddsEachMaterialsShare) {
    dictionary({kind(1), kind(2)});
    auto target = own("1", 1, 10);
    // The materials with element 0 match the target and earn the factor of 1.5, those with 1 do
    // not.
    target->element = 0;
    struct Material {
        int star, level, element, expOut;
    };
    // The last case shows that the fraction goes per material: 50 x 1.875 x 3 x 1.5 is 421.875, so
    // two of them and 375 give 1217, while cutting the sum once would give 1218.
    struct Case {
        std::vector<Material> mats;
        int exp;
    } cases[] = {
        {{{2, 3, 0, -1}}, 421},  // 421.875
        {{{2, 3, 1, -1}}, 281},  // 281.25
        {{{1, 1, 0, -1}, {3, 2, 1, -1}}, 75 + 450},
        {{{5, 1, 0, 77}}, 77},  // fixed, whatever its element
        {{{4, 1, 1, -1}, {2, 3, 0, -1}, {2, 3, 0, -1}}, 375 + 421 + 421},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.exp));
        int n = 0;
        std::vector<std::shared_ptr<PetVO>> slots;
        for (const auto& m : c.mats) {
            // The uids start at 200 again in each case, which works because the loop's end removes
            // the pets it made.
            auto pet = own(std::to_string(200 + n++), 2, m.level);
            pet->star = m.star;
            pet->element = m.element;
            pet->expOut = m.expOut;
            slots.push_back(pet);
        }
        openMaterials(slots, target);
        auto& third = CompoundThirdController::instance();
        EXPECT_EQ(third.exp, c.exp);
        // The target is at level 10, so a material costs 1000 coins whatever its own level: three
        // cost 3000.
        EXPECT_EQ(third.coin, 1000 * static_cast<int>(c.mats.size()));
        // The material screen writes its preview into the merge screen's controller as well, so
        // both have the same figure when the player goes back.
        EXPECT_EQ(CompoundSecondController::instance().exp, c.exp);
        EXPECT_EQ(infoSlot(CommonInfo_CP::COMPOUND, 0), std::to_string(c.exp));
        EXPECT_EQ(infoSlot(CommonInfo_CP::COMPOUND, 1), std::to_string(third.coin));
        for (const auto& pet : slots) PlayerData::instance().removePetOwnByUid(pet->UID());
    }
}

TEST_F(Merge, PickingSeveralFillsTheLowestFreeSlotUpToFive) {
    dictionary({kind(1), kind(2)});
    own("1", 2, 5, 0);
    auto target = own("9", 1, 3);
    for (int i = 0; i < 6; ++i) own(std::to_string(20 + i), 2, 1);
    openMaterials({}, target);
    auto& third = CompoundThirdController::instance();
    // The team leader is not offered; the target is shown dimmed and takes no taps.
    EXPECT_EQ(third.cells().size(), 7u);
    // The target stays in the list but must not serve as its own material, so its tile is at half
    // alpha and takes no taps.
    EXPECT_DOUBLE_EQ(tile(third.cells(), "009").alpha(), 0.5);
    EXPECT_FALSE(tile(third.cells(), "009").mouseEnabled());
    EXPECT_TRUE(materials->confirm_DB->visible());
    EXPECT_FALSE(materials->quick_DB->visible());
    // The leading 0 completes the padded uid, and picks take the slots in order, so 020 to 024 get
    // the indexes 0 to 4.
    for (int i = 0; i < 6; ++i) third.doClick(tile(third.cells(), "0" + std::to_string(20 + i)));
    EXPECT_EQ(tile(third.cells(), "024").materialIndex(), 4);
    EXPECT_EQ(tile(third.cells(), "025").materialIndex(), -1) << "a sixth pick does nothing";
    EXPECT_FALSE(tile(third.cells(), "025").isSelected());
    // Unpicking slot 1 frees it; the next pick fills it.
    third.doClick(tile(third.cells(), "021"));
    EXPECT_EQ(tile(third.cells(), "021").materialIndex(), -1);
    third.doClick(tile(third.cells(), "025"));
    EXPECT_EQ(tile(third.cells(), "025").materialIndex(), 1);
    third.update();
    ASSERT_EQ(third.petMat().size(), 5u);
    EXPECT_EQ(third.petMat()[1]->UID(), "025");
    // Cancel clears the choice and the previews; the list handed back is all empty.
    third.doCancel();
    EXPECT_EQ(third.exp, 0);
    EXPECT_EQ(CompoundSecondController::instance().coin, 0);
    // The entries are still there but null; callers have to test an entry before using it.
    for (const auto& entry : third.petMat()) EXPECT_FALSE(entry);
}

TEST_F(Merge, UnpickingTheFirstOfThreeKeepsThreeEntries) {
    dictionary({kind(1), kind(2)});
    auto target = own("9", 1, 3);
    for (int i = 0; i < 3; ++i) own(std::to_string(20 + i), 2, 1);
    openMaterials({}, target);
    auto& third = CompoundThirdController::instance();
    for (int i = 0; i < 3; ++i) third.doClick(tile(third.cells(), "0" + std::to_string(20 + i)));
    third.doClick(tile(third.cells(), "020"));
    third.doConfirm();
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::PetCompoundDetail_POP);
    // The length stays 3 with a null in front, so 021 and 022 keep slots 1 and 2 on the merge
    // screen instead of moving up.
    ASSERT_EQ(third.petMat().size(), 3u);
    EXPECT_FALSE(third.petMat()[0]);
    EXPECT_EQ(third.petMat()[2]->UID(), "022");
}

TEST_F(Merge, PickingForOneSlotIgnoresOtherSlotsPicksAndReturnsAtOnce) {
    dictionary({kind(1), kind(2)});
    auto target = own("9", 1, 3);
    auto a = own("20", 2, 1);
    auto b = own("21", 2, 1);
    own("22", 2, 1);
    // Slot 1 is the one being filled; slots 0 and 2 hold pets already, which the list shows as
    // selected with the index of their slot.
    openMaterials({a, nullptr, b}, target, 1);
    auto& third = CompoundThirdController::instance();
    ASSERT_FALSE(third.cells().empty());
    EXPECT_TRUE(third.cells().front()->isDel());
    // One pick ends this mode, so there is nothing to confirm or cancel.
    EXPECT_FALSE(materials->confirm_DB->visible());
    EXPECT_FALSE(materials->cancel_DB->visible());
    EXPECT_TRUE(tile(third.cells(), "020").isSelected());
    EXPECT_EQ(tile(third.cells(), "021").materialIndex(), 2);
    // A pet picked for slot 0 is ignored.
    third.doClick(tile(third.cells(), "020"));
    EXPECT_EQ(PopUpManager::instance().currPop, "");
    // The delete tile goes back at once with the slot empty.
    third.doClick(*third.cells().front());
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::PetCompoundDetail_POP);
    ASSERT_EQ(third.petMat().size(), 3u);
    EXPECT_EQ(third.petMat()[0], a);
    EXPECT_FALSE(third.petMat()[1]);
    EXPECT_EQ(third.petMat()[2], b);
}

// Back (the title bar's or the device key's) keeps the picks as confirm does.
TEST_F(Merge, BackFromTheMaterialScreenKeepsThePicks) {
    dictionary({kind(1), kind(2)});
    auto target = own("9", 1, 3);
    own("20", 2, 1);
    own("21", 2, 1);
    openMaterials({}, target);
    auto& third = CompoundThirdController::instance();
    third.doClick(tile(third.cells(), "021"));
    ASSERT_TRUE(PlayerController::backFunc());
    PlayerController::backFunc()();
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::PetCompoundDetail_POP);
    ASSERT_EQ(third.petMat().size(), 1u);
    EXPECT_EQ(third.petMat()[0]->UID(), "021");
    // The factor of 1.5 applies because neither pet has its element set here, so the two share the
    // default. 140.625 is cut to 140.
    EXPECT_EQ(CompoundSecondController::instance().exp, 140);  // 50 x 1.875 x 1 x 1.5, cut
}

// The shared material screen starts the merge's controller only for "compound"; the quick pick
// stays hidden in both kinds.
TEST_F(Merge, TheMaterialScreenStartsTheControllerOfItsKind) {
    dictionary({kind(1), kind(2)});
    auto target = own("9", 1, 3);
    own("20", 2, 1);
    put(materials, "PetCompoundMaterial_POP_view", std::make_shared<PetCompoundMaterial_POP_VO>("sell"));
    EXPECT_FALSE(CompoundThirdController::exists());
    EXPECT_TRUE(SellMainController::exists());
    EXPECT_FALSE(materials->quick_DB->visible());
    openMaterials({}, target);
    ASSERT_TRUE(CompoundThirdController::exists());
    EXPECT_EQ(CompoundThirdController::instance().cells().size(), 2u);
    EXPECT_FALSE(materials->quick_DB->visible());
    // TearDown does not drop this controller, so the test that starts it has to.
    SellMainController::destroy();
}

// ---------------------------------------------------------------- merge screen

TEST_F(Merge, StartChecksTheCoinsAndSendsTheFilledSlots) {
    dictionary({kind(1), kind(2)});
    auto target = own("9", 1, 10);
    auto a = own("20", 2, 1);
    auto b = own("21", 2, 1);
    auto& second = CompoundSecondController::instance();
    auto& pd = PlayerData::instance();
    // One coin short of the preview: the message, nothing sent, the slots kept.
    second.coin = 2000;
    // The cost comes from the controller's coin, set by hand above because the material screen
    // that would fill it is not opened here. The gap between the two materials is there to be
    // skipped when sending.
    openDetail({a, nullptr, b}, target);
    EXPECT_EQ(detail->Txt_COIN_EB->text(), "2000");
    pd.setGold(1999);
    second.onClickStart();
    EXPECT_EQ(lastMessage(), text("MESSAGE_18"));
    EXPECT_TRUE(posted().empty());
    EXPECT_EQ(second.petMat().size(), 3u);
    // Coins equal to the cost: sent once, empty slots skipped.
    pd.setGold(2000);
    // Called twice in a row: the second start falls while the first call is unanswered and must
    // not send again.
    second.onClickStart();
    second.onClickStart();
    auto calls = posted();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "petMerge");
    // The uids go out in slot order with the empty middle slot left out.
    EXPECT_EQ(WireValue::array(calls[0].args), WireValue::array({"009", WireValue::array({"020", "021"}), 1, 1, 1}));
    // The reply: the materials leave, the coins go, the result opens with the record; the pet
    // itself keeps its values until the result is left.
    reply(WireValue::array({WireValue::array({2000}), 1, 150, 20, 2, WireValue::array()}));
    EXPECT_FALSE(pd.getPetOwnBuUid("020"));
    EXPECT_FALSE(pd.getPetOwnBuUid("021"));
    EXPECT_EQ(pd.gold(), 0);
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::PetCompoundResult_POP);
    // The reply names a final experience of 20, yet the pet still has 0, because writing it is
    // left to the result screen's end.
    EXPECT_EQ(target->expCurrent, 0);
}

// Super only answers as a button: pressed look and sound, no transition, nothing sent, the
// slots and preview as they were.
TEST_F(Merge, SuperDoesNothingButReactAsAButton) {
    dictionary({kind(1), kind(2)});
    auto target = own("9", 1, 10);
    auto a = own("20", 2, 1);
    CompoundSecondController::instance().coin = 1000;
    openDetail({a}, target);
    rt::MouseEvent down(rt::MouseEvent::MOUSE_DOWN);
    detail->super_DB->dispatchEvent(down);
    auto* art = dynamic_cast<rt::MovieClip*>(detail->super_DB->getChildAt(0).get());
    ASSERT_TRUE(art);
    EXPECT_EQ(art->currentFrame(), 2);
    rt::MouseEvent click(rt::MouseEvent::CLICK);
    detail->super_DB->dispatchEvent(click);
    EXPECT_EQ(PopUpManager::instance().currPop, "");
    EXPECT_TRUE(posted().empty());
    EXPECT_EQ(CompoundSecondController::instance().petMat().size(), 1u);
    EXPECT_EQ(detail->Txt_COIN_EB->text(), "1000");
}

// A merge in the tutorial's merge lesson moves the tutorial on to its sixth step.
TEST_F(Merge, AMergeInTheTutorialSetsStepSix) {
    dictionary({kind(1), kind(2)});
    auto target = own("9", 1, 10);
    auto a = own("20", 2, 1);
    auto& pd = PlayerData::instance();
    pd._stepNO = 5;
    pd.helpON = true;
    openDetail({a}, target);
    CompoundSecondController::instance().onClickStart();
    reply(WireValue::array({WireValue::array({1000}), 1, 75, 75, 1, WireValue::array()}));
    EXPECT_EQ(pd.stepNO(), 6);
    auto calls = posted();
    ASSERT_FALSE(calls.empty());
    // The step is reported after the merge call, so it is the last one posted; its arguments are
    // the step left and the step reached.
    EXPECT_EQ(calls.back().name, "finishTutorial");
    EXPECT_EQ(WireValue::array(calls.back().args), WireValue::array({5, 6}));
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::PetCompoundResult_POP);
}

TEST_F(Merge, LeavingTheMergeScreenEmptiesItsSlotsAndPreview) {
    dictionary({kind(1), kind(2)});
    auto target = own("9", 1, 10);
    auto other = own("8", 1, 5);
    auto a = own("20", 2, 1);
    auto& second = CompoundSecondController::instance();
    second.coin = 1000;
    second.exp = 75;
    openDetail({a}, target);
    EXPECT_EQ(second.petSub()[0]->petUID, "020");
    EXPECT_EQ(detail->Txt_PRO_EB->text(), "75");
    // A slot tapped: emptied before the material screen opens.
    second.addOneMat(0);
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::PetCompoundMaterial_POP);
    detail->parent()->removeChild(detail.get());
    EXPECT_EQ(second.coin, 0);
    EXPECT_TRUE(second.petMat().empty());
    // Another pet without materials must not show the 1000 coins, the 75 experience or pet 020 of
    // the one before.
    openDetail({}, other);
    EXPECT_EQ(detail->Txt_COIN_EB->text(), "0");
    EXPECT_EQ(detail->Txt_PRO_EB->text(), "0");
    for (const auto& cell : second.petSub()) EXPECT_TRUE(cell->petUID.empty());
    EXPECT_TRUE(second.addEnabled());
    // Nothing picked: Merge does nothing.
    second.onClickStart();
    EXPECT_TRUE(posted().empty());
}

// ---------------------------------------------------------------- merge result

class MergeResult : public Merge {
protected:
    // The target at level 4 with 30 of 100 experience and skill level 1.
    std::shared_ptr<PetVO> target() {
        dictionary({kind(1)});
        auto pet = own("9", 1, 4);
        pet->name = "Blaze";
        pet->hpCurrent = 400;
        pet->atkCurrent = 40;
        pet->healCurrent = 4;
        // 30 of 100 leaves 70 to the next level, the number the counts below build on; the stats
        // are round so that a gain can be read off, as 61 attack later gives +21.
        pet->expCurrent = 30;
        pet->expTotal = 100;
        return pet;
    }
    // rest is the merge reply without its coins entry. After its first entry come the experience
    // gained, the final experience, the final skill level, and a list with one row per level
    // gained: level, HP, attack, heal and the experience total of that level.
    std::shared_ptr<PetCompoundResult_POP> open(const std::shared_ptr<PetVO>& pet, WireValue rest) {
        return put(
            result, "PetCompoundResult_POP_view",
            std::make_shared<PetCompoundResult_POP_VO>(pet, std::vector<std::shared_ptr<PetVO>>{}, std::move(rest)));
    }
    // One second of count and a few frames more.
    void count() { world.frames(27); }
    std::shared_ptr<PetCompoundResult_POP> result;
};

TEST_F(MergeResult, NoLevelGainedCountsOnceThenTheTapBringsTheMessage) {
    auto pet = target();
    // 30 and the 50 gained make 80, short of 100, so there is no row of levels and one count is
    // the whole run.
    auto screen = open(pet, WireValue::array({1, 50, 80, 2, WireValue::array()}));
    auto& ctl = CompoundResultController::instance();
    EXPECT_EQ(screen->Txt_LV_EB->text(), "4");
    EXPECT_FALSE(ctl.waitingForTap());
    // Half of the one-second count, so the bar has to be on its way between 30 and 80 percent.
    world.frames(12);
    EXPECT_GT(screen->expBar_DB->scaleX(), 0.3);
    EXPECT_LT(screen->expBar_DB->scaleX(), 0.8);
    count();
    EXPECT_EQ(screen->Txt_EXP_EB->text(), "80");
    // The experience gained is counted down to 0 while the pet's own figure runs up to 80.
    EXPECT_EQ(screen->Txt_CEXP_EB->text(), "0");
    EXPECT_DOUBLE_EQ(screen->expBar_DB->scaleX(), 0.8);
    EXPECT_EQ(screen->Txt_SLV_EB->text(), "2");
    EXPECT_EQ(screen->Txt_SLVplus_EB->text(), "+1");
    EXPECT_EQ(screen->Txt_LVplus_EB->text(), "");
    ASSERT_TRUE(ctl.waitingForTap());
    tapStage();
    EXPECT_EQ(lastMessage(), LanguageManager::instance().getTextByID("UI_0928_17", {"Blaze", "4"}));
    EXPECT_EQ(pet->expCurrent, 30) << "the pet changes only when the screen is left";
    MessageBox_CP::instance().clickOk();
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::PetManagement_POP);
    screen->parent()->removeChild(screen.get());
    EXPECT_EQ(pet->expCurrent, 80);
    EXPECT_EQ(pet->skillLV, 2);
}

TEST_F(MergeResult, TwoLevelsWaitForATapBetweenAndTheGainsAddUp) {
    auto pet = target();
    // The 230 gained split into 70 to finish level 4, 120 for level 5 and 40 left in level 6.
    auto screen = open(pet, WireValue::array({1, 230, 40, 1,
                                              WireValue::array({WireValue::array({5, 500, 50, 5, 120}),
                                                                WireValue::array({6, 610, 61, 7, 150})})}));
    auto& ctl = CompoundResultController::instance();
    count();
    // The first level: the bar filled and emptied, the shared counter down by the 70 that level
    // still needed.
    EXPECT_EQ(screen->Txt_CEXP_EB->text(), "160");
    EXPECT_DOUBLE_EQ(screen->expBar_DB->scaleX(), 0);
    EXPECT_TRUE(ctl.levelUpEffect());
    count();
    EXPECT_EQ(screen->Txt_LV_EB->text(), "5");
    EXPECT_EQ(screen->Txt_HP_EB->text(), "500");
    EXPECT_EQ(screen->Txt_LVplus_EB->text(), "+1");
    EXPECT_EQ(screen->Txt_EXP_EB->text(), "0");
    ASSERT_TRUE(ctl.waitingForTap());
    // Taps during a count do nothing; the tap between levels starts the next one.
    tapStage();
    EXPECT_FALSE(ctl.waitingForTap());
    EXPECT_FALSE(ctl.levelUpEffect());
    // This tap falls into the running count and must neither skip it nor be saved up for the next
    // wait.
    tapStage();
    // Two counts again: the 120 of level 5 fill the bar, then the stats go to the row of level 6.
    count();
    count();
    EXPECT_EQ(screen->Txt_LV_EB->text(), "6");
    EXPECT_EQ(screen->Txt_LVplus_EB->text(), "+2");
    // The gain is measured from the values before the merge, 61 less 40, not from the level
    // before, which would give +11.
    EXPECT_EQ(screen->Txt_ATKplus_EB->text(), "+21");
    // The last row used, the final 40 are counted from 0 at once, beside the stat count.
    EXPECT_EQ(screen->Txt_EXP_EB->text(), "40");
    EXPECT_EQ(screen->Txt_CEXP_EB->text(), "0");
    // The skill level stayed at 1, and a gain of nothing is shown as an empty text, not as +0.
    EXPECT_EQ(screen->Txt_SLVplus_EB->text(), "");
    ASSERT_TRUE(ctl.waitingForTap());
    tapStage();
    EXPECT_EQ(lastMessage(), LanguageManager::instance().getTextByID("UI_0928_17", {"Blaze", "6"}));
}

TEST_F(MergeResult, ALevelThatUsesUpTheExperienceEndsWithoutATapBetween) {
    auto pet = target();
    // 30 and 70 fill the bar exactly and leave a final experience of 0, so nothing remains to be
    // counted after the level-up and one count leads to the last wait.
    auto screen =
        open(pet, WireValue::array({1, 70, 0, 1, WireValue::array({WireValue::array({5, 500, 50, 5, 120})})}));
    auto& ctl = CompoundResultController::instance();
    count();
    EXPECT_EQ(screen->Txt_EXP_EB->text(), "0");
    EXPECT_EQ(screen->Txt_SLV_EB->text(), "1");
    // Only the final tap is left.
    ASSERT_TRUE(ctl.waitingForTap());
    tapStage();
    EXPECT_EQ(lastMessage(), LanguageManager::instance().getTextByID("UI_0928_17", {"Blaze", "5"}));
}

TEST_F(MergeResult, LeavingMidCountWritesTheSameFinalValues) {
    auto pet = target();
    // 70, 120 and 40 make 230, not 300, so the final values have to be taken from the record and
    // not from adding up the gain.
    auto screen = open(pet, WireValue::array({1, 300, 40, 3,
                                              WireValue::array({WireValue::array({5, 500, 50, 5, 120}),
                                                                WireValue::array({6, 610, 61, 7, 150})})}));
    world.frames(7);
    screen->parent()->removeChild(screen.get());
    // The last row gives the level, the stats and the experience total; the final experience and
    // the skill level come from the entries before the list.
    EXPECT_EQ(pet->lvCurrent, 6);
    EXPECT_EQ(pet->hpCurrent, 610);
    EXPECT_EQ(pet->atkCurrent, 61);
    EXPECT_EQ(pet->expCurrent, 40);
    EXPECT_EQ(pet->expTotal, 150);
    EXPECT_EQ(pet->skillLV, 3);
    EXPECT_FALSE(CompoundResultController::instance().waitingForTap());
}

// A final experience below 0 has no count of its own: after the last level-up the tap ends the
// count as any other, and the next tap brings the message.
TEST_F(MergeResult, ANegativeFinalExperienceStillReachesTheEnd) {
    auto pet = target();
    auto screen =
        open(pet, WireValue::array({1, 70, -5, 1, WireValue::array({WireValue::array({5, 500, 50, 5, 120})})}));
    auto& ctl = CompoundResultController::instance();
    count();
    count();
    ASSERT_TRUE(ctl.waitingForTap());
    EXPECT_EQ(screen->Txt_EXP_EB->text(), "0");
    tapStage();
    EXPECT_EQ(screen->Txt_SLV_EB->text(), "1");
    ASSERT_TRUE(ctl.waitingForTap());
    tapStage();
    EXPECT_EQ(lastMessage(), LanguageManager::instance().getTextByID("UI_0928_17", {"Blaze", "5"}));
}

TEST_F(MergeResult, InTheTutorialTheEndHandsOverWithoutTapOrMessage) {
    auto pet = target();
    // Set before the screen opens, because it decides how the run ends: with the event instead of
    // the wait and the message.
    PlayerData::instance().helpON = true;
    int heard = 0;
    auto listener = AbcDispatcher::listener([&heard](const IVOPtr&) { ++heard; });
    AbcDispatcher::addEventListener(ComController_org::instance().Help_StartCom_COM, listener);
    Common_POP::instance().setInput(false);
    open(pet, WireValue::array({1, 50, 80, 2, WireValue::array()}));
    count();
    AbcDispatcher::removeEventListener(ComController_org::instance().Help_StartCom_COM, listener);
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(CompoundResultController::instance().waitingForTap());
    EXPECT_EQ(lastMessage(), "");
}

// ---------------------------------------------------------------- evolution

class Evolution : public Merge {
protected:
    // Kind 1 (cap 20, cost 150) evolves into 2 with kinds 3, 3 and 4; kind 4 never seen.
    void kinds(int kind4Display = 1) {
        // A display type of 0 marks kind 4 as not yet seen, 1 as seen; kind 3 stands twice in the
        // list and so needs two pets.
        dictionary({kind(1, 20, 2, {3, 3, 4}), kind(2), kind(3), kind(4, 30, -1, {}, kind4Display)});
    }
};

TEST_F(Evolution, SlotsTakeDistinctSparePetsOfEachMaterialKind) {
    kinds();
    auto base = own("9", 1, 20);
    own("30", 3, 1, 0);  // a team member of the material kind: never given
    own("31", 3, 1);
    own("40", 4, 1);
    openEvolution(base);
    auto& ctl = EvolutionSecondController::instance();
    const auto& slots = ctl.petSub();
    // 030 is the first owned pet of its kind, but it is in the team, so 031 is given instead.
    EXPECT_EQ(slots[0]->petUID, "031");
    EXPECT_FALSE(slots[0]->isCovered());
    EXPECT_TRUE(slots[1]->petUID.empty()) << "the same kind twice needs two pets";
    EXPECT_TRUE(slots[1]->isCovered());
    EXPECT_EQ(slots[2]->petUID, "040");
    EXPECT_TRUE(slots[3]->isDel());
    EXPECT_TRUE(slots[4]->isDel());
    EXPECT_FALSE(ctl.enough);
    // 150 x 20, the pet's level and its cap alike.
    EXPECT_EQ(ctl.costGold, 3000);
    // The evolved pet is previewed as new, at level 1, so its HP is kind 2's basic 200 without an
    // increment.
    EXPECT_EQ(evolution->Txt_EvoLV_EB->text(), "1");
    EXPECT_EQ(evolution->Txt_EvoSLV_EB->text(), "1");
    EXPECT_EQ(evolution->Txt_EvoHP_EB->text(), "200");
    EXPECT_EQ(infoSlot(CommonInfo_CP::EVO, 0), "3000");
    ctl.onClickStart();
    EXPECT_EQ(lastMessage(), text("MESSAGE_20"));
    EXPECT_TRUE(posted().empty());
}

TEST_F(Evolution, AKindNeverSeenIsAQuestionTileThatTakesNoTaps) {
    kinds(0);
    auto base = own("9", 1, 20);
    own("31", 3, 1);
    own("32", 3, 1);
    // A spare pet of kind 4 is on hand, and still its slot shows the question mark and the
    // materials count as not enough: being unseen comes before being owned.
    own("40", 4, 1);
    openEvolution(base);
    auto& ctl = EvolutionSecondController::instance();
    EXPECT_TRUE(ctl.petSub()[2]->isQuestion());
    EXPECT_FALSE(ctl.petSub()[2]->mouseEnabled());
    EXPECT_FALSE(ctl.enough);
}

// The checks run in the order level, materials, coins; coins equal to the cost pass.
TEST_F(Evolution, StartChecksLevelThenMaterialsThenCoins) {
    // The first row fails all three checks and the second the last two, so the message tells which
    // check ran first. 2999 and 3000 stand on both sides of the cost of 150 x 20. A null message
    // means that the call has to go out.
    struct Case {
        int level;
        bool materials;
        int gold;
        const char* message;
    } cases[] = {{19, false, 0, "MESSAGE_19"},
                 {20, false, 0, "MESSAGE_20"},
                 {20, true, 2999, "MESSAGE_21"},
                 {20, true, 3000, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.gold));
        // What the case before left is dropped, so the dictionary, Common_POP and the pets are set
        // up again below.
        testing::HubStage::drop();
        kinds();
        Common_POP::instance().show(true);
        auto base = own("9", 1, c.level);
        own("31", 3, 1);
        if (c.materials) own("32", 3, 1);
        own("40", 4, 1);
        PlayerData::instance().setGold(c.gold);
        if (MessageBox_CP::exists()) MessageBox_CP::instance().clickOk();
        const auto before = posted().size();
        openEvolution(base);
        EvolutionSecondController::instance().onClickStart();
        if (c.message) {
            EXPECT_EQ(lastMessage(), text(c.message));
            EXPECT_EQ(posted().size(), before);
        } else {
            auto calls = posted();
            ASSERT_EQ(calls.size(), before + 1);
            EXPECT_EQ(calls.back().name, "petEvoLution");
            EXPECT_EQ(WireValue::array(calls.back().args),
                      WireValue::array({"009", WireValue::array({"031", "032", "040"})}));
        }
    }
}

TEST_F(Evolution, TheReplyChangesThePetInPlaceAndOpensTheReveal) {
    kinds();
    auto base = own("9", 1, 20, 0);
    // Not among the five entries of the reply, so it has to survive the change of kind.
    base->skillLV = 4;
    own("31", 3, 1);
    own("32", 3, 1);
    own("40", 4, 1);
    auto& pd = PlayerData::instance();
    pd.setGold(5000);
    const int newBefore = pd.petsNew();
    openEvolution(base);
    EvolutionSecondController::instance().onClickStart();
    ASSERT_EQ(posted().size(), 1u);
    // The entries are the new kind, its level, its experience, the coins spent and the experience
    // total: 5000 less 3000 leaves 2000.
    reply(WireValue::array({2, 3, 7, 3000, 90}));
    for (const char* uid : {"031", "032", "040"}) EXPECT_FALSE(pd.getPetOwnBuUid(uid)) << uid;
    // The owned entry and team slot 0 must hold the very object they held before; a new pet in its
    // place would leave old pointers behind.
    ASSERT_EQ(pd.getPetOwnBuUid("009"), base);
    EXPECT_EQ(pd.petsForBattle[0], base);
    EXPECT_EQ(base->id, 2);
    EXPECT_EQ(base->ID_prefix(), "h_002");
    EXPECT_EQ(base->lvCurrent, 3);
    EXPECT_EQ(base->expCurrent, 7);
    EXPECT_EQ(base->expTotal, 90);
    // Kind 2: HP 200 + 10.5 x 2, attack 20 + 2.25 x 2, heal 2 + 0.5 x 2, fractions dropped.
    EXPECT_EQ(base->hpCurrent, 221);
    EXPECT_EQ(base->atkCurrent, 24);
    EXPECT_EQ(base->healCurrent, 3);
    EXPECT_EQ(base->skillLV, 4);
    EXPECT_EQ(base->position, 0);
    EXPECT_EQ(pd.gold(), 2000);
    EXPECT_EQ(pd.petsNew(), newBefore + 1);
    EXPECT_TRUE(base->newPet);
    EXPECT_EQ(pd.getPetVOById(2)->displayType, 2);
    EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::SummonResult_POP);
}

// Both names start from the layout's size and shrink together, 2 points a step, until the wider
// fits the evolved name's field; a short pair keeps the layout's size.
TEST_F(Evolution, ALongEvolvedNameShrinksBothNamesTogether) {
    dictionary({kind(1, 20, 2, {3}), kind(2), kind(3)});
    auto base = own("9", 1, 20);
    auto& evolved = m_kinds[1];
    evolved->name = "Kind 2";
    openEvolution(base);
    const double layoutSize = *evolution->Txt_EvoName_EB->defaultTextFormat().size;
    EXPECT_DOUBLE_EQ(*evolution->Txt_Name_EB->defaultTextFormat().size, layoutSize);
    evolved->name = "Magnificent Everburning Cinderhound of the Far Hills";
    evolution->parent()->removeChild(evolution.get());
    openEvolution(base);
    const double shrunk = *evolution->Txt_EvoName_EB->defaultTextFormat().size;
    EXPECT_LT(shrunk, layoutSize);
    EXPECT_DOUBLE_EQ(*evolution->Txt_Name_EB->defaultTextFormat().size, shrunk);
    EXPECT_EQ(static_cast<int>(layoutSize - shrunk) % 2, 0);
    // Either the name fits with 4 pixels to spare, or shrinking stopped because another 2 points
    // would fall below MIN_NAME_SIZE; a name still too long then is left at that size.
    EXPECT_TRUE(evolution->Txt_EvoName_EB->textWidth() <= evolution->Txt_EvoName_EB->width() - 4 ||
                shrunk - 2 < EvolutionSecondController::MIN_NAME_SIZE);
    // The next opening starts again from the layout's size.
    evolved->name = "Kind 2";
    evolution->parent()->removeChild(evolution.get());
    openEvolution(base);
    EXPECT_DOUBLE_EQ(*evolution->Txt_Name_EB->defaultTextFormat().size, layoutSize);
}

// The reply changes the pet that was sent, even when the screen shows another pet by then.
TEST_F(Evolution, ALateReplyChangesThePetThatWasSent) {
    // Both pets evolve into kind 2, so if the reply went to the pet on show, it would turn other
    // into kind 2 and the check below would tell.
    dictionary({kind(1, 20, 2, {3}), kind(2), kind(3), kind(5, 20, 2, {})});
    auto sent = own("9", 1, 20);
    auto other = own("8", 5, 20);
    own("31", 3, 1);
    openEvolution(sent);
    EvolutionSecondController::instance().onClickStart();
    ASSERT_EQ(posted().size(), 1u);
    // The screen changes pets between the call and its reply, so the controller must have kept the
    // pet it sent apart from the pet it shows.
    evolution->parent()->removeChild(evolution.get());
    openEvolution(other);
    reply(WireValue::array({2, 1, 0, 3000, 90}));
    EXPECT_EQ(sent->id, 2);
    EXPECT_EQ(other->id, 5);
    EXPECT_FALSE(PlayerData::instance().getPetOwnBuUid("031"));
}

TEST_F(Evolution, ASecondPetShowsOnlyItsOwnMaterials) {
    // Kind 1 would put 040 into its third slot, kind 5 into its first, so a slot that is not
    // emptied on the second opening shows as a leftover.
    dictionary({kind(1, 20, 2, {3, 3, 4}), kind(2), kind(3), kind(4), kind(5, 20, 2, {4})});
    auto first = own("9", 1, 20);
    auto second = own("8", 5, 20);
    own("31", 3, 1);
    own("40", 4, 1);
    openEvolution(first);
    evolution->parent()->removeChild(evolution.get());
    openEvolution(second);
    const auto& slots = EvolutionSecondController::instance().petSub();
    EXPECT_EQ(slots[0]->petUID, "040");
    for (std::size_t i = 1; i < 5; ++i) {
        EXPECT_TRUE(slots[i]->isDel()) << i;
        EXPECT_TRUE(slots[i]->petUID.empty()) << i;
    }
    // One material is asked for and one is there; the missing second pet of kind 3 belonged to the
    // other evolution and must not count.
    EXPECT_TRUE(EvolutionSecondController::instance().enough);
}

}  // namespace
}  // namespace velmora
