#include "org/net/AbcRPCClient.hpp"

#include "lib/net/rpc/RpcBatchCodec.hpp"

namespace velmora {

AbcRPCClient::AbcRPCClient(const std::string& code, TransportFactory factory) : ZRPCClient(std::move(factory)) {
    // The code text as one head text (u16 length and UTF-8); a text too long for that gives none.
    if (auto head = RpcBatchCodec::encodeHead({code})) m_defaultHead = std::move(*head);
}

void AbcRPCClient::readyRequest(CompleteHandle complete, ErrorHandle error) {
    readyRequestByCustomHead(m_defaultHead, std::move(complete), std::move(error));
}

void AbcRPCClient::readyRequestByCustomHead(std::vector<std::uint8_t> head, CompleteHandle complete,
                                            ErrorHandle error) {
    ZRPCClient::readyRequest(std::move(complete), std::move(error));
    if (requester()) requester()->setHeadData(std::move(head));
}

}  // namespace velmora
