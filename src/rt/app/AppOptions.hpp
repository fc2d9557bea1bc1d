#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "rt/base/Result.hpp"

namespace velmora::rt {

// What the command line of the client sets.
struct AppOptions {
    bool headless = false;
    std::optional<std::filesystem::path> script;   // --script FILE: run these steps (headless)
    std::filesystem::path outDir = ".";            // --out DIR: screenshots of a script
    std::optional<std::filesystem::path> dataDir;  // --data-dir DIR (default: per-user data dir)
    std::vector<std::filesystem::path> assets;     // --assets DIR, repeatable, searched before the shipped assets
    double windowScale = 0.75;                     // --window-scale F: window size relative to 640x960
    std::string deviceType = "linux";              // --device-type S
    std::string deviceModel = "linux";             // --device-model S
    bool demo = false;                             // --demo: the platform demo scene instead of the game
    bool help = false;

    // Parses argv (argv[0] is the program). An Error::Code::Invalid with the message for a bad
    // command line.
    static Result<AppOptions> parse(int argc, const char* const* argv);
    static std::string usage(const std::string& program);
};

}  // namespace velmora::rt
