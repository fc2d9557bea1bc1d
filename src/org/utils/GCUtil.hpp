#pragma once
#include <cstdint>
#include <memory>

#include "org/core/Singleton.hpp"
#include "rt/display/DisplayObject.hpp"

namespace velmora {

// Tears display subtrees down (detach, stop, clear drawings, give pictures back) and then asks
// for a full memory collection, at most once every 10,000 ms of the app clock.
class GCUtil : public Singleton<GCUtil> {
public:
    explicit GCUtil(Token) {}

    // Detaches the object; a container is emptied (clips torn down recursively, shapes cleared,
    // pictures given back: a shared library picture loses one count, any other picture is freed);
    // other containers and text fields are only detached. Nothing for null.
    void removeDisplayObject(const std::shared_ptr<rt::DisplayObject>& obj);

    // The app-clock time of the last forced collection (0 at start).
    std::int64_t lastGCcall = 0;
    // How many collections were asked for (the runtime's collector may do nothing).
    std::uint64_t collectionsRequested() const { return m_requests; }

private:
    void collect();
    std::uint64_t m_requests = 0;
};

}  // namespace velmora
