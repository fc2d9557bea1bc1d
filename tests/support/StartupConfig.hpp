#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>

#include "rt/device/DeviceKit.hpp"
#include "rt/net/AssetRoots.hpp"
#include "rt/store/DeviceStore.hpp"
#include "rt/store/MemoryDeviceStore.hpp"
#include "support/World.hpp"

namespace velmora::testing {

// Writes dir/config.xml: the shipped start-up configuration with every address of the local
// server on port 8790 moved to the given port (put dir first among the asset roots).
inline void writeConfigForPort(const std::filesystem::path& dir, int port) {
    std::ifstream in(std::filesystem::path(VELMORA_SOURCE_DIR) / "assets" / "config.xml");
    std::string config((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    config = std::regex_replace(config, std::regex("127\\.0\\.0\\.1:8790"), "127.0.0.1:" + std::to_string(port));
    std::ofstream(dir / "config.xml") << config;
}

// A fresh start-up against a server on `port`: the configuration in dir, dir before the shipped
// assets, an in-memory device store and a device kit of this data dir.
inline void prepareStartup(const std::filesystem::path& dir, int port) {
    resetWorld();
    std::filesystem::create_directories(dir);
    writeConfigForPort(dir, port);
    rt::AssetRoots::setRoots({dir, std::filesystem::path(VELMORA_SOURCE_DIR) / "assets"});
    rt::DeviceStore::setCurrent(std::make_shared<rt::MemoryDeviceStore>());
    rt::DeviceKit::configure(dir, "linux", "linux");
}

}  // namespace velmora::testing
