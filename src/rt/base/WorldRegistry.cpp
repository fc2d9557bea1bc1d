#include "rt/base/WorldRegistry.hpp"

#include <algorithm>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "rt/base/Log.hpp"

namespace velmora::rt {
namespace {

struct Entry {
    const void* key;
    std::string name;
    WorldRegistry::Kind kind;
    std::function<void()> reset;
};

struct State {
    std::mutex mutex;
    std::vector<Entry> entries;  // oldest first
    bool resetting = false;
};

State& state() {
    // Never destroyed: objects may still unregister during static destruction.
    static State* s = new State();
    return *s;
}

// A hook that throws is logged and the reset goes on with the next one.
void runHook(const Entry& e) {
    try {
        e.reset();
    } catch (const std::exception& ex) {
        logError("world", "reset of " + e.name + " failed: " + ex.what());
    } catch (...) {
        logError("world", "reset of " + e.name + " failed");
    }
}

// Takes the newest Drop entry out of the registry.
std::optional<Entry> takeNewestDrop() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    for (auto it = s.entries.rbegin(); it != s.entries.rend(); ++it) {
        if (it->kind != WorldRegistry::Kind::Drop) continue;
        Entry e = std::move(*it);
        s.entries.erase(std::next(it).base());
        return e;
    }
    return std::nullopt;
}

bool hasDrop() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return std::any_of(s.entries.begin(), s.entries.end(),
                       [](const Entry& e) { return e.kind == WorldRegistry::Kind::Drop; });
}

void runKeepEntries() {
    std::vector<const void*> keys;
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        for (auto it = s.entries.rbegin(); it != s.entries.rend(); ++it)
            if (it->kind == WorldRegistry::Kind::Keep) keys.push_back(it->key);
    }
    for (const void* key : keys) {
        std::optional<Entry> copy;
        {
            auto& s = state();
            std::lock_guard lock(s.mutex);
            auto it = std::find_if(s.entries.begin(), s.entries.end(), [&](const Entry& e) { return e.key == key; });
            if (it != s.entries.end() && it->kind == WorldRegistry::Kind::Keep) copy = *it;
        }
        if (copy) runHook(*copy);  // a hook earlier in this pass may have removed it
    }
}

}  // namespace

bool WorldRegistry::add(const void* key, std::string_view name, Kind kind, std::function<void()> reset) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (std::any_of(s.entries.begin(), s.entries.end(), [&](const Entry& e) { return e.key == key; })) return false;
    s.entries.push_back(Entry{key, std::string(name), kind, std::move(reset)});
    return true;
}

void WorldRegistry::remove(const void* key) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.entries, [&](const Entry& e) { return e.key == key; });
}

bool WorldRegistry::contains(const void* key) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return std::any_of(s.entries.begin(), s.entries.end(), [&](const Entry& e) { return e.key == key; });
}

void WorldRegistry::resetAll() {
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        if (s.resetting) return;
        s.resetting = true;
    }
    // A hook that keeps making objects (a destructor reaching for a singleton) is cut off after
    // a few rounds instead of looping forever.
    constexpr int kMaxRounds = 4;
    for (int round = 0; round < kMaxRounds; ++round) {
        while (auto e = takeNewestDrop()) runHook(*e);
        runKeepEntries();
        if (!hasDrop()) break;
        if (round + 1 == kMaxRounds) logWarn("world", "objects were still being made while the world was reset");
    }
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.resetting = false;
}

}  // namespace velmora::rt
