#include "native/OstrelGamesKitDeviceInfo.hpp"

#include <map>

#include "rt/base/WorldRegistry.hpp"
#include "rt/device/DeviceKit.hpp"
#include "rt/device/ExtensionContext.hpp"

namespace velmora {
namespace {
std::shared_ptr<rt::ExtensionContext>& context() {
    static std::shared_ptr<rt::ExtensionContext> c;
    [[maybe_unused]] static const bool registered = rt::WorldRegistry::add(
        &c, "device info context", rt::WorldRegistry::Kind::Keep, [] { OstrelGamesKitDeviceInfo::dispose(); });
    return c;
}
std::map<std::string, std::string>& cache() {
    static std::map<std::string, std::string> c;
    [[maybe_unused]] static const bool registered =
        rt::WorldRegistry::keepValue("device info answers", c, std::map<std::string, std::string>{});
    return c;
}

std::string ask(const std::string& operation) {
    auto ctx = OstrelGamesKitDeviceInfo::getExtContext();
    if (!ctx) return "";
    nlohmann::json answer = ctx->call(rt::DeviceKit::FUNCTION_PREFIX + operation);
    if (answer.is_null()) return "";
    return answer.is_string() ? answer.get<std::string>() : answer.dump();
}

std::string cached(const std::string& operation) {
    auto it = cache().find(operation);
    if (it != cache().end()) return it->second;
    std::string v = ask(operation);
    if (!v.empty()) cache()[operation] = v;
    return v;
}
}  // namespace

std::shared_ptr<rt::ExtensionContext> OstrelGamesKitDeviceInfo::getExtContext() {
    if (!context()) context() = rt::ExtensionContext::createExtensionContext(rt::DeviceKit::EXTENSION_ID);
    return context();
}

void OstrelGamesKitDeviceInfo::dispose() {
    if (context()) context()->dispose();
    context().reset();
    cache().clear();
}

std::string OstrelGamesKitDeviceInfo::getAppType() { return cached("getAppType"); }
std::string OstrelGamesKitDeviceInfo::getUUID() { return cached("getUUID1"); }
std::string OstrelGamesKitDeviceInfo::getUUID2() { return cached("getUUID2"); }
std::string OstrelGamesKitDeviceInfo::getIMEI() { return cached("getIMEI"); }
std::string OstrelGamesKitDeviceInfo::getMAC() { return cached("getMAC"); }
std::string OstrelGamesKitDeviceInfo::getDeviceType() { return cached("getDeviceType"); }
std::string OstrelGamesKitDeviceInfo::getDeviceVersion() { return cached("getDeviceVersion"); }
std::string OstrelGamesKitDeviceInfo::getDetailDeviceType() { return cached("getDetailDeviceType"); }
std::string OstrelGamesKitDeviceInfo::isJailBroken() { return cached("isJailBroken"); }
std::string OstrelGamesKitDeviceInfo::getAppID() { return cached("getAppID"); }
std::string OstrelGamesKitDeviceInfo::getAppVersion() { return cached("getAppVersion"); }
std::string OstrelGamesKitDeviceInfo::getSDKVersion() { return cached("getSDKVersion"); }
std::string OstrelGamesKitDeviceInfo::getF() { return cached("getF"); }
std::string OstrelGamesKitDeviceInfo::getDomain() { return cached("getDomain"); }
std::string OstrelGamesKitDeviceInfo::getGameID() { return cached("getGameID"); }
std::string OstrelGamesKitDeviceInfo::getUDID() { return cached("getUDID"); }
std::string OstrelGamesKitDeviceInfo::getConnectType() { return ask("getConnectType"); }
std::string OstrelGamesKitDeviceInfo::getADID() { return ask("getADID"); }
std::string OstrelGamesKitDeviceInfo::getIP() { return ask("getIP"); }

void OstrelGamesKitDeviceInfo::printLog(const std::string& text) {
    if (auto ctx = getExtContext()) ctx->call(std::string(rt::DeviceKit::FUNCTION_PREFIX) + "printLog", {text});
}

}  // namespace velmora
