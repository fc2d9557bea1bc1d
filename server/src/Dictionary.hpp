#pragma once
// The "getDict" reply: [version, stage rows, skill rows, leader-skill rows, species rows, arena
// prize rows, arena season rows, calendar rows, friend-milestone rows], texts in one language.
#include "Content.hpp"

#include "lib/net/rpc/WireValue.hpp"

namespace velmora::server {

WireValue buildDictionary(const Content& content, bool japanese);
WireValue speciesRow(const PetKind& kind, bool japanese);
WireValue mapRow(const MapDef& map, bool japanese);

}  // namespace velmora::server
