#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "lib/net/rpc/ZRPCClient.hpp"

namespace velmora {

// The remote-call client of the game: opens batches either with a default head made from a code
// text at construction, or with a head given by the caller.
class AbcRPCClient : public ZRPCClient {
public:
    explicit AbcRPCClient(const std::string& code = "", TransportFactory factory = {});

    // Opens a batch carrying the default head.
    void readyRequest(CompleteHandle complete = {}, ErrorHandle error = {});
    // Opens a batch carrying the given head bytes.
    void readyRequestByCustomHead(std::vector<std::uint8_t> head, CompleteHandle complete = {}, ErrorHandle error = {});

    const std::vector<std::uint8_t>& defaultHead() const { return m_defaultHead; }

private:
    std::vector<std::uint8_t> m_defaultHead;
};

}  // namespace velmora
