/*
 * Runs the loads of URLLoader objects as jobs in one map, each an asset file, a curl transfer or a
 * failure known from the start. start() sorts a request into one of these and only queues it.
 * poll(), hooked into the frame loop while jobs exist, moves the transfers on and then runs each
 * waiting job. finish() removes a job, fills its loader and dispatches the closing events.
 * Listeners may start or cancel loads meanwhile, so jobs are looked up again by id and owners are
 * checked before each event.
 */
#include "rt/net/NetworkManager.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "rt/base/FrameLoop.hpp"
#include "rt/base/Log.hpp"
#include "rt/base/WorldRegistry.hpp"
#include "rt/net/AssetRoots.hpp"
#include "rt/net/Network.hpp"
#include "rt/net/URLLoader.hpp"
#include "rt/time/Clock.hpp"

namespace velmora::rt {

// The network layer's access to a loader's state.
struct URLLoader::Access {
    static std::uint64_t job(const URLLoader& l) { return l.m_job; }
    static std::uint64_t serial(const URLLoader& l) { return l.m_serial; }
    // Zero marks a loader without a job; real ids start at 1.
    static void finish(URLLoader& l) { l.m_job = 0; }
    static void progress(URLLoader& l, std::size_t loaded, std::size_t total) {
        l.m_loaded = loaded;
        l.m_total = total;
    }
    static void status(URLLoader& l, int s) { l.m_status = s; }
    static void data(URLLoader& l, std::vector<std::uint8_t> d) { l.m_data = std::move(d); }
};

}  // namespace velmora::rt

namespace velmora::rt::net {

namespace {
constexpr const char* kTag = "net";

using SteadyClock = std::chrono::steady_clock;

std::string lowerScheme(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos) return {};
    std::string s(url.substr(0, colon));
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!ok) return {};
    }
    if (s.empty() || !(s[0] >= 'a' && s[0] <= 'z')) return {};
    return s;
}
}  // namespace

struct NetworkManager::Impl {
    enum class Kind { File, Http, Fail };
    // Jobs are held by unique_ptr and must keep their address, because curl stores pointers to the
    // job itself and to its body.
    struct Job {
        std::uint64_t id = 0;
        // Not owning, and finish() reads through it, so a loader must cancel its job before it is
        // destroyed.
        URLLoader* owner = nullptr;
        Kind kind = Kind::Fail;
        // The poll count at creation; poll() runs the job only once the count has moved past it.
        std::uint64_t createdInPoll = 0;
        std::string url;
        // File
        std::filesystem::path path;
        // Fail
        std::string failText;
        int failStatus = 0;
        // Http
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        // The request body. curl reads it in place during the transfer, so it must stay unchanged
        // until the handle is released.
        std::string body;
        std::vector<std::uint8_t> received;
        bool tooLarge = false;
        bool done = false;
        CURLcode result = CURLE_OK;
        // Bytes already announced in a progress event, so that finish() does not announce the same
        // amount twice.
        std::size_t reported = 0;
        bool hasDeadline = false;
        SteadyClock::time_point deadline{};
    };

    CURLM* multi = nullptr;
    std::map<std::uint64_t, std::unique_ptr<Job>> jobs;
    std::uint64_t nextId = 1;
    std::uint64_t pollCount = 0;
    bool polling = false;
    bool busy = false;
    bool holding = false;
    std::uint64_t hookId = 0;

    // While anything is in flight the frame loop polls us. While an HTTP request is in flight the
    // virtual clock may not run ahead of real time (a reply takes real time to arrive); asset files
    // are read on the next poll, so they need no real time and do not hold the clock.
    void updateActivity() {
        // Has to run after every change to the job map. It acts only when a state flips, so two
        // HTTP loads at once take a single hold on the clock, and the release comes when the last
        // one ends.
        const bool httpNow = std::any_of(jobs.begin(), jobs.end(),
                                         [](const auto& j) { return j.second->kind == Kind::Http; });
        if (httpNow != holding) {
            holding = httpNow;
            if (holding)
                Clock::instance().holdRealtime();
            else
                Clock::instance().releaseRealtime();
        }
        const bool now = !jobs.empty();
        if (now == busy) return;
        busy = now;
        if (busy) {
            hookId = FrameLoop::instance().addHook(FrameLoop::Phase::Loads, [] { pollNetwork(); });
        } else {
            FrameLoop::instance().removeHook(hookId);
            hookId = 0;
        }
    }

