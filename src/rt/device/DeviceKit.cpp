/*
 * Answers the native calls of one kit from local data: the stored device id, the configured type
 * and model, the OS release and texts kept by setters. call() strips the prefix, handles reports,
 * logs and setters itself, and sends the remaining get and is names to value(). Reports are stored
 * in memory and acknowledged through the Scheduler, not inside the call. One current kit is
 * shared; configure() replaces it, and current() builds a default on first need. Constructing a
 * kit reads or writes the id file, so it touches the disk.
 */
#include "rt/device/DeviceKit.hpp"

#include <sodium.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "rt/base/Log.hpp"
#include "rt/base/WorldRegistry.hpp"
#include "rt/device/ExtensionRegistry.hpp"
#include "rt/device/LocalNotificationKit.hpp"
#include "rt/device/NativeArgs.hpp"
#include "rt/store/PrivateFiles.hpp"
#include "rt/time/Scheduler.hpp"

namespace velmora::rt {

namespace {

constexpr const char* kTag = "devicekit";
constexpr std::size_t kIdBytes = 24;  // 48 hex digits

std::shared_ptr<DeviceKit>& currentKit() {
    static std::shared_ptr<DeviceKit> kit;
    [[maybe_unused]] static const bool registered = WorldRegistry::keepValue("current device kit", kit, nullptr);
    return kit;
}

// Uppercase digits are refused, so a file must hold the exact form randomId() writes.
bool isDeviceId(std::string_view s) {
    return s.size() == kIdBytes * 2 &&
           std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string randomId() {
    unsigned char buf[kIdBytes];
    // sodium_init() returns 1 when it was already initialised, so only a negative result means
    // failure.
    if (sodium_init() >= 0) {
        randombytes_buf(buf, sizeof buf);
    } else {
        std::random_device rd;
        for (auto& b : buf) b = static_cast<unsigned char>(rd());
    }
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(kIdBytes * 2);
    for (unsigned char b : buf) {
        // High nibble first: byte 0xA7 becomes "a7", and 24 bytes give the 48 digits isDeviceId()
        // expects.
        out.push_back(hex[b >> 4]);
        out.push_back(hex[b & 15]);
    }
    return out;
}

std::string lower(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF, which plain char can give for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Setter operation -> the key its text is kept under; getters that answer a set text use the same key.
const std::map<std::string, std::string, std::less<>>& setters() {
    static const std::map<std::string, std::string, std::less<>> m = {
        {"setGameID", "GameID"},     {"setF", "F"},           {"setDomain", "Domain"},
        {"setAppID", "AppID"},       {"setVersionID", "VersionID"}, {"setPlatformID", "PlatformID"},
        {"setUserID", "UserID"},     {"setRoleID", "RoleID"},
    };
    return m;
}

}  // namespace

std::shared_ptr<DeviceKit> DeviceKit::configure(const std::filesystem::path& dataDir, std::string deviceType,
                                                std::string deviceModel) {
    // A context created earlier keeps its own reference to the old kit, so the swap affects only
    // later lookups.
    currentKit() = std::make_shared<DeviceKit>(dataDir, std::move(deviceType), std::move(deviceModel));
    // The notification kit keeps its record in the same data dir.
    LocalNotificationKit::configure(dataDir);
    return currentKit();
}

std::shared_ptr<DeviceKit> DeviceKit::current() {
    if (!currentKit()) currentKit() = std::make_shared<DeviceKit>(defaultDataDir(), "linux", "linux");
    return currentKit();
}

void DeviceKit::resetCurrent() { currentKit().reset(); }

std::filesystem::path DeviceKit::defaultDataDir() {
    // An empty variable counts as unset; otherwise the path would become relative to the working
    // directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "velmora";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "velmora";
    return std::filesystem::path("velmora-data");
}

DeviceKit::DeviceKit(std::filesystem::path dataDir, std::string deviceType, std::string deviceModel)
    : m_dataDir(std::move(dataDir)), m_deviceType(std::move(deviceType)), m_deviceModel(std::move(deviceModel)) {
    loadOrCreateDeviceId();
}

void DeviceKit::loadOrCreateDeviceId() {
    const auto file = m_dataDir / DEVICE_ID_FILE;
    // The id alone recovers the account: the folder and the file are the user's only.
    makePrivateDir(m_dataDir);
    {
        // The enclosing scope closes this stream before the code below may rewrite the file.
        std::ifstream in(file);
        std::string line;
        if (in && std::getline(in, line)) {
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
            // Only the first line counts, with trailing spaces and carriage returns removed. An
            // empty file fails getline and gets a new id without the warning.
            if (isDeviceId(line)) {
                m_deviceId = line;
                touchPrivateFile(file);
                return;
            }
            logWarn(kTag, "device id file is malformed; a new id replaces it");
        }
    }
    m_deviceId = randomId();
    if (!writePrivateFile(file, m_deviceId + "\n"))
        logWarn(kTag, "cannot write the device id in " + m_dataDir.string() + "; it lasts for this run only");
}

void DeviceKit::announce(int requestType, std::string_view operation) {
    // Reports stay on this machine; the kit tells its contexts on a later pass that the report
    // was taken, as "<request type>#<description>#<address>".
    const std::string level = std::to_string(requestType) + "#" + std::string(operation) + " recorded#" + REPORT_ADDRESS;
    // The lambda captures the finished text and not the kit, so it stays valid if the kit is
    // replaced before the timer runs. A login report gives "2#reportLoginEvent
    // recorded#local:devicekit".
    Scheduler::instance().setTimeout(0, [level] {
        ExtensionRegistry::sendStatus(EXTENSION_ID, REPORT_SUCCESS_CODE, level);
    });
}

std::string DeviceKit::appType() const {
    const auto t = lower(m_deviceType);
    // Matching is by substring on lowercase text, and the first group wins: "iPad4,1" gives "ios",
    // and a type naming both touch and android also gives "ios".
    if (t.find("iphone") != std::string::npos || t.find("ipad") != std::string::npos ||
        t.find("touch") != std::string::npos)
        return "ios";
    if (t.find("android") != std::string::npos) return "android";
    return "linux";
}

std::string DeviceKit::value(std::string_view op) const {
    // An empty value answers the text "null", which differs from the JSON null that call() returns
    // for operations without an answer.
    auto orNull = [](const std::string& s) { return s.empty() ? std::string("null") : s; };
    if (op == "getAppType") return appType();
    if (op == "getUUID1" || op == "getUUID2") return m_deviceId;
    if (op == "getDeviceType") return orNull(m_deviceType);
    if (op == "getDetailDeviceType") return orNull(m_deviceModel);
    if (op == "getDeviceVersion") {
        utsname u{};
        if (uname(&u) == 0) return lower(std::string(u.sysname) + " " + u.release);
        return "null";
    }
    static const std::map<std::string, std::string, std::less<>> fromSetters = {
        {"getGameID", "GameID"}, {"getF", "F"}, {"getDomain", "Domain"}, {"getAppID", "AppID"}};
    if (auto it = fromSetters.find(op); it != fromSetters.end()) {
        if (auto v = m_set.find(it->second); v != m_set.end()) return orNull(v->second);
    }
    return "null";
}

nlohmann::json DeviceKit::call(std::string_view function, const nlohmann::json& args) {
    const std::string_view prefix = FUNCTION_PREFIX;
    // substr clips to the length available, so a name shorter than the prefix simply fails the
    // comparison.
    if (function.substr(0, prefix.size()) != prefix) return nullptr;
    const std::string_view op = function.substr(prefix.size());

    if (op == "INIT") return nullptr;
    if (op == "reportDeactivateEvent") {
        m_reports.push_back({std::string(op), {}});
        announce(3, op);
        return nullptr;
    }
    if (op == "printLog") {
        const auto line = native::textArg(args, 0).value_or("");
        m_logLines.push_back(line);
        logInfo(kTag, line);
        return nullptr;
    }
    if (op == "reportLoginEvent" || op == "reportActivateEvent") {
        Report r{std::string(op), native::pairsArgument(args)};
        std::ostringstream line;
        line << r.operation;
        for (const auto& [k, v] : r.fields) line << ' ' << k << '=' << v;
        logInfo(kTag, line.str());
        // r is moved from here, so the log line has to be built first.
        m_reports.push_back(std::move(r));
        announce(op == "reportLoginEvent" ? 2 : 1, op);
        return nullptr;
    }
    if (auto it = setters().find(op); it != setters().end()) {
        // An absent text is not sent by the game; ignore one defensively.
        if (auto t = native::textArg(args, 0)) m_set[it->second] = *t;
        return nullptr;
    }
    // Answers a JSON number, and must come before the general get branch, which would give the
    // text "null".
    if (op == "getDevelopMode") return m_developMode;
    if (op == "setDevelopMode") {
        auto mode = args.is_array() && !args.empty() ? native::integer(args[0]) : std::nullopt;
        // Values other than 0 and 1, or a missing argument, leave the mode as it was.
        if (mode && (*mode == 0 || *mode == 1)) m_developMode = static_cast<unsigned>(*mode);
        return nullptr;
    }
    if (op.substr(0, 3) == "get" || op.substr(0, 2) == "is") return value(op);
    return nullptr;
}

}  // namespace velmora::rt
