#pragma once
#include <filesystem>

namespace velmora::rt {

// What the running shell tells the pieces below it: whether the run is headless and where the
// per-install data lives. Set by the application shell for its lifetime; unset otherwise.
struct RunMode {
    bool headless = false;
    std::filesystem::path dataDir;
};

// The current run mode, or nullptr when no shell is running (plain unit tests).
const RunMode* currentRunMode();
void setRunMode(const RunMode& mode);
void clearRunMode();

}  // namespace velmora::rt
