// The pet detail page over a screen, the pet card and the gallery on the shipped layouts: the
// values of both modes, skills and their fallbacks, pictures and stars, closing by tap or back
// key with the bars of each display code; the card's name fitting, its action order and back
// key; the gallery's tiles, counts and taps.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "../common/HubTestStage.hpp"
#include "game/bag/BagCell.hpp"
#include "game/controller/pet/CollectionMainController.hpp"
#include "game/controller/pet/DetailController.hpp"
#include "game/controller/pet/PetListController.hpp"
#include "game/controller/pet/TeamController.hpp"
#include "org/core/BitmapReuse.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/BackBar_CP.hpp"
#include "org/module/ui/common/component/CommonInfo_CP.hpp"
#include "org/module/ui/petCollection/pop/PetCollection_POP.hpp"
#include "org/module/ui/petDetail/component/ShowPet_CP.hpp"
#include "org/module/ui/petDetail/pop/PetDetail_POP.hpp"
#include "org/utils/ClassUtil.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/utils/PopUpUtil.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/net/AssetRoots.hpp"
#include "rt/net/Network.hpp"
#include "rt/time/Scheduler.hpp"

namespace velmora {
namespace {

// Opens the detail page, the pet card and the gallery on a test stage and reads back their texts,
// pictures and bars. pet builds the data each test adjusts and shows; the fixture registers the
// screen classes, opens a screen and then puts the detail page over it through PopUpManager. The
// pictures are read from DetailController and the texts from the page itself. The controllers are
// singletons shared by the tests, so a page is closed before the next case opens one and the
// fixture drops them at the end. Opening and closing take effect over frames, so the tests run 30
// of them before they look at a screen.
std::shared_ptr<PetVO> pet(int kind, int lv, int lvMax, int exp, int expTotal) {
    auto p = std::make_shared<PetVO>();
    p->setID_prefix(kind);
    p->name = "Emberpup";
    p->lvCurrent = lv;
    p->lvMax = lvMax;
    p->expCurrent = exp;
    p->expTotal = expTotal;
    // Current and basic values differ in all three fields, so a text shows which set the page
    // read: attack 120 is the pet's own, 50 the kind's.
    p->atkCurrent = 120, p->hpCurrent = 800, p->healCurrent = 40;
    p->atkBasic = 50, p->hpBasic = 300, p->healBasic = 10;
    p->element = 2;
    p->rare = 3;
    p->star = 3;
    p->maxStars = 5;
    // -1 has no entry in either skill dictionary, so a pet shows the fallback texts unless a test
    // sets an id.
    p->skillId = -1;
    p->lskillId = -1;
    p->petDesc = "A warm little pup.";
    return p;
}

class PetPages : public ::testing::Test {
protected:
    testing::HubStage hub;
    void SetUp() override {
        auto& screens = ClassUtil::screens();
        // The bag stands for any screen beneath the page; the page and the gallery are the real ones.
        const std::pair<const char*, std::function<std::shared_ptr<PopUpBase>()>> classes[] = {
            {PopUpType::PetBag_POP, [] { return std::make_shared<PopUpBase>(PopUpType::PetBag_POP); }},
            {PopUpType::PetDetail_POP, [] { return std::make_shared<PetDetail_POP>(); }},
            {PopUpType::PetCollection_POP, [] { return std::make_shared<PetCollection_POP>(); }}};
        for (const auto& [path, make] : classes) {
            (void)screens.unregisterClass(path);
            ASSERT_TRUE(screens.registerClass(path, make).ok());
        }
        PlayerData::instance().helpON = false;
        auto& skills = PlayerData::instance().skillDic;
        SkillVO fire;
        fire.name = "Flame Burst";
        fire.description = "Burns every foe.";
        fire.cd = 5;
        // 11 and 21 are the ids the skill cases look up; 99 is left out on purpose of these
        // entries, so that it stands for an id the dictionaries do not know.
        skills[11] = fire;
        LSkillVO guard;
        guard.name = "Ember Guard";
        guard.description = "Fire pets gain HP.";
        PlayerData::instance().lskillDic[21] = guard;
    }
    // Runs before the hub member is destroyed, so the singletons let go of their sprites while the
    // stage still exists.
    void TearDown() override {
        ShowPet_CP::destroy();
        CollectionMainController::destroy();
        TeamController::destroy();
        PetListController::destroy();
        DetailController::destroy();
        PopUpUtil::destroy();
    }
    void open(const char* type) {
        // Both sides are C strings; making one a std::string compares the characters and not the
        // addresses. Any type other than the bag opens the gallery.
        if (std::string(type) == PopUpType::PetBag_POP) PopUpManager::managementToBag();
        else PopUpManager::managementToCollection();
        // The first screen has no screen before it whose exit opens it.
        if (PopUpUtil::currentPOPs().empty()) PopUpUtil::openPopUp();
        hub.frames(30);
    }
    // type "PetCollection" shows the pet as a kind, an empty type as the player's own; hs is the
    // display code that decides which bars come back at closing. The result is null if the open
    // screen is not a PetDetail_POP.
    std::shared_ptr<PetDetail_POP> detail(const std::shared_ptr<PetVO>& p, const std::string& type = "", int hs = 0) {
        PopUpManager::goToPetDetail(p, type, hs);
        hub.frames(30);
        return std::dynamic_pointer_cast<PetDetail_POP>(PopUpUtil::getPopUpByType(PopUpType::PetDetail_POP));
    }
    static std::string text(const char* id) { return LanguageManager::instance().getValueById(id); }
};

TEST_F(PetPages, LevelExperienceAndValuesByMode) {
    const std::string L = text("UI_0904_60");
    struct Case {
        int lv, exp, total;
        const char* type;
        std::string level, experience;
        double bar;
        std::string atk, hp, heal;
    };
    // A full bar is 256 wide, so 340 of 900 gives about 96.7. At the top level (30 of 30) the
    // texts change to MAX but the bar still follows the experience: 450 of 900 gives 128. A kind
    // has no experience of its own and shows dashes with a full bar.
    const Case cases[] = {
        {12, 340, 900, "", "12/" + L + " 30", "340/900", 256.0 * 340 / 900, "120", "800", "40"},
        {30, 450, 900, "", "MAX /" + L + " 30", "MAX /900", 128, "120", "800", "40"},
        {12, 340, 900, "PetCollection", "- /" + L + " 30", "- / -", 256, "50", "300", "10"},
        {5, 0, 0, "", "5/" + L + " 30", "0/0", 0, "120", "800", "40"},
    };
    open(PopUpType::PetBag_POP);
    for (const Case& c : cases) {
        auto page = detail(pet(7, c.lv, 30, c.exp, c.total), c.type, 1);
        // Stops here on null, since each check below reads through page.
        ASSERT_TRUE(page);
        EXPECT_EQ(page->Txt_Pet_LV_EB->text(), c.level);
        EXPECT_EQ(page->Txt_Exp_EB->text(), c.experience);
        auto& dc = DetailController::instance();
        // With a total of 0 there is no ratio to compare, so only the bar's visibility is checked.
        if (c.bar > 0) {
            EXPECT_NEAR(dc.expBar()->width(), c.bar, 0.5) << c.experience;
        }
        EXPECT_EQ(dc.expBar()->visible(), c.bar > 0) << "an experience total of 0 shows an empty bar";
        EXPECT_EQ(page->Txt_ATK_EB->text(), c.atk);
        EXPECT_EQ(page->Txt_HP_EB->text(), c.hp);
        EXPECT_EQ(page->Txt_RE_EB->text(), c.heal);
        EXPECT_EQ(page->Txt_Name_EB->text(), "Emberpup");
        EXPECT_EQ(page->Txt_Static_Exp_EB->text(), text("UI_PET_CONPOUND_01"));
        // The next case opens its own page, so this one has to be closed and its frames run first.
        dc.close();
        hub.frames(30);
    }
}

TEST_F(PetPages, SkillsWithTheirLevelsCooldownAndFallbacks) {
    struct Case {
        int skillId, skillLV, lskillId, lskillLV;
        const char* type;
        std::string name, cd, lv, leader, leaderLv;
    };
    // The cooldown shown is cd + 1 - level and not less than 1. With cd 5, level 1 gives 5, level
    // 3 gives 3, and level 9 would give -3 but shows 1. A level of 0 shows as a dash. An unknown
    // skill falls back in its name and cooldown but keeps its level, as the last row shows with 4
    // and 1.
    const Case cases[] = {
        {11, 1, 21, 2, "", "Flame Burst", "5", "1", "Ember Guard", "2"},
        {11, 3, 21, 0, "", "Flame Burst", "3", "3", "Ember Guard", "-"},
        {11, 9, -1, 0, "", "Flame Burst", "1", "9", text("UI_PET_DATA_11"), "-"},
        {11, 0, 21, 0, "PetCollection", "Flame Burst", "6", "-", "Ember Guard", "-"},  // a kind: cd + 1
        {-1, 4, 99, 1, "", text("UI_PET_DATA_11"), "-", "4", text("UI_PET_DATA_11"), "1"},
    };
    open(PopUpType::PetBag_POP);
    for (const Case& c : cases) {
        auto p = pet(7, 3, 30, 0, 100);
        p->skillId = c.skillId, p->skillLV = c.skillLV, p->lskillId = c.lskillId, p->lskillLV = c.lskillLV;
        auto page = detail(p, c.type);
        EXPECT_EQ(page->Txt_Skill_Name_EB->text(), c.name);
        EXPECT_EQ(page->Txt_SkillCD_EB->text(), c.cd) << c.name << " level " << c.skillLV;
        EXPECT_EQ(page->Txt_SkillLV_EB->text(), c.lv);
        EXPECT_EQ(page->Txt_LSkill_Name_EB->text(), c.leader);
        EXPECT_EQ(page->Txt_LSkillLV_EB->text(), c.leaderLv);
        // The description depends on the active skill alone: it stays "Burns every foe." in the
        // row whose leader skill is missing.
        EXPECT_EQ(page->Txt_SkillExpain_EB->text(), c.skillId == 11 ? "Burns every foe." : text("UI_0904_33"));
        DetailController::instance().close();
        hub.frames(30);
    }
}

TEST_F(PetPages, PicturesAndStars) {
    open(PopUpType::PetBag_POP);
    struct Case {
        int star, maxStars;
        std::vector<std::string> stars;
    };
    // The row has as many stars as the larger of the two numbers: 3 of 5 gives three lit and two
    // dark, and 6 of 5 gives six lit ones with none cut off.
    for (const Case& c : {Case{3, 5, {"star", "star", "star", "star_dark", "star_dark"}},
                          Case{6, 5, {"star", "star", "star", "star", "star", "star"}}}) {
        auto p = pet(7, 3, 30, 0, 100);
        p->star = c.star, p->maxStars = c.maxStars;
        auto page = detail(p);
        auto& dc = DetailController::instance();
        std::vector<std::string> got;
        for (const auto& s : dc.stars()) got.push_back(s->bitmapDataClassName());
        EXPECT_EQ(got, c.stars);
        // The second star stands at 482 with five stars and with six, so the row keeps its left
        // edge and is not centred on its length.
        EXPECT_DOUBLE_EQ(dc.stars()[1]->x(), 458 + 24);
        EXPECT_DOUBLE_EQ(dc.stars()[1]->y(), 615);
        EXPECT_EQ(dc.elementIcon()->bitmapDataClassName(), "element_2");
        EXPECT_EQ(dc.rarityBadge()->bitmapDataClassName(), "rare_3");
        // The picture names end in the kind padded to three digits: kind 7 gives h_007 for the
        // head and m_007 for the large picture.
        EXPECT_EQ(dc.headIcon()->bitmapDataClassName(), "h_007");
        EXPECT_EQ(dc.headIcon()->parent(), page->head_DB.get());
        const auto& big = dc.bigPicture();
        EXPECT_EQ(big->bitmapDataClassName(), "m_007");
        EXPECT_DOUBLE_EQ(big->scaleX(), 1.2);
        // The scaled picture is centred on x 320 and stands with its bottom at 400. Position and
        // size are checked together, so the test does not depend on the picture's own size.
        EXPECT_NEAR(big->x() + big->width() / 2, 320, 0.5);
        EXPECT_NEAR(big->y() + big->height(), 400, 0.5);
        dc.close();
        hub.frames(30);
        EXPECT_FALSE(dc.bigPicture() || dc.headIcon() || dc.expBar()) << "pictures released at closing";
    }
}

// The process id in the folder name keeps test processes running side by side from sharing files.
TEST_F(PetPages, ALargePictureFromTheImageServerStandsHigherAndAMissingOneLeavesItsPlaceEmpty) {
    // An image server of files: kind 123's large picture is there, kind 124's is not.
    const auto root = std::filesystem::temp_directory_path() / ("velmora_petpages_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "pics");
    ASSERT_TRUE(rt::BitmapData(200, 100, true, 0xFF3366CC).writePng(root / "pics" / "m_123.png"));
    // Put ahead of the other roots, so the relative server path "pics/" is found in the temporary
    // folder.
    rt::AssetRoots::prepend(root);
    GlobalManager::instance().imgUrlServer = "pics/";
    // Polls the network and runs due tasks in up to 400 rounds with 5 ms of sleep each, so a load
    // that never ends gives up after about two seconds or a little more. The last look at done is
    // the answer, which also counts a change made in the final round.
    auto settle = [](const std::function<bool()>& done) {
        for (int i = 0; i < 400 && !done(); ++i) {
            rt::net::pollNetwork();
            rt::Scheduler::instance().runDue();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    };
    open(PopUpType::PetBag_POP);
    detail(pet(123, 1, 10, 0, 10));
    auto& dc = DetailController::instance();
    // The qualified name asks rt::Bitmap itself for its pixels, whatever a derived picture class
    // declares under the same name. Null means that nothing has been loaded into it yet.
    ASSERT_TRUE(settle([&] { return dc.bigPicture()->rt::Bitmap::bitmapData() != nullptr; }));
    const auto& big = dc.bigPicture();
    EXPECT_NEAR(big->width(), 240, 0.5) << "at 1.2 times its size";
    // The picture is 200 wide, so at 1.2 it is 240 and its left edge is half of that, 120, from
    // the centre at 320.
    EXPECT_NEAR(big->x(), 320 - 120, 0.5);
    EXPECT_NEAR(big->y() + big->height(), 380, 0.5) << "a late picture stands with its bottom at 380";
    dc.close();
    hub.frames(30);

    detail(pet(124, 1, 10, 0, 10));
    // A missing file never gives the picture any pixels, so there is no result to wait for. The
    // test waits until no load is active and no task is pending, and then looks at what is left.
    settle([] { return rt::net::activeLoads() == 0 && rt::Scheduler::instance().pendingCount() == 0; });
    EXPECT_EQ(DetailController::instance().bigPicture()->rt::Bitmap::bitmapData(), nullptr)
        << "no stand-by picture in the large picture's place";
    EXPECT_NE(DetailController::instance().headIcon()->rt::Bitmap::bitmapData(), nullptr)
        << "the head icon shows the stand-by picture";
    DetailController::instance().close();
    // The asset roots are static and would otherwise still name the removed folder in later tests.
    rt::AssetRoots::reset();
    std::filesystem::remove_all(root);
}

TEST_F(PetPages, ClosingShowsTheScreenBeneathAndTheBarsOfTheDisplayCode) {
    struct Case {
        int hs;
        bool header, bar, helper;
    };
    open(PopUpType::PetBag_POP);
    const auto beneath = PopUpUtil::getPopUpByType(PopUpType::PetBag_POP);
    // The flags are header, bar and helper. Code 0 brings back nothing, codes 1 to 4 bring the
    // bar, 2 and 4 add the header, and 3 and 4 add the helper.
    for (Case c : {Case{0, false, false, false}, Case{1, false, true, false}, Case{2, true, true, false},
                   Case{3, false, true, true}, Case{4, true, true, true}}) {
        for (bool byKey : {false, true}) {
            auto page = detail(pet(7, 3, 30, 0, 100), "", c.hs);
            EXPECT_FALSE(beneath->visible()) << "the screen beneath is hidden while the page is open";
            EXPECT_EQ(PopUpManager::instance().currPop, PopUpType::PetBag_POP) << "the current screen stays";
            // exists is asked first, so looking for the bar does not itself call instance when
            // there is none.
            EXPECT_FALSE(Common_POP::exists() && Common_POP::instance().parent());
            if (byKey) {
                // Opening the page must have set the back key's function; it has to be there
                // before the next line calls it.
                ASSERT_TRUE(PlayerController::backFunc());
                PlayerController::backFunc()();
            } else {
                hub.tap(*page->Txt_PetExpain_EB);  // anywhere on the page
            }
            hub.frames(30);
            // Closing by either way must clear the back key, or a later press would still act for
            // the closed page.
            EXPECT_FALSE(PlayerController::backFunc());
            EXPECT_TRUE(beneath->visible());
            EXPECT_EQ(page->parent(), nullptr);
            EXPECT_EQ(PlayerInfo_POP::exists() && PlayerInfo_POP::instance().parent(), c.header) << c.hs;
            EXPECT_EQ(Common_POP::exists() && Common_POP::instance().parent(), c.bar) << c.hs;
            // The helper belongs to the bar, so it is looked at only when the bar is expected
            // back.
            if (c.bar) {
                EXPECT_EQ(Common_POP::instance().helperVisible(), c.helper) << c.hs;
            }
            // Bars left showing by this round would fail the next one, which expects no bar while
            // the page is open.
            Common_POP::instance().hide();
            PlayerInfo_POP::hide();
            hub.frames(30);
        }
    }
}

TEST_F(PetPages, CardShrinksALongNameAndStartsAgainForTheNext) {
    auto& card = ShowPet_CP::instance();
    const double layoutSize = card.Txt_name_EB->defaultTextFormat().size.value_or(0);
    // A layout without a size would read as 0 and make the comparisons below meaningless.
    ASSERT_GT(layoutSize, 0);
    auto shortName = pet(7, 12, 30, 0, 100);
    shortName->name = "Pup";
    card.show(shortName, {});
    EXPECT_DOUBLE_EQ(card.Txt_name_EB->getTextFormat().size.value_or(0), layoutSize);
    card.hide();
    auto longName = pet(7, 12, 30, 0, 100);
    longName->name = "Grandmaster Emberpup of the Eternal Flame";
    card.show(longName, {});
    const double shrunk = card.Txt_name_EB->getTextFormat().size.value_or(0);
    EXPECT_LT(shrunk, layoutSize);
    // The remainder is 0 only if the size went down in whole steps of 2 from the layout's size.
    EXPECT_DOUBLE_EQ(std::fmod(layoutSize - shrunk, 2), 0) << "2 points at a time";
    EXPECT_LE(card.Txt_name_EB->textWidth(), card.Txt_name_EB->width());
    card.hide();
    // The card is one shared object, so the size shrunk for the long name would stay unless each
    // show starts again from the layout's size.
    card.show(shortName, {});
    EXPECT_DOUBLE_EQ(card.Txt_name_EB->getTextFormat().size.value_or(0), layoutSize);
    EXPECT_EQ(card.Txt_level_EB->text(), "12");
    EXPECT_EQ(card.Txt_attack_EB->text(), "120");
    EXPECT_EQ(card.Txt_hp_EB->text(), "800");
    EXPECT_EQ(card.Txt_restore_EB->text(), "40");
    EXPECT_EQ(card.petHead()->bitmapDataClassName(), "h_007");
    EXPECT_EQ(card.Txt_static1_EB->text(), text("UI_PET_DATA_09"));
    card.hide();
}

TEST_F(PetPages, CardRunsEachActionBeforeClosingAndTheBackKeyIsBack) {
    auto& card = ShowPet_CP::instance();
    std::vector<std::string> log;
    // The card takes its actions by position: confirm, info, back. Each one logs the state it
    // finds when it runs, which is how the order of action and closing becomes visible. The log is
    // held by reference, so it must outlive the card's use of the actions.
    auto actions = [&] {
        return std::vector<std::function<void()>>{
            [&] { log.push_back(std::string("confirm, shown ") + (ShowPet_CP::instance().shown() ? "yes" : "no")); },
            [&] { log.push_back(std::string("info, shown ") + (ShowPet_CP::instance().shown() ? "yes" : "no")); },
            [&] { log.push_back(std::string("back, key ") + (PlayerController::backFunc() ? "set" : "clear")); }};
    };
    card.show(pet(7, 1, 30, 0, 1), actions());
    hub.tap(*card.confirm_DB);
    EXPECT_FALSE(card.shown());
    // Each action closes the card, so it is shown again with a new set before the next tap.
    card.show(pet(7, 1, 30, 0, 1), actions());
    hub.tap(*card.showInfo_DB);
    card.show(pet(7, 1, 30, 0, 1), actions());
    ASSERT_TRUE(PlayerController::backFunc());
    // The back key runs the same third action as the return button, so the log ends with two equal
    // entries. In both, the key's function is already cleared when the action runs, so an action
    // is free to set a new one.
    PlayerController::backFunc()();
    EXPECT_FALSE(card.shown());
    card.show(pet(7, 1, 30, 0, 1), actions());
    hub.tap(*card.return_DB);
    EXPECT_EQ(log, (std::vector<std::string>{"confirm, shown yes", "info, shown yes", "back, key clear",
                                            "back, key clear"}));
    // The cover is checked by its parent: once the card is closed it must no longer lie in
    // popLayer3.
    EXPECT_NE(GlobalManager::instance().coverParent(), GlobalManager::instance().popLayer3.get())
        << "the cover goes with the card";
}

TEST_F(PetPages, GalleryTilesCountsAndTaps) {
    auto& player = PlayerData::instance();
    for (int id = 1; id <= 3; ++id) {
        auto kind = pet(id, 1, 10, 0, 10);
        // The ids 1 to 3 give display types 0 to 2, one tile for each state.
        kind->displayType = id - 1;  // never met, seen, owned
        kind->star = id;
        player.addPetVOForCollectionDic(kind);
    }
    open(PopUpType::PetCollection_POP);
    auto& gallery = CollectionMainController::instance();
    // The checks below index three cells, so a wrong count stops the test here.
    ASSERT_EQ(gallery.cells().size(), 3u);
    struct Want {
        bool question;
        double alpha;
        const char* number;
    };
    // Only type 0 hides behind a question mark; type 1 shows its picture at half alpha and type 2
    // in full. The number is the kind padded to three digits.
    const Want want[] = {{true, 1, "No.001"}, {false, 0.5, "No.002"}, {false, 1, "No.003"}};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& cell = gallery.cells()[i];
        EXPECT_EQ(cell->isQuestion(), want[i].question) << i;
        EXPECT_DOUBLE_EQ(cell->alpha(), want[i].alpha) << i;
        EXPECT_EQ(cell->levelText(), want[i].number);
        EXPECT_EQ(cell->petID(), static_cast<int>(i) + 1);
    }
    EXPECT_EQ(gallery.cells()[2]->picture(BagCell::STARS)->bitmapDataClassName(), "star_3");
    // The counts are not on the gallery itself but in the pane the common bar shows for it.
    auto pane = Common_POP::instance().commonInfo_CP->pane(CommonInfo_CP::PETDIC);
    ASSERT_TRUE(pane);
    std::vector<std::string> counts;
    for (int k = 0; k < 3; ++k) counts.push_back(DialogParts::textChild(*pane, "Txt_Item" + std::to_string(k))->text());
    // Seen includes owned: kinds 2 and 3 make 2, kind 3 alone makes the 1 owned, and the unmet
    // kind counts only in the 3.
    EXPECT_EQ(counts, (std::vector<std::string>{"1", "2", "3"})) << "owned, seen, all";
    EXPECT_EQ(gallery.backBar()->Txt_name_EB->text(), text("MENU_PET_05"));

    hub.tap(*gallery.cells()[0]);
    hub.frames(30);
    EXPECT_EQ(PopUpUtil::currentPOPs().back(), PopUpType::PetCollection_POP) << "a question mark opens nothing";
    hub.tap(*gallery.cells()[1]);
    hub.frames(30);
    // Must hold before the page is read below, because the cast gives null for any other screen.
    ASSERT_EQ(PopUpUtil::currentPOPs().back(), PopUpType::PetDetail_POP);
    auto page = std::dynamic_pointer_cast<PetDetail_POP>(PopUpUtil::getPopUpByType(PopUpType::PetDetail_POP));
    EXPECT_EQ(page->Txt_ATK_EB->text(), "50") << "the kind's basic values";
    // The gallery opens the page with display code 1, which brings back the bar without header or
    // helper at closing.
    EXPECT_EQ(page->data->hs, 1);
    DetailController::instance().close();
    hub.frames(30);

    // Leaving destroys the tiles; an empty dictionary shows none and counts 0, 0, 0.
    auto cells = gallery.cells();
    open(PopUpType::PetBag_POP);
    EXPECT_TRUE(gallery.cells().empty());
    // The list copied before leaving still holds the tiles, so this one can be asked after the
    // gallery has let go of its own list.
    EXPECT_TRUE(cells[0]->destroyed());
    // The three kinds added above live in PlayerData, so a new one is made before the empty
    // dictionary is set.
    PlayerData::destroy();
    PlayerData::instance().setPetsInCollection({});
    open(PopUpType::PetCollection_POP);
    EXPECT_TRUE(gallery.cells().empty());
    EXPECT_EQ(gallery.owned() + gallery.seen() + gallery.total(), 0);
}

}  // namespace
}  // namespace velmora
