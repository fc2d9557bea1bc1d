#include "support/World.hpp"

#include "org/core/GameWorld.hpp"
#include "rt/base/WorldRegistry.hpp"

namespace velmora::testing {

void resetWorld() {
    // Objects register themselves when made; the class-wide values are listed per layer.
    registerGameWorld();
    rt::WorldRegistry::resetAll();
}

}  // namespace velmora::testing
