// Frame cost of the home screen with its banner carousel scrolling under a finger (a sideways drag
// step every frame) and the hub bar's news ticker moving; the header, the hub bar's buttons and
// the assistant stand still. Only the carousel's window and the ticker strip are redrawn. Each
// iteration also times a plain memory copy of one 640x960 frame on the same core, so each run
// prints its own ratio ("x_copy"), and the pixels redrawn per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "game/controller/FreshThingController.hpp"
#include "game/controller/login/HomePageController.hpp"
#include "game/data/NewsData.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/vo/PetVO.hpp"
#include "game/util/ServerTime.hpp"
#include "lib/net/rpc/WireValue.hpp"
#include "org/manager/BlittingManager.hpp"
#include "org/manager/FontManager.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/GlobalManagerState.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/module/ui/common/pop/PlayerInfo_POP.hpp"
#include "org/module/ui/gameStart/component/NewsBox_CP.hpp"
#include "org/module/ui/gameStart/pop/Home_Page_POP.hpp"
#include "rt/base/WorldRegistry.hpp"
#include "rt/device/DeviceKit.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/Event.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/library/Library.hpp"
#include "rt/net/AssetRoots.hpp"
#include "rt/net/NetworkManager.hpp"
#include "rt/render/Renderer.hpp"
#include "rt/resources/JsonLibrary.hpp"
#include "rt/time/Clock.hpp"
#include "rt/time/Scheduler.hpp"
#include "rt/tween/Tween.hpp"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

const fs::path kAssets = fs::path(VELMORA_SOURCE_DIR) / "assets";

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct HomeScene {
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>();
    std::shared_ptr<Home_Page_POP> screen;
    rt::Renderer renderer;
    fs::path dir = fs::temp_directory_path() / ("velmora_bench_home_" + std::to_string(::getpid()));
    double fingerX = 480, step = -6;

    HomeScene() {
        rt::Clock::instance().setVirtual(true);
        rt::DeviceKit::configure(dir, "linux", "linux");
        rt::AssetRoots::setRoots({kAssets});
        rt::Library::setCurrent(std::make_shared<rt::JsonLibrary>(std::vector<fs::path>{kAssets}));
        GlobalManagerState::language = "EN";
        GlobalManagerState::defaultDomain = "EN";
        LanguageManager::instance().addLanguage(
            "EN", *rt::XmlDocument::parse(std::string_view(readFile(kAssets / "xml" / "en.xml"))));
        FontManager::instance().initialize();
        BlittingManager::instance().initEffects(
            *rt::XmlDocument::parse(std::string_view(readFile(kAssets / "xml" / "effects_EN.xml"))));
        GlobalManager::instance().initialize(*stage);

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
            frame();
        }
        Common_POP::instance().helper->stop();  // the assistant stands still
        // The finger goes down on the banners and drags sideways from here on.
        stage->dispatchPointer(rt::MouseEvent::MOUSE_DOWN, fingerX, 250);
        drag();
        renderer.render(*stage);
    }
    ~HomeScene() {
        rt::Tween::killAll();
        rt::WorldRegistry::resetAll();
        fs::remove_all(dir);
    }
    // One display frame: the clock (timers and delayed calls), the clips, the per-frame signal
    // and tweens.
    void frame() {
        rt::Clock::instance().advance(42);
        rt::MovieClip::advanceAll();
        rt::Event e(rt::Event::ENTER_FRAME);
        rt::DisplayObject::broadcastEvent(e);
        rt::Tween::updateAll();
    }
    // The finger moves 6 px sideways, to and fro over the banners.
    void drag() {
        if ((step < 0 && fingerX <= 160) || (step > 0 && fingerX >= 480)) step = -step;
        fingerX += step;
        stage->dispatchPointer(rt::MouseEvent::MOUSE_MOVE, fingerX, 250);
    }
};

using Clock = std::chrono::steady_clock;
double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

void BM_HomeFrame(benchmark::State& state) {
    HomeScene scene;
    constexpr std::size_t kFrameBytes = 640u * 960u * 4u;
    std::vector<std::uint32_t> from(kFrameBytes / 4, 0x80402010u), to(kFrameBytes / 4, 0);
    double frames = 0, copies = 0, pixels = 0, moving = 0;
    for (auto _ : state) {
        auto c0 = Clock::now();
        std::memcpy(to.data(), from.data(), kFrameBytes);
        benchmark::ClobberMemory();
        copies += seconds(c0, Clock::now());
        const double windowBefore = NewsBox_CP::RECT().x, tickerBefore = FreshThingController::instance().windowX();
        scene.drag();
        scene.frame();
        moving += (NewsBox_CP::RECT().x != windowBefore) + (FreshThingController::instance().windowX() != tickerBefore);
        auto t0 = Clock::now();
        scene.renderer.render(*scene.stage);
        benchmark::DoNotOptimize(scene.renderer.surface());
        const double t = seconds(t0, Clock::now());
        frames += t;
        pixels += static_cast<double>(scene.renderer.lastFramePixels());
        state.SetIterationTime(t);
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    if (copies > 0) state.counters["x_copy"] = frames / copies;
    state.counters["copy_us"] = copies / n * 1e6;
    state.counters["pixels"] = pixels / n;
    state.counters["of_full"] = pixels / n / (640.0 * 960.0);
    state.counters["moving"] = moving / n;  // 2: carousel and ticker both moved that frame
}
BENCHMARK(BM_HomeFrame)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(400)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

}  // namespace
