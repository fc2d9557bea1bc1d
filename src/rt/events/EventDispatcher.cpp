/*
 * Keeps listeners in one list sorted by priority and calls them from a snapshot, so they may add
 * or remove entries while running. A removed entry is flagged as well as taken out, because a
 * running snapshot still shares it. m_typeBits mirrors the types in the list so that lookups can
 * end early, and each change to the list must keep it in step.
 */
#include "rt/events/EventDispatcher.hpp"

#include <algorithm>
#include <atomic>

namespace velmora::rt {
namespace {
// Shared by all dispatchers, so an id from one does not match an entry of another.
std::atomic<ListenerId> g_nextId{1};
}

EventDispatcher::EventDispatcher() : m_alive(std::make_shared<bool>(true)) {}

EventDispatcher::~EventDispatcher() {
    for (auto& e : m_entries) e->removed = true;
}

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener fn, bool useCapture, int priority) {
    auto e = std::make_shared<Entry>();
    e->id = g_nextId++;
    e->type = type;
    e->fn = std::move(fn);
    e->capture = useCapture;
    e->priority = priority;
    e->order = m_nextOrder++;
    // Keep the list sorted: higher priority first, then registration order.
    auto pos = std::find_if(m_entries.begin(), m_entries.end(),
                            [&](const std::shared_ptr<Entry>& x) { return x->priority < priority; });
    // Read before e is moved into the list.
    ListenerId id = e->id;
    m_typeBits |= typeBit(e->type);
    // With priorities 5, 0, 0 listed, a new 0 goes last and a new 3 goes right after the 5.
    m_entries.insert(pos, std::move(e));
    return id;
}

void EventDispatcher::recountTypes() {
    // Types can share a bit, so a removal cannot just clear its own bit; the mask is rebuilt from
    // the entries left.
    m_typeBits = 0;
    for (const auto& e : m_entries) m_typeBits |= typeBit(e->type);
}

bool EventDispatcher::hasListenerOfType(std::string_view type) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const auto& e) { return e->type == type; });
}

void EventDispatcher::removeEventListener(ListenerId id) {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if ((*it)->id == id) {
            (*it)->removed = true;
            m_entries.erase(it);
            recountTypes();
            return;
        }
    }
}

void EventDispatcher::removeEventListeners(const std::string& type) {
    std::erase_if(m_entries, [&](const std::shared_ptr<Entry>& e) {
        if (e->type != type) return false;
        e->removed = true;
        return true;
    });
    recountTypes();
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& e : m_entries) e->removed = true;
    m_entries.clear();
    m_typeBits = 0;
}

bool EventDispatcher::hasEventListener(const std::string& type) const { return listensFor(type); }

bool EventDispatcher::hasEventListener(const std::string& type, bool useCapture) const {
    // A clear bit proves that nobody listens for the type; a set bit may belong to another type,
    // so the search decides.
    if ((m_typeBits & typeBit(type)) == 0) return false;
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const auto& e) { return e->type == type && e->capture == useCapture; });
}

bool EventDispatcher::invokeListeners(Event& event, bool capture) {
    if ((m_typeBits & typeBit(event.type())) == 0) return true;
    std::vector<std::shared_ptr<Entry>> snapshot;
    for (auto& e : m_entries)
        if (e->type == event.type() && e->capture == capture) snapshot.push_back(e);
    if (snapshot.empty()) return true;
    std::weak_ptr<bool> alive = m_alive;
    for (auto& e : snapshot) {
        if (e->removed) continue;
        Listener fn = e->fn;  // the listener may remove itself (and its closure) while running
        fn(event);
        // Once a listener has destroyed this object no member may be touched, so the check uses
        // only the local token.
        if (alive.expired()) return false;
        if (event.immediatePropagationStopped()) break;
    }
    return true;
}

bool EventDispatcher::dispatchEvent(Event& event) {
    event.resetPropagation();
    event.setTarget(this);
    event.setCurrentTarget(this);
    event.setEventPhase(EventPhase::AtTarget);
    std::weak_ptr<bool> alive = m_alive;
    // Only listeners registered without useCapture run here, as this plain dispatch has no capture
    // phase.
    invokeListeners(event, false);
    if (!alive.expired()) event.setCurrentTarget(nullptr);
    return !event.isDefaultPrevented();
}

}  // namespace velmora::rt
