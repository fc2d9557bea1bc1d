#include "Server.hpp"

#include "ContentReader.hpp"
#include "GameService.hpp"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <sstream>

namespace velmora::server {
namespace {

// Largest POST body accepted; real batches are a few kilobytes.
constexpr std::size_t kMaxBody = std::size_t{1} << 20;

// A picture name is a plain file name: letters, digits, '_', '-', '.', never a path.
bool plainPictureName(const std::string& name) {
    if (name.empty() || name.size() > 100 || name[0] == '.') return false;
    for (char ch : name) {
        bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
                  ch == '-' || ch == '.';
        if (!ok) return false;
    }
    return name.find("..") == std::string::npos;
}

std::optional<std::string> readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

Server::Server(ServerOptions options) : m_options(std::move(options)) {}

Server::~Server() { stop(); }

bool Server::running() const { return m_http && m_http->is_running(); }

int Server::start() {
    m_errors.clear();
    if (m_http) return m_port;
    ContentResult content = loadContent(m_options.contentDir);
    if (!content.content) {
        m_errors = content.errors;
        return 0;
    }
    std::unique_ptr<Database> db;
    try {
        db = std::make_unique<Database>(m_options.dbPath);
        std::vector<std::string> errors = db->migrate(m_options.sqlDir);
        if (!errors.empty()) {
            m_errors = errors;
            return 0;
        }
        m_service = std::make_unique<GameService>(m_options, std::move(*content.content), std::move(db));
    } catch (const std::exception& e) {
        m_errors.push_back(std::string("database: ") + e.what());
        return 0;
    }

    m_http = std::make_unique<httplib::Server>();
    const int threads = std::max(1, m_options.threads);
    m_http->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    m_http->set_payload_max_length(kMaxBody);
    m_http->set_keep_alive_max_count(10000);
    // An idle connection is closed after a second, so stop() never waits long for one.
    m_http->set_keep_alive_timeout(1);
    m_http->set_tcp_nodelay(true);
    m_http->set_read_timeout(30, 0);
    installRoutes();
    if (m_options.port == 0) {
        m_port = m_http->bind_to_any_port(m_options.host);
    } else {
        m_port = m_http->bind_to_port(m_options.host, m_options.port) ? m_options.port : -1;
    }
    if (m_port <= 0) {
        m_errors.push_back("cannot listen on " + m_options.host + ":" + std::to_string(m_options.port));
        m_http.reset();
        m_service.reset();
        m_port = 0;
        return 0;
    }
    m_service->setPublicAddress(m_options.host, m_port);
    m_thread = std::thread([this] { m_http->listen_after_bind(); });
    // Wait until the listener accepts, so a caller can connect as soon as start() returns.
    for (int i = 0; i < 2000 && !m_http->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return m_port;
}

void Server::stop() {
    if (m_http) m_http->stop();
    if (m_thread.joinable()) m_thread.join();
    m_http.reset();
}

void Server::installRoutes() {
    GameService* svc = m_service.get();
    auto batch = [svc](Endpoint endpoint) {
        return [svc, endpoint](const httplib::Request& req, httplib::Response& res) {
            const std::string t = req.has_param("t") ? req.get_param_value("t") : std::string();
            std::span<const std::uint8_t> body(reinterpret_cast<const std::uint8_t*>(req.body.data()), req.body.size());
            std::vector<std::uint8_t> reply = svc->handleBatch(endpoint, t, body);
            res.set_content(std::string(reply.begin(), reply.end()), "application/octet-stream");
        };
    };
    m_http->Post("/vmr/vmrLogin.au", batch(Endpoint::Login));
    m_http->Post("/vmr/gamedata.py", batch(Endpoint::Data));

    auto config = [svc](const httplib::Request&, httplib::Response& res) {
        res.set_content(svc->serverConfigXml(), "application/xml; charset=utf-8");
    };
    m_http->Get("/vmr/serverConfig.xml", config);
    m_http->Get("/serverConfig.xml", config);

    const std::filesystem::path pictures = m_options.picturesDir;
    m_http->Get(R"(/vmr/img/([^/]+))", [svc, pictures](const httplib::Request& req, httplib::Response& res) {
        std::string name = req.matches[1];
        if (!plainPictureName(name)) {
            res.status = 400;
            svc->log("picture refused (not a plain name)");
            return;
        }
        // The client asks for NAME.png; our artwork may be SVG: serve whichever file exists.
        std::string stem = name;
        if (auto dot = stem.rfind('.'); dot != std::string::npos) stem = stem.substr(0, dot);
        const std::pair<const char*, const char*> kinds[] = {{".png", "image/png"}, {".svg", "image/svg+xml"}};
        for (const auto& [ext, type] : kinds) {
            if (auto data = readFile(pictures / (stem + ext))) {
                res.set_content(*data, type);
                return;
            }
        }
        res.status = 404;
    });

    m_http->Get("/vmr/verify", [svc](const httplib::Request& req, httplib::Response& res) {
        std::string name = req.has_param("name") ? req.get_param_value("name") : std::string();
        res.set_content(svc->verifyNameJson(name), "application/json; charset=utf-8");
    });
    m_http->Post("/vmr/register", [svc](const httplib::Request& req, httplib::Response& res) {
        auto field = [&req](const char* k) { return req.has_param(k) ? req.get_param_value(k) : std::string(); };
        res.set_content(svc->registerJson(field("name"), field("password"), field("repassword")),
                        "application/json; charset=utf-8");
        svc->log("register page answered");
    });
}

}  // namespace velmora::server
