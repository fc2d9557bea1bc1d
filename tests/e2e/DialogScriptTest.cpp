#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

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
    const fs::path binary = fs::path(VELMORA_BINARY_DIR) / "src" / "velmora";
    const fs::path out = fs::path(VELMORA_BINARY_DIR) / "test-data" / "dialog_script";
    fs::remove_all(out);
    fs::create_directories(out / "data");
    fs::create_directories(out / "assets");
    // The shipped configuration, pointed at a port where no server answers.
    std::ifstream in(fs::path(VELMORA_SOURCE_DIR) / "assets" / "config.xml");
    std::string config((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string port = "127.0.0.1:" + std::to_string(closedPort());
    std::ofstream(out / "assets" / "config.xml")
        << std::regex_replace(config, std::regex("127\\.0\\.0\\.1:8790"), port);
    const fs::path script = fs::path(VELMORA_SOURCE_DIR) / "tests" / "e2e" / "connect_fail_script.json";
    const std::string cmd = "SDL_AUDIODRIVER=dummy '" + binary.string() + "' --headless --script '" + script.string() +
                            "' --assets '" + (out / "assets").string() + "' --out '" + out.string() + "' --data-dir '" +
                            (out / "data").string() + "' 2>&1";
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
    EXPECT_TRUE(fs::exists(out / "connect_fail.png"));
}
