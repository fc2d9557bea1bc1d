#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "rt/device/StatusEvent.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace velmora::rt {

class NativeExtension;

// The game's handle on a native extension. Created by id; null when no extension with that id is
// installed (the game then treats the kit as unavailable). Status reports of the extension arrive
// as StatusEvent::STATUS events on every live context of that id.
class ExtensionContext : public EventDispatcher {
public:
    static std::shared_ptr<ExtensionContext> createExtensionContext(const std::string& extensionId,
                                                                    const std::string& contextType = {});

    ExtensionContext(std::string extensionId, std::string contextType, std::shared_ptr<NativeExtension> ext);
    ~ExtensionContext() override;

    const std::string& extensionId() const { return m_extensionId; }
    const std::string& contextType() const { return m_contextType; }

    // Calls a native function with the arguments (a JSON array; a non-array value is passed as the
    // single argument). The answer is null when the function gives none, and always after dispose().
    nlohmann::json call(std::string_view function, const nlohmann::json& args = nlohmann::json::array());

    // Releases the native side; later calls answer null and no status event arrives.
    void dispose();
    bool disposed() const { return m_ext == nullptr; }

private:
    std::string m_extensionId;
    std::string m_contextType;
    std::shared_ptr<NativeExtension> m_ext;
};

}  // namespace velmora::rt
