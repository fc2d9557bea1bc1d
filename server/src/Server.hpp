#pragma once
// The stand-in game server: HTTP on the loopback address, serving the login and data endpoints, the
// remote server configuration, pictures by name and the account-name check and registration pages.
// Used in-process by tests (start() returns the bound port) and by the velmora-server program.
#include "ServerOptions.hpp"

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace velmora::server {

class GameService;

class Server {
public:
    explicit Server(ServerOptions options);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Loads the content, opens and migrates the database, binds and starts serving on a thread.
    // Returns the bound port, or 0 with the reasons in errors().
    int start();
    void stop();
    bool running() const;
    int port() const { return m_port; }
    const std::vector<std::string>& errors() const { return m_errors; }

    // The game logic behind the endpoints (valid after a successful start).
    GameService& service() { return *m_service; }

private:
    void installRoutes();

    ServerOptions m_options;
    std::unique_ptr<httplib::Server> m_http;
    std::unique_ptr<GameService> m_service;
    std::thread m_thread;
    int m_port = 0;
    std::vector<std::string> m_errors;
};

}  // namespace velmora::server
