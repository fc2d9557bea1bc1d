#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace velmora::rt {

// One-shot delayed calls on the program clock. Calls run on the main thread from runDue() (the
// frame loop's timer phase, or Clock::advance in virtual mode), in due-time order, ties in
// creation order. A call added while runDue() runs waits for the next runDue() unless its due
// time has already been reached and it sorts after the running one (the same pass picks it up),
// so a zero delay never runs inside the call that made it.
class Scheduler {
public:
    static Scheduler& instance();

    // Schedules fn to run ms milliseconds from now (negative counts as 0). Ids start at 1 and
    // are never reused, so 0 can mean "none".
    std::uint64_t setTimeout(std::int64_t ms, std::function<void()> fn);
    // Cancels a pending call; unknown, finished or 0 ids are ignored.
    void clearTimeout(std::uint64_t id);
    bool pending(std::uint64_t id) const;
    std::size_t pendingCount() const { return m_byId.size(); }

    // Runs every call whose due time is at or before Clock::nowMs(). A call that throws is
    // logged and dropped; the rest still run.
    void runDue();
    // Due time of the earliest pending call.
    std::optional<std::int64_t> nextDueMs() const;

    // Drops every pending call (tests, shutdown).
    void clear();

private:
    Scheduler();  // registers with the world registry: a reset drops every pending call
    using Key = std::pair<std::int64_t, std::uint64_t>;  // due time, id (id = creation order)
    std::map<Key, std::function<void()>> m_queue;
    std::map<std::uint64_t, std::int64_t> m_byId;
    std::uint64_t m_nextId = 1;
};

}  // namespace velmora::rt
