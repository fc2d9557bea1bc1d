#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace velmora::testing {

// Writes dir/config.xml: the shipped start-up configuration with every address of the local
// server on port 8790 moved to the given port (put dir first among the asset roots).
inline void writeConfigForPort(const std::filesystem::path& dir, int port) {
    std::ifstream in(std::filesystem::path(VELMORA_SOURCE_DIR) / "assets" / "config.xml");
    std::string config((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    config = std::regex_replace(config, std::regex("127\\.0\\.0\\.1:8790"), "127.0.0.1:" + std::to_string(port));
    std::ofstream(dir / "config.xml") << config;
}

}  // namespace velmora::testing
