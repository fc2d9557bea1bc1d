/*
 * Fills the call table area by area, with addDataCall as the shared helper: it files a handler
 * under the data endpoint, sets the entry's second field to true and passes the read-only mark
 * through.
 */
#include "calls/GameCalls.hpp"

namespace velmora::server {

namespace game {
void addDataCall(CallTable& table, const char* name, CallHandler fn, bool readOnly) {
    table.add(Endpoint::Data, name, CallEntry{std::move(fn), true, readOnly});
}
}  // namespace game

void registerGameCalls(CallTable& table) {
    game::registerTutorialCalls(table);
    game::registerEnergyCalls(table);
    game::registerBattleCalls(table);
    game::registerPetCalls(table);
    game::registerShopCalls(table);
    game::registerFriendCalls(table);
    game::registerArenaCalls(table);
    game::registerNewsCalls(table);
}

}  // namespace velmora::server
