#pragma once
// The server's HTTP/1.1 front: one event thread (epoll) accepts connections and reads each request
// whole — head and body — within one deadline, and hands only complete requests to a pool of
// workers, whose replies it writes back. An open connection costs a buffer, never a worker, so slow
// or idle clients cannot starve the others; a declared body over the cap is refused (413) before
// any of it is read.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace velmora::server {

struct HttpRequest {
    std::string method;
    std::string path;                            // decoded, without the query
    std::multimap<std::string, std::string> params;  // query, and a form body's fields
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;

    bool hasParam(const std::string& key) const { return params.find(key) != params.end(); }
    // The first value of a parameter ("" when absent).
    std::string param(const std::string& key) const {
        auto it = params.find(key);
        return it == params.end() ? std::string() : it->second;
    }
};

struct HttpResponse {
    int status = 200;
    std::string contentType;
    std::string body;
};

struct HttpLimits {
    std::size_t maxHead = 16 * 1024;        // request line and headers
    std::size_t maxBody = std::size_t{1} << 20;
    int requestDeadlineMs = 10000;          // from a request's first byte to its last
    int idleMs = 5000;                      // a kept-alive connection without a request is closed after this
    int writeDeadlineMs = 10000;            // a reply not taken by the client within this closes the connection
    std::size_t maxConnections = 4096;
    int backlog = 512;
    int workers = 8;
};

class HttpFront {
public:
    using Handler = std::function<void(const HttpRequest&, HttpResponse&)>;

    HttpFront(HttpLimits limits, Handler handler);
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    // Binds and listens; returns the bound port (a free one for port 0), or -1.
    int bind(const std::string& host, int port);
    // Starts the event thread and the workers.
    void start();
    // Stops accepting, lets running handlers finish, closes every connection.
    void stop();
    bool running() const { return m_running.load(); }

    // Request parsing, exposed for tests: fills `req` from a complete head; false when malformed.
    static bool parseHead(const std::string& head, HttpRequest& req, std::string& version);
    static std::string urlDecode(const std::string& text, bool plusIsSpace);
    static void parseParams(const std::string& text, std::multimap<std::string, std::string>& out);

private:
    struct Connection;
    struct Job {
        std::uint64_t id;
        int fd;  // the connection's socket: only the worker writes to it while the request is out
        HttpRequest request;
        bool keepAlive;
    };
    struct Done {
        std::uint64_t id;
        std::string bytes;
        bool close;
    };

    void eventLoop();
    void workerLoop();
    void acceptAll();
    void onReadable(Connection& c);
    void tryParse(Connection& c);
    void onWritable(Connection& c);
    void queueReply(Connection& c, std::string bytes, bool close);
    void closeConnection(std::uint64_t id);
    void collectDone();
    void checkDeadlines();
    std::string serialize(const HttpResponse& res, bool keepAlive) const;

    HttpLimits m_limits;
    Handler m_handler;
    int m_listen = -1;
    int m_epoll = -1;
    int m_wake = -1;  // eventfd: finished replies and stop
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_stopping{false};
    std::thread m_events;
    std::vector<std::thread> m_workers;

    // Owned by the event thread.
    std::map<std::uint64_t, std::unique_ptr<Connection>> m_connections;
    std::uint64_t m_nextId = 1;

    std::mutex m_jobMutex;
    std::condition_variable m_jobReady;
    std::deque<Job> m_jobs;

    std::mutex m_doneMutex;
    std::vector<Done> m_done;
};

}  // namespace velmora::server
