// The battle screen's panels, stacking and the stage and arena layouts, on the shipped layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BattleScreenStage.hpp"
#include "support/GoldenPicture.hpp"
#include "game/battle/BattleStage.hpp"
#include "game/battle/Chessboard.hpp"
#include "game/battle/MonsterHPBar.hpp"
#include "game/data/vo/BattlePVPVO.hpp"
#include "org/module/ui/battle/pannel/Chess_PN.hpp"
#include "org/module/ui/battle/pannel/Head_PN.hpp"
#include "org/module/ui/battle/pannel/PlayerHP_PN.hpp"
#include "org/module/ui/battle/pannel/State_PN.hpp"
#include "org/module/ui/common/component/ColorNumber_CP.hpp"
#include "org/module/ui/common/component/ShadowText_CP.hpp"
#include "rt/display/Shape.hpp"

using namespace velmora;
using velmora::testing::BattleScreenStage;

namespace {

// Index of each named child of the screen, bottom to top; -1 when absent.
int indexOf(const Battle_POP& screen, const rt::DisplayObjectPtr& child) {
    if (!child) return -1;
    const auto& kids = screen.children();
    auto it = std::find(kids.begin(), kids.end(), child);
    return it == kids.end() ? -1 : static_cast<int>(it - kids.begin());
}

void expectStacked(const Battle_POP& s) {
    const std::vector<std::pair<const char*, rt::DisplayObjectPtr>> order = {
        {"chess_PN", s.chess_PN},     {"battleStage", s.battleStage}, {"playerHP_PN", s.playerHP_PN},
        {"Txt_HP_SH", s.Txt_HP_SH},   {"head_PN", s.head_PN},         {"monsterPN", s.monsterPN},
        {"cloth_DB", s.cloth_DB},     {"state_PN", s.state_PN},       {"money_DB", s.money_DB},
        {"treasury_DB", s.treasury_DB}, {"menu_DB", s.menu_DB}};
    EXPECT_EQ(indexOf(s, s.chess_PN), 0);
    for (std::size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(indexOf(s, order[i - 1].second), indexOf(s, order[i].second))
            << order[i - 1].first << " should lie under " << order[i].first;
    // The layout's other children (the HP strip) lie between the board and the background.
    auto strip = s.getChildByName("hpStrip");
    ASSERT_TRUE(strip);
    EXPECT_LT(indexOf(s, strip), indexOf(s, s.battleStage));
}

TEST(BattleScreen, BindsEveryPanelAndStacksThemAtEachArrival) {
    BattleScreenStage world;
    auto& s = *world.screen;
    ASSERT_TRUE(s.chess_PN && s.head_PN && s.state_PN && s.playerHP_PN);
    ASSERT_TRUE(s.money_DB && s.treasury_DB && s.menu_DB && s.cloth_DB && s.spell_DB);
    // A look-up by name finds the panel itself (the emptied layout child is gone).
    EXPECT_EQ(s.getChildByName("chess_PN"), s.chess_PN);
    EXPECT_EQ(s.getChildByName("playerHP_PN"), s.playerHP_PN);
    world.arrive();
    expectStacked(s);
    // The controller took the board and the six heads.
    ASSERT_TRUE(BattleController::instance().board);
    EXPECT_EQ(BattleController::instance().board->parent(), s.chess_PN.get());
    EXPECT_EQ(s.head_PN->numChildren(), 6);
    // The curtain window: no input, clipped to 640 x 450 at its origin.
    EXPECT_FALSE(s.cloth_DB->mouseEnabled());
    ASSERT_TRUE(s.cloth_DB->scrollRect());
    EXPECT_EQ(s.cloth_DB->scrollRect()->width, 640);
    EXPECT_EQ(s.cloth_DB->scrollRect()->height, 450);
    // Counters beside their frames; the HP text at y 400 with a 2 px shadow.
    ASSERT_TRUE(s.goldGotten && s.petGotten);
    EXPECT_EQ(s.goldGotten->x(), s.money_DB->x() + 60);
    EXPECT_EQ(s.goldGotten->y(), s.money_DB->y() + 18);
    EXPECT_EQ(s.petGotten->x(), s.treasury_DB->x() + 20);
    EXPECT_EQ(s.petGotten->y(), s.treasury_DB->y() + 18);
    EXPECT_EQ(s.Txt_HP_SH->y(), 400);
    EXPECT_EQ(s.Txt_HP_SH->shadow(), 2);
    // The background never reaches over the HP strip and the board, whatever picture a level names.
    ASSERT_TRUE(s.battleStage->scrollRect());
    EXPECT_EQ(s.battleStage->scrollRect()->height, s.getChildByName("hpStrip")->y());
    s.battleStage->changeStage("background");  // a whole-stage picture, drawn at twice its size
    EXPECT_LE(s.battleStage->getBounds(&s).height, s.getChildByName("hpStrip")->y());

    // Pieces moved around meanwhile are put back in order at the next arrival.
    world.leave();
    s.addChildAt(s.menu_DB, 0);
    s.addChild(s.chess_PN);
    world.arrive();
    expectStacked(s);
}

TEST(BattleScreen, StageAndArenaLayouts) {
    BattleScreenStage world;
    auto& s = *world.screen;
    auto& pd = PlayerData::instance();
    world.arrive();

    // A stage battle: heads at x 0, the coin counter at 0, an empty egg counter, menu at y 10.
    BattleController::instance().battleData = BattleScreenStage::battle();
    s.updata(nullptr);
    EXPECT_FALSE(s.arenaLayout());
    EXPECT_EQ(s.head_PN->x(), 0);
    EXPECT_EQ(s.goldGotten->num(), 0);
    EXPECT_EQ(s.goldGotten->color(), 3);
    EXPECT_EQ(s.goldGotten->numChildren(), 1);  // the digit 0
    EXPECT_EQ(s.petGotten->numChildren(), 0);   // nothing until the first egg
    EXPECT_EQ(s.petGotten->color(), 2);
    EXPECT_EQ(s.menu_DB->y(), 10);
    EXPECT_TRUE(s.menu_DB->visible());
    // The counters stand above the frames; the effect layer above everything.
    EXPECT_GT(indexOf(s, s.goldGotten), indexOf(s, s.menu_DB));
    EXPECT_GT(indexOf(s, s.petGotten), indexOf(s, s.menu_DB));
    EXPECT_EQ(s.children().back(), EffectLayer::instance());
    BattleController::instance().clearBattle();

    // An arena battle: no counters, frames, monster row or marks; heads at 52, menu at 188.
    world.leave();
    world.arrive();
    s.updata(std::make_shared<BattlePVPVO>());
    EXPECT_TRUE(s.arenaLayout());
    EXPECT_EQ(s.head_PN->x(), 52);
    EXPECT_EQ(s.menu_DB->y(), 188);
    for (const rt::DisplayObjectPtr& gone : {rt::DisplayObjectPtr(s.money_DB), rt::DisplayObjectPtr(s.treasury_DB),
                                             rt::DisplayObjectPtr(s.monsterPN), rt::DisplayObjectPtr(s.state_PN),
                                             rt::DisplayObjectPtr(s.goldGotten), rt::DisplayObjectPtr(s.petGotten)})
        EXPECT_EQ(indexOf(s, gone), -1) << gone->name();

    // The next stage battle brings every piece back, counters reset; the tutorial hides the menu.
    world.leave();
    world.arrive();
    expectStacked(s);
    pd.helpON = true;
    BattleController::instance().battleData = BattleScreenStage::battle();
    s.updata(nullptr);
    EXPECT_EQ(s.head_PN->x(), 0);
    EXPECT_EQ(s.goldGotten->num(), 0);
    EXPECT_NE(indexOf(s, s.goldGotten), -1);
    EXPECT_FALSE(s.menu_DB->visible());
}

TEST(BattleScreen, HpPanelHealNumberAndFullBarAtArrival) {
    BattleScreenStage world;
    auto& hp = *world.screen->playerHP_PN;
    world.arrive();
    ASSERT_TRUE(hp.bar());
    EXPECT_EQ(hp.getChildAt(0), hp.bar());
    const int full = hp.barWidth();
    EXPECT_EQ(full, 580);
    hp.bar()->setWidth(100);
    world.leave();
    world.arrive();
    EXPECT_EQ(hp.bar()->width(), full);

    ASSERT_TRUE(hp.healNumber());
    hp.isHeal = true;
    hp.setHeal(345);
    EXPECT_EQ(hp.healNumber()->num(), 345);
    EXPECT_EQ(hp.healNumber()->color(), 2);
    EXPECT_EQ(hp.healNumber()->numChildren(), 3);
    world.frames(12);  // both 0.2 s steps: the number settles 5 px lower
    EXPECT_DOUBLE_EQ(hp.healNumber()->y(), -5);
    EXPECT_TRUE(hp.isHeal);
    hp.setHeal(0);
    EXPECT_EQ(hp.healNumber()->numChildren(), 0);
    EXPECT_FALSE(hp.isHeal);

    // The battle's pending heal goes through the panel, whose flag says whether one is pending.
    auto& ctrl = BattleController::instance();
    ctrl.setCurrHeal(120);
    EXPECT_EQ(hp.healNumber()->num(), 120);
    EXPECT_TRUE(hp.isHeal);
    EXPECT_TRUE(ctrl.isHeal());
    ctrl.setCurrHeal(0);
    EXPECT_EQ(hp.healNumber()->numChildren(), 0);
    EXPECT_FALSE(ctrl.isHeal());
}

TEST(BattleScreen, MarksStandInAColumnFivePixelsApart) {
    BattleScreenStage world;
    auto& marks = *world.screen->state_PN;
    auto mark = [] {
        auto m = std::make_shared<rt::Shape>();
        m->graphics().beginFill(0xFFFFFF);
        m->graphics().drawRect(0, 0, 40, 30);
        return m;
    };
    auto a = mark(), b = mark(), c = mark();
    marks.addState(a);
    marks.addState(b);
    marks.addState(c);
    EXPECT_EQ(a->y(), 0);
    EXPECT_EQ(b->y(), 35);
    EXPECT_EQ(c->y(), 70);
}

TEST(BattleScreen, MonsterBarClampsAndAnimates) {
    BattleScreenStage world;
    auto bar = std::make_shared<MonsterHPBar>();
    bar->setBitmap(3);
    ASSERT_TRUE(bar->background() && bar->bar());
    EXPECT_EQ(bar->bar()->bitmapDataClassName(), "mhp_3");
    EXPECT_DOUBLE_EQ(bar->bar()->x(), (bar->background()->width() - bar->bar()->width()) / 2);
    EXPECT_DOUBLE_EQ(bar->bar()->y(), (bar->background()->height() - bar->bar()->height()) / 2 - 1);
    struct Case {
        double ratio, scale;
    };
    for (const Case& c : {Case{1.7, 1}, Case{-0.3, 0}, Case{0.25, 0.25}}) {
        bar->setBarWidth(c.ratio);
        EXPECT_DOUBLE_EQ(bar->bar()->scaleX(), c.scale) << c.ratio;
    }
    bool done = false;
    bar->setBarWidth(0.75, true, [&] { done = true; });
    world.frames(5);
    EXPECT_FALSE(done);
    EXPECT_LT(bar->bar()->scaleX(), 0.75);
    world.frames(6);
    EXPECT_TRUE(done);
    EXPECT_DOUBLE_EQ(bar->bar()->scaleX(), 0.75);
    bar->destroy();
    EXPECT_EQ(bar->numChildren(), 0);
}

// What a player sees mid-turn: two damage numbers rising, a dropped egg and coin bag waiting,
// the pending heal over the HP bar and the HP text, over the first land's backdrop.
TEST(BattleScreen, MidTurnPictureMatchesTheCommittedOne) {
    BattleScreenStage world;
    world.arrive();
    BattleRandom::seed(7);
    BattleController::instance().battleData = BattleScreenStage::battle();
    world.screen->updata(nullptr);
    world.frames(48);
    auto& s = *world.screen;
    s.Txt_HP_SH->setText("1840/2000");
    s.Txt_HP_SH->setX(620 - s.Txt_HP_SH->textWidth());
    BattleController::instance().setCurrHeal(240);
    auto& layer = *EffectLayer::instance();
    layer.addHurtText(1250, 0, {150, 150}, 0);
    layer.addHurtText(86, 1, {470, 150}, 0);
    layer.dropPet("egg_water", {480, 250});
    layer.dropCoin(30, {140, 250});
    layer.showEgg();
    world.frames(2);
    const auto actual = world.shot("screen_mid_turn");
    test::expectMatchesGolden(actual, std::filesystem::path(VELMORA_SOURCE_DIR) /
                                          "tests/org/module/ui/battle/golden/screen_mid_turn.png");
}

}  // namespace
