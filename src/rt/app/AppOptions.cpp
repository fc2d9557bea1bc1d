#include "rt/app/AppOptions.hpp"

#include <charconv>
#include <cmath>
#include <string_view>

namespace velmora::rt {

Result<AppOptions> AppOptions::parse(int argc, const char* const* argv) {
    AppOptions o;
    std::string error;
    const auto done = [&]() -> Result<AppOptions> {
        if (!error.empty()) return Error{Error::Code::Invalid, error};
        return o;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](std::string_view name) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--demo") {
            o.demo = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--script") {
            if (auto v = value(arg)) o.script = v;
        } else if (arg == "--out") {
            if (auto v = value(arg)) o.outDir = v;
        } else if (arg == "--data-dir") {
            if (auto v = value(arg)) o.dataDir = v;
        } else if (arg == "--assets") {
            if (auto v = value(arg)) o.assets.emplace_back(v);
        } else if (arg == "--window-scale") {
            if (auto v = value(arg)) {
                const std::string_view s = v;
                double f = 0;
                auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), f);
                if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(f) || f < 0.1 || f > 4)
                    error = "--window-scale needs a number from 0.1 to 4, not \"" + std::string(s) + "\"";
                else
                    o.windowScale = f;
            }
        } else if (arg == "--device-type") {
            if (auto v = value(arg)) o.deviceType = v;
        } else if (arg == "--device-model") {
            if (auto v = value(arg)) o.deviceModel = v;
        } else {
            error = "unknown option \"" + std::string(arg) + "\"";
        }
        if (!error.empty()) return done();
    }
    if (o.script && !o.headless) error = "--script needs --headless";
    return done();
}

std::string AppOptions::usage(const std::string& program) {
    return "usage: " + program +
           " [options]\n"
           "  --headless           no window: virtual clock, frames as fast as allowed\n"
           "  --script FILE        run the steps of a JSON script (with --headless); exit 1 on the first failure\n"
           "  --out DIR            where script screenshots go (default .)\n"
           "  --data-dir DIR       device store, device id and notes (default $XDG_DATA_HOME/velmora)\n"
           "  --assets DIR         look up assets here first (repeatable; earlier ones win)\n"
           "  --window-scale F     window size as a share of 640x960 (default 0.75)\n"
           "  --device-type S      device type the device kit reports (default linux)\n"
           "  --device-model S     device model the device kit reports (default linux)\n"
           "  --demo               show the platform demo scene instead of the game\n"
           "  --help               this text\n"
           "Window keys: Escape = back, S = shake.\n";
}

}  // namespace velmora::rt
