#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "org/core/Singleton.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace velmora::rt {
class ExtensionContext;
}

namespace velmora {

// Thin wrapper of the local-notification kit. Every operation does nothing (the badge reads 0)
// while the kit is not available; the context is made again at each use until it exists.
class LocalNotification : public Singleton<LocalNotification>, public rt::EventDispatcher {
public:
    static constexpr const char* DIZUREZEZAD_LOCAL_NOTIFICATION_EVENT = "DIZUREZEZAD_LOCAL_NOTIFICATION_EVENT";

    explicit LocalNotification(Token);
    ~LocalNotification() override;

    // Nothing is sent for id 0, delay 0 or an empty body; an empty action is left out.
    void registerLocalNotification(std::int64_t id, std::int64_t delaySeconds, const std::string& body,
                                   std::int64_t repeat, const std::string& action = {});
    void cancelLocalNotification(std::int64_t id);
    void cancelAllLocalNotification();
    int getAppBadgeNumber();
    void resetApplicationBadgeNumber(int number);
    void printLog(const std::string& text);
    void dispose();

private:
    std::shared_ptr<rt::ExtensionContext> context();
    std::shared_ptr<rt::ExtensionContext> m_context;
    rt::ListenerId m_statusId = 0;
};

}  // namespace velmora
