#include "CallTable.hpp"
#include "game/GameCalls.hpp"

namespace velmora::server {

void registerAllCalls(CallTable& table) {
    registerLoginCalls(table);
    registerGameCalls(table);
}

}  // namespace velmora::server
