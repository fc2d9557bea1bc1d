// Frame cost of the battle screen mid-cascade: the board's blocks falling in, two damage numbers
// rising over the monsters, the team's HP bar and the monsters' bars moving, while the counters,
// the menu button and the backdrop stay as they are. Only the changed areas are redrawn; each
// iteration also times a plain memory copy of one 640x960 frame on the same core, so each run
// prints its own ratio ("x_copy"), the pixels redrawn per frame and their share of the stage.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/BattleRandom.hpp"
#include "game/battle/BattleState.hpp"
#include "game/battle/Chessboard.hpp"
#include "game/battle/EffectLayer.hpp"
#include "game/battle/MonsterCell.hpp"
#include "game/controller/BattleController.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/vo/BattleVO.hpp"
#include "game/data/vo/PetVO.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/module/ui/battle/pannel/PlayerHP_PN.hpp"
#include "org/module/ui/battle/pop/Battle_POP.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "rt/display/Stage.hpp"
#include "rt/render/Renderer.hpp"
#include "rt/tween/Tween.hpp"
#include "support/GameStage.hpp"

using namespace velmora;

namespace {

std::shared_ptr<BattleVO> battleRecord() {
    auto& pd = PlayerData::instance();
    for (int i = 0; i < 5; ++i) {
        auto p = std::make_shared<PetVO>();
        p->setID_prefix(1 + 3 * i);
        p->element = i;
        p->atkCurrent = 150;
        p->hpCurrent = 400;
        p->healCurrent = 60;
        p->skillId = -1;
        pd.petsForBattle[i] = p;
    }
    auto b = std::make_shared<BattleVO>();
    b->boutNum = 1;
    b->colorType = "111111";
    b->levelID = 101;
    b->bgImage = "battle_bg_1";
    auto bout = std::make_shared<BoutVO>();
    bout->id = 1;
    for (int k = 0; k < 2; ++k) {
        auto m = std::make_shared<MonsterVO>();
        m->setId(std::to_string(k + 1));
        m->element = k;
        m->hp = 1'000'000;
        m->atk = 40;
        m->def = 5;
        m->cd = 9;
        m->resName = k == 0 ? "m_004" : "m_007";
        bout->monsters.push_back(m);
    }
    b->bouts.push_back(bout);
    return b;
}

struct BattleScene {
    bench::GameStage world{"battle"};
    std::shared_ptr<Battle_POP> screen = std::make_shared<Battle_POP>();
    rt::Renderer renderer;
    rt::Stage& stage = *world.stage;

    BattleScene() {
        BattleRandom::seed(11);
        screen->bindView(DialogParts::layout("Battle_POP_view"));
        GlobalManager::instance().popLayer1->addChild(screen);
        BattleController::instance().battleData = battleRecord();
        screen->updata(nullptr);
        for (int i = 0; i < 48; ++i) frame();
        renderer.render(stage);
    }
    // Goes before the stage's world is put back.
    ~BattleScene() { BattleController::instance().destory(); }
    static void frame() { bench::GameStage::frame(); }
    // Starts a cascade: the board refills from above, two hits show their numbers and every bar
    // starts moving. A fall lasts 8 frames, so the scene is restarted every 8 frames.
    void restart(int round) {
        auto& ctrl = BattleController::instance();
        ctrl.board->clearChess();
        ctrl.board->initChessBlocks("111111");
        auto& layer = *EffectLayer::instance();
        for (int k = 0; k < 2; ++k) {
            auto& cell = *ctrl.monsterCellArr[static_cast<std::size_t>(k)];
            rt::Point at = cell.getCenterToGlobel();
            layer.addHurtText(1200 + 37 * round, k, at, 0.1 * k);
        }
        auto bar = screen->playerHP_PN->bar();
        rt::TweenVars v;
        v.set("width", round % 2 ? screen->playerHP_PN->barWidth() : screen->playerHP_PN->barWidth() * 0.4);
        rt::Tween::to(rt::TweenTarget::of(bar), 0.33, std::move(v));
    }
    void moveMonsterBars(int step) {
        for (auto& cell : BattleController::instance().monsterCellArr)
            cell->setCurrHP(1'000'000 - (step % 40) * 20'000);
    }
};

void BM_BattleFrame(benchmark::State& state) {
    BattleScene scene;
    bench::FrameTimer timer;
    int step = 0;
    scene.restart(0);
    scene.frame();
    scene.renderer.render(scene.stage);
    for (auto _ : state) {
        ++step;
        if (step % 8 == 0) scene.restart(step / 8);
        scene.moveMonsterBars(step);
        scene.frame();
        timer.measure(state, scene.renderer, scene.stage);
    }
    timer.report(state);
}
BENCHMARK(BM_BattleFrame)->Apply(bench::frameBenchmark);

}  // namespace
