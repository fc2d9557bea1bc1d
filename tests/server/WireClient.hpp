/*
 * Packs a batch of calls into a compressed request body, POSTs it over one kept-alive loopback
 * connection and decodes what comes back. login and data differ only in their path: both build the
 * bytes with body and send them through postRaw, which can also be called directly with bytes
 * prepared elsewhere. The counter behind the time stamps is the state requests share besides the
 * connection.
 */
#pragma once
// A client that speaks the wire format over real HTTP to a server on 127.0.0.1.
#include "lib/net/rpc/RpcBatchCodec.hpp"

#include <httplib.h>

#include <atomic>
#include <string>
#include <vector>

namespace velmora::server::test {

struct Head {
    std::string appId = "-1", uid = "-1", key = "-1";
};

inline RpcCall call(std::string name, WireValue::Array args = {}) { return RpcCall{std::move(name), std::move(args)}; }

class WireClient {
public:
    explicit WireClient(int port) : m_http("127.0.0.1", port) {
        m_http.set_keep_alive(true);
        m_http.set_tcp_nodelay(true);
    }

    httplib::Client& http() { return m_http; }

    // POSTs an already built (compressed) body.
    RpcBatchCodec::Reply postRaw(const std::string& path, const std::vector<std::uint8_t>& body, const std::string& t) {
        auto res = m_http.Post((path + "?t=" + t).c_str(), std::string(body.begin(), body.end()), "application/octet-stream");
        RpcBatchCodec::Reply r;
        // A transport failure comes back as a reply with its failure text set, so callers check
        // the reply in one way.
        if (!res) {
            r.failure = "no HTTP reply";
            return r;
        }
        std::vector<std::uint8_t> bytes(res->body.begin(), res->body.end());
        return RpcBatchCodec::decodeReply(bytes);
    }

    static std::vector<std::uint8_t> body(const Head& head, const std::vector<RpcCall>& calls) {
        auto h = RpcBatchCodec::encodeHead({head.appId, head.uid, head.key});
        auto plain = RpcBatchCodec::encodeRequestBody(*h, calls);
        return RpcBatchCodec::compress(*plain);
    }

    RpcBatchCodec::Reply login(const std::vector<RpcCall>& calls, const Head& head = {}, std::string t = {}) {
        return postRaw("/vmr/vmrLogin.au", body(head, calls), t.empty() ? nextT() : t);
    }
    RpcBatchCodec::Reply data(const std::vector<RpcCall>& calls, const Head& head, std::string t = {}) {
        return postRaw("/vmr/gamedata.py", body(head, calls), t.empty() ? nextT() : t);
    }

    // Counts up from a fixed base, so the first stamp is 1767225600001 and no two repeat. Pass the
    // same t twice to send a request again.
    std::string nextT() { return std::to_string(1767225600000LL + (++m_t)); }

private:
    httplib::Client m_http;
    std::atomic<long long> m_t{0};
};

}  // namespace velmora::server::test