    // curl calls this for each piece of the reply. The size is checked before the piece is added,
    // so the stored reply never grows past kMaxBody.
    static size_t onWrite(char* ptr, size_t size, size_t nmemb, void* user) {
        auto* job = static_cast<Job*>(user);
        const std::size_t n = size * nmemb;
        if (job->received.size() + n > kMaxBody) {
            // curl reports just a write error for an aborted transfer, so this flag lets runHttp()
            // name the real cause.
            job->tooLarge = true;
            return 0;  // aborts the transfer
        }
        job->received.insert(job->received.end(), reinterpret_cast<std::uint8_t*>(ptr),
                             reinterpret_cast<std::uint8_t*>(ptr) + n);
        return n;
    }

    // The handle goes first, since it refers to the header list until it is cleaned up. The
    // pointers are cleared, so a second call does nothing.
    void releaseCurl(Job& job) {
        if (job.easy) {
            curl_multi_remove_handle(multi, job.easy);
            curl_easy_cleanup(job.easy);
            job.easy = nullptr;
        }
        if (job.headers) {
            curl_slist_free_all(job.headers);
            job.headers = nullptr;
        }
    }

    // Drops every job without an event; each owner is left idle, as after close().
    void cancelAll() {
        // The map is emptied before the jobs are released, so updateActivity() below sees nothing
        // in flight and drops the hook and the clock hold.
        auto dropped = std::move(jobs);
        jobs.clear();
        for (auto& [id, job] : dropped) {
            releaseCurl(*job);
            // A loader that has moved on to another job is left alone.
            if (job->owner && URLLoader::Access::job(*job->owner) == id) URLLoader::Access::finish(*job->owner);
        }
        updateActivity();
    }

