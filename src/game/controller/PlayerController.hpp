#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "org/core/Singleton.hpp"

namespace velmora {

// The session controller. This holds what start-up and the framework use of it: creation at the
// end of start-up, the device-store entries as JSON text and the cached language choice.
// The one back-key action slot behind PlayerController::backFunc().
class BackFuncSlot : public Singleton<BackFuncSlot> {
public:
    explicit BackFuncSlot(Token) {}
    std::function<void()> action;
};

class PlayerController : public Singleton<PlayerController> {
public:
    explicit PlayerController(Token) {}

    // The back key's action for what is shown: set by screen transitions, and by dialogs and
    // overlay windows while they are up; empty when none. It lives beside the controller so it
    // exists before the controller is made at the end of start-up.
    static std::function<void()>& backFunc() { return BackFuncSlot::instance().action; }

    // Writes the object's JSON text (UTF-8) under the key in the device store.
    static bool storeObj(const std::string& key, const nlohmann::json& value);
    // The stored text of the key, or none.
    static std::optional<std::string> readObj(const std::string& key);
    // `curLanguage` of the stored "language" entry; none when absent or unreadable.
    static std::optional<std::string> getCacheLanguage();
};

}  // namespace velmora
