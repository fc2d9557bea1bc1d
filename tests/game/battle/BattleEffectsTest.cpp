// The battle's effect layer (damage numbers, drops and their collection), the bout curtain and
// the game-over panel, on the battle screen made from the shipped layout.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../../org/module/ui/battle/BattleScreenStage.hpp"
#include "game/battle/BoutNumSP.hpp"
#include "game/battle/GameOver.hpp"
#include "game/effect/Blitting.hpp"
#include "org/data/enum/EffectType.hpp"
#include "org/core/BitmapReuse.hpp"
#include "org/manager/BlittingManager.hpp"
#include "org/module/ui/common/component/ColorNumber_CP.hpp"
#include "rt/display/Shape.hpp"
#include "rt/display/Stage.hpp"

using namespace velmora;
using velmora::testing::BattleScreenStage;

namespace {

class Effects : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<BattleScreenStage>();
        world->arrive();
        BattleController::instance().battleData = BattleScreenStage::battle();
        world->screen->updata(nullptr);
        world->frames(36);  // the board has dropped in and the opening curtain has risen
    }
    void TearDown() override { world.reset(); }
    EffectLayer& layer() { return *EffectLayer::instance(); }
    Battle_POP& screen() { return *world->screen; }
    bool covered() const {
        auto* cover = GlobalManager::instance().coverParent();
        return cover == GlobalManager::instance().popLayer3.get() && GlobalManager::instance().coverPriority() == 10;
    }
    void tapStage() {
        world->stage->dispatchPointer(rt::MouseEvent::MOUSE_DOWN, 320, 700);
        world->stage->dispatchPointer(rt::MouseEvent::MOUSE_UP, 320, 700);
    }
    std::unique_ptr<BattleScreenStage> world;
};

TEST_F(Effects, DropsWaitHiddenThenFlyToTheirCountersTogether) {
    layer().dropPet("egg_fire", {300, 200});
    layer().dropCoin(25, {300, 200});
    layer().dropPet("egg_water", {400, 200});
    ASSERT_EQ(layer().goods.size(), 3u);
    auto egg = layer().goods[0], bag = layer().goods[1];
    EXPECT_EQ(egg->name(), "egg");
    EXPECT_EQ(bag->name(), "coin");
    EXPECT_EQ(bag->bitmapDataClassName(), "coinBag");
    EXPECT_EQ(egg->y(), 160);  // 40 above the point
    EXPECT_EQ(bag->x(), 320);  // 20 right of it
    EXPECT_FALSE(egg->visible());
    layer().showEgg();
    EXPECT_TRUE(egg->visible() && bag->visible());

    const int eggsBefore = screen().petGotten->num(), coinsBefore = screen().goldGotten->num();
    const double home = screen().treasury_DB->x();
    layer().removeDropGoods();
    world->frames(11);  // just before 0.5 s: nothing counted yet
    EXPECT_EQ(screen().petGotten->num(), eggsBefore);
    EXPECT_EQ(screen().goldGotten->num(), coinsBefore);
    EXPECT_EQ(layer().goods.size(), 3u);
    world->frames(2);
    EXPECT_EQ(screen().petGotten->num(), eggsBefore + 2);
    EXPECT_EQ(screen().petGotten->numChildren(), 1);  // now drawn: "2"
    EXPECT_EQ(screen().goldGotten->num(), coinsBefore + 25);
    EXPECT_TRUE(layer().goods.empty());
    EXPECT_TRUE(layer().golds.empty());
    EXPECT_EQ(egg->parent(), nullptr);
    EXPECT_EQ(bag->parent(), nullptr);
    // The egg frame shakes: it starts 10 px left and comes back within the second.
    world->frames(1);
    EXPECT_NE(screen().treasury_DB->x(), home);
    world->frames(24);
    EXPECT_DOUBLE_EQ(screen().treasury_DB->x(), home);
}

