/*
 * Drives the screen manager through its transitions and checks which layer a screen is on, whether
 * input is covered and what the screen was told. A switch sets currPop at once and lets a snapshot
 * of the old screen move out for 0.5 s; then the new screen is made and a snapshot of it moves in
 * for 0.7 s. TestScreen records the calls, and run() moves a virtual clock, so no test waits in
 * real time. Call logs and the back action are global, so tests set or clear them just before the
 * step they check.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/controller/PlayerController.hpp"
#include "game/controller/login/GameStartController.hpp"
#include "native/OstrelGamesKitDeviceInfo.hpp"
#include "org/events/command/teamFormation/TeamFormation_Click_VO.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/module/ui/common/pop/PlayerInfo_POP.hpp"
#include "org/module/ui/petCompound/vo/PetCompoundDetail_POP_VO.hpp"
#include "org/module/ui/petCompound/vo/PetCompoundMaterial_POP_VO.hpp"
#include "org/module/ui/petCompound/vo/PetCompoundTarget_POP_VO.hpp"
#include "org/module/ui/petDetail/vo/PetDetail_POP_VO.hpp"
#include "org/module/ui/petEvolution/vo/PetEvolution_POP_VO.hpp"
#include "org/module/ui/petEvolution/vo/SummonResult_POP_VO.hpp"
#include "org/module/ui/teamFormationSelection/vo/TeamFormationSelection_POP_VO.hpp"
#include "org/utils/ClassUtil.hpp"
#include "org/utils/PopUpUtil.hpp"
#include "rt/device/DeviceKit.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/Stage.hpp"
#include "rt/time/Clock.hpp"
#include "rt/tween/Tween.hpp"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

// A screen that records what the manager does to it.
class TestScreen : public PopUpBase {
public:
    // Grows at each opening, also when a cached screen is reused, so it does not count objects
    // made.
    int inits = 0;
    // Null payloads are stored too: an empty list means updata was not called, a null entry means
    // it was called without data.
    std::vector<IVOPtr> payloads;
    bool hiddenAtUpdata = false;  // a snapshot already stood in for it when the payload came
    void updata(const IVOPtr& payload) override {
        payloads.push_back(payload);
        // The screen is hidden while its snapshot moves, so visible() tells whether the snapshot
        // had already taken its place.
        hiddenAtUpdata = !visible();
    }

protected:
    void init() override { ++inits; }
};

// Adds nothing to PetVO; the tests tell pets apart by pointer alone.
struct Pet : PetVO {};

class Screens : public ::testing::Test {
protected:
    // The process id keeps parallel test runs from deleting each other's directory.
    fs::path dir = fs::temp_directory_path() / ("velmora_screens_" + std::to_string(::getpid()));
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>();

    void SetUp() override {
        rt::DeviceKit::configure(dir, "linux", "linux");
        GlobalManager::instance().initialize(*stage);
        // From here on time moves only through run(), so a motion can be examined 10 ms before its
        // end.
        rt::Clock::instance().setVirtual(true);
        for (std::string_view path : PopUpType::all) {
            // Each listed type gets a recording screen, so whichever one a transition opens can be
            // inspected through screen().
            ASSERT_TRUE(
                ClassUtil::screens().registerClass(std::string(path), [] { return std::make_shared<TestScreen>(); }).ok());
        }
    }
    void TearDown() override { fs::remove_all(dir); }

    // Null in two cases: the type is not cached, or its object is not a TestScreen, as when a test
    // registers a plain PopUpBase.
    static std::shared_ptr<TestScreen> screen(const std::string& type) {
        return std::dynamic_pointer_cast<TestScreen>(PopUpUtil::getPopUpByType(type));
    }
    // Moves the virtual clock in 10 ms steps, stepping the tweens.
    static void run(int ms) {
        // A duration that is not a multiple of 10 is rounded up: run(15) advances 20 ms. The clock
        // moves first, so each tween update sees the new time.
        for (int t = 0; t < ms; t += 10) {
            rt::Clock::instance().advance(10);
            rt::Tween::updateAll();
        }
    }
    // Only the cover's parent is looked at: on the tip layer it counts as covering, anywhere else
    // or nowhere it does not.
    bool covered() const {
        auto& g = GlobalManager::instance();
        return g.coverParent() == g.tipLayer.get();
    }
    // Being cached is not enough: a screen that has left can still be found by type but is no
    // longer on this layer. A screen on another layer gives false as well.
    bool onLayer(const std::string& type) const {
        auto s = PopUpUtil::getPopUpByType(type);
        return s && s->parent() == GlobalManager::instance().popLayer1.get();
    }
    // Changes at the call that starts a switch, before the new screen is made and even if none can
    // be made.
    static const std::string& curr() { return PopUpManager::instance().currPop; }
};

}  // namespace

TEST_F(Screens, TitleOpensAtOnceThenExitBeforeEnterUnderTheCover) {
    // A non-empty action is planted so that the check below proves initialize() cleared it, rather
    // than finding it empty from the start.
    PlayerController::backFunc() = [] {};
    PopUpManager::instance().initialize();
    EXPECT_FALSE(PlayerController::backFunc());
    EXPECT_EQ(curr(), PopUpType::Game_Start_POP);
    auto title = screen(PopUpType::Game_Start_POP);
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(onLayer(PopUpType::Game_Start_POP));
    EXPECT_EQ(title->inits, 1);
    EXPECT_TRUE(covered());
    EXPECT_FALSE(title->visible());  // its snapshot moves in its place
    auto snap = PopUpUtil::motionSnapshot(*title);
    ASSERT_NE(snap, nullptr);
    // Read before the first run(), so these are the start values of the enter motion: fully
    // transparent and inset from the left.
    EXPECT_DOUBLE_EQ(snap->alpha(), 0);
    EXPECT_DOUBLE_EQ(snap->x(), 32);
    EXPECT_DOUBLE_EQ(snap->width(), 576);
    ASSERT_EQ(title->payloads.size(), 1u);
    EXPECT_TRUE(title->hiddenAtUpdata == false);  // filled in before the snapshot was drawn

    // 690 ms is just inside the 0.7 s enter motion and 710 ms just past it, so the cover is tested
    // on both sides of the end.
    run(690);
    EXPECT_TRUE(covered());
    run(20);
    EXPECT_FALSE(covered());
    EXPECT_TRUE(title->visible());
    EXPECT_EQ(PopUpUtil::motionSnapshot(*title), nullptr);

    PopUpManager::goToMap();
    EXPECT_EQ(curr(), PopUpType::Map_POP);
    EXPECT_FALSE(onLayer(PopUpType::Game_Start_POP));  // off at once, its snapshot leaving
    EXPECT_NE(PopUpUtil::motionSnapshot(*title), nullptr);
    EXPECT_TRUE(covered());
    EXPECT_EQ(PopUpUtil::getPopUpByType(PopUpType::Map_POP), nullptr);
    // The exit takes 0.5 s: at 490 ms the map does not exist yet, at 510 ms it is on its layer.
    run(490);
    EXPECT_EQ(PopUpUtil::getPopUpByType(PopUpType::Map_POP), nullptr);  // waits for the exit to end
    run(20);
    auto map = screen(PopUpType::Map_POP);
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(onLayer(PopUpType::Map_POP));
    EXPECT_EQ(PopUpUtil::motionSnapshot(*title), nullptr);
    EXPECT_TRUE(covered());  // now for the enter motion
    EXPECT_EQ(map->payloads.size(), 1u);
    // 510 + 680 = 1190 ms is still inside the 0.5 + 0.7 s of the whole switch; 20 ms more, at 1210
    // ms, is past it.
    run(680);  // the enter motion began when the exit ended, 0.5 s after the switch, and takes 0.7 s
    EXPECT_TRUE(covered());
    run(20);
    EXPECT_FALSE(covered());
    EXPECT_TRUE(map->visible());
    EXPECT_EQ(PopUpUtil::currentPOPs(), std::vector<std::string>{PopUpType::Map_POP});
    EXPECT_EQ(title->parent(), nullptr);
    EXPECT_EQ(title, screen(PopUpType::Game_Start_POP));  // kept for reuse
}

TEST_F(Screens, CurrentScreenAgainPlaysNothingButTheRestRuns) {
    PopUpManager::goToMap();
    // With no screen leaving there is no exit whose end would open the map, so the waiting screen
    // is opened by hand. The tests below start the same way.
    PopUpUtil::openPopUp();
    run(800);
    auto map = screen(PopUpType::Map_POP);
    ASSERT_NE(map, nullptr);
    PlayerController::backFunc() = [] {};
    // Drops the show recorded by the first goToMap(), so the log holds only what the repeated call
    // adds.
    PlayerInfo_POP::instance().calls.clear();
    // The map is already current, so no motion, payload or init follows; clearing the back action
    // and showing the header still happen.
    PopUpManager::goToMap();
    EXPECT_FALSE(covered());
    EXPECT_EQ(map->payloads.size(), 1u);
    EXPECT_EQ(map->inits, 1);
    EXPECT_TRUE(onLayer(PopUpType::Map_POP));
    EXPECT_FALSE(PlayerController::backFunc());
    EXPECT_EQ(PlayerInfo_POP::instance().calls, std::vector<std::string>{"show"});
}

TEST_F(Screens, BattleGetsItsPayloadOnlyAfterItsMotion) {
    PopUpManager::goToMap();
    PopUpUtil::openPopUp();
    run(800);
    auto vo = std::make_shared<IVO>();
    PopUpManager::chooseRivalToBattle(vo);
    // 10 ms past the exit: the battle screen is on its layer, but its enter motion has only just
    // begun.
    run(510);
    auto battle = screen(PopUpType::Battle_POP);
    ASSERT_NE(battle, nullptr);
    EXPECT_TRUE(onLayer(PopUpType::Battle_POP));
    EXPECT_TRUE(battle->payloads.empty());
    // The title screen gets its payload before its snapshot is drawn; here it is held back until
    // the enter motion has ended, and 510 + 710 = 1220 ms is past that.
    run(710);
    ASSERT_EQ(battle->payloads.size(), 1u);
    EXPECT_EQ(battle->payloads[0], vo);
    EXPECT_TRUE(battle->visible());
}

TEST_F(Screens, HomeScreenIsDroppedWhenLeftAndMadeAfresh) {
    PopUpManager::goToHomePage();
    PopUpUtil::openPopUp();
    run(800);
    auto home = screen(PopUpType::Home_Page_POP);
    ASSERT_NE(home, nullptr);
    PopUpManager::goToMap();
    // Checked with no time passed: the home screen is dropped from the cache by the call itself,
    // not when its exit motion ends.
    EXPECT_EQ(PopUpUtil::getPopUpByType(PopUpType::Home_Page_POP), nullptr);
    // 1300 ms covers a whole switch, 500 ms out and 700 ms in, with 100 ms to spare.
    run(1300);
    PopUpManager::goToHomePage();
    run(1300);
    auto again = screen(PopUpType::Home_Page_POP);
    ASSERT_NE(again, nullptr);
    // The old object is still held by the test, so different pointers really mean two objects.
    EXPECT_NE(again, home);
    EXPECT_EQ(again->inits, 1);
}

TEST_F(Screens, InitRunsAtEveryOpeningAndPayloadEachTime) {
    PopUpManager::mapToPet();
    PopUpUtil::openPopUp();
    run(800);
    // The pet screen is opened once before the loop and once in each of its two rounds, which
    // makes 3 inits and 3 payloads; the bag is opened twice.
    for (int i = 0; i < 2; ++i) {
        PopUpManager::managementToBag();
        run(1300);
        PopUpManager::bagToManagement();
        run(1300);
    }
    auto pets = screen(PopUpType::PetManagement_POP);
    EXPECT_EQ(pets->inits, 3);
    EXPECT_EQ(pets->payloads.size(), 3u);
    EXPECT_EQ(screen(PopUpType::PetBag_POP)->inits, 2);
}

TEST_F(Screens, PetDetailsOpenOverTheCurrentScreen) {
    PopUpManager::mapToPet();
    PopUpUtil::openPopUp();
    run(800);
    PopUpManager::managementToBag();
    run(1300);
    auto pet = std::make_shared<Pet>();
    // Details are laid over the bag instead of replacing it, so currPop stays on the bag and both
    // types are listed as open, the bag first.
    PopUpManager::goToPetDetail(pet, "bag", 3);
    EXPECT_EQ(curr(), PopUpType::PetBag_POP);
    EXPECT_EQ(PopUpUtil::currentPOPs(), (std::vector<std::string>{PopUpType::PetBag_POP, PopUpType::PetDetail_POP}));
    auto detail = screen(PopUpType::PetDetail_POP);
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(onLayer(PopUpType::PetBag_POP));
    auto vo = std::dynamic_pointer_cast<PetDetail_POP_VO>(detail->payloads.at(0));
    ASSERT_NE(vo, nullptr);
    EXPECT_EQ(vo->pet, pet);
    EXPECT_EQ(vo->type, "bag");
    EXPECT_EQ(vo->hs, 3);
    run(800);

    auto popLayer3 = GlobalManager::instance().popLayer3;
    // 600 ms is enough for the 0.5 s exit. Afterwards the type is gone from the open list, yet the
    // object stays in the cache.
    PopUpUtil::removePopUp(detail);
    run(600);
    EXPECT_EQ(PopUpUtil::currentPOPs(), std::vector<std::string>{PopUpType::PetBag_POP});
    EXPECT_EQ(detail, screen(PopUpType::PetDetail_POP));  // kept
    // Given a layer, the cached details go onto that one. No run() comes before the check, so the
    // attachment has to be immediate.
    PopUpManager::goToPetDetail(pet, "", 0, popLayer3);
    EXPECT_EQ(detail->parent(), popLayer3.get());
    PopUpManager::managementToBag();  // the screen below the details is current: nothing moves
    EXPECT_TRUE(onLayer(PopUpType::PetBag_POP));
}

TEST_F(Screens, ScreenNotLandedOpensEmptyAndUnknownOpensNothing) {
    // The class registered by SetUp is taken out first, so that the map can be registered again as
    // a bare PopUpBase.
    ASSERT_TRUE(ClassUtil::screens().unregisterClass(PopUpType::Map_POP));
    ASSERT_TRUE(ClassUtil::screens()
                    .registerClass(PopUpType::Map_POP, [] { return std::make_shared<PopUpBase>(PopUpType::Map_POP); })
                    .ok());
    PopUpManager::goToMap();
    PopUpUtil::openPopUp();
    run(800);
    EXPECT_EQ(curr(), PopUpType::Map_POP);
    ASSERT_TRUE(onLayer(PopUpType::Map_POP));
    // Read through getPopUpByType() because screen() would give null for a bare PopUpBase.
    EXPECT_EQ(PopUpUtil::getPopUpByType(PopUpType::Map_POP)->numChildren(), 0);

    // A type without a registered class still becomes currPop and still sends the map away. The
    // cover has to come off all the same, although there is no entering screen whose motion could
    // end and lift it.
    ASSERT_TRUE(ClassUtil::screens().unregisterClass(PopUpType::Summon_POP));
    PopUpManager::mapToSummon();
    run(1300);
    EXPECT_EQ(curr(), PopUpType::Summon_POP);
    EXPECT_EQ(PopUpUtil::getPopUpByType(PopUpType::Summon_POP), nullptr);
    EXPECT_EQ(GlobalManager::instance().popLayer1->numChildren(), 0);
    EXPECT_TRUE(PopUpUtil::currentPOPs().empty());
    EXPECT_FALSE(covered());
}

TEST_F(Screens, RemovalWithoutMotionOpensTheNextAtOnce) {
    PopUpManager::goToShop();
    PopUpUtil::openPopUp();
    run(800);
    // The shop is still on its layer, so the gold screen waits its turn; its opening is triggered
    // by the removal that follows.
    PopUpUtil::addPopUp(PopUpType::BuyGold_POP, nullptr, false, std::nullopt, nullptr, false, false, false);
    // There is no run() before the checks: without a motion, the removal and the opening that
    // follows it are complete when the call returns.
    PopUpUtil::removePopUpByType(PopUpType::ShopMain_POP, false, false);
    EXPECT_FALSE(onLayer(PopUpType::ShopMain_POP));
    EXPECT_TRUE(onLayer(PopUpType::BuyGold_POP));
    EXPECT_TRUE(screen(PopUpType::BuyGold_POP)->payloads.empty());  // no motion: no payload
    EXPECT_FALSE(covered());
    PopUpUtil::removePopUpByType(PopUpType::Summon_POP);  // not cached: nothing happens
}

TEST_F(Screens, BattleToConnectTakesTheBattleAwayKeepingCurrPop) {
    PopUpManager::mapToBattle();
    PopUpUtil::openPopUp();
    run(800);
    // currPop is not touched here, so after the exit it goes on naming a screen that is off its
    // layer.
    PopUpManager::battleToConnect();
    run(600);
    EXPECT_EQ(curr(), PopUpType::Battle_POP);
    EXPECT_FALSE(onLayer(PopUpType::Battle_POP));
}

// Every transition that switches the screen: screen, payload, back action, hub bar and header.
TEST_F(Screens, TransitionTable) {
    using Calls = std::vector<std::string>;
    auto pet = std::make_shared<Pet>();
    auto vo = std::make_shared<IVO>();
    // Payload checks compare this vector element by element as pointers, so a payload must carry
    // these very pets in this order.
    std::vector<std::shared_ptr<PetVO>> materials{std::make_shared<Pet>(), std::make_shared<Pet>()};
    auto cell = std::make_shared<BagCell>();
    std::function<void()> reveal = [] {};

    // One transition and what it must leave behind. The row is run directly and, if it sets a back
    // action, that action is run as well and held to the row named in back.
    struct Row {
        const char* name;
        std::function<void()> go;
        const char* screen;
        std::function<bool(const IVOPtr&)> payload;  // null: no payload
        const char* back;                             // the row the back action runs, or nullptr for none
        Calls bar;
        Calls header;
        // True where the screen being left must also vanish from the cache instead of being kept
        // for reuse.
        bool destroysPrevious = false;
    };
    // Holds the expected pointer by value, so the check stays valid after same() has returned;
    // only the identical object passes.
    auto same = [](IVOPtr expected) { return [expected](const IVOPtr& p) { return p == expected; }; };
    // The same screen is opened for compounding and for evolution, and previousWindow is where the
    // payload says which.
    auto target = [](const char* type) {
        return [type](const IVOPtr& p) {
            auto v = std::dynamic_pointer_cast<PetCompoundTarget_POP_VO>(p);
            return v && v->previousWindow == type;
        };
    };
    using P = PopUpManager;
    // Transitions with default arguments are wrapped in lambdas, since a plain function pointer
    // does not carry the defaults. Rows may open the same screen and still differ:
    // targetToManagement shows the helper, while teamToManagement makes no bar call at all.
    const std::vector<Row> rows = {
        {"nameInputToStart", P::nameInputToStart, PopUpType::Game_Start_POP, nullptr, nullptr, {}, {}, true},
        {"startToNameInput", P::startToNameInput, PopUpType::Name_Input_POP, nullptr, "nameInputToStart", {}, {}, true},
        {"connectToNameInput", P::connectToNameInput, PopUpType::Name_Input_POP, nullptr, "nameInputToPetSelect", {}, {}, true},
        {"nameInputToGenderSelect", P::nameInputToGenderSelect, PopUpType::Gender_Select_POP, nullptr, nullptr, {}, {}},
        {"genderSelectToPetSelect", P::genderSelectToPetSelect, PopUpType::Pet_Selecting_POP, nullptr, nullptr, {}, {}},
        {"nameInputToPetSelect", P::nameInputToPetSelect, PopUpType::Pet_Selecting_POP, nullptr, "nameInputToStart", {}, {}, true},
        {"othersToTitle", P::othersToTitle, PopUpType::Game_Start_POP, nullptr, nullptr, {"hide"}, {"hide"}},
        {"goToHomePage", [] { P::goToHomePage(); }, PopUpType::Home_Page_POP, nullptr, nullptr, {"show(true)"}, {"show"}},
        {"goToHomePage(destroy, login)", [] { P::goToHomePage(true, true); }, PopUpType::Home_Page_POP, nullptr, nullptr, {"show(true)"}, {"show"}, true},
        {"goToMap", [] { P::goToMap(); }, PopUpType::Map_POP, nullptr, nullptr, {"show(true)"}, {"show"}},
        {"goToMap(destroy)", [] { P::goToMap(true); }, PopUpType::Map_POP, nullptr, nullptr, {"show(true)"}, {"show"}, true},
        {"startToBattle", [] { P::startToBattle(); }, PopUpType::Battle_POP, nullptr, "goToHomePage", {"hide"}, {"hide"}},
        {"startToBattle(destroy)", [] { P::startToBattle(true); }, PopUpType::Battle_POP, nullptr, "goToHomePage", {"hide"}, {"hide"}, true},
        {"mapToBattle", P::mapToBattle, PopUpType::Battle_POP, nullptr, "goToMap", {"hide"}, {"hide"}},
        {"chooseRivalToBattle", [vo] { P::chooseRivalToBattle(vo); }, PopUpType::Battle_POP, same(vo), nullptr, {"hide"}, {"hide"}},
        {"battleToMap", P::battleToMap, PopUpType::Map_POP, nullptr, nullptr, {"show(true)"}, {"show"}},
        {"connectToBattleResult", [vo] { P::connectToBattleResult(vo); }, PopUpType::BattleResult_POP, same(vo), nullptr, {}, {"show"}},
        {"mapToMercenary", P::mapToMercenary, PopUpType::MercenaryMain_POP, nullptr, "goToMap", {"hideHelper"}, {}},
        {"goToShop", P::goToShop, PopUpType::ShopMain_POP, nullptr, nullptr, {"show(true)"}, {"show"}},
        {"shopToGold", P::shopToGold, PopUpType::BuyGold_POP, nullptr, "goToShop", {"show(true)"}, {"show"}},
        {"mapToSummon", P::mapToSummon, PopUpType::Summon_POP, nullptr, nullptr, {"show(true)"}, {"show"}},
        {"EvolutionResult", [pet, reveal] { P::EvolutionResult(pet, reveal, "summon"); }, PopUpType::SummonResult_POP,
         [pet](const IVOPtr& p) {
             // Two std::function objects cannot be compared with each other, so only the presence
             // of the reveal callback is checked.
             auto v = std::dynamic_pointer_cast<SummonResult_POP_VO>(p);
             return v && v->pet == pet && v->type == "summon" && v->callback;
         },
         nullptr, {"hide"}, {"hide"}},
        {"mapToPet", P::mapToPet, PopUpType::PetManagement_POP, nullptr, nullptr, {"show(true)"}, {"hide"}},
        {"managementToTeam", P::managementToTeam, PopUpType::TeamFormation_POP, nullptr, "mapToPet", {}, {}},
        {"teamToManagement", P::teamToManagement, PopUpType::PetManagement_POP, nullptr, nullptr, {}, {}},
        {"teamToTeamFormationSelect", [cell] { P::teamToTeamFormationSelect(std::make_shared<TeamFormation_Click_VO>(cell)); },
         PopUpType::TeamFormationSelection_POP,
         [cell](const IVOPtr& p) {
             // The click object is unpacked on the way: the payload carries its cell.
             auto v = std::dynamic_pointer_cast<TeamFormationSelection_POP_VO>(p);
             return v && v->cell == cell;
         },
         "teamFormationSelectToTeam", {"hideHelper"}, {}},
        {"teamFormationSelectToTeam", P::teamFormationSelectToTeam, PopUpType::TeamFormation_POP, nullptr, "mapToPet", {"showHelper"}, {}},
        {"managementToCompound", P::managementToCompound, PopUpType::PetCompoundTarget_POP, target("compound"), "mapToPet", {"hideHelper"}, {}},
        {"managementToEvolution", P::managementToEvolution, PopUpType::PetCompoundTarget_POP, target("evolution"), "mapToPet", {"hideHelper"}, {}},
        {"managementToSell", P::managementToSell, PopUpType::PetCompoundMaterial_POP,
         [](const IVOPtr& p) {
             // Selling shares this screen with compounding and starts it with no materials, no
             // selected pet and -1 as the position.
             auto v = std::dynamic_pointer_cast<PetCompoundMaterial_POP_VO>(p);
             return v && v->type == "sell" && v->petMat.empty() && !v->selectedPet && v->matPosition == -1;
         },
         "mapToPet", {"hideHelper"}, {}},
        {"managementToBag", P::managementToBag, PopUpType::PetBag_POP, nullptr, "mapToPet", {"hideHelper"}, {}},
        {"managementToCollection", P::managementToCollection, PopUpType::PetCollection_POP, nullptr, "mapToPet", {"hideHelper"}, {}},
        {"targetToManagement", P::targetToManagement, PopUpType::PetManagement_POP, nullptr, nullptr, {"showHelper"}, {}},
        {"targetToCompoundDetail", [pet] { P::targetToCompoundDetail(pet); }, PopUpType::PetCompoundDetail_POP,
         [pet](const IVOPtr& p) {
             // Coming from the choice of a target, no materials are picked yet;
             // selectMaterialToDetail opens the same screen with them filled in.
             auto v = std::dynamic_pointer_cast<PetCompoundDetail_POP_VO>(p);
             return v && v->petMat.empty() && v->pet == pet;
         },
         "detailToTarget", {}, {}},
        {"targetToEvolution", [pet] { P::targetToEvolution(pet); }, PopUpType::PetEvolution_POP,
         [pet](const IVOPtr& p) {
             auto v = std::dynamic_pointer_cast<PetEvolution_POP_VO>(p);
             return v && v->pet == pet;
         },
         "evolutionToManager", {}, {}},
        {"detailToTarget", P::detailToTarget, PopUpType::PetCompoundTarget_POP, nullptr, "mapToPet", {}, {}},
        {"detailToMaterial", [materials, pet] { P::detailToMaterial(materials, pet, 2); }, PopUpType::PetCompoundMaterial_POP,
         [materials, pet](const IVOPtr& p) {
             // Position 2 is neither 0 nor the -1 used for selling, so a position that was not
             // passed on would be noticed.
             auto v = std::dynamic_pointer_cast<PetCompoundMaterial_POP_VO>(p);
             return v && v->type == "compound" && v->petMat == materials && v->selectedPet == pet && v->matPosition == 2;
         },
         "mapToPet", {}, {}},
        {"selectMaterialToDetail", [materials, pet] { P::selectMaterialToDetail(materials, pet); }, PopUpType::PetCompoundDetail_POP,
         [materials, pet](const IVOPtr& p) {
             auto v = std::dynamic_pointer_cast<PetCompoundDetail_POP_VO>(p);
             return v && v->petMat == materials && v->pet == pet;
         },
         "detailToTarget", {}, {}},
        {"compoundSelectToCompoundShow", [materials, pet] { P::compoundSelectToCompoundShow(materials, pet); }, PopUpType::PetCompoundDetail_POP,
         [materials, pet](const IVOPtr& p) {
             auto v = std::dynamic_pointer_cast<PetCompoundDetail_POP_VO>(p);
             return v && v->petMat == materials && v->pet == pet;
         },
         "detailToTarget", {}, {}},
        {"detailToCompoundCompleted", [vo] { P::detailToCompoundCompleted(vo); }, PopUpType::PetCompoundResult_POP, same(vo), nullptr, {"show(true)", "input off"}, {}},
        {"detailToManagement", P::detailToManagement, PopUpType::PetManagement_POP, nullptr, nullptr, {"input on"}, {}},
        {"evolutionToManager", P::evolutionToManager, PopUpType::PetCompoundTarget_POP, nullptr, "mapToPet", {"show()"}, {}},
        {"evolutionToTarget", P::evolutionToTarget, PopUpType::PetCompoundTarget_POP, nullptr, "mapToPet", {}, {}},
        {"sellToManagement", P::sellToManagement, PopUpType::PetManagement_POP, nullptr, nullptr, {"showHelper"}, {}},
        {"bagToManagement", P::bagToManagement, PopUpType::PetManagement_POP, nullptr, nullptr, {"showHelper"}, {}},
        {"collectionToManagement", P::collectionToManagement, PopUpType::PetManagement_POP, nullptr, nullptr, {"showHelper"}, {}},
        {"mapToSocialMain", P::mapToSocialMain, PopUpType::SocialMain_POP, nullptr, nullptr, {"showHelper"}, {"show"}},
        {"socialMainToFriendList", P::socialMainToFriendList, PopUpType::Friend_list_POP, nullptr, "mapToSocialMain", {"hideHelper"}, {}},
        {"friendListToSociaMain", P::friendListToSociaMain, PopUpType::SocialMain_POP, nullptr, nullptr, {"showHelper"}, {}},
        {"socialMainToFriendConfirm", P::socialMainToFriendConfirm, PopUpType::Friend_confirm_POP, nullptr, "mapToSocialMain", {"hideHelper"}, {}},
        {"friendConfirmToSocialMain", P::friendConfirmToSocialMain, PopUpType::SocialMain_POP, nullptr, "mapToSocialMain", {"showHelper"}, {}},
        {"socialMainToFriendAdd", P::socialMainToFriendAdd, PopUpType::Friend_add_POP, nullptr, "mapToSocialMain", {"hideHelper"}, {}},
        {"friendAddToSocialMain", P::friendAddToSocialMain, PopUpType::SocialMain_POP, nullptr, nullptr, {"showHelper"}, {}},
        {"mapToOthers", P::mapToOthers, PopUpType::OtherMain_POP, nullptr, nullptr, {"show(true)"}, {"show"}},
        {"othersToSetting", P::othersToSetting, PopUpType::Setting_POP, nullptr, "mapToOthers", {}, {}},
        {"settingToOthers", P::settingToOthers, PopUpType::OtherMain_POP, nullptr, "mapToOthers", {"showHelper"}, {}},
        {"othersToRename", P::othersToRename, PopUpType::Rename_POP, nullptr, "mapToOthers", {}, {}},
        {"renameToOthers", P::renameToOthers, PopUpType::OtherMain_POP, nullptr, nullptr, {"showHelper"}, {}},
        {"connectingToOthers", P::connectingToOthers, PopUpType::OtherMain_POP, nullptr, nullptr, {"show(true)"}, {"show"}},
        {"othersToNews", P::othersToNews, PopUpType::Teams_POP, nullptr, "mapToOthers", {"hide"}, {"hide"}},
        {"newsToOthers", P::newsToOthers, PopUpType::OtherMain_POP, nullptr, nullptr, {}, {}},
        {"pvpMain", P::pvpMain, PopUpType::PVPMain_POP, nullptr, nullptr, {"show(true)"}, {"show"}},
        {"pvpPrizes", P::pvpPrizes, PopUpType::PVPPrizes_POP, nullptr, "pvpMain", {"show(true)"}, {"show"}},
    };
    // Names are compared as text. An unknown name records a failure and yields the first row,
    // because a reference must be returned and ADD_FAILURE does not stop the test.
    auto rowNamed = [&](const std::string& n) -> const Row& {
        for (const auto& r : rows)
            if (n == r.name) return r;
        ADD_FAILURE() << "no row " << n;
        return rows.front();
    };
    // From a neutral screen that no row opens, fully shown.
    auto startFresh = [&] {
        // If a row opened this screen, it would already be current there and the row would be
        // tested without a real switch.
        PopUpManager::gotoPop(PopUpType::PVPChooseRival_POP);
        PopUpUtil::openPopUp();
        run(1300);
        // Cleared after the switch to the neutral screen, so that calls made on the way there are
        // not counted against the row.
        Common_POP::instance().calls.clear();
        PlayerInfo_POP::instance().calls.clear();
    };
    // The via text names the row, or the row with its back action, in the failure messages. A
    // failed ASSERT leaves only this lambda, so the remaining rows still run.
    auto check = [&](const Row& r, const std::string& via) {
        EXPECT_EQ(curr(), r.screen) << via;
        EXPECT_TRUE(onLayer(r.screen)) << via;
        auto s = screen(r.screen);
        ASSERT_NE(s, nullptr) << via;
        // updata must have been called even when there is no data. Screens can stay cached between
        // rows, so older payloads may be in the list and only the last one belongs to this row.
        ASSERT_FALSE(s->payloads.empty()) << via;
        if (r.payload) EXPECT_TRUE(r.payload(s->payloads.back())) << via;
        else EXPECT_EQ(s->payloads.back(), nullptr) << via;
        // Whole lists are compared, so an extra, missing or reordered call fails:
        // detailToCompoundCompleted needs show(true) before input off.
        EXPECT_EQ(Common_POP::instance().calls, r.bar) << via;
        EXPECT_EQ(PlayerInfo_POP::instance().calls, r.header) << via;
    };

    for (const auto& r : rows) {
        startFresh();
        // Planted so that a row without a back action has to clear it; otherwise a transition that
        // leaves the action untouched could pass by finding it empty.
        PlayerController::backFunc() = [] {};
        r.go();
        run(1300);
        check(r, r.name);
        // The neutral screen is the one just left, so its absence from the cache marks a
        // transition that destroys the previous screen. Rows that keep it are held to that as
        // well.
        EXPECT_EQ(PopUpUtil::getPopUpByType(PopUpType::PVPChooseRival_POP) == nullptr, r.destroysPrevious) << r.name;
        if (!r.back) {
            EXPECT_FALSE(PlayerController::backFunc()) << r.name;
            continue;
        }
        // The back action is the named transition: running it does exactly what that row does.
        auto back = PlayerController::backFunc();
        // The action was copied out first, because startFresh() and the transition it runs may
        // assign backFunc again.
        ASSERT_TRUE(back) << r.name;
        startFresh();
        // For example, managementToBag sets mapToPet as its back action: from the neutral screen
        // it must open the pet management screen, show the bar and hide the header.
        back();
        run(1300);
        check(rowNamed(r.back), std::string(r.name) + " -> back");
    }
    // Read once after all rows, so it reflects the last transition run that touched this state.
    EXPECT_TRUE(GameStartController::isNameInputBack());
}
