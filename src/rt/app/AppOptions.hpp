#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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

    struct Parsed;
    // Parses argv (argv[0] is the program). On error the result holds the message.
    static Parsed parse(int argc, const char* const* argv);
    static std::string usage(const std::string& program);
};

struct AppOptions::Parsed {
    AppOptions options;
    std::string error;  // empty when the command line was valid
    bool ok() const { return error.empty(); }
};

}  // namespace velmora::rt
