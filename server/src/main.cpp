// velmora-server: the stand-in game server on 127.0.0.1.
#include "Database.hpp"
#include "Server.hpp"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <malloc.h>
#include <pthread.h>
#include <string>

namespace {

void usage(std::FILE* out) {
    std::fprintf(out,
                 "usage: velmora-server [options]\n"
                 "  --port N        port on 127.0.0.1 (default 8790; 0 picks a free port and prints it)\n"
                 "  --db PATH       SQLite database file (default velmora-server.db; \":memory:\" keeps nothing);\n"
                 "                  PATH.key beside it holds the key that seals stored keys and replies\n"
                 "  --content DIR   game content directory (default %s)\n"
                 "  --debug-grants  accept the debug grant calls (off by default)\n"
                 "  --help          this text\n",
                 VELMORA_SERVER_CONTENT);
}

bool parsePort(const char* text, int& port) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || v < 0 || v > 65535) return false;
    port = static_cast<int>(v);
    return true;
}

}  // namespace

#ifdef VELMORA_SERVER_JEMALLOC
// Read by the allocator at its start. Request bodies and their inflation buffers (up to a few MiB
// each, on many workers) come from an arena that gives its pages back as soon as they are freed;
// everything smaller stays in the thread caches.
extern "C" {
extern const char* malloc_conf;
const char* malloc_conf = "oversize_threshold:262144";
}
#endif

int main(int argc, char** argv) {
#ifndef VELMORA_SERVER_JEMALLOC
    // Request bodies and their inflation buffers are mapped and unmapped on their own instead of
    // staying in the heap of whichever thread freed them.
    mallopt(M_MMAP_THRESHOLD, 512 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
    mallopt(M_ARENA_MAX, 4);
#endif
    velmora::server::Database::configureProcess();
    velmora::server::ServerOptions options;
    options.dbPath = "velmora-server.db";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "velmora-server: %s needs a value\n", what);
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            usage(stdout);
            return 0;
        } else if (a == "--port") {
            if (!parsePort(value("--port"), options.port)) {
                std::fprintf(stderr, "velmora-server: --port takes 0..65535\n");
                return 2;
            }
        } else if (a == "--db") {
            options.dbPath = value("--db");
        } else if (a == "--content") {
            options.contentDir = value("--content");
        } else if (a == "--debug-grants") {
            options.debugGrants = true;
        } else {
            std::fprintf(stderr, "velmora-server: unknown option %s\n", a.c_str());
            usage(stderr);
            return 2;
        }
    }

    // SIGINT/SIGTERM are taken by sigwait below; block them before any thread starts so the
    // server's threads never receive them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    velmora::server::Server server(options);
    int port = server.start();
    if (port == 0) {
        for (const auto& e : server.errors()) std::fprintf(stderr, "velmora-server: %s\n", e.c_str());
        return 1;
    }
    std::printf("velmora-server listening on http://%s:%d\n", options.host.c_str(), port);
    std::fflush(stdout);

    int sig = 0;
    sigwait(&signals, &sig);
    std::fprintf(stderr, "velmora-server: stopping (%s)\n", sig == SIGINT ? "SIGINT" : "SIGTERM");
    server.stop();
    return 0;
}
