/*
 * Serves HTTP/1.x over non-blocking sockets: one event thread owns the connections and the
 * parsing, while a pool of worker threads runs the handler. A request travels from onReadable
 * through tryParse into the job queue; a worker answers it and passes the unsent rest back through
 * the done list and the wake descriptor, and collectDone then resumes the connection. The
 * connection map is touched by the event thread alone while it runs, so it needs no lock; the two
 * queues each have their own. bind must succeed before start, and stop joins the threads before it
 * closes a socket they could still use.
 */
#include "HttpFront.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <pthread.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace velmora::server {
namespace {

// Both tags share the epoll data field with connection ids, so m_nextId must never hand out 0 or
// the all-ones value, or that connection's events would be taken for the listener's or the wake
// descriptor's.
constexpr std::uint64_t kListenTag = 0;
constexpr std::uint64_t kWakeTag = ~std::uint64_t{0};

using Clock = std::chrono::steady_clock;

// Changes ASCII letters only and ignores the locale, so header names compare the same on any host.
std::string lower(std::string s) {
    for (char& ch : s)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return s;
}

std::string trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    std::size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

const char* reason(int status) {
    switch (status) {
        case 100: return "Continue";
        case 200: return "OK";
        case 400: return "Bad Request";
        case 404: return "Not Found";
        case 408: return "Request Timeout";
        case 411: return "Length Required";
        case 413: return "Payload Too Large";
        case 431: return "Request Header Fields Too Large";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 505: return "HTTP Version Not Supported";
        default: return "Unknown";
    }
}

// Returns -1 for a character that is not a hex digit, which urlDecode uses to leave a malformed
// escape as it stands.
int hexValue(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

}  // namespace

// State of one client socket. It moves from Reading to Working when a full request is queued, to
// Writing when the reply comes back, and then to Reading again or to its end. While it is Working
// it must not be closed: the worker sends on the raw descriptor, and a closed number could already
// belong to another client.
struct HttpFront::Connection {
    enum class State { Reading, Working, Writing };
    int fd = -1;
    // Jobs, replies and epoll events refer to a connection by this id, not by its descriptor,
    // because the kernel reuses descriptor numbers and a late event could then hit the wrong
    // client.
    std::uint64_t id = 0;
    State state = State::Reading;
    // Received bytes not yet consumed. They may run past the current request into the next one
    // when a client sends several without waiting.
    std::string in;
    std::string out;
    std::size_t outDone = 0;
    bool closeAfterWrite = false;
    bool continueSent = false;
    // Its meaning follows the state: idle or request limit while Reading, send limit while
    // Writing. It is not checked while Working, so a slow handler does not cost the client its
    // connection.
    Clock::time_point deadline;
    bool requestStarted = false;  // bytes of a request have arrived: the request deadline runs
};

HttpFront::HttpFront(HttpLimits limits, Handler handler) : m_limits(limits), m_handler(std::move(handler)) {}

HttpFront::~HttpFront() {
    stop();
    if (m_listen >= 0) ::close(m_listen);
    if (m_epoll >= 0) ::close(m_epoll);
    if (m_wake >= 0) ::close(m_wake);
}

// Returns the port actually bound, or -1 on failure. The host must be a numeric IPv4 address,
// since inet_pton resolves no names. Port 0 lets the kernel pick a free port, which is why the
// result is read back with getsockname.
int HttpFront::bind(const std::string& host, int port) {
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_listen < 0) return -1;
    // Address reuse lets a restarted server bind while connections of the previous run still
    // linger in TIME_WAIT.
    int one = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::inet_pton(AF_INET, host.c_str(), &addr.sin_addr) != 1 ||
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(m_listen, std::max(128, m_limits.backlog)) != 0) {
        ::close(m_listen);
        m_listen = -1;
        return -1;
    }
    socklen_t len = sizeof addr;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    return ntohs(addr.sin_port);
}

// Does nothing without a bound listener or when already running. The listener and the wake
// descriptor are level-triggered, unlike the client sockets, so an event that is not fully handled
// is reported again.
void HttpFront::start() {
    if (m_listen < 0 || m_running) return;
    m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
    m_wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.u64 = kListenTag;
    ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_listen, &ev);
    ev.data.u64 = kWakeTag;
    ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_wake, &ev);
    m_stopping = false;
    m_running = true;
    for (int i = 0; i < std::max(1, m_limits.workers); ++i) m_workers.emplace_back([this] { workerLoop(); });
    m_events = std::thread([this] { eventLoop(); });
}

