#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace velmora::rt {

enum class LogLevel { Debug, Info, Warn, Error };

// One line per message on stderr: "<level> [<tag>] <message>". Tests may install a sink to see lines.
void log(LogLevel level, std::string_view tag, std::string_view message);
inline void logDebug(std::string_view tag, std::string_view m) { log(LogLevel::Debug, tag, m); }
inline void logInfo(std::string_view tag, std::string_view m) { log(LogLevel::Info, tag, m); }
inline void logWarn(std::string_view tag, std::string_view m) { log(LogLevel::Warn, tag, m); }
inline void logError(std::string_view tag, std::string_view m) { log(LogLevel::Error, tag, m); }

using LogSink = std::function<void(LogLevel, std::string_view tag, std::string_view message)>;
// Replaces the sink (an empty function restores stderr). Returns the previous sink.
LogSink setLogSink(LogSink sink);
// Messages below this level are dropped (default Info; VELMORA_LOG=debug lowers it).
void setLogLevel(LogLevel level);

}  // namespace velmora::rt
