/*
 * Lists process-wide variables with the world registry, each with a label and a start value.
 * Main::start runs this before it stores the stage size or creates the Main object, and the
 * registry it fills is the one Main::stop resets.
 */
#include "org/core/GameWorld.hpp"

#include <array>
#include <optional>
#include <string>

#include "game/controller/PlayerController.hpp"
#include "game/data/PlayerData.hpp"
#include "lib/LibWorld.hpp"
#include "org/data/enum/Constants.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/GlobalManagerState.hpp"
#include "org/manager/InitManager.hpp"
#include "rt/base/WorldRegistry.hpp"

namespace velmora {

void registerGameWorld() {
    // The library's own values go in first, then the game's.
    registerLibWorld();
    using rt::WorldRegistry;
    using S = GlobalManagerState;
    WorldRegistry::keepValue("GlobalManager::appVersion", S::appVersion, "");
    WorldRegistry::keepValue("GlobalManager::appID", S::appID, "");
    WorldRegistry::keepValue("GlobalManager::language", S::language, "");
    WorldRegistry::keepValue("GlobalManager::platformID", S::platformID, "");
    WorldRegistry::keepValue("GlobalManager::isAndroid", S::isAndroid, false);
    WorldRegistry::keepValue("GlobalManager::isIphone", S::isIphone, false);
    WorldRegistry::keepValue("GlobalManager::isIpad", S::isIpad, false);
    WorldRegistry::keepValue("GlobalManager::isTouch", S::isTouch, false);
    WorldRegistry::keepValue("GlobalManager::isLowDevice", S::isLowDevice, false);
    WorldRegistry::keepValue("GlobalManager::deviceType", S::deviceType, "");
    WorldRegistry::keepValue("GlobalManager::defaultDomain", S::defaultDomain, "");
    WorldRegistry::keepValue("GlobalManager::descriptorId", GlobalManager::descriptorId, "com.velmora.game");
    // 640 by 960 is only the starting size, since Main::start later overwrites both fields with
    // the stage's width and height.
    WorldRegistry::keepValue("GlobalManager::fullScreenWidth", GlobalManager::fullScreenWidth, 640);
    WorldRegistry::keepValue("GlobalManager::fullScreenHeight", GlobalManager::fullScreenHeight, 960);
    WorldRegistry::keepValue("InitManager::localeName", InitManager::localeName, "");
    WorldRegistry::keepValue("Constants::magicSummonActivityNum", Constants::magicSummonActivityNum, 7);
    // All three slots start as the text "-1", not as empty strings.
    WorldRegistry::keepValue("PlayerData::idArr", PlayerData::idArr, std::array<std::string, 3>{"-1", "-1", "-1"});
    // The list holds addresses so that *id names the real static member; a list of strings would
    // register temporary copies. All five share one label, so the label alone does not tell them
    // apart.
    for (auto* id : {&PlayerData::appID, &PlayerData::UID, &PlayerData::key, &PlayerData::accountID, &PlayerData::securitykey})
        WorldRegistry::keepValue("PlayerData session id", *id, std::string());
    // Starts as an optional without a value, which differs from one holding an empty string.
    WorldRegistry::keepValue("PlayerController::GameDicVersion", PlayerController::GameDicVersion, std::optional<std::string>());
}

}  // namespace velmora