// Workers finish the request they hold but take no further ones; queued jobs and replies not yet
// sent are dropped. Sockets are closed only after both kinds of thread are joined.
void HttpFront::stop() {
    if (!m_running) return;
    m_stopping = true;
    {
        // The empty critical section closes a gap: a worker that has just found m_stopping false
        // still holds the mutex until it sleeps, so taking the lock here makes sure the notify
        // below cannot fall between its check and its wait.
        std::lock_guard lock(m_jobMutex);
    }
    m_jobReady.notify_all();
    for (auto& w : m_workers) w.join();
    m_workers.clear();
    const std::uint64_t one = 1;
    if (::write(m_wake, &one, sizeof one) < 0) {
        // The event thread also wakes on its own within its tick.
    }
    if (m_events.joinable()) m_events.join();
    for (auto& [id, c] : m_connections) ::close(c->fd);
    m_connections.clear();
    m_jobs.clear();
    m_done.clear();
    m_running = false;
}

void HttpFront::workerLoop() {
    pthread_setname_np(pthread_self(), "vmr-worker");
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_jobMutex);
            m_jobReady.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        HttpResponse res;
        try {
            // An exception leaving a thread would end the process, so it becomes a bare 500, and
            // whatever the handler had already put in the response is discarded.
            m_handler(job.request, res);
        } catch (...) {
            res = HttpResponse{500, {}, {}};
        }
        // The reply goes out from here at once as far as the socket takes it; the event thread sends
        // what is left and goes on reading the connection.
        std::string bytes = serialize(res, job.keepAlive);
        std::size_t sent = 0;
        // Sending here beside the event thread is sound because the connection is still Working, a
        // state in which the event thread neither writes to the socket nor closes it. A full
        // socket or an error just ends the loop; the event thread meets the same condition when it
        // sends the rest.
        while (sent < bytes.size()) {
            const ssize_t n = ::send(job.fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) sent += static_cast<std::size_t>(n);
            else if (n < 0 && errno == EINTR) continue;
            else break;
        }
        bytes.erase(0, sent);
        // Posted even when no bytes are left, because collectDone is what moves the connection out
        // of Working and closes it or reads on.
        Done done{job.id, std::move(bytes), !job.keepAlive};
        {
            std::lock_guard lock(m_doneMutex);
            m_done.push_back(std::move(done));
        }
        const std::uint64_t one = 1;
        if (::write(m_wake, &one, sizeof one) < 0) {
            // The counter is saturated only when the event thread already has work to collect.
        }
    }
}

void HttpFront::eventLoop() {
    pthread_setname_np(pthread_self(), "vmr-events");
    epoll_event events[256];
    auto lastCheck = Clock::now();
    while (!m_stopping) {
        // The 50 ms timeout bounds how late deadlines and m_stopping are noticed when no event
        // arrives.
        const int n = ::epoll_wait(m_epoll, events, 256, 50);
        for (int i = 0; i < n; ++i) {
            const std::uint64_t tag = events[i].data.u64;
            if (tag == kListenTag) {
                acceptAll();
                continue;
            }
            if (tag == kWakeTag) {
                // Reading resets the counter, without which the level-triggered descriptor would
                // wake the loop endlessly. Draining comes before collectDone, so a reply posted in
                // between raises a fresh wake-up and is not missed.
                std::uint64_t count = 0;
                while (::read(m_wake, &count, sizeof count) > 0) {
                }
                collectDone();
                continue;
            }
            // An earlier event in the same round may have closed this connection, so its tag may
            // no longer be found.
            auto it = m_connections.find(tag);
            if (it == m_connections.end()) continue;
            Connection& c = *it->second;
            if (events[i].events & (EPOLLERR | EPOLLHUP)) {
                if (c.state != Connection::State::Working) {
                    closeConnection(c.id);
                    continue;
                }
            }
            if (events[i].events & EPOLLOUT) {
                if (c.state == Connection::State::Writing) onWritable(c);
                // onWritable can close and destroy the connection, so the map is asked by tag
                // before the reference is used again.
                if (m_connections.find(tag) == m_connections.end()) continue;
            }
            if (events[i].events & (EPOLLIN | EPOLLRDHUP)) onReadable(c);
        }
        const auto now = Clock::now();
        // Under load the loop turns far more often than every 20 ms; this keeps it from scanning
        // all connections on each turn.
        if (now - lastCheck >= std::chrono::milliseconds(20)) {
            lastCheck = now;
            checkDeadlines();
        }
    }
}

