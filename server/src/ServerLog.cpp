/*
 * Writes log lines to stderr, holding one process-wide mutex across text and newline.
 */
#include "ServerLog.hpp"

#include <cstdio>
#include <mutex>

namespace velmora::server {

void serverLog(std::string_view line) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

}  // namespace velmora::server
