#pragma once
#include <memory>

#include "org/core/ImportSwc.hpp"
#include "rt/display/Sprite.hpp"

namespace velmora::rt {
class Application;
}

namespace velmora {

// The entry object of the game. Added to the stage, it hands the stage to the application state,
// registers the managers of start-up (fonts, sound, reminders) and starts the start-up sequence.
class Main : public rt::Sprite {
public:
    Main();
    // Installs the resource library, the framework's classes and a Main on the application's stage.
    static std::shared_ptr<Main> start(rt::Application& app);
    // The teardown before exit, while the application still stands: the scene leaves the stage
    // first (its objects may use the game's process-wide objects as they go), then every
    // process-wide object is put away, with any the scene's teardown made again.
    static void stop(rt::Application& app);
    bool started() const { return m_started; }

private:
    void onStage();
    ImportSwc m_importSwc;
    bool m_started = false;
};

}  // namespace velmora
