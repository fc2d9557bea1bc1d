#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rt/events/Event.hpp"

namespace velmora::rt {

using Listener = std::function<void(Event&)>;
using ListenerId = std::uint64_t;

// Listener registry with priorities. Non-display objects (loaders, timers, sounds) dispatch at
// the target only; the display tree overrides dispatchEvent to add capture and bubbling and
// calls invokeListeners for each node on the path.
//
// Listeners run in priority order (higher first), then registration order. A listener removed
// during a dispatch is not called afterwards; one added during a dispatch waits for the next.
// The dispatcher may be destroyed by one of its own listeners: dispatch stops there safely.
class EventDispatcher {
public:
    EventDispatcher();
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    ListenerId addEventListener(const std::string& type, Listener fn, bool useCapture = false, int priority = 0);
    void removeEventListener(ListenerId id);
    void removeEventListeners(const std::string& type);
    void removeAllEventListeners();
    bool hasEventListener(const std::string& type) const;
    // True when a listener for the type is registered for the given phase.
    bool hasEventListener(const std::string& type, bool useCapture) const;
    // hasEventListener(type) without building a string, and answered without a search for
    // most types nobody listens for here.
    bool listensFor(std::string_view type) const { return listensFor(type, typeBit(type)); }
    // The same with typeBit(type) worked out by the caller (asking many dispatchers in turn).
    bool listensFor(std::string_view type, std::uint64_t bit) const {
        return (m_typeBits & bit) != 0 && hasListenerOfType(type);
    }
    // One of 64 bits for a type (types sharing a bit are told apart by a search).
    static std::uint64_t typeBit(std::string_view type) {
        const std::size_t n = type.size();
        if (n == 0) return 1;
        const unsigned h = static_cast<unsigned>(n) * 7u + static_cast<unsigned char>(type[0]) +
                           3u * static_cast<unsigned char>(type[n - 1]) + 5u * static_cast<unsigned char>(type[n / 2]);
        return std::uint64_t(1) << (h & 63u);
    }

    // Dispatches at this object (target phase). Returns false when a listener prevented the default.
    virtual bool dispatchEvent(Event& event);
    // Convenience: dispatches a plain Event of the type.
    bool dispatchEvent(const std::string& type) {
        Event e(type);
        return dispatchEvent(e);
    }

    // Calls this object's listeners for the event's type and the given phase (capture listeners
    // when capture is true). Returns false when this object was destroyed by a listener.
    bool invokeListeners(Event& event, bool capture);

    // A token that expires when this object is destroyed (lets callers detect self-destruction).
    std::weak_ptr<bool> aliveToken() const { return m_alive; }

private:
    bool hasListenerOfType(std::string_view type) const;
    void recountTypes();
    struct Entry {
        ListenerId id;
        std::string type;
        Listener fn;
        bool capture;
        int priority;
        std::uint64_t order;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> m_entries;
    std::shared_ptr<bool> m_alive;
    std::uint64_t m_typeBits = 0;  // typeBit of every registered listener's type
    std::uint64_t m_nextOrder = 0;
};

}  // namespace velmora::rt
