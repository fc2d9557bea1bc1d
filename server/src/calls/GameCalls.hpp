#pragma once
// The data-endpoint game calls, one registration function per area; registerGameCalls adds them all.
#include "CallTable.hpp"

namespace velmora::server {

void registerGameCalls(CallTable& table);

namespace game {
void registerTutorialCalls(CallTable& table);
void registerEnergyCalls(CallTable& table);
void registerBattleCalls(CallTable& table);
void registerPetCalls(CallTable& table);
void registerShopCalls(CallTable& table);
void registerFriendCalls(CallTable& table);
void registerArenaCalls(CallTable& table);
void registerNewsCalls(CallTable& table);

// Adds a data-endpoint call that needs the batch's player.
void addDataCall(CallTable& table, const char* name, CallHandler fn, bool readOnly = false);
}  // namespace game

}  // namespace velmora::server
