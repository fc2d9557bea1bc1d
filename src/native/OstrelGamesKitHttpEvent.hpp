/*
 * Carries the outcome of one kit report to listeners as four values set at construction: status,
 * response text, URL and request type. The event name says only that a request finished, so a
 * listener reads the status to tell success from failure. The string getters return references
 * into the event, valid only while it exists.
 */
#pragma once
#include <string>

#include "rt/events/Event.hpp"

namespace velmora {

// The outcome of a report the device kit sent on its own.
class OstrelGamesKitHttpEvent : public rt::Event {
public:
    // Also used as the request type when the number in the kit's text can't be read, so it can
    // arrive with a succeeded status too.
    static constexpr int OSTRELGAMESKIT_HTTP_REQUEST_ERROR = -1;
    static constexpr int OSTRELGAMESKIT_LAUNCH_REPORT_REQUEST = 1;
    static constexpr int OSTRELGAMESKIT_LOGIN_REPORT_REQUEST = 2;
    static constexpr int OSTRELGAMESKIT_END_REPORT_REQUEST = 3;
    static constexpr const char* OSTRELGAMESKIT_EVENT_HTTP_REQUEST_FINISHED = "http_request_finished";
    static constexpr const char* OSTRELGAMESKIT_kHTTPRequestSucceed = "request_succeed";
    static constexpr const char* OSTRELGAMESKIT_kHTTPRequestFailed = "request_failed";

    OstrelGamesKitHttpEvent(std::string type, std::string status, std::string response, std::string url,
                            int requestType)
        : rt::Event(std::move(type)),
          m_status(std::move(status)),
          m_response(std::move(response)),
          m_url(std::move(url)),
          m_requestType(requestType) {}

    const std::string& getEventStatus() const { return m_status; }
    const std::string& getResponseString() const { return m_response; }
    const std::string& getOriginalURL() const { return m_url; }
    int getRequestType() const { return m_requestType; }

private:
    std::string m_status;
    std::string m_response;
    std::string m_url;
    int m_requestType;
};

}  // namespace velmora
