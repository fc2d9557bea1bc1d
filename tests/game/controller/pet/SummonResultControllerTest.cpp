// The reveal on the virtual clock: where a summon waits on the closed book and what opens it (a
// tap, a shake beyond 1 on x or y, never a gentle tilt or a shake on a device without the
// sensor), an evolution that never waits, the page's values, stars and rarity effect, and the
// only way out, a tap once the page is in.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../../../org/module/ui/common/HubTestStage.hpp"
#include "game/controller/pet/SummonResultController.hpp"
#include "game/data/PlayerData.hpp"
#include "game/effect/Blitting.hpp"
#include "org/core/BitmapReuse.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/module/ui/petEvolution/pop/SummonResult_POP.hpp"
#include "rt/base/FrameLoop.hpp"
#include "rt/device/Accelerometer.hpp"

namespace velmora {
namespace {

using Stage = SummonResultController::Stage;

class Reveal : public ::testing::Test {
public:
    void SetUp() override {
        auto& p = PlayerData::instance();
        SkillVO skill;
        skill.name = "Cold Breath";
        skill.description = "Water damage";
        skill.cd = 6;
        p.skillDic[11] = skill;
        LSkillVO leader;
        leader.name = "Warrior Oath";
        leader.description = "Water x1.5";
        p.lskillDic[21] = leader;
        rt::Accelerometer::setSupported(true);
    }
    void TearDown() override {
        SummonResultController::destroy();
        rt::Accelerometer::setSupported(true);
        if (m_over) AbcDispatcher::removeEventListener(ComController_org::instance().Help_Summon_Over_COM, m_over);
    }
    static std::shared_ptr<PetVO> pet(int rare, int star, int maxStars) {
        auto vo = std::make_shared<PetVO>();
        vo->setID_prefix(6);
        vo->name = "Ripplefin";
        vo->rare = rare;
        vo->star = star;
        vo->maxStars = maxStars;
        vo->lvCurrent = 1;
        vo->lvMax = 20;
        vo->expTotal = 48;
        vo->hpCurrent = 434;
        vo->skillId = 11;
        vo->skillLV = 1;
        vo->lskillId = 21;
        vo->lskillLV = 3;
        return vo;
    }
    // Opens the reveal as the screen manager does: on the screen layer, then its payload.
    void open(const std::shared_ptr<PetVO>& p, const char* type) {
        if (!screen) screen = std::make_shared<SummonResult_POP>();
        GlobalManager::instance().popLayer1->addChild(screen);
        screen->updata(std::make_shared<SummonResult_POP_VO>(p, [this] { ++returned; }, type));
    }
    // Frames of 1/24 s through the whole frame loop (the video and the reveal's checks run there).
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.frames(1);
            rt::FrameLoop::instance().runFrame();
        }
    }
    bool runTo(Stage s, int maxFrames = 400) {
        for (int i = 0; i < maxFrames; ++i) {
            if (ctl().stage() == s) return true;
            frames(1);
        }
        return ctl().stage() == s;
    }
    void tapPage() { world.tap(*screen); }
    static SummonResultController& ctl() { return SummonResultController::instance(); }

    testing::HubStage world;
    std::shared_ptr<SummonResult_POP> screen;
    int returned = 0;
    BusListener m_over;
};

// A summon waits on the closed book as long as nothing opens it; what opens it, and what does not.
TEST_F(Reveal, SummonWaitsOnTheClosedBookForATapOrAShake) {
    struct Row {
        const char* what;
        bool sensor;
        std::function<void(Reveal&)> act;
        bool opens;
    } rows[] = {
        {"a tap anywhere", true, [](Reveal& t) { t.world.tap(*GlobalManager::instance().popLayer3); }, true},
        {"a shake on x", true, [](Reveal&) { rt::Accelerometer::simulateReading(1.5, 0, -1); }, true},
        {"a shake on y", true, [](Reveal&) { rt::Accelerometer::simulateReading(0, -1.2, -1); }, true},
        {"a gentle tilt", true, [](Reveal&) { rt::Accelerometer::simulateReading(0.9, -1.0, -1); }, false},
        {"z alone", true, [](Reveal&) { rt::Accelerometer::simulateReading(0, 0, -3); }, false},
        {"a shake without the sensor", false, [](Reveal&) { rt::Accelerometer::simulateShake(); }, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        rt::Accelerometer::setSupported(r.sensor);
        open(pet(2, 2, 4), "summon");
        ASSERT_TRUE(runTo(Stage::WaitingOnBook));
        EXPECT_FALSE(GlobalManager::instance().popLayer1->visible()) << "the page waits hidden";
        frames(48);
        EXPECT_EQ(ctl().stage(), Stage::WaitingOnBook) << "it waits however long";
        r.act(*this);
        EXPECT_EQ(ctl().stage(), r.opens ? Stage::Opening : Stage::WaitingOnBook);
        if (r.opens) {
            // The other way no longer acts: a second opening would start the copies again.
            const auto copies = ctl().copies();
            rt::Accelerometer::simulateShake();
            EXPECT_EQ(ctl().copies(), copies);
        }
        SummonResultController::destroy();
    }
}

// An evolution never pauses: from 3.7 s straight on to the page, with no shake hint left.
TEST_F(Reveal, EvolutionNeverWaits) {
    open(pet(1, 1, 4), "evolution");
    ASSERT_TRUE(runTo(Stage::Opening));
    EXPECT_EQ(world.stage->getChildByName("ShakeTip_DB_view"), nullptr);
    EXPECT_EQ(GlobalManager::instance().popLayer3->getChildByName("ShakeTip_DB_view"), nullptr);
    EXPECT_TRUE(runTo(Stage::Shown));
}

// The page: the values, the skill's own cooldown, the level fields by their own counts, the
// stars (lit, then dark), the copies gone once the page is in.
TEST_F(Reveal, ThePageShowsThePetWithItsStars) {
    struct Row {
        int star, maxStars;
        std::vector<std::string> stars;
    } rows[] = {{2, 4, {"star", "star", "star_dark", "star_dark"}}, {5, 4, {"star", "star", "star", "star", "star"}}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.star);
        auto p = pet(1, r.star, r.maxStars);
        open(p, "summon");
        ASSERT_TRUE(runTo(Stage::WaitingOnBook));
        tapPage();
        ASSERT_TRUE(runTo(Stage::Shown));
        EXPECT_EQ(screen->Txt_Name_EB->text(), "Ripplefin");
        EXPECT_EQ(screen->Txt_Pet_LV_EB->text(), "1/20");
        EXPECT_EQ(screen->Txt_HP_EB->text(), "434");
        EXPECT_EQ(screen->Txt_Skill_Name_EB->text(), "Cold Breath");
        EXPECT_EQ(screen->Txt_SkillCD_EB->text(), "6") << "not reduced by the skill level";
        EXPECT_EQ(screen->Txt_SkillLV_EB->text(), "1");
        EXPECT_EQ(screen->Txt_LSkillLV_EB->text(), "3");
        EXPECT_EQ(screen->petPicture()->bitmapDataClassName(), "m_006");
        EXPECT_EQ(screen->headPicture()->bitmapDataClassName(), "h_006");
        std::vector<std::string> names;
        for (const auto& s : ctl().stars()) names.push_back(s->bitmapDataClassName());
        EXPECT_EQ(names, r.stars);
        EXPECT_TRUE(ctl().copies().empty());
        EXPECT_EQ(ctl().videoSurface(), nullptr);
        EXPECT_TRUE(GlobalManager::instance().popLayer1->visible());
        EXPECT_DOUBLE_EQ(screen->alpha(), 1.0);
        SummonResultController::destroy();
    }
}

