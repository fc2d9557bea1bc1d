/*
 * Starts the HTTP front, and connects its requests to the game service. start() builds things in
 * dependency order: content, database files, sealing key, connections, service, routes, then the
 * listening port. Each request enters through route(), which scans the table filled by
 * installRoutes() and calls the first matching handler. Handlers hold a plain pointer to the
 * service, so the front must stop before the service goes away. Pictures are the one kind of reply
 * read from disk here, after a check on the name and another on the resolved path.
 */
#include "Server.hpp"

#include "ContentReader.hpp"
#include "GameService.hpp"
#include "Secrets.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <optional>

namespace velmora::server {
namespace {

// Largest POST body accepted; real batches are a few kilobytes.
constexpr std::size_t kMaxBody = std::size_t{1} << 20;
// Largest picture served.
constexpr off_t kMaxPicture = off_t{16} << 20;

// A picture name is a plain file name: letters, digits, '_', '-', '.', never a path.
bool plainPictureName(const std::string& name) {
    // Refusing a leading dot keeps out hidden files and also means the part before the last dot is
    // never empty.
    if (name.empty() || name.size() > 100 || name[0] == '.') return false;
    for (char ch : name) {
        bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
                  ch == '-' || ch == '.';
        if (!ok) return false;
    }
    // Single dots inside a name are fine, so "cat.v2.png" passes while "cat..png" doesn't.
    return name.find("..") == std::string::npos;
}

// A picture of the folder: only a regular file whose resolved path (links followed) lies inside it.
std::optional<std::string> readPicture(const std::filesystem::path& folder, const std::string& name) {
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::canonical(folder, ec);
    if (ec) return std::nullopt;
    const std::filesystem::path file = std::filesystem::canonical(root / name, ec);
    // The parent must equal the root itself, so a link leading into a subfolder is refused as well
    // as one leading outside. Both paths are canonical, which makes the plain comparison
    // meaningful.
    if (ec || file.parent_path() != root) return std::nullopt;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<std::string> out;
    // Checked on the open descriptor, so type and size describe the very file being read.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxPicture) {
        std::string data(static_cast<std::size_t>(st.st_size), '\0');
        std::size_t done = 0;
        // read() may deliver fewer bytes than asked, hence the loop. An error or early end leaves
        // done short and gives nullopt; an empty file gives an empty string, which counts as
        // found.
        while (done < data.size()) {
            const ssize_t got = ::read(fd, data.data() + done, data.size() - done);
            if (got <= 0) break;
            done += static_cast<std::size_t>(got);
        }
        if (done == data.size()) out = std::move(data);
    }
    ::close(fd);
    return out;
}

}  // namespace

Server::Server(ServerOptions options) : m_options(std::move(options)) {}

// Stopping first ends the HTTP front while the routes and service its handlers use still exist.
Server::~Server() { stop(); }

bool Server::running() const { return m_http && m_http->running(); }

int Server::start() {
    m_errors.clear();
    // A call while the front exists changes nothing and returns the port already bound.
    if (m_http) return m_port;
    ContentResult content = loadContent(m_options.contentDir);
    if (!content.content) {
        m_errors = content.errors;
        return 0;
    }
    // An in-memory database has no files to prepare and no place for a key file, so it gets a
    // fresh key that lasts as long as this run.
    const bool inMemory = m_options.dbPath == ":memory:";
    if (!inMemory) {
        m_errors = Database::prepareFiles(m_options.dbPath);
        if (!m_errors.empty()) return 0;
    }
    std::vector<std::uint8_t> sealKey;
    if (inMemory) {
        sealKey = newSealKey();
    } else {
        std::string error;
        sealKey = loadOrCreateKeyFile(m_options.dbPath + ".key", error);
        if (sealKey.empty()) {
            m_errors.push_back("key file: " + error);
            return 0;
        }
    }
    try {
        std::vector<std::unique_ptr<Database>> connections;
        connections.push_back(std::make_unique<Database>(m_options.dbPath));
        // Migration runs on the first connection before the others open, so they all see the
        // finished schema.
        std::vector<std::string> errors = connections.front()->migrate(m_options.sqlDir);
        if (!errors.empty()) {
            m_errors = errors;
            return 0;
        }
        // An in-memory database lives in its one connection; a file database gets one per worker.
        const int count = inMemory ? 1 : std::max(1, m_options.threads);
        // With 16 threads a file database opens 15 more connections here; an in-memory one adds
        // none.
        while (static_cast<int>(connections.size()) < count)
            connections.push_back(std::make_unique<Database>(m_options.dbPath));
        // The service takes over the content, connections and key; the local variables must not be
        // used afterwards.
        m_service = std::make_unique<GameService>(m_options, std::move(*content.content), std::move(connections),
                                                  std::move(sealKey));
    } catch (const std::exception& e) {
        m_errors.push_back(std::string("database: ") + e.what());
        return 0;
    }

    HttpLimits limits;
    limits.maxBody = kMaxBody;
    // A thread count of zero or less still gives one worker, matching the minimum for connections
    // above.
    limits.workers = std::max(1, m_options.threads);
    limits.requestDeadlineMs = m_options.requestDeadlineMs;
    limits.idleMs = m_options.idleMs;
    m_http = std::make_unique<HttpFront>(limits, [this](const HttpRequest& req, HttpResponse& res) { route(req, res); });
    installRoutes();
    m_port = m_http->bind(m_options.host, m_options.port);
    if (m_port <= 0) {
        m_errors.push_back("cannot listen on " + m_options.host + ":" + std::to_string(m_options.port));
        // Undone in this order because the front's handlers point into the service.
        m_http.reset();
        m_service.reset();
        m_port = 0;
        return 0;
    }
    // Possible only after bind(): with a configured port of 0 the real number is known from m_port
    // alone.
    m_service->setPublicAddress(m_options.host, m_port);
    // Comes last so that the routes and public address are in place before requests are served;
    // route() reads m_routes without a lock.
    m_http->start();
    return m_port;
}

