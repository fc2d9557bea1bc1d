// What the player sees of the skills on the shipped battle screen: a charged head's glow, the
// tooltip of an uncharged one, the stance mark and a monster's defence-break mark beside its
// poison, in both languages.
#include <gtest/gtest.h>

#include "game/battle/MonsterCell.hpp"
#include "game/battle/PlayerPetCell.hpp"
#include "game/battle/SkillState.hpp"
#include "game/controller/SkillController.hpp"
#include "org/module/ui/battle/BattleScreenStage.hpp"
#include "org/module/ui/battle/component/SkillInfo_CP.hpp"
#include "support/GoldenPicture.hpp"

using namespace velmora;
using velmora::testing::BattleScreenStage;

namespace {

class SkillShots : public ::testing::TestWithParam<const char*> {};

TEST_P(SkillShots, GlowTooltipAndMarksMatchTheCommittedPicture) {
    const std::string language = GetParam();
    BattleScreenStage world(language.c_str());
    world.arrive();
    BattleRandom::seed(7);
    auto& pd = PlayerData::instance();
    SkillVO s;
    s.id = 7;
    s.name = language == "JP" ? "フレイムボール" : "Flame Ball";
    s.description = language == "JP" ? "敵全体に火の大ダメージ。" : "Deals heavy fire damage to all enemies.";
    s.cd = 4;
    s.skillFun = "flameBall";
    pd.skillDic[7] = s;
    auto& ctrl = BattleController::instance();
    ctrl.battleData = BattleScreenStage::battle();
    for (auto& p : pd.petsForBattle)
        if (p) p->skillId = 7, p->skillLV = 1;
    world.screen->updata(nullptr);
    world.frames(48);
    ASSERT_EQ(BattleState::currState(), BattleState::WAITING_FOR_INPUT);
    auto& heads = ctrl.petHeadArr;
    heads[0]->setBoutNum(heads[0]->currCD());
    heads[2]->setBoutNum(1);
    SkillController::instance().doSkillClick(heads[2].get());
    ctrl.setDefend(0.5, 3);
    auto& monster = *ctrl.monsterCellArr.at(0);
    monster.setIsPoison(true);
    monster.setIsBreakDef(true);
    monster.breakDefValue = 0.5;
    monster.setBreakDefBout(3);
    // The marks stand on the monster cell at y 20, above the top of the screen for a tall figure.
    ASSERT_TRUE(monster.breakMark());
    EXPECT_DOUBLE_EQ(monster.breakMark()->x(), monster.poisonMark()->width());
    world.frames(12);
    ASSERT_TRUE(SkillInfo_CP::instance().shown());
    const auto actual = world.shot("skills_" + language);
    test::expectMatchesGolden(actual, std::filesystem::path(VELMORA_SOURCE_DIR) / "tests/game/battle/golden" /
                                          ("skills_" + language + ".png"));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, SkillShots, ::testing::Values("EN", "JP"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

}  // namespace
