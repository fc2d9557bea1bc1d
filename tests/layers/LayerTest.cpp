/*
 * Tests the include checker in two ways: on the real project, which must yield no violation, and
 * on small trees written to the temporary folder. A planted test puts its files in place, runs
 * checkIncludes over them through report() and compares the described lines. Because an include
 * that resolves to nothing is itself reported, an accepted tree must also contain the files it
 * includes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "layers/LayerCheck.hpp"

namespace fs = std::filesystem;
using velmora::layers::checkIncludes;
using velmora::layers::describe;

namespace {

// A throwaway project tree with the given files (path relative to its root -> contents).
class PlantedTree : public ::testing::Test {
protected:
    // The test name keeps the trees of different tests apart. Anything left under the same path by
    // an earlier run is removed, since a stray file would be scanned too. The folder itself is
    // created by the first put().
    void SetUp() override {
        m_root = fs::temp_directory_path() /
                 ("velmora-layers-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_root);
    }
    void TearDown() override { fs::remove_all(m_root); }
    void put(const std::string& rel, const std::string& text) {
        // An output stream does not create folders, so they have to exist first. The unnamed
        // stream closes at the end of its statement, so the text is on disk before the check reads
        // it.
        fs::create_directories((m_root / rel).parent_path());
        std::ofstream(m_root / rel) << text;
    }
    std::vector<std::string> report() {
        std::vector<std::string> lines;
        for (const auto& v : checkIncludes(m_root)) lines.push_back(describe(v));
        return lines;
    }
    fs::path m_root;
};

}  // namespace

TEST(Layers, ProjectIncludesStayInTheirLayers) {
    const auto violations = checkIncludes(VELMORA_SOURCE_DIR);
    std::string all;
    // Gathers the descriptions into one message, so a failing run lists each violation and not
    // just the fact that there are some.
    for (const auto& v : violations) all += describe(v) + "\n";
    EXPECT_TRUE(violations.empty()) << all;
}

TEST_F(PlantedTree, EachLayerAcceptsWhatItMayUse) {
    put("src/rt/bytes/ByteArray.hpp", "");
    put("src/rt/base/Log.hpp", "");
    put("src/rt/display/Sprite.hpp", "#include \"rt/base/Log.hpp\"\n#include \"rt/bytes/ByteArray.hpp\"\n");
    put("src/rt/app/Application.hpp", "#include \"rt/display/Sprite.hpp\"\n");
    // rt/automation is the one folder outside rt/app whose files may include the shell from within
    // rt.
    put("src/rt/automation/Driver.cpp", "#include \"rt/app/Application.hpp\"\n");
    // WireValue is on the list of codec classes and so counts as wire, which may use rt/bytes.
    // ZRPCClient beside it is lib and may use both wire and rt.
    put("src/lib/net/rpc/WireValue.hpp", "#include \"rt/bytes/ByteArray.hpp\"\n");
    put("src/lib/net/rpc/ZRPCClient.hpp", "#include \"lib/net/rpc/WireValue.hpp\"\n#include \"rt/base/Log.hpp\"\n");
    put("src/org/core/Main.cpp", "#include \"lib/net/rpc/ZRPCClient.hpp\"\n#include \"game/data/PlayerData.hpp\"\n"
                                 "#include \"rt/app/Application.hpp\"\n");
    // org and game form one layer, so they may include each other.
    put("src/game/data/PlayerData.hpp", "#include \"org/core/Main.hpp\"\n");
    put("src/org/core/Main.hpp", "");
    // "Server.hpp" is found in the file's own folder, which is also the server's include root.
    // Both lead to the same path and count as one file.
    put("server/src/Server.cpp", "#include \"Server.hpp\"\n#include \"calls/Calls.hpp\"\n"
                                 "#include \"lib/net/rpc/WireValue.hpp\"\n");
    put("server/src/Server.hpp", "");
    // There is no Server.hpp inside calls/, so this include resolves only through the server/src
    // root.
    put("server/src/calls/Calls.hpp", "#include \"Server.hpp\"\n");
    EXPECT_TRUE(report().empty()) << ::testing::PrintToString(report());
}

TEST_F(PlantedTree, CrossingIncludesAreNamedByFileAndLine) {
    put("src/rt/bytes/ByteArray.hpp", "#include \"rt/base/Log.hpp\"\n");
    put("src/rt/base/Log.hpp", "");
    put("src/rt/app/Application.hpp", "");
    put("src/rt/display/Sprite.cpp", "// sprite\n#include \"lib/net/rpc/ZRPCClient.hpp\"\n"
                                     "#include \"rt/app/Application.hpp\"\n");
    put("src/lib/net/rpc/ZRPCClient.hpp", "#include \"org/core/Main.hpp\"\n");
    // Both files are in the same folder, but ZDataPackager is wire by its name and ZRPCClient is
    // lib, so this include crosses a layer.
    put("src/lib/net/rpc/ZDataPackager.hpp", "#include \"lib/net/rpc/ZRPCClient.hpp\"\n");
    put("src/org/core/Main.hpp", "");
    put("server/src/Server.cpp", "#include \"rt/base/Log.hpp\"\n#include \"Missing.hpp\"\n");
    const auto lines = report();
    // In the checker's order: sorted by path, so server/ comes before src/ and ZDataPackager
    // before ZRPCClient, and by line within a file.
    const std::vector<std::string> expected{
        "server/src/Server.cpp:1: #include \"rt/base/Log.hpp\" crosses from layer server to layer rt "
        "(src/rt/base/Log.hpp)",
        "server/src/Server.cpp:2: #include \"Missing.hpp\" names no file of the project",
        "src/lib/net/rpc/ZDataPackager.hpp:1: #include \"lib/net/rpc/ZRPCClient.hpp\" crosses from layer wire to "
        "layer lib (src/lib/net/rpc/ZRPCClient.hpp)",
        "src/lib/net/rpc/ZRPCClient.hpp:1: #include \"org/core/Main.hpp\" crosses from layer lib to layer game "
        "(src/org/core/Main.hpp)",
        "src/rt/bytes/ByteArray.hpp:1: #include \"rt/base/Log.hpp\" crosses from layer wire to layer rt "
        "(src/rt/base/Log.hpp)",
        "src/rt/display/Sprite.cpp:2: #include \"lib/net/rpc/ZRPCClient.hpp\" crosses from layer rt to layer lib "
        "(src/lib/net/rpc/ZRPCClient.hpp)",
        "src/rt/display/Sprite.cpp:3: #include \"rt/app/Application.hpp\" reaches the application shell "
        "(src/rt/app/Application.hpp) from below it; use rt/base",
    };
    // Comparing the whole lists also catches a surplus or misplaced line.
    EXPECT_EQ(lines, expected);
}

TEST_F(PlantedTree, AnIncludeThatNamesTwoFilesIsRefused) {
    // The server's own calls/ beside the client's: "calls/Calls.hpp" from the server would be
    // found both next to it and under src/.
    put("server/src/calls/Calls.hpp", "");
    // src/calls/ belongs to none of the named layers, yet the report speaks of two files and not
    // of a crossing, because the number of matches is judged before the layers.
    put("src/calls/Calls.hpp", "");
    put("server/src/Server.cpp", "#include \"calls/Calls.hpp\"\n");
    const auto lines = report();
    // Stops the test here if the count is wrong, as the next check reads the first element.
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0], "server/src/Server.cpp:1: #include \"calls/Calls.hpp\" names two files: "
                        "server/src/calls/Calls.hpp and src/calls/Calls.hpp");
}
