/*
 * Maps extension ids to implementations and carries status reports back to the contexts. find()
 * looks at installed extensions first, then at the uninstalled ids, then at the two built-in kits.
 * track() stores each new context as a weak reference, and sendStatus() walks that list to
 * dispatch an event to the live ones with a matching id. All of it works on one static
 * RegistryState.
 */
#include "rt/device/ExtensionRegistry.hpp"

#include <map>
#include <set>

#include "rt/base/WorldRegistry.hpp"
#include "rt/device/DeviceKit.hpp"
#include "rt/device/ExtensionContext.hpp"
#include "rt/device/LocalNotificationKit.hpp"

namespace velmora::rt {

namespace {

struct RegistryState {
    std::map<std::string, std::shared_ptr<NativeExtension>, std::less<>> installed;
    // Ids listed here hide a built-in kit too; erasing from installed alone would let find() fall
    // back to it.
    std::set<std::string, std::less<>> uninstalled;
    // Weak, so the list does not keep a context alive after its owner drops it.
    std::vector<std::weak_ptr<ExtensionContext>> contexts;
};

RegistryState& state() {
    static RegistryState s;
    [[maybe_unused]] static const bool registered =
        WorldRegistry::add(&s, "native extensions", WorldRegistry::Kind::Keep, [] { ExtensionRegistry::reset(); });
    return s;
}

std::shared_ptr<NativeExtension> builtIn(const std::string& id) {
    if (id == DeviceKit::EXTENSION_ID) return DeviceKit::current();
    if (id == LocalNotificationKit::EXTENSION_ID) return LocalNotificationKit::current();
    return nullptr;
}

}  // namespace

void ExtensionRegistry::install(const std::string& extensionId, std::shared_ptr<NativeExtension> ext) {
    auto& s = state();
    s.uninstalled.erase(extensionId);
    // A null extension removes the installed one and lifts an uninstall, so a built-in id answers
    // with its own kit again.
    if (ext)
        s.installed[extensionId] = std::move(ext);
    else
        s.installed.erase(extensionId);
}

void ExtensionRegistry::uninstall(const std::string& extensionId) {
    auto& s = state();
    s.installed.erase(extensionId);
    s.uninstalled.insert(extensionId);
}

std::shared_ptr<NativeExtension> ExtensionRegistry::find(const std::string& extensionId) {
    auto& s = state();
    if (auto it = s.installed.find(extensionId); it != s.installed.end()) return it->second;
    if (s.uninstalled.count(extensionId)) return nullptr;
    // Built-ins follow the kit currently configured, so they are not cached here.
    return builtIn(extensionId);
}

std::size_t ExtensionRegistry::sendStatus(const std::string& extensionId, const std::string& code,
                                          const std::string& level) {
    auto& s = state();
    // Drop expired entries, then dispatch on a snapshot: listeners may create or dispose contexts.
    std::erase_if(s.contexts, [](const auto& w) { return w.expired(); });
    std::vector<std::shared_ptr<ExtensionContext>> targets;
    for (const auto& w : s.contexts) {
        auto ctx = w.lock();
        if (ctx && !ctx->disposed() && ctx->extensionId() == extensionId) targets.push_back(std::move(ctx));
    }
    std::size_t sent = 0;
    for (auto& ctx : targets) {
        // A listener earlier in this round may have disposed it; the shared pointers in targets
        // keep the objects themselves alive.
        if (ctx->disposed()) continue;
        StatusEvent ev(StatusEvent::STATUS, code, level);
        ctx->dispatchEvent(ev);
        ++sent;
    }
    return sent;
}

void ExtensionRegistry::reset() {
    auto& s = state();
    s.installed.clear();
    s.uninstalled.clear();
    // Existing contexts still reach their extension through call() but get no more status events.
    s.contexts.clear();
}

void ExtensionRegistry::track(const std::shared_ptr<ExtensionContext>& ctx) {
    auto& s = state();
    std::erase_if(s.contexts, [](const auto& w) { return w.expired(); });
    s.contexts.push_back(ctx);
}

}  // namespace velmora::rt
