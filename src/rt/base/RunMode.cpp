/*
 * Keeps the run mode in one optional slot that registers on first use, so a world reset empties
 * it.
 */
#include "rt/base/RunMode.hpp"

#include <optional>

#include "rt/base/WorldRegistry.hpp"

namespace velmora::rt {

namespace {
std::optional<RunMode>& slot() {
    static std::optional<RunMode> mode;
    [[maybe_unused]] static const bool registered = WorldRegistry::keepValue("run mode", mode, std::nullopt);
    return mode;
}
}  // namespace

// Points into the slot, so a later setRunMode() changes what it shows.
const RunMode* currentRunMode() { return slot() ? &*slot() : nullptr; }
void setRunMode(const RunMode& mode) { slot() = mode; }
void clearRunMode() { slot().reset(); }

}  // namespace velmora::rt