TEST_F(Effects, NoDropsSkipsTheCollectionAndClearedDropsAreNeverCounted) {
    layer().removeDropGoods();
    world->frames(13);
    EXPECT_EQ(screen().goldGotten->num(), 0);
    // A lost battle with drops waiting: clearing removes them; the next collection counts its own.
    layer().dropCoin(40, {100, 100});
    layer().dropPet("egg_fire", {100, 100});
    layer().clearDropGoods();
    EXPECT_TRUE(layer().goods.empty() && layer().golds.empty());
    layer().dropCoin(7, {100, 100});
    layer().removeDropGoods();
    world->frames(13);
    EXPECT_EQ(screen().goldGotten->num(), 7);
    EXPECT_EQ(screen().petGotten->num(), 0);
}

TEST_F(Effects, DamageNumbersRiseFadeAndGoBackToThePool) {
    layer().addHurtText(1234, 1, {200, 150}, 0.1);
    layer().addHurtText(56, 0, {260, 150}, 0.2);
    auto numbers = layer().hurtNumbers();
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_EQ(numbers[0]->num(), 1234);
    EXPECT_EQ(numbers[0]->color(), 1);
    EXPECT_EQ(numbers[0]->numChildren(), 4);
    EXPECT_EQ(numbers[0]->alpha(), 1);
    EXPECT_TRUE(layer().cacheAsBitmap());
    world->frames(2);  // still in its delay
    EXPECT_DOUBLE_EQ(numbers[0]->y(), 150);
    world->frames(14);
    EXPECT_LT(numbers[0]->y(), 150);
    EXPECT_LT(numbers[0]->alpha(), 1);
    EXPECT_GT(numbers[1]->y(), numbers[0]->y());  // the later one lags behind
    world->frames(14);  // past 1.1 s / 1.2 s: both back in the pool
    EXPECT_TRUE(layer().hurtNumbers().empty());
    EXPECT_EQ(ObjectPools::fetchCNmber(), numbers[1]);
}

// The curtain: closed in 0.6 s, opened after a 0.4 s pause in 0.6 s, the cover held throughout.
TEST_F(Effects, CurtainTimingsAndCover) {
    auto curtain = std::make_shared<BoutNumSP>();
    EXPECT_EQ(curtain->leftHalf()->y(), BoutNumSP::kMadeY);  // made closed
    EXPECT_EQ(curtain->leftHalf()->x(), -28);
    EXPECT_EQ(curtain->rightHalf()->x(), 320);
    curtain->totalBout = 3;
    curtain->setCurrBout(2);
    BattleState::setCurrState(BattleState::WAITING);
    double closedAt = -1;
    int frame = 0;
    curtain->play(screen().cloth_DB, [&] { closedAt = frame / 24.0; });
    EXPECT_EQ(screen().cloth_DB->getChildAt(0), curtain);
    EXPECT_EQ(curtain->leftHalf()->y(), -450);
    EXPECT_TRUE(covered());
    double openedAt = -1;
    for (frame = 1; frame <= 60 && openedAt < 0; ++frame) {
        world->frames(1);
        if (!curtain->parent()) openedAt = frame / 24.0;
        if (openedAt < 0) {
            EXPECT_TRUE(covered()) << frame;
        }
    }
    EXPECT_NEAR(closedAt, 0.6, 0.05);
    EXPECT_NEAR(openedAt, 1.6, 0.05);
    EXPECT_FALSE(covered());
    EXPECT_EQ(BattleState::currState(), BattleState::WAITING_FOR_INPUT);
    EXPECT_EQ(curtain->leftHalf()->y(), -450);
    EXPECT_EQ(curtain->textHolder()->numChildren(), 0);

    // Closing without reopening stays closed; removeCloth while blocks fall keeps their state.
    curtain->play(screen().cloth_DB, {}, false);
    world->frames(30);
    EXPECT_EQ(curtain->leftHalf()->y(), 0);
    EXPECT_EQ(curtain->rightHalf()->y(), 0);
    EXPECT_TRUE(covered());
    BattleState::setCurrState(BattleState::FALL_BLOCKS_WAIT);
    bool opened = false;
    curtain->removeCloth([&] { opened = true; });
    EXPECT_TRUE(opened);
    EXPECT_FALSE(covered());
    EXPECT_EQ(BattleState::currState(), BattleState::FALL_BLOCKS_WAIT);
    EXPECT_EQ(curtain->parent(), nullptr);

    // Opening while already raised shows no motion but holds the cover for the full second.
    curtain->moveBack(screen().cloth_DB);
    world->frames(22);
    EXPECT_TRUE(covered());
    EXPECT_EQ(curtain->leftHalf()->y(), -450);
    world->frames(3);
    EXPECT_FALSE(covered());
    EXPECT_EQ(curtain->parent(), nullptr);
}

