#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace velmora::rt {

// Outcome of opening a session.
struct FacebookSessionAnswer {
    bool success = false;
    bool userCancelled = false;
    std::string error;  // empty unless the attempt failed
};

using FacebookSessionHandler = std::function<void(const FacebookSessionAnswer&)>;
// Graph and dialog answers. A dialog answers null when the player cancelled it.
using FacebookJsonHandler = std::function<void(const nlohmann::json&)>;

// The social network's extension as the game uses it. Handlers are always called later, on the
// main thread (through the scheduler), never inside the call that passed them.
//
// The platform default is the unsupported one: isSupported() is false, there is never a session,
// a session request fails with "not supported", a Graph request answers an error object and a
// dialog answers null. Tests install a FakeFacebook with setInstance().
class Facebook {
public:
    virtual ~Facebook();

    static Facebook& instance();
    // Installs an implementation; null restores the unsupported default.
    static void setInstance(std::shared_ptr<Facebook> impl);

    virtual bool isSupported() const = 0;
    virtual void init(const std::string& appId) = 0;
    // The access token of the open session; empty without one.
    virtual std::string accessToken() const = 0;
    virtual bool isSessionOpen() const = 0;
    virtual void openSessionWithPermissions(const std::vector<std::string>& permissions,
                                            FacebookSessionHandler handler) = 0;
    virtual void closeSessionAndClearTokenInformation() = 0;
    virtual void requestWithGraphPath(const std::string& path, const nlohmann::json& params,
                                      const std::string& method, FacebookJsonHandler handler) = 0;
    virtual void dialog(const std::string& method, const nlohmann::json& params, FacebookJsonHandler handler,
                        bool allowNativeUI) = 0;
};

// The platform default.
class UnsupportedFacebook : public Facebook {
public:
    bool isSupported() const override { return false; }
    void init(const std::string&) override {}
    std::string accessToken() const override { return {}; }
    bool isSessionOpen() const override { return false; }
    void openSessionWithPermissions(const std::vector<std::string>& permissions,
                                    FacebookSessionHandler handler) override;
    void closeSessionAndClearTokenInformation() override {}
    void requestWithGraphPath(const std::string& path, const nlohmann::json& params, const std::string& method,
                              FacebookJsonHandler handler) override;
    void dialog(const std::string& method, const nlohmann::json& params, FacebookJsonHandler handler,
                bool allowNativeUI) override;
};

// A scripted stand-in for tests: supported, answers session requests, the "me" profile, other
// Graph paths and the request dialog as told, and records every call.
class FakeFacebook : public Facebook {
public:
    FakeFacebook();

    // How the next session requests end (default: success with token "fake-token").
    void setSessionAnswer(FacebookSessionAnswer answer, std::string token = "fake-token");
    // The answer to a Graph request of "me" (default: {"id":"100000000000001","name":"Test Player",
    // "email":"player@example.com"}); setGraphAnswer serves other paths.
    void setProfile(nlohmann::json profile);
    void setGraphAnswer(const std::string& path, nlohmann::json answer);
    // The answer of the next dialogs; null means the player cancels.
    void setDialogAnswer(nlohmann::json answer);
    // Opens a session at once, as if one had survived from an earlier run.
    void openSessionNow(std::string token = "fake-token");

    const std::vector<std::string>& calls() const { return m_calls; }
    const std::string& appId() const { return m_appId; }
    const std::vector<std::string>& lastPermissions() const { return m_lastPermissions; }
    const nlohmann::json& lastDialogParams() const { return m_lastDialogParams; }

    bool isSupported() const override { return true; }
    void init(const std::string& appId) override;
    std::string accessToken() const override { return m_open ? m_token : std::string(); }
    bool isSessionOpen() const override { return m_open; }
    void openSessionWithPermissions(const std::vector<std::string>& permissions,
                                    FacebookSessionHandler handler) override;
    void closeSessionAndClearTokenInformation() override;
    void requestWithGraphPath(const std::string& path, const nlohmann::json& params, const std::string& method,
                              FacebookJsonHandler handler) override;
    void dialog(const std::string& method, const nlohmann::json& params, FacebookJsonHandler handler,
                bool allowNativeUI) override;

private:
    FacebookSessionAnswer m_sessionAnswer;
    std::string m_nextToken = "fake-token";
    std::string m_token;
    bool m_open = false;
    std::string m_appId;
    std::map<std::string, nlohmann::json> m_graph;
    nlohmann::json m_dialogAnswer;
    std::vector<std::string> m_calls;
    std::vector<std::string> m_lastPermissions;
    nlohmann::json m_lastDialogParams;
    // Expires with this object. Its own token: a Facebook kit is not an event dispatcher.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace velmora::rt
