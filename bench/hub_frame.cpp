// Frame cost of the hub bar and the player header over the home screen with one countdown
// ticking (the energy minutes change every frame) and one guide glow playing (argument 0), and the
// same with the news ticker's line sliding (argument 1). Only their changed
// areas are redrawn; each iteration also times a plain memory copy of one 640x960 frame on the
// same core, so each run prints its own ratio ("x_copy"), and the pixels redrawn per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "game/data/PlayerData.hpp"
#include "game/data/vo/PetVO.hpp"
#include "game/util/ServerTime.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/module/ui/common/pop/PlayerInfo_POP.hpp"
#include "rt/render/Renderer.hpp"
#include "support/GameStage.hpp"

using namespace velmora;

namespace {

struct HubScene {
    bench::GameStage game{"hub"};
    rt::Stage& stage = *game.stage;
    rt::Renderer renderer;

    HubScene() {
        constexpr double now = 1'780'000'000'000.0;
        ServerTime::instance().setCurrentServerTime(now);
        auto& p = PlayerData::instance();
        p.name = "Arin";
        p.level = 27;
        p.staminaMax = 40;
        p.setStamina(23);
        p.staminaRecover = now;
        p.pvpStaminaMax = 5;
        p.setPvpStamina(5);
        p.expRequire = 1200;
        p.setExpCurrent(780);
        p.setGold(48250);
        p.diamond = 135;
        auto leader = std::make_shared<PetVO>();
        leader->element = 1;
        p.petsForBattle[0] = leader;

        GlobalManager::instance().popLayer1->addChild(DialogParts::layout("Home_Page_POP_view"));
        PopUpManager::instance().currPop = PopUpType::Home_Page_POP;
        Common_POP::instance().show(true);  // the daily draw is due: the summon glow plays
        PlayerInfo_POP::show();
        for (int i = 0; i < 40; ++i) bench::GameStage::frame();
        renderer.render(stage);
    }
};

void BM_HubFrame(benchmark::State& state) {
    HubScene scene;
    bench::FrameTimer timer;
    // Stop the helper's idle animation so that only the countdown and the glow change; with
    // state.range(0) == 1 the news ticker's sliding line is shown too.
    Common_POP::instance().helper->stop();
    if (state.range(0) == 0) Common_POP::instance().textScroll_DB->setVisible(false);
    bench::GameStage::frame();
    scene.renderer.render(scene.stage);
    for (auto _ : state) {
        // A minute passes each frame, so the energy countdown shows a new number.
        bench::GameStage::frame(60'000);
        PlayerInfo_POP::instance().updateStaminaTime();
        timer.measure(state, scene.renderer, scene.stage);
    }
    timer.report(state);
}
BENCHMARK(BM_HubFrame)->Arg(0)->Arg(1)->Apply(bench::frameBenchmark);

}  // namespace
