#pragma once
// The remote calls the server answers, by endpoint and name. Each area of calls registers its
// handlers with a function of its own (registerLoginCalls, ...), so new calls are added without
// touching the batch processing.
#include "lib/net/rpc/WireValue.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace velmora::server {

class CallContext;

enum class Endpoint { Login, Data };

// Refusals the player reads: one generic id and an "English&&Japanese" text. Never 0, -1, 509, 800
// or 801, which the client treats as transport or session events.
constexpr std::int32_t kRefusalId = 100;
// A batch the server cannot read at all.
constexpr std::int32_t kBadRequestId = 400;
// An internal failure while applying a batch (nothing of it is kept).
constexpr std::int32_t kServerFailureId = 500;

inline WireValue refuse(const std::string& en, const std::string& jp) {
    return WireValue(ZRPCError(kRefusalId, en + "&&" + jp));
}

using CallHandler = std::function<WireValue(CallContext&)>;

struct CallEntry {
    CallHandler handler;
    bool needsSession = false;  // the batch must name a player (head or an earlier login in the batch)
    bool readOnly = false;      // changes nothing: its reply need not be kept for re-sends
};

class CallTable {
public:
    void add(Endpoint endpoint, const std::string& name, CallEntry call) { m_calls[{endpoint, name}] = std::move(call); }
    const CallEntry* find(Endpoint endpoint, const std::string& name) const {
        auto it = m_calls.find({endpoint, name});
        return it == m_calls.end() ? nullptr : &it->second;
    }
    std::size_t size() const { return m_calls.size(); }

private:
    std::map<std::pair<Endpoint, std::string>, CallEntry> m_calls;
};

// Registration functions, one per area of calls, and the list of them all (Calls.cpp), which is the
// only place a new area of calls is added.
void registerLoginCalls(CallTable& table);
void registerAllCalls(CallTable& table);

}  // namespace velmora::server