TEST_F(Effects, CurtainTexts) {
    auto curtain = std::make_shared<BoutNumSP>();
    struct Case {
        int total, bout;
        const char* word;
        const char* line;  // picture of the second holder, or empty for the bout line
    };
    for (const Case& c : {Case{3, 3, "Boss", "Battle"}, Case{1, 1, "Boss", "Battle"}, Case{3, 2, "Round", ""}}) {
        curtain->totalBout = c.total;
        curtain->setCurrBout(c.bout);
        ASSERT_EQ(curtain->textHolder()->numChildren(), 1) << c.bout;
        auto word = std::dynamic_pointer_cast<BitmapReuse>(curtain->textHolder()->getChildAt(0));
        ASSERT_TRUE(word);
        EXPECT_EQ(word->bitmapDataClassName(), c.word);
        ASSERT_EQ(curtain->lineHolder()->numChildren(), 1);
        auto second = curtain->lineHolder()->getChildAt(0);
        if (*c.line) {
            auto pic = std::dynamic_pointer_cast<BitmapReuse>(second);
            ASSERT_TRUE(pic);
            EXPECT_EQ(pic->bitmapDataClassName(), c.line);
            continue;
        }
        // n, "Staff" 10 px after it, the number of bouts 10 px after that, in digit set 5.
        auto line = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(second);
        ASSERT_TRUE(line);
        ASSERT_EQ(line->numChildren(), 3);
        auto n = std::dynamic_pointer_cast<ColorNumber_CP>(line->getChildAt(0));
        auto staff = std::dynamic_pointer_cast<BitmapReuse>(line->getChildAt(1));
        auto total = std::dynamic_pointer_cast<ColorNumber_CP>(line->getChildAt(2));
        ASSERT_TRUE(n && staff && total);
        EXPECT_EQ(n->num(), 2);
        EXPECT_EQ(n->color(), 5);
        EXPECT_EQ(total->num(), 3);
        EXPECT_EQ(staff->bitmapDataClassName(), "Staff");
        EXPECT_EQ(n->x(), 0);
        EXPECT_DOUBLE_EQ(staff->x(), n->width() + 10);
        EXPECT_DOUBLE_EQ(total->x(), staff->x() + staff->width() + 10);
    }
}

TEST_F(Effects, GameOverWaitsForOneTapAfterItsEffect) {
    auto panel = std::make_shared<GameOver>();
    screen().addChild(panel);
    BattleState::setCurrState(BattleState::WAITING);
    panel->show(world->screen);
    ASSERT_TRUE(panel->effect());
    EXPECT_EQ(panel->effect()->parent(), world->screen.get());
    EXPECT_EQ(panel->effect()->x(), 0);
    EXPECT_EQ(panel->effect()->y(), 400);
    tapStage();  // while the effect plays: nothing
    EXPECT_EQ(BattleState::currState(), BattleState::WAITING);
    EXPECT_FALSE(panel->listening());
    const int frames = panel->effect()->frameCount() * 2 + 2;
    world->frames(frames);
    ASSERT_TRUE(panel->listening());
    EXPECT_EQ(panel->effect()->parent(), world->screen.get());  // the last picture stays
    tapStage();
    EXPECT_EQ(BattleState::currState(), BattleState::GAME_OVER);
    EXPECT_FALSE(panel->listening());
    BattleState::setCurrState(BattleState::WAITING);
    tapStage();
    EXPECT_EQ(BattleState::currState(), BattleState::WAITING);
    panel->addListener();
    tapStage();
    EXPECT_EQ(BattleState::currState(), BattleState::GAME_OVER);
    panel->hide();
    EXPECT_EQ(panel->parent(), nullptr);
    EXPECT_EQ(panel->effect(), nullptr);
}