void Server::stop() {
    // Repeated calls are harmless, since m_http is null after the first. The service is left
    // alone, so service() stays usable after a stop.
    if (m_http) m_http->stop();
    m_http.reset();
}

void Server::route(const HttpRequest& req, HttpResponse& res) const {
    for (const Route& r : m_routes) {
        if (r.method != req.method) continue;
        // A prefix route needs at least one character after the prefix: "/vmr/img/" alone falls
        // through to 404, "/vmr/img/cat.png" matches. Since the method is tested first, a known
        // path with the wrong method also ends in 404.
        if (r.prefix ? req.path.rfind(r.path, 0) == 0 && req.path.size() > r.path.size() : req.path == r.path) {
            r.handler(req, res);
            return;
        }
    }
    res.status = 404;
}

void Server::installRoutes() {
    GameService* svc = m_service.get();
    auto add = [this](const char* method, const char* path, bool prefix, Route::Handler handler) {
        m_routes.push_back(Route{method, path, prefix, std::move(handler)});
    };
    // Makes one handler per endpoint; the two differ only in the Endpoint value they pass on.
    auto batch = [svc](Endpoint endpoint) {
        return [svc, endpoint](const HttpRequest& req, HttpResponse& res) {
            // A view into the request's own body, without a copy, valid only while req is.
            std::span<const std::uint8_t> body(reinterpret_cast<const std::uint8_t*>(req.body.data()), req.body.size());
            std::vector<std::uint8_t> reply = svc->handleBatch(endpoint, req.param("t"), body);
            res.body.assign(reply.begin(), reply.end());
            res.contentType = "application/octet-stream";
        };
    };
    add("POST", "/vmr/vmrLogin.au", false, batch(Endpoint::Login));
    add("POST", "/vmr/gamedata.py", false, batch(Endpoint::Data));

    auto config = [svc](const HttpRequest&, HttpResponse& res) {
        res.body = svc->serverConfigXml();
        res.contentType = "application/xml; charset=utf-8";
    };
    add("GET", "/vmr/serverConfig.xml", false, config);
    add("GET", "/serverConfig.xml", false, config);

    // Copied so that the handler owns its folder path.
    const std::filesystem::path pictures = m_options.picturesDir;
    add("GET", "/vmr/img/", true, [svc, pictures](const HttpRequest& req, HttpResponse& res) {
        std::string name = req.path.substr(std::strlen("/vmr/img/"));
        if (!plainPictureName(name)) {
            // A further path segment is answered as not found, any other bad name as a bad
            // request. The log line leaves the name out.
            res.status = name.find('/') == std::string::npos ? 400 : 404;
            svc->log("picture refused (not a plain name)");
            return;
        }
        // The client asks for NAME.png; our artwork may be SVG: serve whichever file exists.
        std::string stem = name;
        // Drops only the last extension: "cat.v2.png" gives "cat.v2", and a name without a dot is
        // kept whole.
        if (auto dot = stem.rfind('.'); dot != std::string::npos) stem = stem.substr(0, dot);
        // The order sets the preference: when both files exist the PNG is served.
        const std::pair<const char*, const char*> kinds[] = {{".png", "image/png"}, {".svg", "image/svg+xml"}};
        for (const auto& [ext, type] : kinds) {
            if (auto data = readPicture(pictures, stem + ext)) {
                res.body = std::move(*data);
                res.contentType = type;
                return;
            }
        }
        res.status = 404;
    });

    add("GET", "/vmr/verify", false, [svc](const HttpRequest& req, HttpResponse& res) {
        res.body = svc->verifyNameJson(req.param("name"));
        res.contentType = "application/json; charset=utf-8";
    });
    add("POST", "/vmr/register", false, [svc](const HttpRequest& req, HttpResponse& res) {
        res.body = svc->registerJson(req.param("name"), req.param("password"), req.param("repassword"));
        res.contentType = "application/json; charset=utf-8";
        // Logged without the name or password.
        svc->log("register page answered");
    });
}

}  // namespace velmora::server
