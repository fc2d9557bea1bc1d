#pragma once
#include <fstream>
#include <iterator>
#include <string>

#include "DialogTestStage.hpp"
#include "game/controller/FreshThingController.hpp"
#include "game/data/PlayerData.hpp"
#include "game/util/ServerTime.hpp"
#include "org/manager/BlittingManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/SoundManager.hpp"
#include "org/module/ui/common/pop/Common_POP.hpp"
#include "org/module/ui/common/pop/PlayerInfo_POP.hpp"

namespace velmora::testing {

// The dialog stage with the effects description of the language, and the bar, the header, the
// player record and the server clock dropped after each case.
class HubStage : public DialogStage {
public:
    explicit HubStage(const char* language = "EN") : DialogStage(language) {
        drop();
        std::ifstream in(kAssets / "xml" / (std::string("effects_") + language + ".xml"), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        BlittingManager::instance().initEffects(*rt::XmlDocument::parse(std::string_view(bytes)));
    }
    ~HubStage() { drop(); }
    static void drop() {
        rt::Tween::killAll();
        Common_POP::destroy();
        PlayerInfo_POP::destroy();
        BlittingManager::destroy();
        SoundManager::destroy();
        PopUpManager::destroy();
        PlayerData::destroy();
        ServerTime::destroy();
        FreshThingController::destroy();
    }
};

}  // namespace velmora::testing
