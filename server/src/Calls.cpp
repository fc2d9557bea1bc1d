/*
 * Fills one call table with the login calls, then the game calls.
 */
#include "CallTable.hpp"
#include "calls/GameCalls.hpp"

namespace velmora::server {

void registerAllCalls(CallTable& table) {
    registerLoginCalls(table);
    registerGameCalls(table);
}

}  // namespace velmora::server
