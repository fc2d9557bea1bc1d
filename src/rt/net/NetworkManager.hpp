#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "rt/net/URLRequest.hpp"

namespace velmora::rt {
class URLLoader;
}

namespace velmora::rt::net {

// Runs every load in flight on the calling thread: network loads through one libcurl multi
// handle, asset files read on the next poll. A job belongs to one URLLoader; cancel() drops it
// without any further event.
class NetworkManager {
public:
    static NetworkManager& instance();

    std::uint64_t start(URLLoader& owner, const URLRequest& request);
    void cancel(std::uint64_t job);
    void poll();
    std::size_t active() const;
    // Blocks until a load is ready for the next poll() to deliver (a reply finished or failed, a
    // file or refused load) or `until` passes, whichever is first; dispatches nothing. Returns
    // whether a load is ready. With nothing in flight it just waits until `until`.
    [[nodiscard]] bool waitUntilReady(std::chrono::steady_clock::time_point until);

    // Largest reply body accepted; a longer one fails the load with an I/O error.
    static constexpr std::size_t kMaxBody = std::size_t{256} << 20;

    struct Impl;

private:
    NetworkManager();
    std::unique_ptr<Impl> m_impl;
};

}  // namespace velmora::rt::net