// Accepts until the queue is empty or accept4 fails. Clients over the connection limit are closed
// at once without a reply.
void HttpFront::acceptAll() {
    for (;;) {
        const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        if (m_connections.size() >= m_limits.maxConnections) {
            ::close(fd);
            continue;
        }
        int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        auto c = std::make_unique<Connection>();
        c->fd = fd;
        c->id = m_nextId++;
        c->deadline = Clock::now() + std::chrono::milliseconds(m_limits.idleMs);
        epoll_event ev{};
        // Edge-triggered for both directions with a single registration: the mask never has to
        // change between states, but reads and writes must go on until the socket would block.
        ev.events = EPOLLIN | EPOLLOUT | EPOLLRDHUP | EPOLLET;
        ev.data.u64 = c->id;
        if (::epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &ev) != 0) {
            ::close(fd);
            continue;
        }
        m_connections.emplace(c->id, std::move(c));
    }
}

// Also runs while a worker holds the request: bytes are then only stored, and an end of stream is
// left for the read that follows the reply.
void HttpFront::onReadable(Connection& c) {
    // Edge-triggered: read until the socket is empty, but never hold more than one request's worth.
    const std::size_t cap = m_limits.maxHead + m_limits.maxBody + 4096;
    bool eof = false;
    char buf[16384];
    while (c.in.size() < cap) {
        const ssize_t got = ::recv(c.fd, buf, std::min(sizeof buf, cap - c.in.size()), 0);
        if (got > 0) {
            // The deadline is set at the first byte and not moved by later ones, so a client
            // sending a byte at a time gets no extra time.
            if (c.in.empty() && !c.requestStarted && c.state == Connection::State::Reading) {
                c.requestStarted = true;
                c.deadline = Clock::now() + std::chrono::milliseconds(m_limits.requestDeadlineMs);
            }
            c.in.append(buf, static_cast<std::size_t>(got));
            continue;
        }
        if (got == 0) eof = true;
        else if (errno == EINTR) continue;
        else if (errno != EAGAIN && errno != EWOULDBLOCK) eof = true;
        break;
    }
    if (c.state == Connection::State::Reading) tryParse(c);
    if (eof && m_connections.count(c.id) && c.state == Connection::State::Reading) closeConnection(c.id);
}

// Takes at most one request from the front of the buffer. An incomplete one stays there and is
// parsed again from its start when more bytes arrive. Since the state then becomes Working, a
// following request waits for this reply, which keeps replies in request order.
void HttpFront::tryParse(Connection& c) {
    const std::uint64_t id = c.id;
    const std::size_t headEnd = c.in.find("\r\n\r\n");
    if (headEnd == std::string::npos) {
        if (c.in.size() > m_limits.maxHead) queueReply(c, serialize({431, {}, {}}, false), true);
        return;
    }
    if (headEnd > m_limits.maxHead) {
        queueReply(c, serialize({431, {}, {}}, false), true);
        return;
    }
    HttpRequest req;
    std::string version;
    if (!parseHead(c.in.substr(0, headEnd), req, version)) {
        queueReply(c, serialize({400, {}, {}}, false), true);
        return;
    }
    if (version != "HTTP/1.1" && version != "HTTP/1.0") {
        queueReply(c, serialize({505, {}, {}}, false), true);
        return;
    }
    // Bodies are delimited by Content-Length alone, so any transfer coding is refused with 411.
    if (req.headers.count("transfer-encoding")) {
        queueReply(c, serialize({411, {}, {}}, false), true);
        return;
    }
    std::size_t length = 0;
    if (auto it = req.headers.find("content-length"); it != req.headers.end()) {
        const std::string& v = it->second;
        // At most 18 digits, leading zeros included, always fit 64 bits, so stoull cannot throw
        // and the sum for total cannot wrap.
        if (v.empty() || v.size() > 18 || v.find_first_not_of("0123456789") != std::string::npos) {
            queueReply(c, serialize({400, {}, {}}, false), true);
            return;
        }
        length = static_cast<std::size_t>(std::stoull(v));
    }
    // A body over the cap is refused on its declaration alone; none of it is read.
    if (length > m_limits.maxBody) {
        queueReply(c, serialize({413, {}, {}}, false), true);
        return;
    }
    // The 4 is the blank line's CR LF CR LF. With headEnd 60 and a length of 10, the body starts
    // at 64 and the request ends at 74; bytes from 74 on belong to the next one.
    const std::size_t total = headEnd + 4 + length;
    if (c.in.size() < total) {
        auto expect = req.headers.find("expect");
        // continueSent stops the interim reply from being repeated each time a partial body is
        // parsed again.
        if (!c.continueSent && expect != req.headers.end() && lower(expect->second) == "100-continue") {
            c.continueSent = true;
            const char* cont = "HTTP/1.1 100 Continue\r\n\r\n";
            if (::send(c.fd, cont, std::strlen(cont), MSG_NOSIGNAL) < 0) {
                // A client that cannot take the interim reply sees the connection end at its deadline.
            }
        }
        return;
    }
    req.body = c.in.substr(headEnd + 4, length);
    c.in.erase(0, total);
    c.continueSent = false;
    // Form fields join the query parameters in the same multimap. Matching the prefix accepts a
    // suffix such as "; charset=utf-8".
    if (auto ct = req.headers.find("content-type");
        ct != req.headers.end() && lower(ct->second).rfind("application/x-www-form-urlencoded", 0) == 0)
        parseParams(req.body, req.params);
    // HTTP/1.1 keeps the connection open by default and HTTP/1.0 closes it; the Connection header
    // overrides either.
    bool keepAlive = version == "HTTP/1.1";
    if (auto conn = req.headers.find("connection"); conn != req.headers.end()) {
        const std::string v = lower(conn->second);
        if (v == "close") keepAlive = false;
        else if (v == "keep-alive") keepAlive = true;
    }
    c.state = Connection::State::Working;
    c.requestStarted = false;
    {
        std::lock_guard lock(m_jobMutex);
        m_jobs.push_back(Job{id, c.fd, std::move(req), keepAlive});
    }
    m_jobReady.notify_one();
}

