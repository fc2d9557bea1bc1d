/*
 * Sends each message either to an installed sink or, past a level filter, to stderr. Sink and
 * level live in function-local statics that register on first use, so a world reset puts both
 * back.
 */
#include "rt/base/Log.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "rt/base/WorldRegistry.hpp"

namespace velmora::rt {
namespace {
LogLevel defaultLevel() {
    const char* e = std::getenv("VELMORA_LOG");
    return (e && std::strcmp(e, "debug") == 0) ? LogLevel::Debug : LogLevel::Info;
}
LogSink& sink() {
    static LogSink s;
    [[maybe_unused]] static const bool registered = WorldRegistry::keepValue("log sink", s, LogSink{});
    return s;
}
LogLevel& minLevel() {
    static LogLevel l = defaultLevel();
    // The starting level is stored with the entry, so a reset does not read the environment again.
    [[maybe_unused]] static const bool registered = WorldRegistry::keepValue("log level", l, defaultLevel());
    return l;
}
const char* levelName(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warn: return "warn";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void log(LogLevel level, std::string_view tag, std::string_view message) {
    // The sink comes before the level check, so it gets debug lines even when the minimum is Info.
    if (sink()) {
        sink()(level, tag, message);
        return;
    }
    if (level < minLevel()) return;
    // The explicit lengths are needed because a string_view need not end in a null byte.
    std::fprintf(stderr, "%s [%.*s] %.*s\n", levelName(level), static_cast<int>(tag.size()), tag.data(),
                 static_cast<int>(message.size()), message.data());
}

LogSink setLogSink(LogSink s) {
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

void setLogLevel(LogLevel level) { minLevel() = level; }

}  // namespace velmora::rt