// A pet without skills shows the fallback texts and "-" as cooldown; the level fields still go
// by the pet's own counts.
TEST_F(Reveal, PetWithoutSkillsShowsTheFallbacks) {
    auto p = pet(1, 1, 4);
    p->skillId = -1;
    p->lskillId = -1;
    p->skillLV = 0;
    open(p, "evolution");
    ASSERT_TRUE(runTo(Stage::Shown));
    EXPECT_EQ(screen->Txt_Skill_Name_EB->text(), LanguageManager::instance().getValueById("UI_PET_DATA_11"));
    EXPECT_EQ(screen->Txt_LSkill_Name_EB->text(), LanguageManager::instance().getValueById("UI_PET_DATA_12"));
    EXPECT_EQ(screen->Txt_SkillExpain_EB->text(), LanguageManager::instance().getValueById("UI_0904_33"));
    EXPECT_EQ(screen->Txt_SkillCD_EB->text(), "-");
    EXPECT_EQ(screen->Txt_SkillLV_EB->text(), "-");
    EXPECT_EQ(screen->Txt_LSkillLV_EB->text(), "3");
}

TEST_F(Reveal, RarityEffectByRarity) {
    struct Row {
        int rare;
        const char* effect;
        double y;
    } rows[] = {{1, "", 0},           {2, "RareEffect", 0},       {3, "SuperRareEffect", -10},
                {4, "EpicEffect", -20}, {5, "LenendaryEffect", -20}, {6, "", 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.rare);
        EXPECT_EQ(SummonResultController::effectFor(r.rare), std::make_pair(std::string(r.effect), r.y));
        open(pet(r.rare, 1, 4), "evolution");
        ASSERT_TRUE(runTo(Stage::Shown));
        const auto& effect = ctl().rarityEffect();
        EXPECT_EQ(effect != nullptr, *r.effect != '\0');
        if (effect) {
            EXPECT_EQ(effect->parent(), GlobalManager::instance().tipLayer.get());
            EXPECT_DOUBLE_EQ(effect->y(), r.y);
        }
        SummonResultController::destroy();
    }
}

// Taps before the page is in do nothing; the first one after leaves: the return action, then the
// tutorial's event while the tutorial runs; the effect and stars go.
TEST_F(Reveal, OnlyATapOnTheShownPageLeaves) {
    int over = 0;
    m_over = std::make_shared<const std::function<void(const IVOPtr&)>>([&over](const IVOPtr&) { ++over; });
    AbcDispatcher::addEventListener(ComController_org::instance().Help_Summon_Over_COM, m_over);
    PlayerData::instance().helpON = true;
    open(pet(3, 1, 4), "evolution");
    ASSERT_TRUE(runTo(Stage::FadingIn));
    tapPage();
    EXPECT_EQ(returned, 0);
    ASSERT_TRUE(runTo(Stage::Shown));
    tapPage();
    EXPECT_EQ(returned, 1);
    EXPECT_EQ(over, 1);
    EXPECT_EQ(ctl().stage(), Stage::Idle);
    EXPECT_EQ(ctl().rarityEffect(), nullptr);
    EXPECT_TRUE(ctl().stars().empty());
    tapPage();
    EXPECT_EQ(returned, 1) << "the reveal is over";
    PlayerData::instance().helpON = false;
}

}  // namespace
}  // namespace velmora
