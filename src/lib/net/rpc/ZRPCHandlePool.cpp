/*
 * Keeps an ordered handler list for each call name and runs it when that name is called.
 * Registration, removal and calls share one map in a single static pool.
 */
#include "lib/net/rpc/ZRPCHandlePool.hpp"

#include <algorithm>

#include "rt/base/WorldRegistry.hpp"

namespace velmora {

ZRPCHandlePool& ZRPCHandlePool::connect() {
    static ZRPCHandlePool pool;
    [[maybe_unused]] static const bool registered =
        rt::WorldRegistry::add(&pool, "push handlers", rt::WorldRegistry::Kind::Keep, [] { pool.clear(); });
    return pool;
}

void ZRPCHandlePool::newHandle(const std::string& name, const std::vector<ZRPCPushHandler>& handlers) {
    // Creates the entry even if no handler is given or all are null; call then finds an empty list
    // and does nothing.
    auto& obj = m_handles[name];
    obj.funcName = name;
    for (const auto& h : handlers) {
        if (!h) continue;
        // Erasing before appending keeps handlers unique: with A, B registered, adding A again
        // gives B, A.
        std::erase(obj.callBacks, h);
        obj.callBacks.push_back(h);
    }
}

void ZRPCHandlePool::removeHandle(const std::string& name, const std::vector<ZRPCPushHandler>& handlers) {
    auto it = m_handles.find(name);
    if (it == m_handles.end()) return;
    if (handlers.empty()) {
        m_handles.erase(it);
        return;
    }
    for (const auto& h : handlers) std::erase(it->second.callBacks, h);
    if (it->second.callBacks.empty()) m_handles.erase(it);
}

std::vector<ZRPCPushHandler> ZRPCHandlePool::handlers(const std::string& name) const {
    auto it = m_handles.find(name);
    return it == m_handles.end() ? std::vector<ZRPCPushHandler>{} : it->second.callBacks;
}

void ZRPCHandlePool::call(const std::string& name, const WireValue::Array& args) {
    // A snapshot: handlers may change the registry while they run.
    const auto list = handlers(name);
    // The copied shared pointers keep a handler alive even if it removes itself; an empty function
    // would throw if called, hence the second test.
    for (const auto& h : list)
        if (h && *h) (*h)(args);
}

}  // namespace velmora