    // Builds the curl handle and hands it to the multi handle. On false the job may be half set
    // up, and the caller must release it.
    bool setupHttp(Job& job, const URLRequest& req) {
        std::string url = req.url;
        std::string method = req.method;
        for (char& c : method)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        const bool post = method == "POST";
        if (!req.form.empty()) {
            if (post) {
                job.body = formEncode(req.form);
            } else {
                // A form on a request other than POST goes into the address: "a?x=1" with y=2
                // becomes "a?x=1&y=2".
                url += (url.find('?') == std::string::npos ? '?' : '&');
                url += formEncode(req.form);
            }
        } else if (post) {
            job.body.assign(req.data.begin(), req.data.end());
        }
        job.easy = curl_easy_init();
        if (!job.easy) return false;
        CURL* e = job.easy;
        curl_easy_setopt(e, CURLOPT_URL, url.c_str());
        // Keeps curl from using signals for time-outs, which do not go well with threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are held to the same two schemes, so a reply cannot send the transfer on to a
        // file address.
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::onWrite);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &job);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, 30000L);
        // Without a positive time-out only the connection phase is limited, to 30 seconds.
        if (req.timeoutMs > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(req.timeoutMs));
        // No "Expect: 100-continue" round trip before a body.
        job.headers = curl_slist_append(job.headers, "Expect:");
        if (post) {
            std::string type = req.contentType;
            // Form fields are always sent url-encoded, so they override the caller's content type.
            if (!req.form.empty()) type = "application/x-www-form-urlencoded";
            if (type.empty()) type = "application/octet-stream";
            job.headers = curl_slist_append(job.headers, ("Content-Type: " + type).c_str());
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            // curl does not copy these bytes, hence the body kept in the job. The size is passed
            // on its own because the data may contain zero bytes.
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, job.body.data());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
        } else if (method == "HEAD") {
            curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
        } else if (method != "GET") {
            // Other methods are refused, and start() turns the refusal into a failed load.
            return false;
        }
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, job.headers);
        // Lets pump() find the job from a finished handle.
        curl_easy_setopt(e, CURLOPT_PRIVATE, &job);
        return curl_multi_add_handle(multi, e) == CURLM_OK;
    }

    // Dispatches on the owner unless it is gone or has been closed or reloaded since `serial` was
    // read. Returns whether further events may follow.
    static bool deliver(URLLoader& owner, std::uint64_t serial, Event& ev, const std::weak_ptr<bool>& alive) {
        // The token is tested first, because the serial of a destroyed loader must not be read.
        if (alive.expired() || URLLoader::Access::serial(owner) != serial) return false;
        owner.dispatchEvent(ev);
        return !alive.expired() && URLLoader::Access::serial(owner) == serial;
    }

    // Ends a job: detaches it from its owner, then dispatches status and completion.
    void finish(std::uint64_t id, int status, std::vector<std::uint8_t> data, bool ok, std::string errorText) {
        auto it = jobs.find(id);
        if (it == jobs.end()) return;
        // Taken out of the map before any event, so a listener that starts or cancels loads finds
        // the map in order. The local pointer keeps the job's fields alive until the end of this
        // method.
        std::unique_ptr<Job> job = std::move(it->second);
        jobs.erase(it);
        releaseCurl(*job);
        updateActivity();
        URLLoader* owner = job->owner;
        // The loader may have started another load since; this result is then dropped.
        if (!owner || URLLoader::Access::job(*owner) != id) return;
        const auto alive = owner->aliveToken();
        const auto serial = URLLoader::Access::serial(*owner);
        // Status, data and the idle mark are all set before the first event, so every listener
        // sees the loader in its final state and can call load() again at once.
        URLLoader::Access::status(*owner, status);
        const std::size_t n = data.size();
        URLLoader::Access::data(*owner, std::move(data));
        URLLoader::Access::finish(*owner);
        // A listener that calls load() or close() ends delivery of this job's remaining events.
        if (n > job->reported || (ok && job->reported == 0 && n == 0 && job->kind == Kind::File)) {
            URLLoader::Access::progress(*owner, n, n);
            ProgressEvent pe(ProgressEvent::PROGRESS, n, n);
            if (!deliver(*owner, serial, pe, alive)) return;
        }
        // Zero means that no reply arrived, as after a time-out, so only the error event is sent.
        if (status != 0) {
            HTTPStatusEvent se(HTTPStatusEvent::HTTP_STATUS, status);
            if (!deliver(*owner, serial, se, alive)) return;
        }
        if (ok) {
            Event ce(Event::COMPLETE);
            deliver(*owner, serial, ce, alive);
        } else {
            // The address is added only when the text does not already contain it.
            logWarn(kTag, "load failed: " + errorText + (errorText.find(job->url) == std::string::npos ? " (" + job->url + ")" : ""));
            IOErrorEvent ee(IOErrorEvent::IO_ERROR, errorText);
            deliver(*owner, serial, ee, alive);
        }
    }

    // The path was found in start(), but the file may have gone since, so a failed open or read
    // here is reported as 404.
    void runFile(std::uint64_t id) {
        Job& job = *jobs.at(id);
        std::ifstream in(job.path, std::ios::binary);
        std::vector<std::uint8_t> bytes;
        if (in) {
            in.seekg(0, std::ios::end);
            const auto size = in.tellg();
            in.seekg(0, std::ios::beg);
            if (size > 0 && static_cast<std::uint64_t>(size) <= kMaxBody) {
                bytes.resize(static_cast<std::size_t>(size));
                in.read(reinterpret_cast<char*>(bytes.data()), size);
                if (!in) bytes.clear();
            }
        }
        if (!in) {
            finish(id, 404, {}, false, "cannot read " + job.url);
            return;
        }
        finish(id, 200, std::move(bytes), true, {});
    }

    // Reports progress while the transfer runs and its end once pump() has marked it done. A
    // finished transfer is handled as such even if its deadline has passed.
    void runHttp(std::uint64_t id) {
        Job& job = *jobs.at(id);
        if (!job.done) {
            if (job.hasDeadline && SteadyClock::now() >= job.deadline) {
                finish(id, 0, {}, false, "timed out: " + job.url);
                return;
            }
            if (job.received.size() > job.reported && job.owner) {
                job.reported = job.received.size();
                curl_off_t total = -1;
                curl_easy_getinfo(job.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
                URLLoader& owner = *job.owner;
                // The size is unknown when the server does not give one; listeners then get a
                // total of 0.
                const std::size_t tot = total > 0 ? static_cast<std::size_t>(total) : 0;
                URLLoader::Access::progress(owner, job.reported, tot);
                const auto alive = owner.aliveToken();
                ProgressEvent pe(ProgressEvent::PROGRESS, job.reported, tot);
                // A listener may close the loader and so destroy the job. Nothing after this call
                // may use it.
                deliver(owner, URLLoader::Access::serial(owner), pe, alive);
            }
            return;
        }
        long code = 0;
        curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &code);
        const int status = static_cast<int>(code);
        if (job.result != CURLE_OK) {
            std::string text = job.tooLarge ? "reply too large" : curl_easy_strerror(job.result);
            finish(id, status, {}, false, "" + text);
            return;
        }
        const bool ok = status >= 200 && status < 300;
        std::vector<std::uint8_t> body = std::move(job.received);
        // A reply outside 200 to 299 counts as a failure, yet its body is still handed to the
        // loader.
        finish(id, status, std::move(body), ok, ok ? std::string{} : "HTTP status " + std::to_string(status));
    }

    // Moves the transfers on and marks the finished ones; dispatches nothing.
    void pump() {
        if (!multi) return;
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        // curl hands out each message only once, so the result is stored on the job. This matters
        // because waitUntilReady() also pumps, while the events wait for the next poll.
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Job* job = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &job);
            if (job) {
                job->done = true;
                job->result = msg->data.result;
            }
        }
    }

    // Whether the next poll has an end to deliver: a finished or overdue transfer, or a file or
    // refused load (those need no waiting).
    bool anyReady() const {
        const auto now = SteadyClock::now();
        return std::any_of(jobs.begin(), jobs.end(), [&](const auto& j) {
            const Job& job = *j.second;
            return job.kind != Kind::Http || job.done || (job.hasDeadline && now >= job.deadline);
        });
    }

    // Returns true as soon as a poll would have an end to deliver and false at the time limit. It
    // dispatches nothing itself, so the caller must still poll.
    bool waitUntilReady(SteadyClock::time_point until) {
        for (;;) {
            pump();
            if (anyReady()) return true;
            const auto now = SteadyClock::now();
            if (now >= until) return false;
            // With no transfers there is no socket to wake us, so the remaining time is slept
            // through.
            if (!multi || jobs.empty()) {
                std::this_thread::sleep_until(until);
                return false;
            }
            // Returns early on activity of any transfer's socket (or when curl's own timers are due).
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
            // The time left is rounded up, so 0.4 ms waits 1 ms instead of spinning with 0. The
            // wait is capped at one second, after which the deadlines are looked at again.
            curl_multi_poll(multi, nullptr, 0, static_cast<int>(std::min<std::int64_t>(left, 1000)), nullptr);
        }
    }

    void poll() {
        if (polling) return;  // a listener pumping the loop from inside a dispatch
        polling = true;
        ++pollCount;
        pump();
        // The ids are collected first because listeners may add or remove jobs during the loop,
        // which could break a map iterator. A job made during poll 7 carries 7 and is skipped
        // there; poll 8 takes it.
        std::vector<std::uint64_t> ids;
        ids.reserve(jobs.size());
        for (const auto& [id, job] : jobs)
            if (job->createdInPoll < pollCount) ids.push_back(id);
        for (const auto id : ids) {
            auto it = jobs.find(id);
            // An earlier listener in this same poll may have cancelled the job.
            if (it == jobs.end()) continue;
            switch (it->second->kind) {
                case Kind::File: runFile(id); break;
                case Kind::Http: runHttp(id); break;
                case Kind::Fail: {
                    const int st = it->second->failStatus;
                    // Copied, since finish() destroys the job that holds the text.
                    const std::string text = it->second->failText;
                    finish(id, st, {}, false, text);
                    break;
                }
            }
        }
        polling = false;
    }
};

