#include "game/controller/PlayerController.hpp"

#include "rt/data/Json.hpp"
#include "rt/store/DeviceStore.hpp"

namespace velmora {

bool PlayerController::storeObj(const std::string& key, const nlohmann::json& value) {
    auto store = rt::DeviceStore::current();
    return store && store->setString(key, value.dump());
}

std::optional<std::string> PlayerController::readObj(const std::string& key) {
    auto store = rt::DeviceStore::current();
    if (!store) return std::nullopt;
    return store->getString(key);
}

std::optional<std::string> PlayerController::getCacheLanguage() {
    auto text = readObj("language");
    if (!text) return std::nullopt;
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    auto it = j.find("curLanguage");
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace velmora
