// The team screens' controllers: the strip's looks by screen, the team screen's totals and team
// power, editing a slot on the slot screen (remove, fill, replace, the leader's slot), and the save
// of the whole team when the slot screen leaves the stage, with its reply in the tutorial.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../../../org/module/ui/common/HubTestStage.hpp"
#include "game/bag/BagCell.hpp"
#include "game/controller/pet/PetListController.hpp"
#include "game/controller/pet/TeamController.hpp"
#include "game/controller/pet/TeamMainController.hpp"
#include "game/controller/pet/TeamSecondController.hpp"
#include "game/data/vo/PetVO.hpp"
#include "lib/net/rpc/RpcBatchCodec.hpp"
#include "lib/net/rpc/ScriptedTransport.hpp"
#include "lib/net/rpc/ZRPCError.hpp"
#include "org/data/enum/Message.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/events/command/teamFormation/TeamFormation_Change_VO.hpp"
#include "org/events/command/teamFormation/TeamFormation_Click_VO.hpp"
#include "org/core/ClassRegistration.hpp"
#include "org/utils/ClassUtil.hpp"
#include "org/utils/PopUpUtil.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/BackBar_CP.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/petBag/component/Sort_CP.hpp"
#include "org/module/ui/petDetail/pop/PetDetail_POP.hpp"
#include "org/module/ui/petTeam/component/PetTeam_CP.hpp"
#include "org/module/ui/teamFormation/pop/TeamFormation_POP.hpp"
#include "org/module/ui/teamFormationSelection/pop/TeamFormationSelection_POP.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "support/OwnedPets.hpp"
#include "support/PostedCalls.hpp"

namespace velmora {
namespace {

struct Pet {
    const char* uid;
    int kind, level, lvMax, element, atk, hp, heal;
    int lskill = -1;
};

class Team : public ::testing::Test {
protected:
    void SetUp() override {
        // A fresh record: the game's own drop keeps the owned pets.
        Singleton<PlayerData>::destroy();
        // Screens by class path (a world reset between cases forgets them).
        if (!ClassUtil::screens().contains(PopUpType::PetDetail_POP)) registerFrameworkClasses();
        testing::useScriptedNet(net);
        auto& p = PlayerData::instance();
        p.level = 10;
        LSkillVO skill;
        skill.id = 7;
        skill.name = "Blaze Heart";
        skill.description = "Fire pets attack twice as hard.";
        p.lskillDic[7] = skill;
    }
    void TearDown() override {
        TeamSecondController::destroy();
        TeamMainController::destroy();
        TeamController::destroy();
        PetListController::destroy();
        Sort_CP::destroy();
        ServerInterfaceManager::destroy();
    }

    // Owns the pet; a slot of 0..4 puts it into the team.
    static std::shared_ptr<PetVO> own(const Pet& s, int slot = -1) {
        auto vo = std::make_shared<PetVO>();
        vo->setID_prefix(s.kind);
        vo->setUID(s.uid);
        vo->lvCurrent = s.level;
        vo->lvMax = s.lvMax;
        vo->element = s.element;
        vo->atkCurrent = s.atk;
        vo->hpCurrent = s.hp;
        vo->healCurrent = s.heal;
        vo->lskillId = s.lskill;
        return testing::ownPet(std::move(vo), slot);
    }
    // A leader (101), crew in slots 2 and 3, two reserves.
    static void standardTeam() {
        own({"101", 1, 10, 30, 0, 300, 900, 40, 7}, 0);
        own({"202", 4, 30, 30, 1, 200, 700, 60}, 2);
        own({"303", 7, 5, 20, 0, 100, 500, 20}, 3);
        own({"404", 10, 8, 20, 2, 150, 600, 30});
        own({"505", 13, 3, 20, 4, 90, 400, 10});
    }

