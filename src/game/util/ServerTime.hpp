#pragma once
#include <cstdint>
#include <optional>

#include "org/core/Singleton.hpp"

namespace velmora {

// The game's clock: the server time of the last login advanced by the app's elapsed time since.
// Time rules read this rather than the device's date.
class ServerTime : public Singleton<ServerTime> {
public:
    explicit ServerTime(Token) {}
    // Sets the clock, in milliseconds since the epoch.
    void setCurrentServerTime(double ms);
    // The current server time in whole seconds (0 before the first set). 64-bit: no overflow in 2038.
    std::int64_t currentServerTime() const;

private:
    std::optional<double> m_currentServerTime;
    std::optional<std::int64_t> m_time;
};

}  // namespace velmora
