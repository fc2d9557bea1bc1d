/*
 * Passes notification requests to a native extension as named calls with JSON arguments, and turns
 * its status events into events of this object. Every request first gets its context from
 * context(), which reuses the live one or creates one and subscribes to it; when that fails the
 * request is dropped. dispose() undoes both steps, and a later request starts again with a new
 * context.
 */
#include "native/LocalNotification.hpp"

#include <nlohmann/json.hpp>

#include "rt/device/ExtensionContext.hpp"
#include "rt/device/LocalNotificationKit.hpp"
#include "rt/device/StatusEvent.hpp"

namespace velmora {

namespace {
constexpr const char* kReceived = "GAMES_OSTREL_RECEIVE_LOCAL_NOTIFICATION";

// The kit's received-notification event: its data is the status event's level text.
class LocalNotificationDataEvent : public rt::Event {
public:
    explicit LocalNotificationDataEvent(std::string data)
        : rt::Event(LocalNotification::DIZUREZEZAD_LOCAL_NOTIFICATION_EVENT), m_data(std::move(data)) {}
    const std::string& data() const { return m_data; }

private:
    std::string m_data;
};
}  // namespace

// Creating the context now puts the status listener in place before the first request. A failure
// can be ignored, since the next use tries again.
LocalNotification::LocalNotification(Token) { (void)context(); }

LocalNotification::~LocalNotification() { dispose(); }

std::shared_ptr<rt::ExtensionContext> LocalNotification::context() {
    // A context that was disposed elsewhere counts as missing and is replaced, with a new
    // listener.
    if (m_context && !m_context->disposed()) return m_context;
    m_context = rt::ExtensionContext::createExtensionContext(rt::LocalNotificationKit::EXTENSION_ID);
    if (m_context) {
        // The listener captures this, so it must not outlive the object; the id is kept so that
        // dispose() can remove it.
        m_statusId = m_context->addEventListener(rt::StatusEvent::STATUS, [this](rt::Event& e) {
            auto* status = dynamic_cast<rt::StatusEvent*>(&e);
            // Other events and status codes are dropped silently.
            if (!status || status->code() != kReceived) return;
            // The event lives only for this dispatch, so a listener that needs the data later has
            // to copy it.
            LocalNotificationDataEvent event(status->level());
            dispatchEvent(event);
        });
    }
    return m_context;
}

void LocalNotification::registerLocalNotification(std::int64_t id, std::int64_t delaySeconds, const std::string& body,
                                                  std::int64_t repeat, const std::string& action) {
    // Tested before context(), so a refused request does not create one.
    if (id == 0 || delaySeconds == 0 || body.empty()) return;
    auto ctx = context();
    if (!ctx) return;
    // The explicit array() matters: a plain brace list of pairs that start with a text would
    // become a JSON object. Id 7, delay 60, repeat 0 and body "Hi" give
    // [["id","7"],["ft","60"],["rt","0"],["bd","Hi"]], and the whole list is then sent as a single
    // argument.
    nlohmann::json pairs = nlohmann::json::array({{"id", std::to_string(id)},
                                                  {"ft", std::to_string(delaySeconds)},
                                                  {"rt", std::to_string(repeat)},
                                                  {"bd", body}});
    // As pairs is an array, this appends one more two-entry array.
    if (!action.empty()) pairs.push_back({"act", action});
    (void)ctx->call("registerLocalNotification", nlohmann::json::array({pairs}));
}

void LocalNotification::cancelLocalNotification(std::int64_t id) {
    if (id <= 0) return;
    if (auto ctx = context()) (void)ctx->call("cancelLocalNotification", nlohmann::json::array({id}));
}

void LocalNotification::cancelAllLocalNotification() {
    if (auto ctx = context()) (void)ctx->call("cancelAllLocalNotification");
}

int LocalNotification::getAppBadgeNumber() {
    auto ctx = context();
    if (!ctx) return 0;
    // The answer may be a number or a text: 7 and "7" both give 7, and any other kind gives 0.
    const nlohmann::json answer = ctx->call("getAppBadgeNumber");
    if (answer.is_number_integer()) return answer.get<int>();
    if (answer.is_string()) {
        try {
            // Throws when the text does not start with a number or the number does not fit an int;
            // both cases read as 0.
            return std::stoi(answer.get<std::string>());
        } catch (const std::exception&) {
            return 0;
        }
    }
    return 0;
}

void LocalNotification::resetApplicationBadgeNumber(int number) {
    if (auto ctx = context()) (void)ctx->call("resetAppBadgeNumber", nlohmann::json::array({number < 0 ? 0 : number}));
}

void LocalNotification::printLog(const std::string& text) {
    if (auto ctx = context()) (void)ctx->call("printLog", nlohmann::json::array({text}));
}

// Can be called repeatedly, as it returns at once without a context. The listener goes first, so
// that nothing sent while the context is being disposed reaches this object through it.
void LocalNotification::dispose() {
    if (!m_context) return;
    if (m_statusId) m_context->removeEventListener(m_statusId);
    m_statusId = 0;
    m_context->dispose();
    m_context.reset();
}

}  // namespace velmora
