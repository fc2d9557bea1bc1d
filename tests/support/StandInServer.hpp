#pragma once
// The stand-in game server in this process on a free port, with the log of the calls it took.
// Link velmora_server_core.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Server.hpp"

namespace velmora::testing {

class StandInServer {
public:
    // Started at once, its database in memory or in the file at dbPath (which outlives a restart).
    explicit StandInServer(std::string dbPath = ":memory:") : m_dbPath(std::move(dbPath)) { start(); }
    ~StandInServer() { stop(); }
    StandInServer(const StandInServer&) = delete;
    StandInServer& operator=(const StandInServer&) = delete;

    // Starts it (again, after stop()) on a free port; the port, 0 when it could not listen. The
    // call log runs on over restarts.
    int start() {
        stop();
        server::ServerOptions so;
        so.port = 0;
        so.dbPath = m_dbPath;
        so.debugGrants = debugGrants;
        if (!contentDir.empty()) so.contentDir = contentDir;
        so.clock = m_clock;
        so.logSink = [this](std::string_view line) {
            std::lock_guard lock(m_mutex);
            m_log.emplace_back(line);
        };
        m_server = std::make_unique<server::Server>(so);
        m_port = m_server->start();
        return m_port;
    }
    void stop() {
        if (!m_server) return;
        m_server->stop();
        m_server.reset();
    }

    // Restarts the server on a clock that starts at `epochMs` now and runs on with the real time
    // (so a case sees the same point of the arena season whatever the day); the new port.
    int pinClock(std::int64_t epochMs) {
        const auto from = std::chrono::steady_clock::now();
        m_clock = [epochMs, from] {
            return epochMs + std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - from)
                                 .count();
        };
        return start();
    }

    // Whether the debug grant calls are served; read at each start.
    bool debugGrants = false;
    // Game content read from here instead of server/content (empty: the default), from the next start().
    std::filesystem::path contentDir;

    int port() const { return m_port; }
    const std::string& dbPath() const { return m_dbPath; }

    // The whole log, a line a call.
    std::string log() {
        std::lock_guard lock(m_mutex);
        std::string s;
        for (const auto& l : m_log) s += l + "\n";
        return s;
    }
    // How many log lines name the call as a whole word ("quickPlay" is not "quickPlayerLogin").
    int served(const std::string& call) {
        std::lock_guard lock(m_mutex);
        const std::string word = " " + call;
        int n = 0;
        for (const auto& l : m_log)
            for (auto at = l.find(word); at != std::string::npos; at = l.find(word, at + 1)) {
                const std::size_t end = at + word.size();
                if (end == l.size() || l[end] == ' ' || l[end] == '\t') {
                    ++n;
                    break;
                }
            }
        return n;
    }
    // The calls of those names the server took, in order, each as "<name> <outcome>" (outcome "ok"
    // or "refused <id>").
    std::vector<std::string> calls(const std::vector<std::string>& names) {
        std::lock_guard lock(m_mutex);
        std::vector<std::string> out;
        for (const auto& l : m_log)
            for (const auto& name : names)
                if (auto at = l.find(" " + name + " "); at != std::string::npos) {
                    const std::string rest = l.substr(at + 1);
                    out.push_back(rest.substr(0, rest.find(" call=")));
                }
        return out;
    }

private:
    std::string m_dbPath;
    std::function<std::int64_t()> m_clock;  // empty: the system clock
    std::unique_ptr<server::Server> m_server;
    int m_port = 0;
    std::mutex m_mutex;
    std::vector<std::string> m_log;
};

}  // namespace velmora::testing