// A heart group sends a missile effect of the effects engine to the HP bar on the effect layer;
// a tap on a monster puts the library's pulsing aim mark on it.
TEST_F(Effects, MissilesAndTheAimMarkComeFromTheEffectsAndTheLibrary) {
    auto& ctrl = BattleController::instance();
    auto missiles = [&] {
        int n = 0;
        for (const auto& c : layer().children())
            if (auto fx = std::dynamic_pointer_cast<Blitting>(c); fx && fx->type == EffectType::missle) ++n;
        return n;
    };
    const int before = missiles();
    ctrl.addEffect({300, 600}, 1, 5, 3);
    EXPECT_EQ(missiles(), before + 1);
    world->frames(13);  // 0.5 s: it has arrived and gone
    EXPECT_EQ(missiles(), before);

    ASSERT_FALSE(ctrl.monsterCellArr.empty());
    ctrl.aimMonster(ctrl.monsterCellArr[0].get());
    auto mark = std::dynamic_pointer_cast<rt::MovieClip>(ctrl.aimEffect());
    ASSERT_TRUE(mark);
    EXPECT_GT(mark->totalFrames(), 1);
    EXPECT_TRUE(mark->visible());
    EXPECT_FALSE(mark->mouseEnabled());
}

// A missile flies from one stage point to another in its time, keeping its start offset (the
// effect is centred, a spark sits on the point), changes its scale only when asked to grow, and
// is taken off the layer before its owner hears it landed. Without the effect's frames a spark
// flies instead.
TEST_F(Effects, AMissileFliesItsPathInItsTimeAndIsGoneWhenItLands) {
    struct Case {
        const char* name;
        bool frames;
        double seconds;
        std::optional<double> grow;
    };
    const Case cases[] = {
        {"effect", true, 0.5, std::nullopt},
        {"effect growing", true, 0.4, 1.5},
        {"spark growing", false, 0.3, 2.0},
    };
    const rt::Point from{100, 700}, to{500, 300};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.frames) BlittingManager::destroy();  // a fresh engine has no effect descriptions
        int landings = 0;
        bool offLayerWhenLanded = false;
        std::shared_ptr<rt::DisplayObject> landedWith;
        auto m = layer().flyMissle(from, to, c.seconds, c.grow, [&](const std::shared_ptr<rt::DisplayObject>& me) {
            ++landings;
            landedWith = me;
            offLayerWhenLanded = me->parent() == nullptr;
        });
        ASSERT_TRUE(m);
        EXPECT_EQ(m->parent(), &layer());
        m->setScaleX(0.5);  // a scale of its own, which a flight without growth leaves alone
        m->setScaleY(0.5);
        const rt::Point a = layer().globalToLocal(from), b = layer().globalToLocal(to);
        const double dx = m->x() - a.x, dy = m->y() - a.y;
        if (auto fx = std::dynamic_pointer_cast<Blitting>(m)) {
            EXPECT_TRUE(c.frames);
            EXPECT_EQ(fx->type, EffectType::missle);
            EXPECT_DOUBLE_EQ(dx, -fx->W / 2.0);
            EXPECT_DOUBLE_EQ(dy, -fx->H / 2.0);
        } else {
            EXPECT_FALSE(c.frames);
            EXPECT_TRUE(std::dynamic_pointer_cast<rt::Shape>(m));
            EXPECT_DOUBLE_EQ(dx, 0);
            EXPECT_DOUBLE_EQ(dy, 0);
        }

        const int flightFrames = static_cast<int>(c.seconds * 24);
        world->frames(flightFrames - 2);
        EXPECT_EQ(landings, 0) << "still on its way";
        EXPECT_EQ(m->parent(), &layer());
        world->frames(4);
        EXPECT_EQ(landings, 1);
        EXPECT_EQ(landedWith, m);
        EXPECT_TRUE(offLayerWhenLanded);
        EXPECT_NEAR(m->x(), b.x + dx, 1e-9);
        EXPECT_NEAR(m->y(), b.y + dy, 1e-9);
        const double scale = c.grow.value_or(0.5);
        EXPECT_DOUBLE_EQ(m->scaleX(), scale);
        EXPECT_DOUBLE_EQ(m->scaleY(), scale);
        world->frames(12);
        EXPECT_EQ(landings, 1) << "lands once";
    }
}

}  // namespace
