/*
 * Answers questions about the device by calling prefixed operations on a native extension and
 * turning each answer into text. One shared state holds the extension context and the answers
 * already received. Getters go through cached(), which looks in that state first, or uncached(),
 * which does not; both rely on ask(), and that on getExtContext() to create the context when
 * needed. Creation includes a first exchange about the app type, which also fills the cache.
 */
#include "native/OstrelGamesKitDeviceInfo.hpp"

#include <map>

#include "rt/base/WorldRegistry.hpp"
#include "rt/device/DeviceKit.hpp"
#include "rt/device/ExtensionContext.hpp"

namespace velmora {
namespace {

// Shared by all the static getters; dispose() empties both fields together, so answers do not
// outlast the context they came from.
struct KitState {
    std::shared_ptr<rt::ExtensionContext> context;
    std::map<std::string, std::string> cache;  // operation -> the first present answer
};
KitState& kit() {
    static KitState s;
    // The flag is never read. Being static, it makes the registration run once, on the first use
    // of the state, and hands over a callback that calls dispose().
    [[maybe_unused]] static const bool registered = rt::WorldRegistry::add(
        &s, "OstrelGamesKitDeviceInfo", rt::WorldRegistry::Kind::Keep, [] { OstrelGamesKitDeviceInfo::dispose(); });
    return s;
}

// The kit's answer as text; none when the kit is absent or gives no answer.
std::optional<std::string> ask(const std::string& operation) {
    auto ctx = OstrelGamesKitDeviceInfo::getExtContext();
    if (!ctx) return std::nullopt;
    nlohmann::json answer = ctx->call(rt::DeviceKit::FUNCTION_PREFIX + operation);
    if (answer.is_null()) return std::nullopt;
    // Answers that are not text are kept as their JSON form: true becomes "true" and 5 becomes
    // "5".
    return answer.is_string() ? answer.get<std::string>() : answer.dump();
}

std::string orNull(const std::string& v) { return v.empty() ? std::string("null") : v; }

// An absent answer is not stored, so the next call asks again. An empty one is stored, and reads
// as "null" until dispose() clears the cache.
std::string cached(const std::string& operation) {
    auto& c = kit().cache;
    auto it = c.find(operation);
    if (it == c.end()) {
        auto v = ask(operation);
        if (!v) return "null";
        // ask() may have created the context and so stored "getAppType" already; emplace then
        // keeps that entry and returns it, and the second answer is discarded.
        it = c.emplace(operation, *v).first;
    }
    return orNull(it->second);
}

// An absent answer becomes empty text first, so absent and empty both end as "null".
std::string uncached(const std::string& operation) { return orNull(ask(operation).value_or("")); }

}  // namespace

std::shared_ptr<rt::ExtensionContext> OstrelGamesKitDeviceInfo::getExtContext() {
    auto& s = kit();
    // A failed creation leaves the pointer null, so each later call tries again.
    if (!s.context) {
        s.context = rt::ExtensionContext::createExtensionContext(rt::DeviceKit::EXTENSION_ID);
        if (s.context) {
            nlohmann::json type = s.context->call(std::string(rt::DeviceKit::FUNCTION_PREFIX) + "getAppType");
            if (!type.is_null()) {
                std::string t = type.is_string() ? type.get<std::string>() : type.dump();
                // The same key that getAppType() looks up, so that getter is served from here.
                s.cache["getAppType"] = t;
                // Sent before the context is returned to a caller, so on "android" INIT comes
                // ahead of every operation except getAppType. Without an app type it is not sent.
                if (t == "android") s.context->call(std::string(rt::DeviceKit::FUNCTION_PREFIX) + "INIT");
            }
        }
    }
    return s.context;
}

// The next use creates a new context and repeats the getAppType and INIT exchange.
void OstrelGamesKitDeviceInfo::dispose() {
    auto& s = kit();
    if (s.context) s.context->dispose();
    s.context.reset();
    s.cache.clear();
}

std::string OstrelGamesKitDeviceInfo::getAppType() { return cached("getAppType"); }
// The operation name, here "getUUID1", is also the cache key, so it has to differ from the one
// getUUID2() uses.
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
std::string OstrelGamesKitDeviceInfo::getConnectType() { return uncached("getConnectType"); }
std::string OstrelGamesKitDeviceInfo::getADID() { return uncached("getADID"); }
std::string OstrelGamesKitDeviceInfo::getIP() { return uncached("getIP"); }

// Like a getter, this may be the call that creates the context; without one the text is dropped.
void OstrelGamesKitDeviceInfo::printLog(const std::string& text) {
    if (auto ctx = getExtContext()) ctx->call(std::string(rt::DeviceKit::FUNCTION_PREFIX) + "printLog", {text});
}

}  // namespace velmora
