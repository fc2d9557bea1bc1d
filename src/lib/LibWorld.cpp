/*
 * Registers the starting value of ZDataPackager::BINARY_COMPRESS with the world registry under its
 * qualified name.
 */
#include "lib/LibWorld.hpp"

#include "lib/net/rpc/ZDataPackager.hpp"
#include "rt/base/WorldRegistry.hpp"

namespace velmora {

void registerLibWorld() {
    using rt::WorldRegistry;
    WorldRegistry::keepValue("ZDataPackager::BINARY_COMPRESS", ZDataPackager::BINARY_COMPRESS, true);
}

}  // namespace velmora
