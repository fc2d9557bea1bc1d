#pragma once
#include <cstdint>
#include <string>

#include "org/core/Singleton.hpp"
#include "org/interfaces/IManager.hpp"

namespace velmora {

// The seven weekly reminders and the player's on/off choice (device store "globalNotification",
// {"notification": "1" | "0"}; no entry means on). Ids are never reused within a run.
class NotificationManager : public Singleton<NotificationManager>, public IManager {
public:
    explicit NotificationManager(Token) {}

    // Start-up: cancels everything, reads the stored choice and, when on, schedules the seven.
    void initialize() override;
    bool notificationEnabled() const { return m_enabled; }
    // Cancels everything and, when on, schedules the seven again (new ids). Does not save.
    void setNotificationEnabled(bool on);
    void saveNotificationData();
    // Schedules one notification at the next weekday/hour in local time (-1: not given).
    void registerLoc(const std::string& text, int repeat, int hour = -1, int weekday = -1);
    // The delay in whole seconds from `now` (local time) to the next weekday/hour.
    static std::int64_t delayTo(std::int64_t now, int hour, int weekday, int repeat);
    void renewStaminaMax() {}
    void renewPvpStaminaMax() {}
    std::int64_t lastId() const { return m_lastId; }
    // Times initialize() ran (start-up runs it once).
    int initializedCount() const { return m_initialized; }

private:
    void scheduleAll();
    int m_initialized = 0;
    bool m_enabled = true;
    std::int64_t m_lastId = 0;
};

}  // namespace velmora
