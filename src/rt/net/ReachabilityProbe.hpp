#pragma once
#include <cstdint>
#include <string>

#include "rt/events/EventDispatcher.hpp"
#include "rt/net/URLLoader.hpp"

namespace velmora::rt {

// Watches one address and reports once whether it answers. start() sends a HEAD request; any
// HTTP answer (whatever its status) counts as available, no answer (refused, unresolvable,
// timed out) as not available. A relative address is available when it resolves in the asset
// roots. The report is one REPORT ("status") event on a later poll; read available() in the listener.
// start() again probes again; stop() cancels without a report.
class ReachabilityProbe : public EventDispatcher {
public:
    explicit ReachabilityProbe(std::string url, std::int64_t timeoutMs = 10000);
    ~ReachabilityProbe() override;

    void start();
    void stop();
    bool running() const { return m_loader.loading(); }
    bool available() const { return m_available; }
    const std::string& url() const { return m_url; }

    static constexpr const char* REPORT = "status";

private:
    void report(bool available);

    std::string m_url;
    std::int64_t m_timeoutMs;
    URLLoader m_loader;
    bool m_available = false;
    bool m_answered = false;
    bool m_remote = false;
};

}  // namespace velmora::rt
