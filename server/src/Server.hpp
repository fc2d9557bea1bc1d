#pragma once
// The stand-in game server: HTTP on the loopback address, serving the login and data endpoints, the
// remote server configuration, pictures by name and the account-name check and registration pages.
// Used in-process by tests (start() returns the bound port) and by the velmora-server program.
#include "HttpFront.hpp"
#include "ServerOptions.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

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
    struct Route {
        using Handler = std::function<void(const HttpRequest&, HttpResponse&)>;
        std::string method;
        std::string path;
        bool prefix = false;  // the path starts with `path` (a name follows)
        Handler handler;
    };
    void installRoutes();
    void route(const HttpRequest& req, HttpResponse& res) const;

    ServerOptions m_options;
    std::vector<Route> m_routes;
    std::unique_ptr<GameService> m_service;
    std::unique_ptr<HttpFront> m_http;
    int m_port = 0;
    std::vector<std::string> m_errors;
};

}  // namespace velmora::server
