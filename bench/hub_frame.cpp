// Frame cost of the hub bar and the player header over the home screen with one countdown
// ticking (the energy minutes change every frame) and one guide glow playing (argument 0), and the
// same with the news ticker's line sliding (argument 1). Only their changed
// areas are redrawn; each iteration also times a plain memory copy of one 640x960 frame on the
// same core, so each run prints its own ratio ("x_copy"), and the pixels redrawn per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "game/data/PlayerData.hpp"
#include "game/data/vo/PetVO.hpp"
#include "game/util/ServerTime.hpp"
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
#include "rt/base/WorldRegistry.hpp"
#include "rt/device/DeviceKit.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/Event.hpp"
#include "rt/library/Library.hpp"
#include "rt/net/AssetRoots.hpp"
#include "rt/render/Renderer.hpp"
#include "rt/resources/JsonLibrary.hpp"
#include "rt/time/Clock.hpp"
#include "rt/tween/Tween.hpp"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

const fs::path kAssets = fs::path(VELMORA_SOURCE_DIR) / "assets";

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct HubScene {
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>();
    rt::Renderer renderer;
    fs::path dir = fs::temp_directory_path() / ("velmora_bench_hub_" + std::to_string(::getpid()));

    HubScene() {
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
        for (int i = 0; i < 40; ++i) frame(0);
        renderer.render(*stage);
    }
    ~HubScene() {
        rt::Tween::killAll();
        rt::WorldRegistry::resetAll();
        fs::remove_all(dir);
    }
    // One display frame: the clock, the clips, the per-frame signal (effects step) and tweens.
    void frame(double extraMs) {
        rt::Clock::instance().advance(42 + extraMs);
        rt::MovieClip::advanceAll();
        rt::Event e(rt::Event::ENTER_FRAME);
        rt::DisplayObject::broadcastEvent(e);
        rt::Tween::updateAll();
    }
};

using Clock = std::chrono::steady_clock;
double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

void BM_HubFrame(benchmark::State& state) {
    HubScene scene;
    constexpr std::size_t kFrameBytes = 640u * 960u * 4u;
    std::vector<std::uint32_t> from(kFrameBytes / 4, 0x80402010u), to(kFrameBytes / 4, 0);
    double frames = 0, copies = 0, pixels = 0;
    // Stop the helper's idle animation so that only the countdown and the glow change; with
    // state.range(0) == 1 the news ticker's sliding line is shown too.
    Common_POP::instance().helper->stop();
    if (state.range(0) == 0) Common_POP::instance().textScroll_DB->setVisible(false);
    scene.frame(0);
    scene.renderer.render(*scene.stage);
    for (auto _ : state) {
        auto c0 = Clock::now();
        std::memcpy(to.data(), from.data(), kFrameBytes);
        benchmark::ClobberMemory();
        copies += seconds(c0, Clock::now());
        // A minute passes each frame, so the energy countdown shows a new number.
        scene.frame(60'000);
        PlayerInfo_POP::instance().updateStaminaTime();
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
}
BENCHMARK(BM_HubFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(400)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

}  // namespace
