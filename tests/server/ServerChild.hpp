#pragma once
// The velmora-server program as a child process on a free port: started with its options, its port
// read from the line it prints, its log lines discarded, killed hard or stopped at the end.
#include "TempFolder.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace velmora::server::test {

class ServerChild {
public:
    explicit ServerChild(std::vector<std::string> args) : m_args(std::move(args)) { start(); }
    ~ServerChild() { stop(); }
    ServerChild(const ServerChild&) = delete;
    ServerChild& operator=(const ServerChild&) = delete;

    // Starts the program (again); the port is 0 when it did not come up.
    void start() {
        stop();
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&fa, out[0]);
        posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> args = m_args;
        args.insert(args.begin(), VELMORA_SERVER_BIN);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, VELMORA_SERVER_BIN, &fa, nullptr, argv.data(), environ) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&fa);
        close(out[1]);
        std::string line;
        char ch;
        while (m_pid > 0 && read(out[0], &ch, 1) == 1 && ch != '\n') line += ch;
        close(out[0]);
        const auto colon = line.rfind(':');
        m_port = colon == std::string::npos ? 0 : std::atoi(line.c_str() + colon + 1);
    }

    // SIGKILL: the process gets no chance to finish anything.
    void killHard() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGKILL);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        m_port = 0;
    }

    void stop() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGTERM);
        int status = 0;
        for (int i = 0; i < 500; ++i) {
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        killHard();
    }

    int port() const { return m_port; }
    pid_t pid() const { return m_pid; }

    // Resident memory of the child in KiB (VmRSS of /proc/<pid>/status), 0 when unknown.
    long residentKb() const {
        std::ifstream in("/proc/" + std::to_string(m_pid) + "/status");
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
        return 0;
    }

private:
    std::vector<std::string> m_args;
    pid_t m_pid = -1;
    int m_port = 0;
};

}  // namespace velmora::server::test
