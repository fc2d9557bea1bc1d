#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "support/ScriptedGame.hpp"

namespace fs = std::filesystem;

namespace {
// A local port nothing listens on: bound once by the system's choice, then closed.
int closedPort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        return 9;
    const int port = ntohs(a.sin_port);
    ::close(s);
    return port;
}
}  // namespace

// The game's own executable, headless, with no server to reach: the connect-fail message box
// comes up on the top layer, its OK (tapped as a player would) shows the connecting indicator and
// loads again, and the message box comes back.
TEST(DialogScript, ConnectFailMessageRetriesOnOk) {
    velmora::testing::ScriptedGame game("dialog_script");
    const fs::path assets = game.out() / "assets";
    fs::create_directories(assets);
    // The shipped configuration, pointed at a port where no server answers.
    std::ifstream in(fs::path(VELMORA_SOURCE_DIR) / "assets" / "config.xml");
    std::string config((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string port = "127.0.0.1:" + std::to_string(closedPort());
    std::ofstream(assets / "config.xml") << std::regex_replace(config, std::regex("127\\.0\\.0\\.1:8790"), port);
    ASSERT_NO_FATAL_FAILURE(game.run("connect_fail_script.json", assets));
    EXPECT_TRUE(fs::exists(game.out() / "connect_fail.png"));
}
