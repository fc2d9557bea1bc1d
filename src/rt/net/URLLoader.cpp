/*
 * Holds the state of one load at a time, while NetworkManager does the transfer and knows it by
 * job number.
 */
#include "rt/net/URLLoader.hpp"

#include "rt/net/NetworkManager.hpp"

namespace velmora::rt {

URLLoader::URLLoader() = default;

URLLoader::~URLLoader() { close(); }

void URLLoader::load(const URLRequest& request) {
    close();
    m_data.clear();
    m_status = 0;
    m_loaded = 0;
    m_total = 0;
    m_job = net::NetworkManager::instance().start(*this, request);
}

void URLLoader::close() {
    ++m_serial;
    if (m_job == 0) return;
    const auto job = m_job;
    // Cleared before cancel(), so loading() is already false during that call.
    m_job = 0;
    net::NetworkManager::instance().cancel(job);
}

}  // namespace velmora::rt
