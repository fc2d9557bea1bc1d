/*
 * Schedules a weekly set of local reminders and keeps the player's on/off choice in stored JSON.
 * Both start-up and a change of the setting cancel everything first and then, if enabled, register
 * the full set again. Each reminder's delay is worked out in local time from the current clock.
 */
#include "org/manager/NotificationManager.hpp"

#include <array>
#include <ctime>
#include <nlohmann/json.hpp>

#include "game/controller/PlayerController.hpp"
#include "native/LocalNotification.hpp"
#include "org/manager/LanguageManager.hpp"
#include "rt/time/Clock.hpp"

namespace velmora {

namespace {
struct Reminder {
    const char* textId;
    int weekday;  // Sunday 0 .. Saturday 6
    int hour;
};
// One entry per weekday, Monday first; the last has weekday 0, which is Sunday. The first one is
// due on Monday at 10:00.
constexpr std::array<Reminder, 7> kReminders{{{"EVENT_1023_26_1", 1, 10},
                                              {"EVENT_1023_26_2", 2, 14},
                                              {"EVENT_1023_26_3", 3, 21},
                                              {"EVENT_1023_26_4", 4, 19},
                                              {"EVENT_1023_26_5", 5, 15},
                                              {"EVENT_1023_26_6", 6, 11},
                                              {"EVENT_1023_26_7", 0, 14}}};
constexpr int kRepeatWeekly = 3;
}  // namespace

void NotificationManager::initialize() {
    ++m_initialized;
    // Fresh ids are handed out on every scheduling, so without this the earlier reminders would
    // remain beside the new ones.
    LocalNotification::instance().cancelAllLocalNotification();
    if (auto text = PlayerController::readObj("globalNotification")) {
        // Parsing does not throw here; broken text yields a value that is not an object, and
        // m_enabled keeps what it had.
        const auto j = nlohmann::json::parse(*text, nullptr, false);
        if (j.is_object() && j.contains("notification")) {
            const auto& v = j["notification"];
            long n = 0;
            try {
                // Accepts the string form written by saveNotificationData as well as a plain
                // number. Text that is not a number, such as "abc", throws and counts as off.
                n = v.is_string() ? std::stol(v.get<std::string>()) : v.is_number() ? v.get<long>() : 0;
            } catch (const std::exception&) {
                n = 0;
            }
            m_enabled = n != 0;
        }
    }
    if (m_enabled) scheduleAll();
}

// Changes the running state only; saveNotificationData has to be called for the choice to last.
void NotificationManager::setNotificationEnabled(bool on) {
    m_enabled = on;
    LocalNotification::instance().cancelAllLocalNotification();
    if (on) scheduleAll();
}

void NotificationManager::saveNotificationData() {
    (void)PlayerController::storeObj("globalNotification", nlohmann::json{{"notification", m_enabled ? "1" : "0"}});
}

void NotificationManager::scheduleAll() {
    auto& lang = LanguageManager::instance();
    // The texts are fetched now, so the language table must be loaded beforehand, and a later
    // language change shows up only after rescheduling.
    for (const auto& r : kReminders) registerLoc(lang.getTextByID(r.textId), kRepeatWeekly, r.hour, r.weekday);
}

// Seconds from now to the next local occurrence of the weekday and hour. A negative weekday or
// hour leaves that part of the time as it is.
std::int64_t NotificationManager::delayTo(std::int64_t now, int hour, int weekday, int repeat) {
    std::time_t t = static_cast<std::time_t>(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    if (weekday >= 0) {
        const int today = tm.tm_wday;
        // A moment already reached this week moves to the next. On Wednesday at 15:00, Monday
        // 10:00 is 7 - (3 - 1) = 5 days ahead, while Wednesday 21:00 is still today, 21600 seconds
        // away. A day past the month's end is normalised by mktime.
        if (today > weekday || (today == weekday && hour >= 0 && tm.tm_hour >= hour))
            tm.tm_mday += 7 - (today - weekday);
        else
            tm.tm_mday += weekday - today;
    }
    if (hour >= 0) {
        tm.tm_hour = hour;
        tm.tm_min = 0;
        tm.tm_sec = 0;
    }
    // Lets mktime work out daylight saving for the target date; today's flag could put the result
    // an hour off across a clock change.
    tm.tm_isdst = -1;
    const std::int64_t target = static_cast<std::int64_t>(std::mktime(&tm));
    // A repeat of 0 ignores the computed target and fires after one second.
    return repeat == 0 ? 1 : target - now;
}

void NotificationManager::registerLoc(const std::string& text, int repeat, int hour, int weekday) {
    const auto now = static_cast<std::int64_t>(rt::Clock::instance().wallSeconds());
    const std::int64_t delay = delayTo(now, hour, weekday, repeat);
    LocalNotification::instance().registerLocalNotification(++m_lastId, delay, text, repeat);
}

}  // namespace velmora
