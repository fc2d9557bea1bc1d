#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "rt/net/URLRequest.hpp"

namespace velmora {

// How a batch reaches the server: one POST at a time, answered by exactly one callback.
//
// post() starts a load (cancelling one still running) and never calls back from inside itself;
// later exactly one of onComplete (the response body) or onIOError (no connection, bad status,
// ...) is called, unless close() or the destructor came first, after which nothing is called.
// A callback may call post() again (a re-send) or destroy the transport.
class ZRPCTransport {
public:
    struct Handlers {
        std::function<void(std::vector<std::uint8_t> body)> onComplete;
        std::function<void(const std::string& text)> onIOError;
    };
    virtual ~ZRPCTransport() = default;
    virtual void post(const rt::URLRequest& request, Handlers handlers) = 0;
    virtual void close() = 0;
};

}  // namespace velmora
