/*
 * Delivers events by name through two maps: one holds the ordered listeners of a name, the other
 * remembers which of them is the name's command trigger. The trigger sits in the same list as
 * ordinary listeners, so dispatch treats both alike. It looks up the command class only when it
 * runs, so a class may be registered after its name, provided that happens before the name is
 * dispatched.
 */
#include "org/events/AbcDispatcher.hpp"

#include <algorithm>

#include "rt/base/Log.hpp"
#include "rt/base/WorldRegistry.hpp"

namespace velmora {

std::map<std::string, std::vector<BusListener>, std::less<>>& AbcDispatcher::events() {
    static std::map<std::string, std::vector<BusListener>, std::less<>> e;
    // The static flag makes the clearing hook register once, on the first call, when the map
    // already exists.
    [[maybe_unused]] static const bool registered =
        rt::WorldRegistry::add(&e, "bus listeners", rt::WorldRegistry::Kind::Keep, [] {
            // Moving the contents out delays the listeners' destruction until the lambda ends,
            // when the map is already empty. A destructor that calls back into the bus then does
            // not meet a map in the middle of being cleared.
            auto dropped = std::move(e);
            e.clear();
        });
    return e;
}

std::map<std::string, BusListener, std::less<>>& AbcDispatcher::triggers() {
    static std::map<std::string, BusListener, std::less<>> t;
    [[maybe_unused]] static const bool registered =
        rt::WorldRegistry::add(&t, "bus command triggers", rt::WorldRegistry::Kind::Keep, [] {
            auto dropped = std::move(t);
            t.clear();
        });
    return t;
}

rt::ClassRegistry<ICommand>& AbcDispatcher::commands() {
    static rt::ClassRegistry<ICommand> r;
    [[maybe_unused]] static const bool registered =
        rt::WorldRegistry::add(&r, "bus commands", rt::WorldRegistry::Kind::Keep, [] { r.clear(); });
    return r;
}

BusListener AbcDispatcher::listener(std::function<void(const IVOPtr&)> fn) {
    return std::make_shared<const std::function<void(const IVOPtr&)>>(std::move(fn));
}

void AbcDispatcher::addEventListener(const std::string& name, BusListener fn) {
    if (fn) {
        auto& list = events()[name];
        if (std::find(list.begin(), list.end(), fn) == list.end()) list.push_back(std::move(fn));
        return;
    }
    // A repeated call without a listener stops here, so the command is not appended twice.
    if (triggers().count(name)) return;
    // The name is captured by copy because the trigger outlives the caller's string.
    BusListener trigger = listener([name](const IVOPtr& payload) {
        std::shared_ptr<ICommand> command = commands().create(name);
        if (!command) {
            rt::logWarn("bus", "no command class for " + name);
            return;
        }
        command->execute(payload);
    });
    // The second pointer kept here lets removeEventListener find the trigger in the list, since
    // the caller never receives it.
    triggers()[name] = trigger;
    events()[name].push_back(std::move(trigger));
}

void AbcDispatcher::removeEventListener(const std::string& name, const BusListener& fn) {
    auto it = events().find(name);
    if (it == events().end()) return;
    auto& list = it->second;
    if (fn) {
        list.erase(std::remove(list.begin(), list.end(), fn), list.end());
        return;
    }
    auto t = triggers().find(name);
    if (t == triggers().end()) return;
    list.erase(std::remove(list.begin(), list.end(), t->second), list.end());
    triggers().erase(t);
}

void AbcDispatcher::dispatchEvent(const std::string& name, const IVOPtr& payload) {
    auto it = events().find(name);
    if (it == events().end()) return;
    // Copying the shared pointers keeps a listener alive even if it removes itself while running.
    std::vector<BusListener> snapshot = it->second;
    // No null check is needed: addEventListener turns a null listener into a trigger before it
    // reaches the list.
    for (const auto& fn : snapshot) (*fn)(payload);
    // The map may have changed during the dispatch: look the name up again.
    it = events().find(name);
    if (it != events().end() && it->second.empty()) events().erase(it);
}

bool AbcDispatcher::hasEventListener(const std::string& name) { return events().count(name) != 0; }

}  // namespace velmora
