#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

// The game's own executable, headless: start-up runs and a script drives it to the title screen.
TEST(GameScript, HeadlessStartUpReachesTheTitleScreen) {
    const fs::path binary = fs::path(VELMORA_BINARY_DIR) / "src" / "velmora";
    const fs::path out = fs::path(VELMORA_BINARY_DIR) / "test-data" / "game_script";
    fs::remove_all(out);
    fs::create_directories(out / "data");
    const std::string cmd = "SDL_AUDIODRIVER=dummy '" + binary.string() + "' --headless --script '" +
                            (fs::path(VELMORA_SOURCE_DIR) / "tests" / "e2e" / "title_script.json").string() +
                            "' --out '" + out.string() + "' --data-dir '" + (out / "data").string() + "' 2>&1";
    std::string output;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
    int status = pclose(p);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find("script passed"), std::string::npos) << output;
    EXPECT_TRUE(fs::exists(out / "title.png"));
    EXPECT_GT(fs::file_size(out / "title.png"), 1000u);
    // The display tree names the title screen's start button with its place on the stage.
    std::ifstream tree(out / "title.json");
    const std::string text((std::istreambuf_iterator<char>(tree)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"path\": \"popLayer1.Game_Start_POP.confirm_start_DB\""), std::string::npos)
        << text.substr(0, 500);
}