    std::shared_ptr<TeamFormation_POP> openTeamScreen() {
        auto screen = std::make_shared<TeamFormation_POP>();
        screen->bindView(DialogParts::layout("TeamFormation_POP_view"));
        world.stage->addChild(screen);
        screen->updata(nullptr);
        return screen;
    }
    // The slot screen for the strip's tile of the slot.
    std::shared_ptr<TeamFormationSelection_POP> openSlotScreen(int slot) {
        if (!slotScreen) {
            slotScreen = std::make_shared<TeamFormationSelection_POP>();
            slotScreen->bindView(DialogParts::layout("TeamFormationSelection_POP_view"));
        }
        world.stage->addChild(slotScreen);
        auto cell = TeamController::instance().cells()[static_cast<std::size_t>(slot)];
        slotScreen->updata(std::make_shared<TeamFormationSelection_POP_VO>(cell));
        return slotScreen;
    }
    static const std::vector<std::shared_ptr<BagCell>>& grid() { return TeamSecondController::instance().bagCells(); }
    // The grid's tile of the pet.
    static BagCell* tileOf(const std::string& uid) {
        for (const auto& c : grid())
            if (c->petUID == uid) return c.get();
        return nullptr;
    }
    static BagCell* removeTile() {
        for (const auto& c : grid())
            if (c->isDel()) return c.get();
        return nullptr;
    }
    // The team's uids by slot ("" for an empty slot).
    static std::vector<std::string> slots() {
        std::vector<std::string> out;
        for (const auto& p : PlayerData::instance().petsForBattle) out.push_back(p ? p->UID() : "");
        return out;
    }
    std::vector<RpcCall> posted() const { return testing::postedCalls(net); }
    int messages() const { return MessageBox_CP::exists() ? MessageBox_CP::instance().hook().shownCount : 0; }

