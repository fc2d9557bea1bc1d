#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/device/NativeExtension.hpp"

namespace velmora::rt {

// Stand-in for the maker's local-notification kit (called through an ExtensionContext for
// EXTENSION_ID). Nothing is shown: the scheduled notifications and the badge number are recorded
// in the JSON file FILE_NAME of the data dir, rewritten after every change and read back at
// start, so a test (or a person) can see what the game asked for.
//
// File layout: {"badge": n, "scheduled": [{"id": n, "delaySeconds": n, "repeat": n, "body": "...",
// "action": "..." (only when given), "scheduledAt": unix seconds, "fireAt": unix seconds}, ...]}.
class LocalNotificationKit : public NativeExtension {
public:
    static constexpr const char* EXTENSION_ID = "ruv.irederevodo.duzizuzavudivuvoziri";
    static constexpr const char* FILE_NAME = "notifications.json";

    struct Notification {
        std::int64_t id = 0;
        std::int64_t delaySeconds = 0;
        std::int64_t repeat = 0;
        std::string body;
        std::optional<std::string> action;
        std::int64_t scheduledAt = 0;
        std::int64_t fireAt = 0;
    };

    static std::shared_ptr<LocalNotificationKit> configure(const std::filesystem::path& dataDir);
    // The current kit; one for the device kit's default data dir when none was configured.
    static std::shared_ptr<LocalNotificationKit> current();
    static void resetCurrent();

    explicit LocalNotificationKit(std::filesystem::path dataDir);

    nlohmann::json call(std::string_view function, const nlohmann::json& args) override;

    const std::vector<Notification>& scheduled() const { return m_scheduled; }
    int badge() const { return m_badge; }
    std::filesystem::path file() const { return m_dataDir / FILE_NAME; }
    const std::vector<std::string>& logLines() const { return m_logLines; }

private:
    void load();
    void save() const;

    std::filesystem::path m_dataDir;
    std::vector<Notification> m_scheduled;
    int m_badge = 0;
    std::vector<std::string> m_logLines;
};

}  // namespace velmora::rt
