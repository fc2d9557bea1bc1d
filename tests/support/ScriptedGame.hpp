#pragma once
// The game's own executable run headless on a JSON script, the way `velmora --headless --script`
// runs for a player's session, with its output and data folders made fresh for the case.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace velmora::testing {

class ScriptedGame {
public:
    // An empty test-data/<name> folder in the build tree with an empty data folder inside it.
    explicit ScriptedGame(const std::string& name)
        : m_out(std::filesystem::path(VELMORA_BINARY_DIR) / "test-data" / name) {
        std::filesystem::remove_all(m_out);
        std::filesystem::create_directories(m_out / "data");
    }

    // Where the game writes its screenshots and display trees.
    const std::filesystem::path& out() const { return m_out; }
    // Everything the game printed (standard output and errors) in the last run.
    const std::string& output() const { return m_output; }

    // Runs tests/e2e/<script> with the assets in `assets` (the shipped ones when empty). Fails the
    // case unless the game ends normally with status 0 and says the script passed; a game that
    // could not start or did not end normally is a fatal failure.
    void run(const std::string& script, const std::filesystem::path& assets = {}) {
        const auto binary = std::filesystem::path(VELMORA_BINARY_DIR) / "src" / "velmora";
        const auto scriptPath = std::filesystem::path(VELMORA_SOURCE_DIR) / "tests" / "e2e" / script;
        std::string cmd = "SDL_AUDIODRIVER=dummy '" + binary.string() + "' --headless --script '" +
                          scriptPath.string() + "'";
        if (!assets.empty()) cmd += " --assets '" + assets.string() + "'";
        cmd += " --out '" + m_out.string() + "' --data-dir '" + (m_out / "data").string() + "' 2>&1";
        m_output.clear();
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        char buf[4096];
        std::size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) m_output.append(buf, n);
        const int status = pclose(p);
        ASSERT_TRUE(WIFEXITED(status)) << m_output;
        EXPECT_EQ(WEXITSTATUS(status), 0) << m_output;
        EXPECT_NE(m_output.find("script passed"), std::string::npos) << m_output;
    }

private:
    std::filesystem::path m_out;
    std::string m_output;
};

}  // namespace velmora::testing
