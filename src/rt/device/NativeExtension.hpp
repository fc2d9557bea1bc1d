#pragma once
#include <string_view>

#include <nlohmann/json.hpp>

namespace velmora::rt {

// The native side of an extension: answers the functions called through an ExtensionContext.
// Arguments arrive as a JSON array (one element per argument). A null answer means "no answer".
class NativeExtension {
public:
    virtual ~NativeExtension() = default;
    virtual nlohmann::json call(std::string_view function, const nlohmann::json& args) = 0;
};

}  // namespace velmora::rt
