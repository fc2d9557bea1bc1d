#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "lib/net/rpc/ZRPCHandleObject.hpp"

namespace velmora {

// Process-wide registry of handlers for calls that the server pushes after the results of a
// batch. The game registers none, so pushed calls normally do nothing.
class ZRPCHandlePool {
public:
    // The pool, created on first use.
    static ZRPCHandlePool& connect();

    // Registers handlers under a name. A handler already registered under the name moves to its
    // newest place (each handler stands once). Null handlers are ignored.
    void newHandle(const std::string& name, const std::vector<ZRPCPushHandler>& handlers);
    void newHandleObject(const ZRPCHandleObject& object) { newHandle(object.funcName, object.callBacks); }
    // Removes the given handlers of the name, or all of them when none are given.
    void removeHandle(const std::string& name, const std::vector<ZRPCPushHandler>& handlers = {});
    // Runs each handler of the name with the arguments, in order; nothing for an unknown name.
    // Handlers added or removed while running take effect for the next call.
    void call(const std::string& name, const WireValue::Array& args);

    std::vector<ZRPCPushHandler> handlers(const std::string& name) const;
    // Drops every handler (tests).
    void clear() { m_handles.clear(); }

private:
    ZRPCHandlePool() = default;
    std::map<std::string, ZRPCHandleObject, std::less<>> m_handles;
};

}  // namespace velmora
