#pragma once
#include <memory>
#include <string>
#include <vector>

#include "rt/device/NativeExtension.hpp"

namespace velmora::rt {

class ExtensionContext;

// The native extensions installed on this device, by extension id. The stand-in kits (device kit,
// local notifications) are installed on first lookup unless an id was explicitly uninstalled.
class ExtensionRegistry {
public:
    static void install(const std::string& extensionId, std::shared_ptr<NativeExtension> ext);
    // Makes the id unavailable (also a built-in one) until it is installed again.
    static void uninstall(const std::string& extensionId);
    static std::shared_ptr<NativeExtension> find(const std::string& extensionId);

    // Dispatches a StatusEvent on every live, undisposed context of the extension, in creation
    // order. Returns how many contexts received it.
    static std::size_t sendStatus(const std::string& extensionId, const std::string& code, const std::string& level);

    // Back to the state of a fresh process: built-ins reinstalled with their default settings on
    // next lookup, no context tracked.
    static void reset();

    // Used by ExtensionContext.
    static void track(const std::shared_ptr<ExtensionContext>& ctx);
};

}  // namespace velmora::rt
