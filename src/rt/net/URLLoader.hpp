#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "rt/events/EventDispatcher.hpp"
#include "rt/net/HTTPStatusEvent.hpp"
#include "rt/net/IOErrorEvent.hpp"
#include "rt/net/Network.hpp"
#include "rt/net/ProgressEvent.hpp"
#include "rt/net/URLRequest.hpp"

namespace velmora::rt {

// Loads the body of a URL or an asset file, asynchronously: nothing is dispatched inside load();
// events come from rt::net::pollNetwork() (once per frame, Phase::Loads).
//
// Events: ProgressEvent::PROGRESS while bytes arrive; HTTPStatusEvent::HTTP_STATUS when the reply
// is in; then Event::COMPLETE (status 2xx) or IOErrorEvent::IO_ERROR (no connection, missing file,
// non-2xx status, time-out). load() while a load runs cancels it first. close() cancels: nothing
// is dispatched for that load afterwards. Destroying the loader cancels too.
class URLLoader : public EventDispatcher {
public:
    URLLoader();
    ~URLLoader() override;

    void load(const URLRequest& request);
    void close();
    bool loading() const { return m_job != 0; }

    const std::vector<std::uint8_t>& data() const { return m_data; }
    std::string text() const { return std::string(m_data.begin(), m_data.end()); }
    int httpStatus() const { return m_status; }
    std::size_t bytesLoaded() const { return m_loaded; }
    std::size_t bytesTotal() const { return m_total; }

    // Called by the network layer for this loader's current job.
    struct Access;

private:
    friend struct Access;
    std::uint64_t m_job = 0;
    std::uint64_t m_serial = 0;  // bumped by every load() and close(): ends delivery of older events
    std::vector<std::uint8_t> m_data;
    int m_status = 0;
    std::size_t m_loaded = 0;
    std::size_t m_total = 0;
};

}  // namespace velmora::rt
