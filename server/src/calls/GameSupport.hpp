#pragma once
// Helpers shared by the data-endpoint call areas: player loading with the energy settled, level-ups,
// bag space, currency changes that cannot go below zero or overflow, random picks, friendship
// lookups and the refusal texts the calls share.
#include "CallContext.hpp"
#include "CallTable.hpp"
#include "Content.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora::server::game {

const GameRules& rules(const CallContext& ctx);

// The batch's player with energy and arena energy counted up to now (not saved).
std::optional<PlayerRow> settledPlayer(CallContext& ctx);

// Adds experience and walks the levels the way the client does: while the experience reaches the
// requirement, it is spent, the level rises, energy is refilled to the new cap. Returns the new
// levels' requirements (one entry per level gained).
WireValue gainExperience(const Content& content, PlayerRow& p, std::int64_t exp);

// Adds a non-negative amount, capped at the largest int.
int addCapped(int have, std::int64_t add);

int petCount(CallContext& ctx, const std::string& owner);
bool bagFull(CallContext& ctx, const PlayerRow& p);
void deletePet(CallContext& ctx, const std::string& owner, const std::string& petUid);

// A weighted pick from a summon pool (nullopt when every weight is 0).
std::optional<int> pickKind(const SummonPool& pool);
bool chance(double p);

bool areFriends(CallContext& ctx, const std::string& a, const std::string& b);
int friendCount(CallContext& ctx, const std::string& owner);
bool invitationPending(CallContext& ctx, const std::string& from, const std::string& to);
std::string facebookIdOf(CallContext& ctx, const PlayerRow& p);

// A whole number argument in [lo, hi], or nullopt (absent, fraction, NaN or out of range).
std::optional<std::int64_t> wholeArg(const CallContext& ctx, std::size_t i, std::int64_t lo, std::int64_t hi);
// A list argument of texts (numbers give their text), at most `limit` entries; nullopt otherwise.
std::optional<std::vector<std::string>> textList(const CallContext& ctx, std::size_t i, std::size_t limit);

// Raises the arena reward flag once for every season period that ended while the player held a
// place (the client shows the reward button from that flag).
void settleSeasonGift(CallContext& ctx, PlayerRow& p);

WireValue loginFirst();
WireValue notEnoughGems();
WireValue notEnoughCoins();
WireValue notEnoughFriendPoints();
WireValue bagIsFull();
WireValue noSuchPet();
WireValue noSuchPlayer();
WireValue badArguments();

}  // namespace velmora::server::game
