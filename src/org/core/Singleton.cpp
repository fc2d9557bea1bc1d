/*
 * Keeps a list of keyed destroyers and runs them newest first.
 */
#include "org/core/Singleton.hpp"

#include <algorithm>
#include <utility>

namespace velmora {
namespace {
std::vector<std::pair<void*, std::function<void()>>>& entries() {
    static std::vector<std::pair<void*, std::function<void()>>> e;
    return e;
}
}  // namespace

void SingletonRegistry::add(void* key, std::function<void()> destroyer) {
    entries().emplace_back(key, std::move(destroyer));
}

void SingletonRegistry::remove(void* key) {
    auto& e = entries();
    e.erase(std::remove_if(e.begin(), e.end(), [&](const auto& p) { return p.first == key; }), e.end());
}

void SingletonRegistry::destroyAll() {
    while (!entries().empty()) {
        // The entry is taken off the list before it runs, so a destroyer may call add or remove;
        // anything it adds is destroyed by the same loop.
        auto entry = std::move(entries().back());
        entries().pop_back();
        entry.second();
    }
}

}  // namespace velmora
