#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "org/core/Singleton.hpp"

namespace velmora {

// The session controller. This holds what start-up and the framework use of it: creation at the
// end of start-up, the device-store entries as JSON text and the cached language choice.
class PlayerController : public Singleton<PlayerController> {
public:
    explicit PlayerController(Token) {}

    // Writes the object's JSON text (UTF-8) under the key in the device store.
    static bool storeObj(const std::string& key, const nlohmann::json& value);
    // The stored text of the key, or none.
    static std::optional<std::string> readObj(const std::string& key);
    // `curLanguage` of the stored "language" entry; none when absent or unreadable.
    static std::optional<std::string> getCacheLanguage();
};

}  // namespace velmora
