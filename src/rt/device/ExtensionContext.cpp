/*
 * Ties an event dispatcher to one extension for as long as m_ext is set. createExtensionContext()
 * looks the extension up and registers the new context, call() forwards to the extension, and
 * dispose() drops the reference, which is also how the registry tells that a context takes no more
 * status events.
 */
#include "rt/device/ExtensionContext.hpp"

#include "rt/device/ExtensionRegistry.hpp"
#include "rt/device/NativeExtension.hpp"

namespace velmora::rt {

std::shared_ptr<ExtensionContext> ExtensionContext::createExtensionContext(const std::string& extensionId,
                                                                           const std::string& contextType) {
    auto ext = ExtensionRegistry::find(extensionId);
    if (!ext) return nullptr;
    auto ctx = std::make_shared<ExtensionContext>(extensionId, contextType, std::move(ext));
    // Tracking is what brings status events; a context built directly through the constructor is
    // not in the registry's list.
    ExtensionRegistry::track(ctx);
    return ctx;
}

ExtensionContext::ExtensionContext(std::string extensionId, std::string contextType,
                                   std::shared_ptr<NativeExtension> ext)
    : m_extensionId(std::move(extensionId)), m_contextType(std::move(contextType)), m_ext(std::move(ext)) {}

ExtensionContext::~ExtensionContext() = default;

nlohmann::json ExtensionContext::call(std::string_view function, const nlohmann::json& args) {
    if (!m_ext) return nullptr;
    // Keep the extension alive for the call even if a listener disposes this context meanwhile.
    auto ext = m_ext;
    if (args.is_array()) return ext->call(function, args);
    // A plain 5 is passed on as [5]; to send one array as a single argument, wrap it in another
    // array.
    return ext->call(function, nlohmann::json::array({args}));
}

void ExtensionContext::dispose() { m_ext.reset(); }

}  // namespace velmora::rt