// Expects the head without its closing blank line. The request line must hold exactly two spaces
// and a target starting with "/", and each header line a colon that is not its first character;
// otherwise it returns false and the client gets a 400.
bool HttpFront::parseHead(const std::string& head, HttpRequest& req, std::string& version) {
    std::size_t lineEnd = head.find("\r\n");
    const std::string line = head.substr(0, lineEnd);
    const std::size_t sp1 = line.find(' ');
    const std::size_t sp2 = sp1 == std::string::npos ? std::string::npos : line.find(' ', sp1 + 1);
    if (sp1 == std::string::npos || sp2 == std::string::npos || line.find(' ', sp2 + 1) != std::string::npos)
        return false;
    req.method = line.substr(0, sp1);
    const std::string target = line.substr(sp1 + 1, sp2 - sp1 - 1);
    version = line.substr(sp2 + 1);
    if (req.method.empty() || target.empty() || target[0] != '/') return false;
    const std::size_t q = target.find('?');
    req.path = urlDecode(target.substr(0, q), false);
    if (q != std::string::npos) parseParams(target.substr(q + 1), req.params);
    std::size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
    while (pos < head.size()) {
        std::size_t end = head.find("\r\n", pos);
        if (end == std::string::npos) end = head.size();
        const std::string h = head.substr(pos, end - pos);
        pos = end + 2;
        const std::size_t colon = h.find(':');
        if (colon == std::string::npos || colon == 0) return false;
        // Names are stored in lower case, the form tryParse looks up. A repeated name keeps its
        // last value.
        req.headers[lower(h.substr(0, colon))] = trim(h.substr(colon + 1));
    }
    return true;
}

std::string HttpFront::urlDecode(const std::string& text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        // Decodes only a complete escape: "%41" gives "A", while "%4" at the end or "%zz" passes
        // through unchanged.
        if (ch == '%' && i + 2 < text.size() + 0 && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else if (ch == '+' && plusIsSpace) {
            out += ' ';
        } else {
            out += ch;
        }
    }
    return out;
}

// Splits before decoding, so an escaped "&" or "=" stays part of its value. "a=1&&b" yields a with
// "1" and b with an empty value; the empty piece is skipped.
void HttpFront::parseParams(const std::string& text, std::multimap<std::string, std::string>& out) {
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t amp = text.find('&', pos);
        if (amp == std::string::npos) amp = text.size();
        const std::string pair = text.substr(pos, amp - pos);
        if (!pair.empty()) {
            const std::size_t eq = pair.find('=');
            out.emplace(urlDecode(pair.substr(0, eq), true),
                        eq == std::string::npos ? std::string() : urlDecode(pair.substr(eq + 1), true));
        }
        pos = amp + 1;
    }
}

