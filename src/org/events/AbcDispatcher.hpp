#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "org/interfaces/ICommand.hpp"
#include "rt/registry/ClassRegistry.hpp"

namespace velmora {

// A bus listener. Its identity is the pointer: adding the same listener twice to one name keeps
// one entry, and removal needs the same pointer. Make one with AbcDispatcher::listener.
using BusListener = std::shared_ptr<const std::function<void(const IVOPtr&)>>;

// The application's event bus: names map to ordered listener lists. A name registered without a
// listener is a command: every dispatch creates a fresh command object of the class registered
// under that name (its full class path) and runs execute with the payload. Synchronous, one thread.
class AbcDispatcher {
public:
    AbcDispatcher() = delete;

    static BusListener listener(std::function<void(const IVOPtr&)> fn);

    // With a listener: appends it unless already in the name's list. Without: registers the
    // name's command trigger (once) and appends it.
    static void addEventListener(const std::string& name, BusListener fn = nullptr);
    // With a listener: removes it. Without: removes the command trigger and forgets the command.
    // The (possibly empty) list stays until the next dispatch of the name.
    static void removeEventListener(const std::string& name, const BusListener& fn = nullptr);
    // Calls a copy of the name's list in order; a listener removed meanwhile still runs in this
    // dispatch, one added meanwhile does not. An empty list is dropped afterwards.
    static void dispatchEvent(const std::string& name, const IVOPtr& payload = nullptr);
    // True while the name has a list, even an empty one.
    static bool hasEventListener(const std::string& name);

    // Command classes by full class path.
    static rt::ClassRegistry<ICommand>& commands();

private:
    static std::map<std::string, std::vector<BusListener>, std::less<>>& events();
    static std::map<std::string, BusListener, std::less<>>& triggers();
};

}  // namespace velmora
