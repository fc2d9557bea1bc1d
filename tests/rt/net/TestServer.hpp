#pragma once
#include <httplib.h>

#include <chrono>
#include <functional>
#include <thread>

#include "rt/net/Network.hpp"
#include "rt/net/URLRequest.hpp"

namespace velmora::test {

// An HTTP server on a free local port, running on its own thread for the test's lifetime.
class TestServer {
public:
    explicit TestServer(const std::function<void(httplib::Server&)>& routes) {
        routes(m_server);
        // One request per connection, so stopping never waits for an idle keep-alive socket.
        m_server.set_keep_alive_max_count(1);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TestServer() {
        m_server.stop();
        m_thread.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
};

inline rt::URLRequest get(std::string url, std::vector<std::pair<std::string, std::string>> form = {}) {
    rt::URLRequest r;
    r.url = std::move(url);
    r.form = std::move(form);
    return r;
}
inline rt::URLRequest post(std::string url, std::string contentType) {
    rt::URLRequest r;
    r.url = std::move(url);
    r.method = "POST";
    r.contentType = std::move(contentType);
    return r;
}
inline rt::URLRequest withTimeout(rt::URLRequest r, std::int64_t ms) {
    r.timeoutMs = ms;
    return r;
}

// Polls the network until the condition holds or the time runs out. Returns the condition.
inline bool pollUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        rt::net::pollNetwork();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

}  // namespace velmora::test
