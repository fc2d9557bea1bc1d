#include "org/core/Main.hpp"

#include "org/core/ClassRegistration.hpp"
#include "org/core/GameWorld.hpp"
#include "org/manager/FontManager.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/InitManager.hpp"
#include "org/manager/NotificationManager.hpp"
#include "org/manager/SoundManager.hpp"
#include "rt/app/Application.hpp"
#include "rt/base/WorldRegistry.hpp"
#include "rt/display/Stage.hpp"
#include "rt/library/Library.hpp"
#include "rt/resources/JsonLibrary.hpp"

namespace velmora {

Main::Main() {
    setName("Main");
    addEventListener(rt::Event::ADDED_TO_STAGE, [this](rt::Event& e) {
        if (e.target() == this && !m_started) onStage();
    });
}

void Main::onStage() {
    m_started = true;
    GlobalManager::instance().initialize(*stage());
    auto& init = InitManager::instance();
    init.registerManager(&FontManager::instance());
    init.registerManager(&SoundManager::instance());
    init.registerManager(&NotificationManager::instance());
    init.initialize();
}

std::shared_ptr<Main> Main::start(rt::Application& app) {
    registerGameWorld();
    if (!rt::Library::current()) rt::JsonLibrary::install();
    registerFrameworkClasses();
    GlobalManager::fullScreenWidth = app.stage().stageWidth();
    GlobalManager::fullScreenHeight = app.stage().stageHeight();
    auto main = std::make_shared<Main>();
    app.stage().addChild(main);
    return main;
}

void Main::stop(rt::Application& app) {
    // What the stage alone holds goes now; what a manager also holds goes with the manager, and
    // a singleton made again on the way is dropped by the same reset.
    app.stage().removeChildren();
    rt::WorldRegistry::resetAll();
}

}  // namespace velmora
