// The game's teardown at exit: the scene on the stage goes while the game's process-wide objects
// still stand, and no singleton made again by the scene's teardown is left to static destruction
// (where the order between process-wide objects is undefined).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "game/battle/Chessboard.hpp"
#include "org/core/Main.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/ObjectPools.hpp"
#include "rt/app/Application.hpp"
#include "rt/display/Stage.hpp"
#include "rt/library/Library.hpp"
#include "rt/resources/JsonLibrary.hpp"

using namespace velmora;

namespace {

TEST(MainStop, TheBattleBoardGoesWithTheSceneAndLeavesNoSingletonBehind) {
    struct Case {
        const char* name;
        bool layerHeldByTheGame;  // as the game's layers are, by the application state
    };
    const Case cases[] = {{"layer held by the stage only", false}, {"layer held by the application state", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rt::AppOptions options;
        options.headless = true;
        options.dataDir = std::filesystem::path(VELMORA_BINARY_DIR) / "test-data" / "main_stop";
        std::weak_ptr<Chessboard> board;
        {
            rt::Application app(options);
            if (!rt::Library::current()) rt::JsonLibrary::install();
            auto layer = std::make_shared<rt::Sprite>();
            app.stage().addChild(layer);
            if (c.layerHeldByTheGame) GlobalManager::instance().popLayer1 = layer;
            auto made = std::make_shared<Chessboard>();
            layer->addChild(made);
            board = made;
            made.reset();
            layer.reset();
            // The board took its block pictures from the pools; it gives them back as it goes.
            ASSERT_TRUE(ObjectPools::exists());

            Main::stop(app);
            EXPECT_TRUE(board.expired()) << "the board outlived the teardown";
            EXPECT_FALSE(ObjectPools::exists());
            EXPECT_FALSE(GlobalManager::exists());
        }
        EXPECT_FALSE(ObjectPools::exists()) << "made again after the teardown, left to the exit";
    }
}

}  // namespace
