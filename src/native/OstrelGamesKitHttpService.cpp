/*
 * Turns report and setter calls into named device kit calls with JSON arguments, and turns the
 * kit's status events back into http events for this service's own listeners. Reports and setters
 * go through call(), which first makes sure the service listens on the current kit context.
 * getDevelopMode() talks to the context directly because it needs the answer.
 */
#include "native/OstrelGamesKitHttpService.hpp"

#include "native/OstrelGamesKitDeviceInfo.hpp"
#include "native/OstrelGamesKitHttpEvent.hpp"
#include "rt/device/DeviceKit.hpp"
#include "rt/device/ExtensionContext.hpp"
#include "rt/device/StatusEvent.hpp"

namespace velmora {
namespace {
constexpr const char* kSuccess = "GAMESKIT_REPORT_SUCCESS_OSTREL";
constexpr const char* kFailure = "GAMESKIT_REPORT_FAILURE_OSTREL";
}  // namespace

std::vector<std::pair<std::string, std::string>> OstrelGamesKitHttpService::pairs(
    const std::vector<std::pair<std::string, Text>>& fields) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [k, v] : fields)
        if (v && !v->empty()) out.emplace_back(k, *v);
    return out;
}

// Arguments are sent even when they are empty; only a missing context stops the call. listen()
// comes first so that an outcome raised during the call itself is not missed.
void OstrelGamesKitHttpService::call(const std::string& operation, const nlohmann::json& args) {
    auto ctx = OstrelGamesKitDeviceInfo::getExtContext();
    if (!ctx) return;
    listen();
    ctx->call(std::string(rt::DeviceKit::FUNCTION_PREFIX) + operation, args);
}

void OstrelGamesKitHttpService::listen() {
    auto ctx = OstrelGamesKitDeviceInfo::getExtContext();
    // One listener per context: a second one on the same context would dispatch each outcome
    // twice, while a new context needs its own.
    if (!ctx || m_listeningOn.lock() == ctx) return;
    m_listeningOn = ctx;
    // The context may outlive this service, so the listener checks the token before it touches
    // this.
    auto alive = aliveToken();
    ctx->addEventListener(rt::StatusEvent::STATUS, [this, alive](rt::Event& e) {
        if (alive.expired()) return;
        auto* status = dynamic_cast<rt::StatusEvent*>(&e);
        if (!status || (status->code() != kSuccess && status->code() != kFailure)) return;
        const std::string& level = status->level();
        // The text must hold exactly two '#', as type#response#url. For "2#ok#u", a is 1 and b is
        // 4, giving type 2, response "ok" and URL "u"; "2#ok" is dropped.
        auto a = level.find('#');
        auto b = a == std::string::npos ? a : level.find('#', a + 1);
        if (b == std::string::npos || level.find('#', b + 1) != std::string::npos) return;
        // This value stays when stoi throws on text that is no number or is out of int range, so
        // the outcome is still dispatched.
        int type = OstrelGamesKitHttpEvent::OSTRELGAMESKIT_HTTP_REQUEST_ERROR;
        try {
            type = std::stoi(level.substr(0, a));
        } catch (const std::exception&) {
        }
        OstrelGamesKitHttpEvent ev(OstrelGamesKitHttpEvent::OSTRELGAMESKIT_EVENT_HTTP_REQUEST_FINISHED,
                                   status->code() == kSuccess
                                       ? OstrelGamesKitHttpEvent::OSTRELGAMESKIT_kHTTPRequestSucceed
                                       : OstrelGamesKitHttpEvent::OSTRELGAMESKIT_kHTTPRequestFailed,
                                   level.substr(a + 1, b - a - 1), level.substr(b + 1), type);
        dispatchEvent(ev);
    });
}

namespace {
// The kit gets one argument, the list of pairs: uid 7 and rid 9 become
// [[["uid","7"],["rid","9"]]], and no pairs at all become [[]].
nlohmann::json pairsJson(const std::vector<std::pair<std::string, std::string>>& p) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [k, v] : p) list.push_back(nlohmann::json::array({k, v}));
    return nlohmann::json::array({list});
}
}  // namespace

void OstrelGamesKitHttpService::reportLoginEvent(const Text& userId, const Text& roleId, const Text& gameId,
                                                 const Text& platformId) {
    call("reportLoginEvent",
         pairsJson(pairs({{"uid", userId}, {"rid", roleId}, {"gameid", gameId}, {"platformid", platformId}})));
}

void OstrelGamesKitHttpService::reportActivateEvent(const Text& gameId, const Text& f, const Text& domain,
                                                    const Text& appId, const Text& versionId) {
    call("reportActivateEvent",
         pairsJson(
             pairs({{"gameid", gameId}, {"f", f}, {"domain", domain}, {"appid", appId}, {"versionid", versionId}})));
}

void OstrelGamesKitHttpService::reportDeactivateEvent() { call("reportDeactivateEvent"); }

// Unlike in pairs(), an empty string is sent; only an absent value is skipped.
void OstrelGamesKitHttpService::setter(const char* operation, const Text& v) {
    if (!v) return;
    call(operation, nlohmann::json::array({*v}));
}

unsigned OstrelGamesKitHttpService::getDevelopMode() {
    auto ctx = OstrelGamesKitDeviceInfo::getExtContext();
    if (!ctx) return 1;
    nlohmann::json answer = ctx->call(std::string(rt::DeviceKit::FUNCTION_PREFIX) + "getDevelopMode");
    if (answer.is_number_unsigned() || answer.is_number_integer()) return answer.get<unsigned>();
    // An answer in text is read as a number, so "0" gives 0; text that stoul rejects, and other
    // JSON types, fall through to 1.
    if (answer.is_string()) {
        try {
            return static_cast<unsigned>(std::stoul(answer.get<std::string>()));
        } catch (const std::exception&) {
        }
    }
    return 1;
}

void OstrelGamesKitHttpService::setDevelopMode(int mode) {
    if (mode != 0 && mode != 1) {
        OstrelGamesKitDeviceInfo::printLog("传入的模式不正确:" + std::to_string(mode));
        return;
    }
    call("setDevelopMode", nlohmann::json::array({mode}));
}

bool OstrelGamesKitHttpService::isIOS() {
    if (!m_ios) m_ios = OstrelGamesKitDeviceInfo::getAppType() == "ios";
    return *m_ios;
}

}  // namespace velmora
