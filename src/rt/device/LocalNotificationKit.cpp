#include "rt/device/LocalNotificationKit.hpp"

#include <chrono>
#include <fstream>

#include "rt/base/Log.hpp"
#include "rt/base/WorldRegistry.hpp"
#include "rt/device/DeviceKit.hpp"
#include "rt/device/NativeArgs.hpp"
#include "rt/store/PrivateFiles.hpp"

namespace velmora::rt {

namespace {

constexpr const char* kTag = "notifications";

std::shared_ptr<LocalNotificationKit>& currentKit() {
    static std::shared_ptr<LocalNotificationKit> kit;
    [[maybe_unused]] static const bool registered =
        WorldRegistry::keepValue("current notification kit", kit, nullptr);
    return kit;
}

std::int64_t nowUnix() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::optional<long long> pairInt(const std::map<std::string, std::string>& m, const char* key) {
    auto it = m.find(key);
    if (it == m.end()) return std::nullopt;
    return native::integer(nlohmann::json(it->second));
}

}  // namespace

std::shared_ptr<LocalNotificationKit> LocalNotificationKit::configure(const std::filesystem::path& dataDir) {
    currentKit() = std::make_shared<LocalNotificationKit>(dataDir);
    return currentKit();
}

std::shared_ptr<LocalNotificationKit> LocalNotificationKit::current() {
    if (!currentKit()) currentKit() = std::make_shared<LocalNotificationKit>(DeviceKit::current()->dataDir());
    return currentKit();
}

void LocalNotificationKit::resetCurrent() { currentKit().reset(); }

LocalNotificationKit::LocalNotificationKit(std::filesystem::path dataDir) : m_dataDir(std::move(dataDir)) { load(); }

void LocalNotificationKit::load() {
    std::ifstream in(file());
    if (!in) return;
    auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        logWarn(kTag, "notification record is not readable; starting empty");
        return;
    }
    if (auto b = native::integer(doc.value("badge", nlohmann::json()))) m_badge = static_cast<int>(*b);
    const auto list = doc.value("scheduled", nlohmann::json::array());
    if (!list.is_array()) return;
    for (const auto& e : list) {
        if (!e.is_object()) continue;
        auto id = native::integer(e.value("id", nlohmann::json()));
        if (!id) continue;
        Notification n;
        n.id = *id;
        n.delaySeconds = native::integer(e.value("delaySeconds", nlohmann::json())).value_or(0);
        n.repeat = native::integer(e.value("repeat", nlohmann::json())).value_or(0);
        n.body = native::text(e.value("body", nlohmann::json())).value_or("");
        n.action = native::text(e.value("action", nlohmann::json()));
        n.scheduledAt = native::integer(e.value("scheduledAt", nlohmann::json())).value_or(0);
        n.fireAt = native::integer(e.value("fireAt", nlohmann::json())).value_or(0);
        m_scheduled.push_back(std::move(n));
    }
}

void LocalNotificationKit::save() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& n : m_scheduled) {
        nlohmann::json e = {{"id", n.id},     {"delaySeconds", n.delaySeconds}, {"repeat", n.repeat},
                            {"body", n.body}, {"scheduledAt", n.scheduledAt},   {"fireAt", n.fireAt}};
        if (n.action) e["action"] = *n.action;
        list.push_back(std::move(e));
    }
    const nlohmann::json doc = {{"badge", m_badge}, {"scheduled", std::move(list)}};
    const auto target = file();
    if (!makePrivateDir(m_dataDir) || !writePrivateFile(target, doc.dump(2) + "\n"))
        logWarn(kTag, "cannot write " + target.string());
}

nlohmann::json LocalNotificationKit::call(std::string_view function, const nlohmann::json& args) {
    const nlohmann::json first = args.is_array() && !args.empty() ? args[0] : nlohmann::json();
    if (function == "registerLocalNotification") {
        const auto fields = native::pairsArgument(args);
        const auto id = pairInt(fields, "id");
        const auto delay = pairInt(fields, "ft");
        const auto body = fields.find("bd");
        if (!id || !delay || body == fields.end()) {
            logWarn(kTag, "registerLocalNotification without id, delay or body ignored");
            return nullptr;
        }
        Notification n;
        n.id = *id;
        n.delaySeconds = *delay;
        n.repeat = pairInt(fields, "rt").value_or(0);
        n.body = body->second;
        if (auto act = fields.find("act"); act != fields.end()) n.action = act->second;
        n.scheduledAt = nowUnix();
        n.fireAt = n.scheduledAt + n.delaySeconds;
        // A notification registered again under the same id replaces the earlier one.
        std::erase_if(m_scheduled, [&](const Notification& o) { return o.id == n.id; });
        m_scheduled.push_back(std::move(n));
        save();
        return nullptr;
    }
    if (function == "cancelLocalNotification") {
        if (auto id = native::integer(first)) {
            const auto before = m_scheduled.size();
            std::erase_if(m_scheduled, [&](const Notification& o) { return o.id == *id; });
            if (m_scheduled.size() != before) save();
        }
        return nullptr;
    }
    if (function == "cancelAllLocalNotification") {
        m_scheduled.clear();
        save();
        return nullptr;
    }
    if (function == "getAppBadgeNumber") return m_badge;
    if (function == "resetAppBadgeNumber") {
        const auto n = native::integer(first).value_or(0);
        m_badge = n < 0 ? 0 : static_cast<int>(std::min<long long>(n, 1 << 30));
        save();
        return nullptr;
    }
    if (function == "printLog") {
        const auto line = native::text(first).value_or("");
        m_logLines.push_back(line);
        logInfo(kTag, line);
        return nullptr;
    }
    return nullptr;
}

}  // namespace velmora::rt
