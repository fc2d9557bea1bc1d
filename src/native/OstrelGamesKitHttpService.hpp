#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "org/core/Singleton.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace velmora::rt {
class ExtensionContext;
}

namespace velmora {

// The reports the device kit sends on its own (login, activation, deactivation) and its setters.
// Each does nothing when the kit is not available. Once the kit context exists, the kit's report
// outcomes are dispatched here as OstrelGamesKitHttpEvent "http_request_finished".
class OstrelGamesKitHttpService : public Singleton<OstrelGamesKitHttpService>, public rt::EventDispatcher {
public:
    using Text = std::optional<std::string>;
    explicit OstrelGamesKitHttpService(Token) {}

    // "reportLoginEvent" with the pairs uid, rid, gameid, platformid (absent or empty values left out).
    void reportLoginEvent(const Text& userId, const Text& roleId, const Text& gameId, const Text& platformId);
    void reportActivateEvent(const Text& gameId, const Text& f, const Text& domain, const Text& appId,
                             const Text& versionId);
    void reportDeactivateEvent();
    void setGameID(const Text& v) { setter("setGameID", v); }
    void setF(const Text& v) { setter("setF", v); }
    void setDomain(const Text& v) { setter("setDomain", v); }
    void setAppID(const Text& v) { setter("setAppID", v); }
    void setVersionID(const Text& v) { setter("setVersionID", v); }
    void setPlatformID(const Text& v) { setter("setPlatformID", v); }
    void setUserID(const Text& v) { setter("setUserID", v); }
    void setRoleID(const Text& v) { setter("setRoleID", v); }
    // 1 when the kit or its answer is absent.
    unsigned getDevelopMode();
    // Only 0 or 1 are sent; another mode is written to the kit's log.
    void setDevelopMode(int mode);
    // The app type is "ios" (asked once).
    bool isIOS();

    // The [key, value] pairs of a report: keys with an absent or empty value are left out.
    static std::vector<std::pair<std::string, std::string>> pairs(
        const std::vector<std::pair<std::string, Text>>& fields);

private:
    void setter(const char* operation, const Text& v);
    void call(const std::string& operation, const nlohmann::json& args = nlohmann::json::array());
    void listen();
    std::weak_ptr<rt::ExtensionContext> m_listeningOn;  // the kit context whose reports reach us
    std::optional<bool> m_ios;
};

}  // namespace velmora
