#pragma once
// What a call handler sees: its arguments, the batch's player (from the head, or set by a login call
// earlier in the same batch), the stores and the content. Handlers run under the service lock inside
// the batch's transaction; a handler that answers a refusal has its own changes rolled back.
#include "CallTable.hpp"
#include "Content.hpp"
#include "PlayerStore.hpp"
#include "SessionStore.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace velmora::server {

class GameService;

class CallContext {
public:
    GameService& service;
    Database& db;
    PlayerStore& players;
    SessionStore& sessions;
    const Content& content;
    Endpoint endpoint;
    std::int64_t nowMs;
    bool debugGrants;

    // Per call.
    std::string name;
    const WireValue* args = nullptr;

    // The batch's player: set from a valid head, or by a login or creation call of this batch.
    std::string playerUid;

    // Argument i as text ("" when absent); numbers give their text form.
    std::string text(std::size_t i) const { return (*args)[i].toText(); }
    // Argument i as an integer (fallback when absent or not a number).
    std::int64_t integer(std::size_t i, std::int64_t fallback = 0) const { return (*args)[i].asInt(fallback); }
    const WireValue& arg(std::size_t i) const { return (*args)[i]; }
    std::size_t argCount() const { return args->size(); }
    bool japanese() const;  // language of the batch's player (last login), else English

    std::optional<PlayerRow> player() { return playerUid.empty() ? std::nullopt : players.playerByUid(playerUid); }
    std::int64_t nowSeconds() const { return nowMs / 1000; }
};

}  // namespace velmora::server
