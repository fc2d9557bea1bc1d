#pragma once
// The game's stage for the frame benchmarks: the virtual clock, the shipped assets, library,
// English texts, fonts and effects, and the stage layers over a fresh stage; one display frame
// steps the clock by 1/24 s, the clips, the per-frame signal and the tweens. Everything
// process-wide is put back when it goes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "MinMax.hpp"
#include "org/manager/BlittingManager.hpp"
#include "org/manager/FontManager.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/GlobalManagerState.hpp"
#include "org/manager/LanguageManager.hpp"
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

namespace velmora::bench {

inline const std::filesystem::path kAssets = std::filesystem::path(VELMORA_SOURCE_DIR) / "assets";

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct GameStage {
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>();
    std::filesystem::path dir;

    explicit GameStage(const std::string& name)
        : dir(std::filesystem::temp_directory_path() / ("velmora_bench_" + name + "_" + std::to_string(::getpid()))) {
        rt::Clock::instance().setVirtual(true);
        rt::DeviceKit::configure(dir, "linux", "linux");
        rt::AssetRoots::setRoots({kAssets});
        rt::Library::setCurrent(std::make_shared<rt::JsonLibrary>(std::vector<std::filesystem::path>{kAssets}));
        GlobalManagerState::language = "EN";
        GlobalManagerState::defaultDomain = "EN";
        LanguageManager::instance().addLanguage(
            "EN", *rt::XmlDocument::parse(std::string_view(readFile(kAssets / "xml" / "en.xml"))));
        FontManager::instance().initialize();
        BlittingManager::instance().initEffects(
            *rt::XmlDocument::parse(std::string_view(readFile(kAssets / "xml" / "effects_EN.xml"))));
        GlobalManager::instance().initialize(*stage);
    }
    ~GameStage() {
        rt::Tween::killAll();
        rt::WorldRegistry::resetAll();
        std::filesystem::remove_all(dir);
    }
    GameStage(const GameStage&) = delete;
    GameStage& operator=(const GameStage&) = delete;

    // One display frame: the clock, the clips, the per-frame signal and tweens.
    static void frame(double extraMs = 0) {
        rt::Clock::instance().advance(42 + extraMs);
        rt::MovieClip::advanceAll();
        rt::Event e(rt::Event::ENTER_FRAME);
        rt::DisplayObject::broadcastEvent(e);
        rt::Tween::updateAll();
    }
};

// Times rendered frames beside a plain memory copy of one 640x960 frame made on the same core in
// the same iteration, and reports the ratio ("x_copy"), the copy's time, and the pixels redrawn
// per frame with their share of the stage ("of_full").
class FrameTimer {
public:
    // Copies a frame (the baseline), then renders the stage and gives the render time to the
    // benchmark as the iteration's time.
    void measure(benchmark::State& state, rt::Renderer& renderer, rt::Stage& stage) {
        auto c0 = Clock::now();
        std::memcpy(m_to.data(), m_from.data(), kFrameBytes);
        benchmark::ClobberMemory();
        m_copies += seconds(c0, Clock::now());
        auto t0 = Clock::now();
        renderer.render(stage);
        benchmark::DoNotOptimize(renderer.surface());
        const double t = seconds(t0, Clock::now());
        m_frames += t;
        m_pixels += static_cast<double>(renderer.lastFramePixels());
        state.SetIterationTime(t);
    }
    void report(benchmark::State& state) const {
        const double n = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
        if (m_copies > 0) state.counters["x_copy"] = m_frames / m_copies;
        state.counters["copy_us"] = m_copies / n * 1e6;
        state.counters["pixels"] = m_pixels / n;
        state.counters["of_full"] = m_pixels / n / (640.0 * 960.0);
    }

private:
    using Clock = std::chrono::steady_clock;
    static double seconds(Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double>(b - a).count();
    }
    static constexpr std::size_t kFrameBytes = 640u * 960u * 4u;
    std::vector<std::uint32_t> m_from = std::vector<std::uint32_t>(kFrameBytes / 4, 0x80402010u);
    std::vector<std::uint32_t> m_to = std::vector<std::uint32_t>(kFrameBytes / 4, 0);
    double m_frames = 0, m_copies = 0, m_pixels = 0;
};

// The frame benchmarks' shared settings: manual time, 400 frames, 7 repetitions reported as
// mean/median/min/max.
inline void frameBenchmark(benchmark::internal::Benchmark* b) {
    withMinMax(
        b->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(400)->Repetitions(7)->ReportAggregatesOnly(true));
}

}  // namespace velmora::bench