NetworkManager::NetworkManager() : m_impl(std::make_unique<Impl>()) {
    // Has to come before the other curl calls. If no multi handle can be made, HTTP loads fail
    // with an event while asset files still load.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    m_impl->multi = curl_multi_init();
    if (!m_impl->multi) logError(kTag, "cannot create the network multi handle");
    WorldRegistry::add(this, "network manager", WorldRegistry::Kind::Keep, [this] { m_impl->cancelAll(); });
}

NetworkManager& NetworkManager::instance() {
    // Never destroyed: loaders living in other static objects may still close at exit.
    static NetworkManager* manager = new NetworkManager();
    return *manager;
}

// Never reports a failure to the caller: a bad request becomes a Fail job, so its error arrives as
// an event in a later poll. The returned id stays valid for cancel() until the job ends.
std::uint64_t NetworkManager::start(URLLoader& owner, const URLRequest& request) {
    auto job = std::make_unique<Impl::Job>();
    job->id = m_impl->nextId++;
    job->owner = &owner;
    // Kept for messages without its query, which may carry account data.
    job->url = request.url.substr(0, request.url.find_first_of("?#"));
    // A job created during a poll waits for the next one: load() never completes synchronously.
    job->createdInPoll = m_impl->pollCount;
    const std::string scheme = lowerScheme(request.url);
    if (scheme == "http" || scheme == "https") {
        job->kind = Impl::Kind::Http;
        if (request.timeoutMs > 0) {
            job->hasDeadline = true;
            job->deadline = SteadyClock::now() + std::chrono::milliseconds(request.timeoutMs);
        }
        if (!m_impl->multi || !m_impl->setupHttp(*job, request)) {
            // The setup may have stopped halfway, so whatever curl objects exist are freed before
            // the job is queued as a failure.
            m_impl->releaseCurl(*job);
            job->kind = Impl::Kind::Fail;
            job->failText = "cannot start request " + job->url;
        }
    } else if (!scheme.empty()) {
        job->kind = Impl::Kind::Fail;
        job->failText = "unsupported address " + job->url;
    } else if (!AssetRoots::isSafeRelative(request.url)) {
        job->kind = Impl::Kind::Fail;
        job->failText = "refused path " + job->url;
    } else if (auto path = AssetRoots::resolve(request.url)) {
        job->kind = Impl::Kind::File;
        job->path = *path;
    } else {
        job->kind = Impl::Kind::Fail;
        // A missing asset gets a status event as a server's 404 would. The other failures here
        // keep status 0 and send just the error.
        job->failStatus = 404;
        job->failText = "not found " + job->url;
    }
    const auto id = job->id;
    m_impl->jobs.emplace(id, std::move(job));
    m_impl->updateActivity();
    return id;
}

// Ends a job without an event and without touching its loader. An id that has already finished is
// ignored.
void NetworkManager::cancel(std::uint64_t id) {
    auto it = m_impl->jobs.find(id);
    if (it == m_impl->jobs.end()) return;
    m_impl->releaseCurl(*it->second);
    m_impl->jobs.erase(it);
    m_impl->updateActivity();
}

void NetworkManager::poll() { m_impl->poll(); }

bool NetworkManager::waitUntilReady(std::chrono::steady_clock::time_point until) {
    return m_impl->waitUntilReady(until);
}

std::size_t NetworkManager::active() const { return m_impl->jobs.size(); }

}  // namespace velmora::rt::net
