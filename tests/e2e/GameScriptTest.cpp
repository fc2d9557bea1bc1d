#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/ScriptedGame.hpp"

namespace fs = std::filesystem;

// The game's own executable, headless: start-up runs and a script drives it to the title screen.
TEST(GameScript, HeadlessStartUpReachesTheTitleScreen) {
    velmora::testing::ScriptedGame game("game_script");
    ASSERT_NO_FATAL_FAILURE(game.run("title_script.json"));
    const fs::path& out = game.out();
    EXPECT_TRUE(fs::exists(out / "title.png"));
    EXPECT_GT(fs::file_size(out / "title.png"), 1000u);
    // The display tree names the title screen's start button with its place on the stage.
    std::ifstream tree(out / "title.json");
    const std::string text((std::istreambuf_iterator<char>(tree)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"path\": \"popLayer1.Game_Start_POP.confirm_start_DB\""), std::string::npos)
        << text.substr(0, 500);
}
