#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>

#include "org/core/Singleton.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/InitManager.hpp"
#include "rt/device/DeviceKit.hpp"
#include "rt/library/Library.hpp"
#include "rt/net/AssetRoots.hpp"
#include "rt/store/DeviceStore.hpp"
#include "rt/store/MemoryDeviceStore.hpp"

namespace velmora::testing {

// Writes dir/config.xml: the shipped start-up configuration with every address of the local
// server on port 8790 moved to the given port (put dir first among the asset roots).
inline void writeConfigForPort(const std::filesystem::path& dir, int port) {
    std::ifstream in(std::filesystem::path(VELMORA_SOURCE_DIR) / "assets" / "config.xml");
    std::string config((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    config = std::regex_replace(config, std::regex("127\\.0\\.0\\.1:8790"), "127.0.0.1:" + std::to_string(port));
    std::ofstream(dir / "config.xml") << config;
}

// Drops what a start-up leaves in the process: singletons, bus names, the library, asset roots,
// the device kit and the chosen language.
inline void resetStartupState() {
    SingletonRegistry::destroyAll();
    AbcDispatcher::resetForTests();
    rt::Library::setCurrent(nullptr);
    rt::AssetRoots::reset();
    rt::DeviceKit::resetCurrent();
    GlobalManager::language.clear();
    GlobalManager::defaultDomain.clear();
    InitManager::localeName.clear();
}

// A fresh start-up against a server on `port`: the configuration in dir, dir before the shipped
// assets, an in-memory device store and a device kit of this data dir.
inline void prepareStartup(const std::filesystem::path& dir, int port) {
    resetStartupState();
    std::filesystem::create_directories(dir);
    writeConfigForPort(dir, port);
    rt::AssetRoots::setRoots({dir, std::filesystem::path(VELMORA_SOURCE_DIR) / "assets"});
    rt::DeviceStore::setCurrent(std::make_shared<rt::MemoryDeviceStore>());
    rt::DeviceKit::configure(dir, "linux", "linux");
}

}  // namespace velmora::testing
