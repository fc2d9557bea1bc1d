#include "rt/time/Scheduler.hpp"

#include <exception>
#include <string>

#include "rt/base/Log.hpp"
#include "rt/base/WorldRegistry.hpp"
#include "rt/time/Clock.hpp"

namespace velmora::rt {

Scheduler& Scheduler::instance() {
    static Scheduler s;
    return s;
}

Scheduler::Scheduler() {
    WorldRegistry::add(this, "scheduler", WorldRegistry::Kind::Keep, [this] { clear(); });
}

std::uint64_t Scheduler::setTimeout(std::int64_t ms, std::function<void()> fn) {
    const std::uint64_t id = m_nextId++;
    if (!fn) return id;  // nothing to run: a valid id that is simply never pending
    const std::int64_t due = Clock::instance().nowMs() + (ms < 0 ? 0 : ms);
    m_queue.emplace(Key{due, id}, std::move(fn));
    m_byId.emplace(id, due);
    return id;
}

void Scheduler::clearTimeout(std::uint64_t id) {
    auto it = m_byId.find(id);
    if (it == m_byId.end()) return;
    m_queue.erase(Key{it->second, id});
    m_byId.erase(it);
}

bool Scheduler::pending(std::uint64_t id) const { return m_byId.count(id) != 0; }

void Scheduler::runDue() {
    const std::int64_t now = Clock::instance().nowMs();
    const std::uint64_t limit = m_nextId;  // calls added from here on wait for the next pass
    auto it = m_queue.begin();
    while (it != m_queue.end() && it->first.first <= now) {
        if (it->first.second >= limit) {
            ++it;
            continue;
        }
        const Key key = it->first;
        std::function<void()> fn = std::move(it->second);
        m_queue.erase(it);
        m_byId.erase(key.second);
        try {
            fn();
        } catch (const std::exception& e) {
            logError("scheduler", std::string("delayed call failed: ") + e.what());
        } catch (...) {
            logError("scheduler", "delayed call failed");
        }
        it = m_queue.upper_bound(key);
    }
}

std::optional<std::int64_t> Scheduler::nextDueMs() const {
    if (m_queue.empty()) return std::nullopt;
    return m_queue.begin()->first.first;
}

void Scheduler::clear() {
    // The calls are destroyed after the maps are empty: what they hold may cancel calls as it goes.
    auto dropped = std::move(m_queue);
    m_queue.clear();
    m_byId.clear();
}

}  // namespace velmora::rt
