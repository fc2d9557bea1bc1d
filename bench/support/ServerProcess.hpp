#pragma once
// The stand-in server as a second process for the benchmarks: started on a free port it prints,
// with a throw-away database file, its log lines kept off the benchmark's output, and stopped
// with SIGTERM at the end; optionally held to the first few processors.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace velmora::bench {

class ServerProcess {
public:
    // `cpus` > 0 runs the server on the first `cpus` processors only (the affinity a child inherits).
    explicit ServerProcess(const std::string& dbPrefix, std::vector<std::string> extraArgs = {}, int cpus = 0) {
        cpu_set_t saved;
        CPU_ZERO(&saved);
        const bool pinned = cpus > 0 && sched_getaffinity(0, sizeof saved, &saved) == 0;
        if (pinned) {
            cpu_set_t only;
            CPU_ZERO(&only);
            for (int i = 0; i < cpus; ++i) CPU_SET(i, &only);
            sched_setaffinity(0, sizeof only, &only);
        }
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&fa, out[0]);
        posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        m_db = "/tmp/" + dbPrefix + std::to_string(getpid()) + ".db";
        std::vector<std::string> args = {VELMORA_SERVER_BIN, "--port", "0", "--db", m_db};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, VELMORA_SERVER_BIN, &fa, nullptr, argv.data(), environ) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&fa);
        if (pinned) sched_setaffinity(0, sizeof saved, &saved);
        close(out[1]);
        std::string line;
        char ch;
        while (m_pid > 0 && read(out[0], &ch, 1) == 1 && ch != '\n') line += ch;
        close(out[0]);
        const auto colon = line.rfind(':');
        if (colon != std::string::npos) m_port = std::atoi(line.c_str() + colon + 1);
    }
    ~ServerProcess() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            int status = 0;
            waitpid(m_pid, &status, 0);
        }
        for (const char* suffix : {"", "-wal", "-shm", ".key"}) std::remove((m_db + suffix).c_str());
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    int port() const { return m_port; }

private:
    pid_t m_pid = -1;
    int m_port = 0;
    std::string m_db;
};

}  // namespace velmora::bench
