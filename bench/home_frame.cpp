// Frame cost of the home screen with its banner carousel scrolling under a finger (a sideways drag
// step every frame) and the hub bar's news ticker moving; the header, the hub bar's buttons and
// the assistant stand still. Only the carousel's window and the ticker strip are redrawn. Each
// iteration also times a plain memory copy of one 640x960 frame on the same core, so each run
// prints its own ratio ("x_copy"), and the pixels redrawn per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "game/controller/FreshThingController.hpp"
#include "game/controller/login/HomePageController.hpp"
#include "game/data/NewsData.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/vo/PetVO.hpp"
#include "game/util/ServerTime.hpp"
#include "lib/net/rpc/WireValue.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/module/ui/common/pop/PlayerInfo_POP.hpp"
#include "org/module/ui/gameStart/component/NewsBox_CP.hpp"
#include "org/module/ui/gameStart/pop/Home_Page_POP.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/net/NetworkManager.hpp"
#include "support/GameStage.hpp"

using namespace velmora;

namespace {

struct HomeScene {
    bench::GameStage game{"home"};
    rt::Stage& stage = *game.stage;
    std::shared_ptr<Home_Page_POP> screen;
    rt::Renderer renderer;
    double fingerX = 480, step = -6;

    HomeScene() {
        constexpr double now = 1'780'000'000'000.0;
        ServerTime::instance().setCurrentServerTime(now);
        auto& p = PlayerData::instance();
        p.name = "Arin";
        p.level = 27;
        p.staminaMax = 40;
        p.setStamina(40);  // full: no countdown changes
        p.pvpStaminaMax = 5;
        p.setPvpStamina(5);
        p.expRequire = 1200;
        p.setExpCurrent(780);
        p.setGold(48250);
        p.diamond = 135;
        p.lastSummonTime = now;  // drawn today: no guide glow
        p.accumulateDay = 1;
        auto leader = std::make_shared<PetVO>();
        leader->element = 1;
        p.petsForBattle[0] = leader;

        // Four banners, their pictures read from the resource folder.
        std::vector<WireValue> rows;
        for (const char* name : {"banner_summon", "banner_shop", "banner_pets", "banner_web"})
            rows.push_back(WireValue::array({std::string("pictures/") + name + ".svg", "1", "shop"}));
        NewsData::instance().load(WireValue::array(std::move(rows)));

        PopUpManager::instance().currPop = PopUpType::Home_Page_POP;
        Common_POP::instance().show(true);
        PlayerInfo_POP::show();
        screen = std::make_shared<Home_Page_POP>();
        screen->bindView(DialogParts::layout("Home_Page_POP_view"));
        GlobalManager::instance().popLayer1->addChild(screen);
        screen->updata(nullptr);
        for (int i = 0; i < 120; ++i) {
            rt::net::NetworkManager::instance().poll();
            bench::GameStage::frame();
        }
        Common_POP::instance().helper->stop();  // the assistant stands still
        // The finger goes down on the banners and drags sideways from here on.
        stage.dispatchPointer(rt::MouseEvent::MOUSE_DOWN, fingerX, 250);
        drag();
        renderer.render(stage);
    }
    // The finger moves 6 px sideways, to and fro over the banners.
    void drag() {
        if ((step < 0 && fingerX <= 160) || (step > 0 && fingerX >= 480)) step = -step;
        fingerX += step;
        stage.dispatchPointer(rt::MouseEvent::MOUSE_MOVE, fingerX, 250);
    }
};

void BM_HomeFrame(benchmark::State& state) {
    HomeScene scene;
    bench::FrameTimer timer;
    double moving = 0;
    for (auto _ : state) {
        const double windowBefore = NewsBox_CP::RECT().x, tickerBefore = FreshThingController::instance().windowX();
        scene.drag();
        bench::GameStage::frame();
        moving += (NewsBox_CP::RECT().x != windowBefore) + (FreshThingController::instance().windowX() != tickerBefore);
        timer.measure(state, scene.renderer, scene.stage);
    }
    timer.report(state);
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["moving"] = moving / n;  // 2: carousel and ticker both moved that frame
}
BENCHMARK(BM_HomeFrame)->Apply(bench::frameBenchmark);

}  // namespace
