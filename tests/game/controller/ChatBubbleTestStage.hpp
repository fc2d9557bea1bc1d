#pragma once
#include <string>

#include "game/controller/BattleResultController.hpp"
#include "game/controller/ChatBubble_CP.hpp"
#include "game/data/BattleStoryData.hpp"
#include "org/data/enum/Message.hpp"
#include "org/manager/BattleStoryManager.hpp"
#include "org/module/ui/common/HubTestStage.hpp"
#include "rt/data/Xml.hpp"

namespace velmora::testing {

// The stage layers with the shipped library, language and effects, for the speech bubble, the
// story player and the result screen; stepped by hand on the virtual clock.
class StoryStage : public HubStage {
public:
    explicit StoryStage(const char* language = "EN") : HubStage(language) { drop(); }
    ~StoryStage() { drop(); }
    static void drop() {
        BattleStoryManager::destroy();
        BattleStoryData::destroy();
        BattleResultController::destroy();
        ChatBubble_CP::destroy();
        Message::destroy();
    }
    // A tap on an empty spot of the stage (what lies there gets it first, then the stage).
    void tapAt(double x, double y) {
        stage->dispatchPointer(rt::MouseEvent::MOUSE_DOWN, x, y);
        stage->dispatchPointer(rt::MouseEvent::MOUSE_UP, x, y);
    }
    void seconds(double s) { frames(static_cast<int>(s * 24 + 0.999)); }
    void loadStories(std::string_view xml) {
        auto doc = rt::XmlDocument::parse(xml);
        ASSERT_TRUE(doc.ok());
        BattleStoryData::instance().load(*doc);
    }
};

}  // namespace velmora::testing