std::string HttpFront::serialize(const HttpResponse& res, bool keepAlive) const {
    std::string out = "HTTP/1.1 " + std::to_string(res.status) + " " + reason(res.status) + "\r\n";
    out += keepAlive ? "Connection: Keep-Alive\r\n" : "Connection: close\r\n";
    out += "Content-Length: " + std::to_string(res.body.size()) + "\r\n";
    if (!res.contentType.empty()) out += "Content-Type: " + res.contentType + "\r\n";
    // The advertised idle time is cut to whole seconds but is at least 1: 4500 ms gives 4, and 500
    // ms gives 1.
    if (keepAlive) out += "Keep-Alive: timeout=" + std::to_string(std::max(1, m_limits.idleMs / 1000)) + ", max=100000\r\n";
    out += "\r\n";
    out += res.body;
    return out;
}

// Tries to send at once, so the connection may already be closed and destroyed on return; callers
// must look it up again by id before touching it.
void HttpFront::queueReply(Connection& c, std::string bytes, bool close) {
    c.out = std::move(bytes);
    c.outDone = 0;
    c.closeAfterWrite = close;
    c.state = Connection::State::Writing;
    c.deadline = Clock::now() + std::chrono::milliseconds(m_limits.writeDeadlineMs);
    onWritable(c);
}

void HttpFront::onWritable(Connection& c) {
    while (c.outDone < c.out.size()) {
        const ssize_t sent = ::send(c.fd, c.out.data() + c.outDone, c.out.size() - c.outDone, MSG_NOSIGNAL);
        if (sent > 0) {
            c.outDone += static_cast<std::size_t>(sent);
            continue;
        }
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;  // EPOLLOUT resumes
        closeConnection(c.id);
        return;
    }
    if (c.closeAfterWrite) {
        closeConnection(c.id);
        return;
    }
    // Gives the memory of a large reply back, so an idle connection does not hold on to it.
    c.out.clear();
    c.out.shrink_to_fit();
    c.outDone = 0;
    c.state = Connection::State::Reading;
    // Leftover bytes mean the next request has already begun, so the request limit applies instead
    // of the idle one.
    c.requestStarted = !c.in.empty();
    c.deadline = Clock::now() + std::chrono::milliseconds(c.requestStarted ? m_limits.requestDeadlineMs : m_limits.idleMs);
    // Bytes of the next request may already be here (edge-triggered: no new event would come).
    onReadable(c);
}

void HttpFront::collectDone() {
    std::vector<Done> done;
    {
        std::lock_guard lock(m_doneMutex);
        // Swapping the list out keeps the lock short: workers can post new replies while these are
        // being sent.
        done.swap(m_done);
    }
    for (Done& d : done) {
        auto it = m_connections.find(d.id);
        if (it == m_connections.end()) continue;
        queueReply(*it->second, std::move(d.bytes), d.close);
    }
}

void HttpFront::closeConnection(std::uint64_t id) {
    auto it = m_connections.find(id);
    if (it == m_connections.end()) return;
    // A connection whose request a worker holds stays until the reply comes back (it is dropped then).
    ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, it->second->fd, nullptr);
    ::close(it->second->fd);
    m_connections.erase(it);
}

void HttpFront::checkDeadlines() {
    const auto now = Clock::now();
    // Ids are gathered first because the handling below can erase entries, which would invalidate
    // the iterator of a loop over the map.
    std::vector<std::uint64_t> expired;
    for (auto& [id, c] : m_connections)
        if (c->state != Connection::State::Working && now >= c->deadline) expired.push_back(id);
    for (std::uint64_t id : expired) {
        auto it = m_connections.find(id);
        if (it == m_connections.end()) continue;
        Connection& c = *it->second;
        if (c.state == Connection::State::Reading && c.requestStarted) {
            // A request not complete in time: told so, then closed.
            queueReply(c, serialize({408, {}, {}}, false), true);
            // queueReply may have sent the 408 in full and closed the connection, so it is looked
            // up again by id.
            if (m_connections.count(id) && m_connections.at(id)->state == Connection::State::Writing) {
                // The 408 did not fit the socket at once: give it a short while, then drop.
                m_connections.at(id)->deadline = now + std::chrono::milliseconds(100);
            }
        } else {
            closeConnection(id);
        }
    }
}

}  // namespace velmora::server
