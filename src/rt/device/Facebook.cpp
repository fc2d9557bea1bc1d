#include "rt/device/Facebook.hpp"

#include "rt/base/WorldRegistry.hpp"
#include "rt/time/Scheduler.hpp"

namespace velmora::rt {

namespace {

std::shared_ptr<Facebook>& installed() {
    static std::shared_ptr<Facebook> impl;
    [[maybe_unused]] static const bool registered = WorldRegistry::keepValue("facebook", impl, nullptr);
    return impl;
}

// Handlers run on a later scheduler pass, never inside the request.
void later(std::function<void()> fn) { Scheduler::instance().setTimeout(0, std::move(fn)); }

nlohmann::json errorObject(const std::string& message) { return {{"error", {{"message", message}}}}; }

}  // namespace

Facebook::~Facebook() = default;

Facebook& Facebook::instance() {
    if (!installed()) installed() = std::make_shared<UnsupportedFacebook>();
    return *installed();
}

void Facebook::setInstance(std::shared_ptr<Facebook> impl) { installed() = std::move(impl); }

void UnsupportedFacebook::openSessionWithPermissions(const std::vector<std::string>&, FacebookSessionHandler handler) {
    if (!handler) return;
    later([handler = std::move(handler)] { handler(FacebookSessionAnswer{false, false, "not supported"}); });
}

void UnsupportedFacebook::requestWithGraphPath(const std::string&, const nlohmann::json&, const std::string&,
                                               FacebookJsonHandler handler) {
    if (!handler) return;
    later([handler = std::move(handler)] { handler(errorObject("not supported")); });
}

void UnsupportedFacebook::dialog(const std::string&, const nlohmann::json&, FacebookJsonHandler handler, bool) {
    if (!handler) return;
    later([handler = std::move(handler)] { handler(nullptr); });
}

FakeFacebook::FakeFacebook() : m_sessionAnswer{true, false, {}} {
    m_graph["me"] = {{"id", "100000000000001"}, {"name", "Test Player"}, {"email", "player@example.com"}};
}

void FakeFacebook::setSessionAnswer(FacebookSessionAnswer answer, std::string token) {
    m_sessionAnswer = std::move(answer);
    m_nextToken = std::move(token);
}

void FakeFacebook::setProfile(nlohmann::json profile) { m_graph["me"] = std::move(profile); }

void FakeFacebook::setGraphAnswer(const std::string& path, nlohmann::json answer) { m_graph[path] = std::move(answer); }

void FakeFacebook::setDialogAnswer(nlohmann::json answer) { m_dialogAnswer = std::move(answer); }

void FakeFacebook::openSessionNow(std::string token) {
    m_token = std::move(token);
    m_open = true;
}

void FakeFacebook::init(const std::string& appId) {
    m_appId = appId;
    m_calls.push_back("init " + appId);
}

void FakeFacebook::openSessionWithPermissions(const std::vector<std::string>& permissions,
                                              FacebookSessionHandler handler) {
    std::string line = "open";
    for (const auto& p : permissions) line += " " + p;
    m_calls.push_back(line);
    m_lastPermissions = permissions;
    const auto answer = m_sessionAnswer;
    const auto token = m_nextToken;
    // The session state changes when the answer arrives, as it would after the login screen.
    later([this, alive = std::weak_ptr<bool>(m_alive), answer, token, handler = std::move(handler)] {
        if (alive.expired()) return;
        if (answer.success) {
            m_open = true;
            m_token = token;
        }
        if (handler) handler(answer);
    });
}

void FakeFacebook::closeSessionAndClearTokenInformation() {
    m_calls.push_back("close");
    m_open = false;
    m_token.clear();
}

void FakeFacebook::requestWithGraphPath(const std::string& path, const nlohmann::json&, const std::string& method,
                                        FacebookJsonHandler handler) {
    m_calls.push_back("graph " + path + " " + method);
    nlohmann::json answer;
    if (!m_open) {
        answer = errorObject("no open session");
    } else if (auto it = m_graph.find(path); it != m_graph.end()) {
        answer = it->second;
    } else {
        answer = errorObject("unknown path " + path);
    }
    if (!handler) return;
    later([handler = std::move(handler), answer = std::move(answer)] { handler(answer); });
}

void FakeFacebook::dialog(const std::string& method, const nlohmann::json& params, FacebookJsonHandler handler,
                          bool) {
    m_calls.push_back("dialog " + method);
    m_lastDialogParams = params;
    nlohmann::json answer = m_open ? m_dialogAnswer : nlohmann::json();
    if (!handler) return;
    later([handler = std::move(handler), answer = std::move(answer)] { handler(answer); });
}

}  // namespace velmora::rt
