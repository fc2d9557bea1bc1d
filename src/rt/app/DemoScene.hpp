#pragma once
#include <memory>

namespace velmora::rt {

class Application;
class Sprite;

// A small scene that shows the platform layer at work until the game's start-up takes over:
// two animated clips, English and Japanese text, a looping tween, a draggable block, a button
// that counts taps, an input field, the back key and shake. Everything hangs under a sprite
// named "demo" ("demo.button", "demo.status", "demo.handle", "demo.input" ...).
class DemoScene {
public:
    // Builds the scene on the application's stage and returns its root.
    static std::shared_ptr<Sprite> install(Application& app);
};

}  // namespace velmora::rt
