#pragma once
// The game's stage for the frame benchmarks: the virtual clock, the shipped assets, library,
// English texts, fonts and effects, and the stage layers over a fresh stage; one display frame
// steps the clock by 1/24 s, the clips, the per-frame signal and the tweens. Everything
// process-wide is put back when it goes.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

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

}  // namespace velmora::bench
