// The velmora-server program: options, the printed port, clean stop on SIGINT/SIGTERM; and the
// in-process server under concurrent clients.
#include "ServerHarness.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <thread>

// Covers two things: the built server program run as a child process, and an in-process server
// called from several threads at once. For the program, spawnServer starts it with its output on a
// pipe, readLine takes the first line, and waitExit collects the exit code. The test that receives
// a Child owns its pipe end and has to close it. The pipe stays open until the child has finished
// writing or has exited.
extern char** environ;

using namespace velmora;
using namespace velmora::server;
using namespace velmora::server::test;

namespace {

// Both fields stay -1 when the pipe cannot be made. A failed spawn leaves only pid at -1, so
// callers check pid before reading.
struct Child {
    pid_t pid = -1;
    int out = -1;
};

Child spawnServer(std::vector<std::string> args) {
    Child c;
    int fds[2];
    if (pipe(fds) != 0) return c;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], STDOUT_FILENO);
    // Errors and normal output share one pipe, so readLine sees the first line of either.
    posix_spawn_file_actions_adddup2(&fa, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    args.insert(args.begin(), VELMORA_SERVER_BIN);
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so the program name is inserted before this loop
    // and args must not change after it.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&c.pid, VELMORA_SERVER_BIN, &fa, nullptr, argv.data(), environ) != 0) c.pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    // Without this close the parent itself would hold a write end, and a read loop waiting for end
    // of file would never finish.
    close(fds[1]);
    c.out = fds[0];
    return c;
}

// Reads a byte at a time so nothing past the newline is taken from the pipe. End of file or a read
// error also ends the line, giving what came so far, possibly nothing.
std::string readLine(int fd) {
    std::string line;
    char ch;
    while (read(fd, &ch, 1) == 1 && ch != '\n') line += ch;
    return line;
}

// Polls 500 times with 10 ms between, about 5 s, so a hung child cannot block the test run. A
// child ended by a signal gives -1, which differs from every expected exit code.
int waitExit(pid_t pid) {
    int status = 0;
    for (int i = 0; i < 500; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    // Reaps the killed child so it does not remain as a zombie.
    waitpid(pid, &status, 0);
    return -2;  // did not stop within 5 s
}

}  // namespace

TEST(ServerProgram, HelpAndBadOptions) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* firstLine;
    };
    // Bad options are expected to end with 2, a start that fails on its content folder with 1.
    // Port 70000 is above the 16-bit limit of 65535.
    const std::vector<Case> cases = {
        {{"--help"}, 0, "usage: velmora-server"},
        {{"--port", "70000"}, 2, "velmora-server: --port takes"},
        {{"--port"}, 2, "velmora-server: --port needs a value"},
        {{"--frobnicate"}, 2, "velmora-server: unknown option"},
        {{"--port", "0", "--db", ":memory:", "--content", "/nonexistent/dir"}, 1, "velmora-server: "},
    };
    for (const Case& c : cases) {
        Child child = spawnServer(c.args);
        ASSERT_GT(child.pid, 0);
        std::string line = readLine(child.out);
        char sink[256];
        while (read(child.out, sink, sizeof sink) > 0) {
        }  // drain the rest so the child never writes into a closed pipe
        close(child.out);
        EXPECT_EQ(waitExit(child.pid), c.exitCode) << c.args[0];
        // rfind with position 0 matches only at the start, so this is a prefix test.
        EXPECT_EQ(line.rfind(c.firstLine, 0), 0u) << line;
    }
}

TEST(ServerProgram, PrintsItsPortServesAndStopsCleanly) {
    for (int sig : {SIGINT, SIGTERM}) {
        const auto started = std::chrono::steady_clock::now();
        // Port 0 lets the system choose a free port, so the real one is known only from the
        // printed line.
        Child child = spawnServer({"--port", "0", "--db", ":memory:"});
        ASSERT_GT(child.pid, 0);
        std::string line = readLine(child.out);
        const auto ready = std::chrono::steady_clock::now();
        // The number after the last colon is the port, so a line ending in ":4321" gives 4321 even
        // if it has earlier colons.
        auto colon = line.rfind(':');
        ASSERT_NE(colon, std::string::npos) << line;
        int port = std::atoi(line.c_str() + colon + 1);
        ASSERT_GT(port, 0);
        EXPECT_LT(std::chrono::duration<double>(ready - started).count(), 1.0) << "start-up took a second or more";
        httplib::Client http("127.0.0.1", port);
        auto res = http.Get("/vmr/serverConfig.xml");
        ASSERT_TRUE(res);
        EXPECT_NE(res->body.find("port=\"" + std::to_string(port) + "\""), std::string::npos);
        kill(child.pid, sig);
        // Dying from the signal's default action would give -1 here, so 0 shows that the program
        // handled it and exited by itself.
        EXPECT_EQ(waitExit(child.pid), 0);
        close(child.out);
    }
}

TEST(ServerConcurrency, ParallelClientsEachGetTheirOwnPlayer) {
    ServerHarness s;
    constexpr int kThreads = 6, kPerThread = 5;
    std::vector<std::thread> threads;
    std::mutex m;
    std::set<std::string> uids;
    std::atomic<int> failures{0};
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Each thread has its own connection, so the requests really overlap instead of
            // queueing on the harness's client.
            httplib::Client http("127.0.0.1", s.port());
            http.set_keep_alive(true);
            auto post = [&](const std::vector<RpcCall>& calls, const std::string& tag) {
                auto res = http.Post(("/vmr/vmrLogin.au?t=" + tag).c_str(),
                                     [&] {
                                         auto b = s.body(Head{}, calls);
                                         return std::string(b.begin(), b.end());
                                     }(),
                                     "application/octet-stream");
                return res ? RpcBatchCodec::decodeReply(std::vector<std::uint8_t>(res->body.begin(), res->body.end()))
                           : RpcBatchCodec::Reply{};
            };
            for (int i = 0; i < kPerThread; ++i) {
                // Thread and loop numbers make each device unique, and the added letter gives each
                // request its own t, such as "par-2-3a".
                const std::string dev = "par-" + std::to_string(t) + "-" + std::to_string(i);
                Device d{dev};
                auto reg = post({call("quickRegist", d.quickRegistArgs())}, dev + "a");
                auto dict = post({call("getDict", {i % 2 ? "JP" : "EN"})}, dev + "b");
                if (reg.kind != RpcBatchCodec::Reply::Kind::Results || dict.kind != RpcBatchCodec::Reply::Kind::Results) {
                    // Failures are only counted in the threads and checked once after the join.
                    ++failures;
                    continue;
                }
                auto created = post({call("quickPlay", {"P" + std::to_string(t) + "x" + std::to_string(i), 0, 1,
                                                        reg.results[0][0].text(), reg.results[0][1].text()})},
                                    dev + "c");
                if (created.kind != RpcBatchCodec::Reply::Kind::Results || created.results[0].isError()) {
                    ++failures;
                    continue;
                }
                std::lock_guard lock(m);
                uids.insert(created.results[0][3][0].text());
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(failures.load(), 0);
    // A uid given to two players would collapse in the set, leaving fewer than 6 * 5 = 30.
    EXPECT_EQ(uids.size(), static_cast<std::size_t>(kThreads * kPerThread));
}
