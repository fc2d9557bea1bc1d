#pragma once
// An in-process server on a free port and a client that speaks the wire format over real HTTP.
#include "GameService.hpp"
#include "Server.hpp"

#include "lib/net/rpc/RpcBatchCodec.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace velmora::server::test {

struct Head {
    std::string appId = "-1", uid = "-1", key = "-1";
};

class ServerHarness {
public:
    explicit ServerHarness(ServerOptions options = {}) {
        options.port = 0;
        if (options.dbPath.empty()) options.dbPath = ":memory:";
        options.logSink = [this](std::string_view line) {
            std::lock_guard lock(m_logMutex);
            m_log.emplace_back(line);
        };
        m_server = std::make_unique<Server>(options);
        m_port = m_server->start();
        for (const auto& e : m_server->errors()) ADD_FAILURE() << e;
        m_client = std::make_unique<httplib::Client>("127.0.0.1", m_port);
        m_client->set_keep_alive(true);
        m_client->set_tcp_nodelay(true);
    }

    // The server's threads log into this object: stop them before any member goes.
    ~ServerHarness() {
        m_client.reset();
        m_server->stop();
    }

    int port() const { return m_port; }
    Server& server() { return *m_server; }
    httplib::Client& http() { return *m_client; }

    // POSTs an already built (compressed) body.
    RpcBatchCodec::Reply postRaw(const std::string& path, const std::vector<std::uint8_t>& body, const std::string& t) {
        auto res = m_client->Post((path + "?t=" + t).c_str(), std::string(body.begin(), body.end()),
                                  "application/octet-stream");
        RpcBatchCodec::Reply r;
        if (!res) {
            r.failure = "no HTTP reply";
            return r;
        }
        std::vector<std::uint8_t> bytes(res->body.begin(), res->body.end());
        return RpcBatchCodec::decodeReply(bytes);
    }

    std::vector<std::uint8_t> body(const Head& head, const std::vector<RpcCall>& calls) {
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

    std::string nextT() { return std::to_string(1767225600000LL + (++m_t)); }

    std::vector<std::string> logLines() {
        std::lock_guard lock(m_logMutex);
        return m_log;
    }
    void clearLog() {
        std::lock_guard lock(m_logMutex);
        m_log.clear();
    }

private:
    std::unique_ptr<Server> m_server;
    std::unique_ptr<httplib::Client> m_client;
    int m_port = 0;
    std::atomic<long long> m_t{0};
    std::mutex m_logMutex;
    std::vector<std::string> m_log;
};

inline RpcCall call(std::string name, WireValue::Array args = {}) { return RpcCall{std::move(name), std::move(args)}; }

// Device report values as the client sends them.
struct Device {
    std::string uid;
    std::string tag = "velmora::1.0.0";
    WireValue::Array quickNewLoginArgs() const { return {"ipad", "ios 5.0.1", uid, tag, "", "", "", ""}; }
    WireValue::Array quickRegistArgs() const { return {"ipad", "ios 5.0.1", uid, "1.0.0", "", "", "", ""}; }
};

}  // namespace velmora::server::test
