#include "rt/base/RunMode.hpp"

#include <optional>

namespace velmora::rt {

namespace {
std::optional<RunMode>& slot() {
    static std::optional<RunMode> mode;
    return mode;
}
}  // namespace

const RunMode* currentRunMode() { return slot() ? &*slot() : nullptr; }
void setRunMode(const RunMode& mode) { slot() = mode; }
void clearRunMode() { slot().reset(); }

}  // namespace velmora::rt
