#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace velmora::server {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8790;                // 0 picks a free port
    std::string dbPath = ":memory:";
    std::filesystem::path contentDir = VELMORA_SERVER_CONTENT;
    std::filesystem::path sqlDir = VELMORA_SERVER_SQL;
    std::filesystem::path picturesDir = VELMORA_DEFAULT_PICTURES;
    bool debugGrants = false;       // the five debug grant calls are refused unless this is on
    std::string minClientVersion;   // empty: the content's minimum
    int threads = 16;  // workers applying requests, and database connections of a file database
    int requestDeadlineMs = 10000;  // a request's head and body must arrive within this
    int idleMs = 5000;              // a kept-alive connection with no request is closed after this
    // Receives every log line; empty: the platform log (stderr).
    std::function<void(std::string_view)> logSink;
    // Server clock in ms since the epoch; tests may pin it. Empty: the system clock.
    std::function<std::int64_t()> clock;
};

}  // namespace velmora::server
