/*
 * Starts a Server inside the test process and passes calls on to one WireClient connected to it.
 * The server's threads add log lines through the sink while the test reads or clears them, so
 * m_logMutex guards m_log. Tests that need connections of their own use port() instead of the
 * shared client.
 */
#pragma once
// An in-process server on a free port and a client that speaks the wire format over real HTTP.
#include "GameService.hpp"
#include "Server.hpp"

#include "WireClient.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace velmora::server::test {

class ServerHarness {
public:
    explicit ServerHarness(ServerOptions options = {}) {
        // Replaces any port the caller set, so harnesses can run side by side.
        options.port = 0;
        if (options.dbPath.empty()) options.dbPath = ":memory:";
        options.logSink = [this](std::string_view line) {
            std::lock_guard lock(m_logMutex);
            m_log.emplace_back(line);
        };
        m_server = std::make_unique<Server>(options);
        m_port = m_server->start();
        // Start-up errors become test failures, but construction goes on.
        for (const auto& e : m_server->errors()) ADD_FAILURE() << e;
        m_client = std::make_unique<WireClient>(m_port);
    }

    // The server's threads log into this object: stop them before any member goes.
    ~ServerHarness() {
        m_client.reset();
        // Members are destroyed in reverse order, so m_log and its mutex would go before m_server
        // if the threads were still running.
        m_server->stop();
    }

    int port() const { return m_port; }
    Server& server() { return *m_server; }
    httplib::Client& http() { return m_client->http(); }
    WireClient& client() { return *m_client; }

    RpcBatchCodec::Reply postRaw(const std::string& path, const std::vector<std::uint8_t>& body, const std::string& t) {
        return m_client->postRaw(path, body, t);
    }
    std::vector<std::uint8_t> body(const Head& head, const std::vector<RpcCall>& calls) { return WireClient::body(head, calls); }
    RpcBatchCodec::Reply login(const std::vector<RpcCall>& calls, const Head& head = {}, std::string t = {}) {
        return m_client->login(calls, head, std::move(t));
    }
    RpcBatchCodec::Reply data(const std::vector<RpcCall>& calls, const Head& head, std::string t = {}) {
        return m_client->data(calls, head, std::move(t));
    }
    std::string nextT() { return m_client->nextT(); }

    // Returns a copy, so the caller can walk through it while the server keeps logging.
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
    std::unique_ptr<WireClient> m_client;
    int m_port = 0;
    std::mutex m_logMutex;
    std::vector<std::string> m_log;
};

// Device report values as the client sends them.
struct Device {
    std::string uid;
    std::string tag = "velmora::1.0.0";
    // Differs from the quickRegist arguments only in the fourth value, which is the tag here and
    // the bare "1.0.0" there.
    WireValue::Array quickNewLoginArgs() const { return {"ipad", "ios 5.0.1", uid, tag, "", "", "", ""}; }
    WireValue::Array quickRegistArgs() const { return {"ipad", "ios 5.0.1", uid, "1.0.0", "", "", "", ""}; }
};

}  // namespace velmora::server::test
