/*
 * Gives tests a stage with real assets but no window and no real time. Construction clears
 * leftover singletons, makes the clock virtual, loads one language and hands a new stage to
 * GlobalManager; tests then pass time with frames() and press with tap(). The dialogs and managers
 * behind it are shared by the whole process, so two of these objects must not be alive at once.
 * Destruction clears the singletons again and deletes the temporary folder.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "game/controller/PlayerController.hpp"
#include "org/manager/FontManager.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/GlobalManagerState.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/ObjectPools.hpp"
#include "org/module/ui/common/component/BuyConfirm_CP.hpp"
#include "org/module/ui/common/component/Confirm_CP.hpp"
#include "org/module/ui/common/component/Connecting_CP.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/common/component/NoticeBox_CP.hpp"
#include "org/module/ui/others/pop/GreenHand_POP.hpp"
#include "rt/device/DeviceKit.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/library/Library.hpp"
#include "rt/net/AssetRoots.hpp"
#include "rt/resources/JsonLibrary.hpp"
#include "rt/time/Clock.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora::testing {

// The stage layers over the shipped resource library and language file, on the virtual clock.
class DialogStage {
public:
    explicit DialogStage(const char* language = "EN") {
        clear();  // a fresh stage, language and dialogs even where no world reset ran before
        rt::Clock::instance().setVirtual(true);
        rt::DeviceKit::configure(m_dir, "linux", "linux");
        rt::AssetRoots::setRoots({kAssets});
        rt::Library::setCurrent(std::make_shared<rt::JsonLibrary>(std::vector<std::filesystem::path>{kAssets}));
        GlobalManagerState::language = language;
        GlobalManagerState::defaultDomain = language;
        // Any language other than "JP" reads en.xml and registers those texts under the name it
        // was given.
        std::ifstream in(kAssets / "xml" / (std::string(language) == "JP" ? "jp.xml" : "en.xml"), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        LanguageManager::instance().addLanguage(language, *rt::XmlDocument::parse(std::string_view(bytes)));
        FontManager::instance().initialize();
        stage = std::make_shared<rt::Stage>();
        GlobalManager::instance().initialize(*stage);
    }
    ~DialogStage() {
        // Runs before the members are released, so GlobalManager lets go of the stage while it
        // still exists.
        clear();  // nothing that holds display objects outlives the case
        std::filesystem::remove_all(m_dir);
    }
    // Tweens stop first so that none steps a dialog being destroyed, and the dialogs go before the
    // GlobalManager whose layers hold them. Emptying the back slot matters because its action may
    // capture locals of a finished test.
    static void clear() {
        rt::Tween::killAll();
        MessageBox_CP::destroy();
        Confirm_CP::destroy();
        BuyConfirm_CP::destroy();
        Connecting_CP::destroy();
        NoticeBox_CP::destroy();
        GreenHand_POP::destroy();
        ObjectPools::destroy();
        GlobalManager::destroy();
        LanguageManager::destroy();
        PlayerController::backFunc() = nullptr;
    }

    // Frames of 1/24 s on the virtual clock, tweens and clip timelines stepped.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // 42 ms is 1/24 s rounded up, so frames(6) passes 252 ms. The clock moves first, so
            // the tweens updated last already see the new time.
            rt::Clock::instance().advance(42);
            rt::MovieClip::advanceAll();
            rt::Event e(rt::Event::ENTER_FRAME);
            rt::DisplayObject::broadcastEvent(e);
            rt::Tween::updateAll();
        }
    }
    // A tap at the centre of the node's bounds on the stage.
    void tap(const rt::DisplayObject& node) {
        // The press goes to a point, not to the node, so anything lying over the node can take it.
        // Let the opening motion finish first: a dialog still at scale 0 has no area to hit.
        rt::Rect r = node.getBounds(stage.get());
        const double x = r.x + r.width / 2, y = r.y + r.height / 2;
        stage->dispatchPointer(rt::MouseEvent::MOUSE_DOWN, x, y);
        stage->dispatchPointer(rt::MouseEvent::MOUSE_UP, x, y);
    }
    rt::Sprite& tipLayer() { return *GlobalManager::instance().tipLayer; }

    static inline const std::filesystem::path kAssets = std::filesystem::path(VELMORA_SOURCE_DIR) / "assets";
    std::shared_ptr<rt::Stage> stage;

private:
    // The process id keeps test processes running side by side out of each other's folder, which
    // the destructor removes whole.
    std::filesystem::path m_dir =
        std::filesystem::temp_directory_path() / ("velmora_dialogs_" + std::to_string(::getpid()));
};

}  // namespace velmora::testing