    testing::HubStage world;
    rpctest::ScriptedNet net;
    std::shared_ptr<TeamFormationSelection_POP> slotScreen;
};

// Each screen shows the same five tiles with its own taps, covers and glow; empty crew slots show
// the slot picture without a pet or a plate, and a pet at its kind's maximum shows "MAX".
TEST_F(Team, TheStripShowsTheTeamWithEachScreensLooks) {
    standardTeam();
    auto host = std::make_shared<rt::Sprite>();
    world.stage->addChild(host);
    struct Row {
        const char* what;
        bool tap, uncovered, glow;
        int focus;
        std::vector<bool> covered, glowing;
    } rows[] = {
        {"team screen", true, true, true, -1, {0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}},
        {"slot screen, slot 3", true, true, true, 3, {0, 0, 0, 0, 0}, {0, 0, 0, 1, 0}},
        {"slot screen, the leader", true, true, true, 0, {0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}},
        {"pet menu", true, true, false, -1, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
        {"shown only", false, false, false, -1, {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}},
        {"covered with a focus slot", false, false, true, 2, {1, 1, 0, 1, 1}, {0, 0, 1, 0, 0}},
    };
    auto& strip = TeamController::instance();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        strip.show(host, r.tap, r.uncovered, r.glow, r.focus);
        ASSERT_EQ(strip.petTeam_CP->parent(), host.get());
        for (std::size_t i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            const auto& cell = strip.cells()[i];
            EXPECT_EQ(cell->position, static_cast<int>(i));
            EXPECT_EQ(cell->mouseEnabled(), r.tap);
            EXPECT_EQ(cell->isCovered(), r.covered[i]);
            EXPECT_EQ(cell->hasGlow(), r.glowing[i]);
        }
    }
    const auto& cells = strip.cells();
    EXPECT_EQ(cells[0]->petUID, "101");
    EXPECT_EQ(cells[0]->iconName(), "h_001");
    EXPECT_EQ(cells[0]->levelText(), "Lv 10");
    EXPECT_EQ(cells[2]->levelText(), "MAX");
    for (int empty : {1, 4}) {
        EXPECT_EQ(cells[empty]->iconName(), "slot");
        EXPECT_TRUE(cells[empty]->petUID.empty());
        EXPECT_TRUE(cells[empty]->petIdPrefix().empty());
        EXPECT_FALSE(cells[empty]->levelPlateShown());
    }
    // Shown again on the same host, the strip goes back on top of its other children.
    host->addChild(std::make_shared<rt::Sprite>());
    strip.show(host);
    EXPECT_EQ(host->getChildIndex(strip.petTeam_CP.get()), host->numChildren() - 1);
}

// Outside the two team screens a tap on a member opens its detail over the screen (code 3: the
// hub bar with the assistant comes back after it); a tap on an empty slot does nothing.
TEST_F(Team, ElsewhereATapOnAMemberOpensItsDetail) {
    standardTeam();
    auto host = std::make_shared<PopUpBase>(PopUpType::PetManagement_POP);
    world.stage->addChild(host);
    TeamController::instance().show(host, true, true);
    // Every pet detail now on the stage.
    const auto details = [this] {
        std::vector<PetDetail_POP*> found;
        std::function<void(rt::DisplayObject*)> walk = [&](rt::DisplayObject* node) {
            if (auto* d = dynamic_cast<PetDetail_POP*>(node)) found.push_back(d);
            if (auto* box = node->asContainer())
                for (int i = 0; i < box->numChildren(); ++i) walk(box->getChildAt(i).get());
        };
        walk(world.stage.get());
        return found;
    };
    rt::MouseEvent emptyTap(rt::MouseEvent::CLICK, true);
    TeamController::instance().cells()[1]->dispatchEvent(emptyTap);
    world.frames(30);
    EXPECT_TRUE(details().empty());
    rt::MouseEvent tap(rt::MouseEvent::CLICK, true);
    TeamController::instance().cells()[2]->dispatchEvent(tap);
    world.frames(30);
    const auto shown = details();
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_TRUE(shown[0]->data && shown[0]->data->pet);
    EXPECT_EQ(shown[0]->data->pet->UID(), "202");
    EXPECT_EQ(shown[0]->data->hs, 3);
    EXPECT_TRUE(shown[0]->data->type.empty());
}

// The totals add up the filled slots; team power is the whole part of the root of attack times
// level; the leader's leader skill or "None".
TEST_F(Team, TheTeamScreenShowsTotalsPowerAndTheLeadersSkill) {
    struct Row {
        const char* what;
        std::vector<Pet> team;  // slots 0, 1, ... in order; kind 0 leaves the slot empty
        int level;
        std::string power, hp, heal, skill, detail;
        std::vector<std::string> byElement;
    } rows[] = {
        {"three pets, level 3: root of 885", {{"1", 1, 1, 9, 0, 120, 100, 5, 7}, {"2", 2, 1, 9, 0, 80, 50, 6},
                                              {"3", 3, 1, 9, 3, 95, 70, 7}},
         3, "29", "220", "18", "Blaze Heart", "Fire pets attack twice as hard.", {"200", "0", "0", "95", "0"}},
        {"sum 1000 at level 10, empty slot between", {{"1", 1, 1, 9, 1, 600, 10, 1}, {"", 0, 0, 0, 0, 0, 0, 0}, {"2", 2, 1, 9, 4, 400, 10, 1}},
         10, "100", "20", "2", "None", "", {"0", "600", "0", "0", "400"}},
        {"sum 1000 at level 3: root of 3000", {{"1", 1, 1, 9, 2, 1000, 1, 0}}, 3, "54", "1", "0", "None", "",
         {"0", "0", "1000", "0", "0"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        TearDown();
        SetUp();
        PlayerData::instance().level = r.level;
        for (std::size_t i = 0; i < r.team.size(); ++i)
            if (r.team[i].kind) own(r.team[i], static_cast<int>(i));
        auto screen = openTeamScreen();
        EXPECT_EQ(screen->Txt_COST_EB->text(), r.power);
        EXPECT_EQ(screen->Txt_HP_EB->text(), r.hp);
        EXPECT_EQ(screen->Txt_RE_EB->text(), r.heal);
        EXPECT_EQ(screen->Txt_SKILL_EB->text(), r.skill);
        EXPECT_EQ(screen->Txt_DETAIL_EB->text(), r.detail);
        const std::vector<std::string> shown{screen->Txt_ATKR_EB->text(), screen->Txt_ATKB_EB->text(),
                                             screen->Txt_ATKG_EB->text(), screen->Txt_ATKL_EB->text(),
                                             screen->Txt_ATKD_EB->text()};
        EXPECT_EQ(shown, r.byElement);
        world.stage->removeChild(screen.get());
    }
}

// The hub bar's assistant stands at the team screen's lower left: no label or value of the totals
// and the leader skill lies under it.
TEST_F(Team, TheTotalsStandClearOfTheHubBarsAssistant) {
    standardTeam();
    Common_POP::instance().show(true);
    auto screen = openTeamScreen();
    const auto& helper = Common_POP::instance().helper;
    ASSERT_TRUE(helper && helper->visible() && helper->stage());
    // What the figure shows: its visible parts (a hidden tap area reaches further).
    rt::Rect assistant;
    for (int i = 0; i < static_cast<int>(helper->numChildren()); ++i)
        if (const auto& part = helper->getChildAt(i); part->visible())
            assistant = assistant.isEmpty() ? part->getBounds(world.stage.get())
                                            : assistant.unionWith(part->getBounds(world.stage.get()));
    ASSERT_FALSE(assistant.isEmpty());
    const std::shared_ptr<rt::TextField> TeamFormation_POP::*fields[] = {
        &TeamFormation_POP::Txt_HP_EB,      &TeamFormation_POP::Txt_COST_EB,    &TeamFormation_POP::Txt_RE_EB,
        &TeamFormation_POP::Txt_ATKR_EB,    &TeamFormation_POP::Txt_ATKB_EB,    &TeamFormation_POP::Txt_ATKG_EB,
        &TeamFormation_POP::Txt_ATKL_EB,    &TeamFormation_POP::Txt_ATKD_EB,    &TeamFormation_POP::Txt_SKILL_EB,
        &TeamFormation_POP::Txt_DETAIL_EB,  &TeamFormation_POP::Txt_static1_EB, &TeamFormation_POP::Txt_static2_EB,
        &TeamFormation_POP::Txt_static3_EB, &TeamFormation_POP::Txt_static4_EB, &TeamFormation_POP::Txt_static5_EB,
        &TeamFormation_POP::Txt_static6_EB, &TeamFormation_POP::Txt_static7_EB, &TeamFormation_POP::Txt_static8_EB,
        &TeamFormation_POP::Txt_static9_EB, &TeamFormation_POP::Txt_leader_EB};
    for (const auto field : fields) {
        const auto& text = (*screen).*field;
        ASSERT_TRUE(text);
        SCOPED_TRACE(text->name());
        EXPECT_FALSE(text->getBounds(world.stage.get()).intersects(assistant));
    }
}

// The labels, the back bar and the strip (all five glowing) are on the team screen; a tap on a
// slot of the strip opens that slot's screen, and in the tutorial tells the tutorial too.
TEST_F(Team, TheTeamScreenLabelsItselfAndATapOpensTheSlotScreen) {
    standardTeam();
    auto screen = openTeamScreen();
    const auto& lang = LanguageManager::instance();
    EXPECT_EQ(screen->Txt_static1_EB->text(), lang.getValueById("UI_PET_Attribute"));
    EXPECT_EQ(screen->Txt_static2_EB->text(), lang.getValueById("UI_PET_DATA_01"));
    EXPECT_EQ(screen->Txt_static9_EB->text(), lang.getValueById("UI_PET_DATA_08"));
    EXPECT_EQ(screen->Txt_leader_EB->text(), lang.getValueById("TM_LEADER_SKILL"));
    EXPECT_EQ(TeamMainController::instance().backBar()->parent(), screen.get());
    EXPECT_EQ(TeamMainController::instance().backBar()->Txt_name_EB->text(), lang.getValueById("MENU_PET_01"));
    const auto& com = ComController_org::instance();
    int helpTaps = 0;
    auto help = AbcDispatcher::listener([&helpTaps](const IVOPtr&) { ++helpTaps; });
    AbcDispatcher::addEventListener(com.Help_ClickPet_COM, help);
    for (bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial);
        PlayerData::instance().helpON = tutorial;
        // The team screen (again) with the strip on it.
        world.stage->addChild(screen);
        screen->updata(nullptr);
        PopUpManager::instance().currPop = PopUpType::TeamFormation_POP;
        auto tile = TeamController::instance().cells()[3];
        rt::MouseEvent click(rt::MouseEvent::CLICK, true);
        tile->dispatchEvent(click);
        EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::TeamFormationSelection_POP);
        // The queued screen opens (the team screen here was never the manager's own).
        PopUpUtil::openPopUp();
        world.frames(30);
        EXPECT_EQ(helpTaps, tutorial ? 1 : 0);
        ASSERT_TRUE(TeamSecondController::exists());
        EXPECT_EQ(TeamSecondController::instance().editedCell(), tile);
    }
    AbcDispatcher::removeEventListener(com.Help_ClickPet_COM, help);
}

// Every edit of a slot, from the team of a leader, slots 2 and 3 and two reserves: what the team
// becomes, whether the leader-cannot-leave message shows, and the grid rebuilt after it.
TEST_F(Team, EditingASlotChangesTheTeamAndRebuildsTheGrid) {
    struct Row {
        const char* what;
        int slot;
        std::string tap;  // a pet's uid, or "del" for the remove tile
        std::vector<std::string> team;
        bool message;
        std::string leader;
    } rows[] = {
        {"remove on the leader's slot", 0, "del", {"101", "", "202", "303", ""}, true, "101"},
        {"remove on an empty slot", 1, "del", {"101", "", "202", "303", ""}, false, "101"},
        {"remove on slot 2", 2, "del", {"101", "", "", "303", ""}, false, "101"},
        {"a reserve into empty slot 4", 4, "404", {"101", "", "202", "303", "404"}, false, "101"},
        {"a reserve into the leader's slot", 0, "505", {"505", "", "202", "303", ""}, false, "505"},
        {"a reserve replaces slot 3", 3, "404", {"101", "", "202", "404", ""}, false, "101"},
        {"a covered team pet does nothing", 4, "202", {"101", "", "202", "303", ""}, false, "101"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        TearDown();
        SetUp();
        standardTeam();
        openSlotScreen(r.slot);
        const int before = messages();
        BagCell* tile = r.tap == "del" ? removeTile() : tileOf(r.tap);
        ASSERT_NE(tile, nullptr);
        TeamSecondController::instance().doClick(tile);
        EXPECT_EQ(slots(), r.team);
        EXPECT_EQ(messages() - before, r.message ? 1 : 0);
        if (r.message) {
            EXPECT_EQ(MessageBox_CP::instance().hook().lastText, Message::instance().LEADER_CANNOT_REMOVE);
        }
        auto& p = PlayerData::instance();
        ASSERT_TRUE(p.petLeader);
        EXPECT_EQ(p.petLeader->UID(), r.leader);
        // Every pet's slot agrees with the team; everyone else is a reserve.
        for (const auto& pet : p.petsOwn()) {
            SCOPED_TRACE(pet->UID());
            int expected = -1;
            for (std::size_t i = 0; i < r.team.size(); ++i)
                if (r.team[i] == pet->UID()) expected = static_cast<int>(i);
            EXPECT_EQ(pet->position, expected);
        }
        // The grid: the remove tile first, the team covered in slot order, then the reserves.
        std::vector<std::string> covered, open;
        ASSERT_FALSE(grid().empty());
        EXPECT_TRUE(grid()[0]->isDel());
        for (std::size_t i = 1; i < grid().size(); ++i)
            (grid()[i]->isCovered() ? covered : open).push_back(grid()[i]->petUID);
        std::vector<std::string> team;
        for (const auto& uid : r.team)
            if (!uid.empty()) team.push_back(uid);
        EXPECT_EQ(covered, team);
        // Every other owned pet, the one just taken out included, is a reserve to choose.
        std::vector<std::string> others;
        for (const auto& pet : p.petsOwn())
            if (pet->position < 0) others.push_back(pet->UID());
        std::sort(open.begin(), open.end());
        std::sort(others.begin(), others.end());
        EXPECT_EQ(open, others);
        // The edited slot stays and still glows alone.
        const auto& cells = TeamController::instance().cells();
        EXPECT_EQ(TeamSecondController::instance().editedCell(), cells[static_cast<std::size_t>(r.slot)]);
        for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(cells[i]->hasGlow(), static_cast<int>(i) == r.slot) << i;
        world.stage->removeChild(slotScreen.get());
    }
}

// A tap on another slot of the strip on the slot screen makes it the edited slot; in the tutorial
// every change tells the tutorial.
TEST_F(Team, TheStripPicksTheEditedSlotAndChangesTellTheTutorial) {
    standardTeam();
    openSlotScreen(2);
    PopUpManager::instance().currPop = PopUpType::TeamFormationSelection_POP;
    auto target = TeamController::instance().cells()[4];
    rt::MouseEvent click(rt::MouseEvent::CLICK, true);
    target->dispatchEvent(click);
    EXPECT_EQ(TeamSecondController::instance().editedCell(), target);
    EXPECT_TRUE(target->hasGlow());
    EXPECT_FALSE(TeamController::instance().cells()[2]->hasGlow());

    int changes = 0;
    auto help = AbcDispatcher::listener([&changes](const IVOPtr&) { ++changes; });
    const auto& com = ComController_org::instance();
    AbcDispatcher::addEventListener(com.Help_TeamChange_COM, help);
    PlayerData::instance().helpON = true;
    TeamSecondController::instance().doClick(tileOf("404"));
    EXPECT_EQ(slots(), (std::vector<std::string>{"101", "", "202", "303", "404"}));
    EXPECT_EQ(changes, 1);
    // The edited slot stays: a second reserve replaces the first.
    TeamSecondController::instance().doClick(tileOf("505"));
    EXPECT_EQ(slots(), (std::vector<std::string>{"101", "", "202", "303", "505"}));
    EXPECT_EQ(changes, 2);
    AbcDispatcher::removeEventListener(com.Help_TeamChange_COM, help);
}

// The save's one argument: uid and slot of each filled slot in slot order.
TEST_F(Team, TheSaveListsEachFilledSlotInOrder) {
    using A = WireValue::Array;
    EXPECT_EQ(TeamSecondController::positionArgument(), A{});
    own({"101", 1, 1, 9, 0, 1, 1, 1}, 0);
    EXPECT_EQ(TeamSecondController::positionArgument(), (A{"101", "0"}));
    own({"205", 2, 1, 9, 0, 1, 1, 1}, 3);
    own({"333", 3, 1, 9, 0, 1, 1, 1}, 2);
    own({"444", 4, 1, 9, 0, 1, 1, 1});
    EXPECT_EQ(TeamSecondController::positionArgument(), (A{"101", "0", "333", "2", "205", "3"}));
}

// Leaving the slot screen sends the team, even unchanged and each time; the reply moves the
// tutorial to step 4 only in the tutorial and only when its first element is true.
TEST_F(Team, LeavingTheSlotScreenSendsTheTeamAndTheReplyMayAdvanceTheTutorial) {
    standardTeam();
    openSlotScreen(1);
    EXPECT_TRUE(posted().empty());
    world.stage->removeChild(slotScreen.get());
    ASSERT_EQ(posted().size(), 1u);
    EXPECT_EQ(posted()[0].name, "petBattlePostion");
    EXPECT_EQ(posted()[0].args,
              (WireValue::Array{WireValue::array({"101", "0", "202", "2", "303", "3"})}));
    EXPECT_TRUE(grid().empty());  // the grid's tiles go with the screen
    testing::replyLast(net, WireValue::array({1}));

    openSlotScreen(4);
    TeamSecondController::instance().doClick(tileOf("505"));
    world.stage->removeChild(slotScreen.get());
    ASSERT_EQ(posted().size(), 2u);
    EXPECT_EQ(posted()[1].args,
              (WireValue::Array{WireValue::array({"101", "0", "202", "2", "303", "3", "505", "4"})}));

    struct Row {
        bool tutorial;
        WireValue first;
        int step;
    } rows[] = {{true, 1, 4}, {true, 0, 3}, {false, 1, 3}, {true, WireValue(), 3}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.tutorial) + " " + r.first.toString());
        auto& p = PlayerData::instance();
        p._stepNO = 3;
        p.helpON = r.tutorial;
        TeamSecondController::onPositionsSaved(WireValue::array({r.first}));
        EXPECT_EQ(p.stepNO(), r.step);
    }
}

// A refused save takes the common error policy (the server's text in a message box); the team
// stays as the player set it.
TEST_F(Team, ARefusedSaveKeepsTheTeamAsSet) {
    standardTeam();
    openSlotScreen(4);
    TeamSecondController::instance().doClick(tileOf("404"));
    world.stage->removeChild(slotScreen.get());
    ASSERT_EQ(posted().size(), 1u);
    const int before = messages();
    testing::replyLast(net, WireValue(ZRPCError(100, "No such pet.&&そのペットはいません。")));
    EXPECT_EQ(messages(), before + 1);
    EXPECT_EQ(MessageBox_CP::instance().hook().lastText, "No such pet.");
    EXPECT_EQ(slots(), (std::vector<std::string>{"101", "", "202", "303", "404"}));
    EXPECT_EQ(PlayerData::instance().getPetOwnBuUid("404")->position, 4);
}

}  // namespace
}  // namespace velmora
