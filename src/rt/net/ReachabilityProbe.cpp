/*
 * Turns the events of one HEAD load into a single yes or no. The status listener notes that a
 * server replied, and whichever of completion or error follows makes the report.
 */
#include "rt/net/ReachabilityProbe.hpp"

namespace velmora::rt {

ReachabilityProbe::ReachabilityProbe(std::string url, std::int64_t timeoutMs)
    : m_url(std::move(url)), m_timeoutMs(timeoutMs) {
    const auto colon = m_url.find("://");
    if (colon != std::string::npos) {
        std::string scheme = m_url.substr(0, colon);
        for (char& c : scheme)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        m_remote = scheme == "http" || scheme == "https";
    }
    m_loader.addEventListener(HTTPStatusEvent::HTTP_STATUS, [this](Event& e) {
        // A file missing from the asset roots also reports 404: only a server's answer counts.
        if (m_remote && static_cast<HTTPStatusEvent&>(e).status() > 0) m_answered = true;
    });
    m_loader.addEventListener(Event::COMPLETE, [this](Event&) { report(true); });
    // A server's 404 ends as an error, but its status event came first and set m_answered, so it
    // reports true; a refused connection reports false.
    m_loader.addEventListener(IOErrorEvent::IO_ERROR, [this](Event&) { report(m_answered); });
}

ReachabilityProbe::~ReachabilityProbe() { m_loader.close(); }

void ReachabilityProbe::start() {
    m_answered = false;
    m_available = false;
    URLRequest req;
    req.url = m_url;
    req.method = "HEAD";
    req.timeoutMs = m_timeoutMs;
    m_loader.load(req);
}

void ReachabilityProbe::stop() { m_loader.close(); }

void ReachabilityProbe::report(bool available) {
    m_available = available;
    dispatchEvent(REPORT);
}

}  // namespace velmora::rt
