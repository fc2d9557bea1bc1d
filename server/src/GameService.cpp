#include "GameService.hpp"

#include "CallContext.hpp"
#include "Dictionary.hpp"
#include "Secrets.hpp"

#include "lib/net/rpc/RpcBatchCodec.hpp"
#include "rt/bytes/Zlib.hpp"
#include "ServerLog.hpp"

#include <nlohmann/json.hpp>
#include <pthread.h>
#include <sqlite3.h>

#include <charconv>
#include <chrono>
#include <cstring>
#include <ctime>
#include <sstream>

namespace velmora::server {
namespace {

// Inflated request bodies above this are refused: the largest real batch is a few kilobytes.
constexpr std::size_t kRequestInflateLimit = std::size_t{4} << 20;
// More calls than any batch of the game holds: such a body is refused whole.
constexpr std::size_t kMaxCallsPerBatch = 64;
// Stored replies of applied batches are kept this long for re-sends.
constexpr std::int64_t kReplyKeepMs = 30 * 60 * 1000;
// How often the WAL is copied back into the database file.
constexpr int kCheckpointMs = 250;
// Write batches applied in one transaction by the writer, at most.
constexpr std::size_t kWriteGroupMax = 32;
// A batch of only reading calls refreshes the player's last-seen time when it is older than this.
constexpr std::int64_t kReadTouchMs = 60 * 1000;

std::span<const std::uint8_t> bytesOf(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

std::vector<int> versionParts(const std::string& text) {
    std::vector<int> parts;
    std::string cur;
    for (char ch : text + ".") {
        if (ch == '.') {
            if (cur.empty() || cur.size() > 6) return {};
            parts.push_back(std::stoi(cur));
            cur.clear();
        } else if (ch >= '0' && ch <= '9') {
            cur += ch;
        } else {
            return {};
        }
    }
    return parts;
}

std::string isoTime(std::int64_t ms) {
    std::time_t s = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    gmtime_r(&s, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    char out[40];
    std::snprintf(out, sizeof out, "%s.%03dZ", buf, static_cast<int>(ms % 1000));
    return out;
}

// Log text of an outcome: "ok", or the error id (never the message, which may quote input).
std::string outcomeText(const WireValue& v) {
    if (v.isError()) return "refused " + std::to_string(v.error().id());
    return "ok";
}

// Calls whose arguments carry the client tag, and where.
int clientTagIndex(const std::string& call) {
    if (call == "reportChannel") return 0;
    if (call == "quickNewLogin") return 3;
    if (call == "faceIDLogin") return 4;
    if (call == "reportClientVersion") return 1;
    if (call == "quickRegist") return 3;
    return -1;
}

// Printable and short: call names from the wire are logged only in this form.
std::string safeName(const std::string& s) {
    std::string out;
    for (char ch : s.substr(0, 40)) out += (ch >= 0x21 && ch <= 0x7e) ? ch : '?';
    return out.empty() ? "?" : out;
}

}  // namespace

bool CallContext::japanese() const {
    if (playerUid.empty()) return false;
    auto p = players.playerByUid(playerUid);
    return p && p->languageType == "2";
}

struct GameService::Lane {
    Lane(std::unique_ptr<Database> connection, const Content& content, const std::vector<std::uint8_t>& sealKey)
        : db(std::move(connection)), players(*db, content, sealKey), sessions(*db) {}
    std::unique_ptr<Database> db;
    PlayerStore players;
    SessionStore sessions;
    // After a rollback, or a change made beside this connection: rows kept by the stores are read afresh.
    void forgetKept() {
        players.forgetRows();
        sessions.forget();
    }
    // Set while a write group runs without savepoints: a refused call that changed rows cannot be
    // undone alone then, so it stops the pass (the group runs again with savepoints).
    bool withoutSavepoints = false;
};

namespace {
// Thrown in a pass without savepoints where only a savepoint could undo a call's changes.
struct NeedsSavepoints {};
}  // namespace

GameService::Lease::Lease(GameService& service) : m_service(service) {
    std::unique_lock lock(service.m_laneMutex);
    service.m_laneFree.wait(lock, [&service] { return !service.m_freeLanes.empty(); });
    m_lane = service.m_freeLanes.back();
    service.m_freeLanes.pop_back();
}

GameService::Lease::~Lease() {
    m_lane->db->releaseStatements();
    {
        std::lock_guard lock(m_service.m_laneMutex);
        m_service.m_freeLanes.push_back(m_lane);
    }
    m_service.m_laneFree.notify_one();
}

Database& GameService::Lease::db() { return *m_lane->db; }

GameService::GameService(ServerOptions options, Content content, std::vector<std::unique_ptr<Database>> connections,
                         std::vector<std::uint8_t> sealKey)
    : m_options(std::move(options)), m_content(std::move(content)), m_sealKey(std::move(sealKey)) {
    registerAllCalls(m_calls);
    for (auto& connection : connections)
        m_lanes.push_back(std::make_unique<Lane>(std::move(connection), m_content, m_sealKey));
    // With several connections the first belongs to the writer thread; the others serve the workers.
    for (std::size_t i = m_lanes.size() > 1 ? 1 : 0; i < m_lanes.size(); ++i) m_freeLanes.push_back(m_lanes[i].get());
    Lane& first = *m_lanes.front();
    SQLite::Transaction tx(first.db->raw(), SQLite::TransactionBehavior::IMMEDIATE);
    first.players.seedNpcs(nowMs());
    if (int sealed = first.players.sealClearKeys(); sealed > 0)
        log("sealed " + std::to_string(sealed) + " security keys stored in the clear");
    tx.commit();
    first.db->releaseStatements();
    if (m_lanes.size() > 1) {
        m_writerLane = &first;
        first.players.keepRowsAcrossBatches();
        first.sessions.keepAcrossBatches();
        // Its pages stay valid across its own commits: a larger cache spares it reading them back
        // out of the WAL (the default holds 2 MB; the workers' caches are emptied by every commit).
        first.db->raw().exec("PRAGMA cache_size = -32768");
        // The WAL is copied back into the database beside the writer, not inside one of its
        // commits (a checkpoint's flush would stall every batch of that group).
        first.db->raw().exec("PRAGMA wal_autocheckpoint = 0");
        m_writer = std::thread([this] { writerLoop(); });
        m_checkpointer = std::thread([this, path = std::string(first.db->raw().getFilename())] { checkpointLoop(path); });
    }
}

void GameService::forgetWriterRows() {
    if (m_writerLane) m_writerLane->forgetKept();
}

void GameService::checkpointLoop(const std::string& path) {
    pthread_setname_np(pthread_self(), "vmr-checkpoint");
    std::unique_ptr<Database> db;
    try {
        db = std::make_unique<Database>(path);
    } catch (const std::exception& e) {
        log(std::string("checkpoints: ") + e.what());
        return;
    }
    std::unique_lock lock(m_queueMutex);
    while (!m_stopWriter) {
        m_checkpointWake.wait_for(lock, std::chrono::milliseconds(kCheckpointMs));
        if (m_stopWriter) break;
        lock.unlock();
        try {
            db->raw().exec("PRAGMA wal_checkpoint(PASSIVE)");
        } catch (const std::exception& e) {
            log(std::string("checkpoint: ") + e.what());
        }
        lock.lock();
    }
    lock.unlock();
    try {
        db->raw().exec("PRAGMA wal_checkpoint(PASSIVE)");
    } catch (const std::exception&) {
        // The next start replays the WAL.
    }
}

GameService::~GameService() {
    if (m_writer.joinable()) {
        {
            std::lock_guard lock(m_queueMutex);
            m_stopWriter = true;
        }
        m_writeQueued.notify_all();
        m_writer.join();
    }
    m_checkpointWake.notify_all();
    if (m_checkpointer.joinable()) m_checkpointer.join();
}

std::int64_t GameService::nowMs() const {
    if (m_options.clock) return m_options.clock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void GameService::log(const std::string& line) const {
    if (m_options.logSink) m_options.logSink(line);
    else serverLog(line);
}

void GameService::setPublicAddress(const std::string& host, int port) {
    m_publicHost = host;
    m_publicPort = port;
}

std::string GameService::baseUrl() const {
    return "http://" + m_publicHost + ":" + std::to_string(m_publicPort);
}

std::string GameService::pictureUrl(const std::string& name) const { return baseUrl() + "/vmr/img/" + name + ".png"; }

std::string GameService::serverConfigXml() const {
    std::ostringstream x;
    x << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n"
      << "  <servers>\n    <server using=\"1\" ip=\"" << m_publicHost << "\" port=\"" << m_publicPort << "\"/>\n"
      << "  </servers>\n"
      << "  <imgUrlServer serverName=\"" << baseUrl() << "/vmr/img/\" enabled=\"1\"/>\n"
      << "  <reviewMode enabled=\"0\"/>\n"
      << "  <skipMode enabled=\"0\"/>\n"
      << "  <debugMode enabled=\"" << (m_options.debugGrants ? 1 : 0) << "\"/>\n"
      << "  <bbs url=\"" << baseUrl() << "/forum\"/>\n"
      << "  <chartboostMode enabled=\"0\" APPID=\"\" SIGNATURE=\"\"/>\n"
      << "  <chartboostModeAndroid enabled=\"0\" APPID=\"\" SIGNATURE=\"\"/>\n"
      << "  <forget url=\"\"/>\n"
      << "</config>\n";
    return x.str();
}

bool GameService::clientTooOld(const std::string& clientTag) const {
    const std::string& minimum = m_options.minClientVersion.empty() ? m_content.minClientVersion : m_options.minClientVersion;
    if (minimum.empty()) return false;
    std::string version = clientTag;
    std::size_t sep = clientTag.rfind("::");
    if (sep != std::string::npos) version = clientTag.substr(sep + 2);
    std::vector<int> have = versionParts(version);
    std::vector<int> need = versionParts(minimum);
    if (have.empty() || need.empty()) return false;  // only a readable older version is refused
    std::size_t n = std::max(have.size(), need.size());
    have.resize(n, 0);
    need.resize(n, 0);
    return have < need;
}

std::string GameService::versionFailMessage() const {
    return "A new version of the game is available. Please update.::" + m_content.updateUrl;
}

const WireValue& GameService::dictionary(bool japanese) {
    std::lock_guard lock(m_dictMutex);
    auto it = m_dict.find(japanese);
    if (it == m_dict.end()) it = m_dict.emplace(japanese, buildDictionary(m_content, japanese)).first;
    return it->second;
}

const std::vector<std::uint8_t>& GameService::dictionaryReply(bool japanese) {
    const WireValue& dict = dictionary(japanese);
    std::lock_guard lock(m_dictMutex);
    auto it = m_dictReply.find(japanese);
    if (it == m_dictReply.end()) {
        auto body = RpcBatchCodec::encodeReply(WireValue::Array{dict});
        it = m_dictReply.emplace(japanese, body ? std::move(*body) : batchError(kServerFailureId, "dictionary")).first;
    }
    return it->second;
}

std::vector<std::uint8_t> GameService::batchError(std::int32_t id, const std::string& message) const {
    return RpcBatchCodec::encodeBatchError(id, message);
}

std::vector<std::uint8_t> GameService::handleBatch(Endpoint endpoint, std::string_view t,
                                                   std::span<const std::uint8_t> body) {
    const auto started = std::chrono::steady_clock::now();
    std::string logPlayer = "-";
    std::vector<std::string> callLog;
    std::vector<std::uint8_t> reply;
    try {
        reply = process(endpoint, t, body, logPlayer, callLog);
    } catch (const std::exception& e) {
        // Nothing of the batch was kept (its transaction rolled back on the way out).
        callLog.assign(1, "- failed (" + std::string(e.what()).substr(0, 120) + ")");
        reply = batchError(kServerFailureId, "The server could not complete the request.&&サーバーで処理できませんでした。");
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    char msText[32];
    std::snprintf(msText, sizeof msText, "%.2fms", ms);
    const std::string when = isoTime(nowMs());
    for (const std::string& c : callLog) log(when + " player=" + logPlayer + " " + c + " " + msText);
    return reply;
}

std::vector<std::uint8_t> GameService::process(Endpoint endpoint, std::string_view t,
                                               std::span<const std::uint8_t> body, std::string& logPlayer,
                                               std::vector<std::string>& callLog) {
    RpcBatchCodec::Request req = RpcBatchCodec::decodeRequest(body, RpcBatchCodec::kHeadTexts, kRequestInflateLimit);
    if (!req.ok) {
        callLog.push_back("- bad-batch (" + safeName(req.failure) + ")");
        return batchError(kBadRequestId, "The request could not be read.&&リクエストを読めませんでした。");
    }
    if (req.calls.empty() || req.calls.size() > kMaxCallsPerBatch) {
        callLog.push_back("- bad-batch (" + std::to_string(req.calls.size()) + " calls)");
        return batchError(kBadRequestId, "The request could not be read.&&リクエストを読めませんでした。");
    }
    const std::string& appId = req.head[0];
    const std::string& headUid = req.head[1];
    const std::string& headKey = req.head[2];
    const bool anonymous = appId == "-1" && headUid == "-1" && headKey == "-1";
    auto names = [&req](const std::string& outcome) {
        std::string s;
        for (const RpcCall& c : req.calls) s += (s.empty() ? "" : ",") + safeName(c.name);
        return s + " " + outcome;
    };

    // Client version first: a too-old client is told so whatever else the batch holds.
    for (const RpcCall& c : req.calls) {
        int idx = clientTagIndex(c.name);
        if (endpoint == Endpoint::Login && idx >= 0 && static_cast<std::size_t>(idx) < c.args.size() &&
            clientTooOld(c.args[static_cast<std::size_t>(idx)].toText())) {
            callLog.push_back(names("refused 801"));
            return batchError(ZRPCError::CLIENT_VERSION_FAIL, versionFailMessage());
        }
    }

    // The dictionary alone is served from memory, built once per content version and language.
    const bool dictOnly = endpoint == Endpoint::Login && req.calls.size() == 1 && req.calls[0].name == "getDict";
    const bool dictJapanese = dictOnly && !req.calls[0].args.empty() && req.calls[0].args[0].toText() == "JP";
    if (dictOnly && anonymous) {
        callLog.push_back("getDict ok");
        return dictionaryReply(dictJapanese);
    }

    const std::int64_t now = nowMs();

    const std::uint8_t ep = endpoint == Endpoint::Login ? 1 : 2;
    std::vector<std::uint8_t> requestHash =
        digest({std::span<const std::uint8_t>(&ep, 1), bytesOf(appId), bytesOf(headUid), bytesOf(headKey), bytesOf(t), body});
    if (anonymous && endpoint == Endpoint::Data) {
        callLog.push_back(names("refused 800"));
        return batchError(ZRPCError::FORCE_LogOut, "Please log in again.&&もう一度ログインしてください。");
    }
    // One player's batches (before login: one request's) are applied in turn.
    const std::vector<std::uint8_t> lockKey = anonymous ? requestHash : digestText(headUid);
    std::lock_guard playerLock(m_playerLocks[lockKey[0] % m_playerLocks.size()]);

    bool readOnly = true;
    for (const RpcCall& call : req.calls) {
        const CallEntry* entry = m_calls.find(endpoint, call.name);
        if (entry && !entry->readOnly) readOnly = false;
    }
    // Session: every data batch must carry a live head; a login batch may also come before login.
    auto sessionRefusal = [&](Lane& lane) -> std::optional<std::vector<std::uint8_t>> {
        if (anonymous) return std::nullopt;
        if (!lane.sessions.check(appId, headUid, headKey)) {
            callLog.push_back(names("refused 800"));
            return batchError(ZRPCError::FORCE_LogOut, "You have logged in on another device.&&別の端末でログインされました。");
        }
        logPlayer = headUid;
        return std::nullopt;
    };
    const std::string sessionUid = anonymous ? std::string() : headUid;

    if (readOnly) {
        Lease lease(*this);
        Lane& lane = lease.lane();
        if (auto refusal = sessionRefusal(lane)) return std::move(*refusal);
        if (dictOnly) {
            callLog.push_back("getDict ok");
            return dictionaryReply(dictJapanese);
        }
        // A read transaction on this connection's snapshot; a handler that writes after all makes
        // the batch start again on the write path.
        WireValue::Array results;
        bool changes = false;
        std::vector<std::string> readLog;
        std::string readPlayer = logPlayer;
        lane.db->releaseStatements();
        lane.db->setReadingOnly(true);
        bool done = false;
        try {
            SQLite::Transaction tx(lane.db->raw(), SQLite::TransactionBehavior::DEFERRED);
            runCalls(lane, req.calls, endpoint, sessionUid, now, false, results, changes, readPlayer, readLog);
            lane.db->releaseStatements();
            tx.commit();
            done = true;
        } catch (const SQLite::Exception& e) {
            if ((e.getErrorCode() & 0xff) != SQLITE_READONLY) {
                lane.db->releaseStatements();
                lane.db->setReadingOnly(false);
                throw;
            }
        }
        lane.db->releaseStatements();
        lane.db->setReadingOnly(false);
        if (done) {
            logPlayer = readPlayer;
            callLog.insert(callLog.end(), readLog.begin(), readLog.end());
            // Last seen: a reading batch refreshes it when it is older than a minute.
            if (!logPlayer.empty() && logPlayer != "-") {
                auto p = lane.players.playerByUid(logPlayer);
                lane.db->releaseStatements();
                if (p && now - p->exitTime >= kReadTouchMs)
                    applyWrite(
                        [&](Lane& writer) {
                            writer.players.touch(logPlayer, now);
                            return false;
                        },
                        &lane);
            }
            auto encoded = RpcBatchCodec::encodeReply(results);
            if (!encoded) throw std::runtime_error("reply too large to encode");
            return std::move(*encoded);
        }
    }

    // The write path: the session check, the stored-reply lookup, the calls and the stored reply all
    // in the one transaction, so a re-send never runs beside or after its original unseen. (Made on
    // the writer's connection, whose pages are current, the checks cost less than on a worker's.)
    // The reply of the calls is kept and handed over uncompressed; it is compressed once the write
    // slot is free again (a stored reply of an earlier version is already compressed).
    std::optional<std::vector<std::uint8_t>> reply;
    bool plainReply = false;
    // A re-sent batch (same head, time stamp and body) gets the reply it got the first time.
    auto storedReply = [&](Lane& lane) {
        SQLite::Statement& st = lane.db->prepare("SELECT reply FROM replies WHERE request_hash = ?");
        st.bind(1, requestHash.data(), static_cast<int>(requestHash.size()));
        if (st.executeStep()) {
            const SQLite::Column col = st.getColumn(0);
            const auto* p = static_cast<const std::uint8_t*>(col.getBlob());
            auto stored = open(m_sealKey, std::span<const std::uint8_t>(p, static_cast<std::size_t>(col.getBytes())));
            st.reset();
            if (stored) {
                callLog.push_back(names("repeat"));
                plainReply = !rt::zlib::looksLikeZlib(*stored);
                reply = std::move(*stored);
                return true;
            }
        }
        st.reset();
        return false;
    };
    // A change may run twice (its group is run again with savepoints): each run starts afresh.
    // The calls, their reply's encoding and sealing and its storing all run in the write slot.
    const std::size_t logMark = callLog.size();
    const std::string logPlayerBefore = logPlayer;
    WireValue::Array results;
    bool changes = false;
    auto runBatch = [&](Lane& writer) {
        reply.reset();
        plainReply = false;
        results.clear();
        changes = false;
        callLog.resize(logMark);
        logPlayer = logPlayerBefore;
        if (auto refusal = sessionRefusal(writer)) {
            reply = std::move(refusal);
            return false;
        }
        if (dictOnly) {
            callLog.push_back("getDict ok");
            reply = dictionaryReply(dictJapanese);
            return false;
        }
        if (storedReply(writer)) return false;
        runCalls(writer, req.calls, endpoint, sessionUid, now, true, results, changes, logPlayer, callLog);
        return true;
    };
    auto storeReply = [&](Lane& writer) {
        reply = RpcBatchCodec::encodeReplyPlain(results);
        if (!reply) throw std::runtime_error("reply too large to encode");
        plainReply = true;
        // The results were made on the writer: given back there, their memory serves its next batches.
        results.clear();
        if (!changes) return;
        writer.db->exec("INSERT OR REPLACE INTO replies (request_hash, reply, created) VALUES (?, ?, ?)", requestHash,
                        seal(m_sealKey, *reply), now);
        if (++m_batches % 64 == 0) writer.db->exec("DELETE FROM replies WHERE created < ?", now - kReplyKeepMs);
    };
    applyWrite(runBatch, nullptr, storeReply);
    if (plainReply) return RpcBatchCodec::compress(*reply);
    return std::move(*reply);
}

void GameService::applyWrite(const std::function<bool(Lane&)>& change, Lane* held,
                             const std::function<void(Lane&)>& finish) {
    WriteJob job{change, finish, nullptr};
    if (!m_writer.joinable()) {
        std::vector<WriteJob*> one{&job};
        std::optional<Lease> lease;
        if (!held) held = &lease.emplace(*this).lane();
        std::lock_guard write(m_writeMutex);
        runWriteGroup(*held, one);
    } else {
        {
            std::lock_guard lock(m_queueMutex);
            m_writeQueue.push_back(&job);
        }
        m_writeQueued.notify_one();
        while (!job.finished.load(std::memory_order_acquire)) job.wake.acquire();
        for (WriteJob* next : job.wakes)
            if (next) {
                next->finished.store(true, std::memory_order_release);
                next->wake.release();
            }
    }
    if (job.error) std::rethrow_exception(job.error);
}

// The reply is encoded, sealed and stored by the writer itself: handing that to the batch's own
// thread cost the writer a wake-up per batch, more than the work.
void GameService::runJob(Lane& lane, WriteJob& job) {
    if (job.change(lane) && job.finish) job.finish(lane);
    lane.db->releaseStatements();
}

void GameService::runWriteGroup(Lane& lane, const std::vector<WriteJob*>& jobs) {
    // First the whole group in one transaction without savepoints (their journal copies every page a
    // batch changes after another batch of the group); when a batch fails, or a refused call changed
    // rows, all of it is rolled back and the group runs again with a savepoint per batch and call.
    std::exception_ptr groupError;
    lane.db->releaseStatements();
    bool done = false;
    try {
        SQLite::Transaction tx(lane.db->raw(), SQLite::TransactionBehavior::IMMEDIATE);
        lane.withoutSavepoints = true;
        bool clean = true;
        for (WriteJob* job : jobs) {
            try {
                runJob(lane, *job);
            } catch (...) {
                clean = false;
            }
            lane.db->releaseStatements();
            if (!clean) break;
        }
        lane.withoutSavepoints = false;
        if (clean) {
            tx.commit();
            done = true;
        }
    } catch (...) {
        lane.withoutSavepoints = false;
        groupError = std::current_exception();
        done = true;
    }
    lane.db->releaseStatements();
    // After a commit the rows the store keeps are as the database holds them; a rollback drops them.
    if (!done || groupError) lane.forgetKept();
    else lane.players.startBatch();
    if (!done) {
        // One transaction for the group, a savepoint per batch: a batch that fails leaves nothing,
        // the others of its group are kept; a failed commit fails them all.
        try {
            SQLite::Transaction tx(lane.db->raw(), SQLite::TransactionBehavior::IMMEDIATE);
            for (WriteJob* job : jobs) {
                lane.db->exec("SAVEPOINT batch");
                try {
                    runJob(lane, *job);
                    lane.db->releaseStatements();
                    lane.db->exec("RELEASE batch");
                } catch (...) {
                    job->error = std::current_exception();
                    lane.db->releaseStatements();
                    lane.db->exec("ROLLBACK TO batch");
                    lane.forgetKept();
                    lane.db->exec("RELEASE batch");
                }
            }
            lane.db->releaseStatements();
            tx.commit();
        } catch (...) {
            groupError = std::current_exception();
        }
        lane.db->releaseStatements();
        lane.forgetKept();
    }
    if (groupError)
        for (WriteJob* job : jobs)
            if (!job->error) job->error = groupError;
}

void GameService::writerLoop() {
    pthread_setname_np(pthread_self(), "vmr-writer");
    for (;;) {
        std::vector<WriteJob*> jobs;
        {
            std::unique_lock lock(m_queueMutex);
            m_writeQueued.wait(lock, [this] { return m_stopWriter || !m_writeQueue.empty(); });
            if (m_writeQueue.empty()) return;
            while (!m_writeQueue.empty() && jobs.size() < kWriteGroupMax) {
                jobs.push_back(m_writeQueue.front());
                m_writeQueue.pop_front();
            }
        }
        {
            std::lock_guard write(m_writeMutex);
            runWriteGroup(*m_writerLane, jobs);
        }
        // The waiting workers are woken after the commit as a binary tree from the first job, so the
        // writer makes one wake-up call per group and goes on to the next.
        for (std::size_t i = 0; i < jobs.size(); ++i)
            for (std::size_t k = 0; k < 2; ++k)
                jobs[i]->wakes[k] = 2 * i + 1 + k < jobs.size() ? jobs[2 * i + 1 + k] : nullptr;
        jobs.front()->finished.store(true, std::memory_order_release);
        jobs.front()->wake.release();
    }
}

void GameService::runCalls(Lane& lane, const std::vector<RpcCall>& calls, Endpoint endpoint,
                                       const std::string& sessionUid, std::int64_t now, bool write,
                                       WireValue::Array& results, bool& changes, std::string& logPlayer,
                                       std::vector<std::string>& callLog) {
    CallContext ctx{*this, *lane.db, lane.players, lane.sessions, m_content, endpoint, now, m_options.debugGrants, {},
                    nullptr, {}};
    ctx.playerUid = sessionUid;
    lane.players.startBatch();
    results.reserve(calls.size());
    for (const RpcCall& call : calls) {
        const auto callStart = std::chrono::steady_clock::now();
        const CallEntry* handlerOf = m_calls.find(endpoint, call.name);
        WireValue args = WireValue::array(call.args);
        WireValue result;
        if (!handlerOf) {
            result = refuse("This request is not available.", "このリクエストは利用できません。");
        } else if (handlerOf->needsSession && ctx.playerUid.empty()) {
            result = refuse("Please log in first.", "先にログインしてください。");
        } else {
            ctx.name = call.name;
            ctx.args = &args;
            if (lane.withoutSavepoints) {
                const auto changedBefore = sqlite3_total_changes64(lane.db->raw().getHandle());
                result = handlerOf->handler(ctx);
                if (result.isError() && sqlite3_total_changes64(lane.db->raw().getHandle()) != changedBefore)
                    throw NeedsSavepoints{};
                if (!result.isError() && !handlerOf->readOnly) changes = true;
            } else {
                lane.db->exec("SAVEPOINT call");
                result = handlerOf->handler(ctx);
                if (result.isError()) {
                    lane.db->releaseStatements();
                    lane.db->exec("ROLLBACK TO call");
                    lane.forgetKept();
                }
                else if (!handlerOf->readOnly) changes = true;
                lane.db->exec("RELEASE call");
            }
        }
        if (!ctx.playerUid.empty()) logPlayer = ctx.playerUid;
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - callStart).count();
        char msText[40] = " call=";
        char* end = std::to_chars(msText + 6, msText + sizeof msText - 3, ms, std::chars_format::fixed, 2).ptr;
        std::memcpy(end, "ms", 3);
        callLog.push_back(safeName(call.name) + " " + outcomeText(result) + msText);
        results.push_back(std::move(result));
    }
    if (write && !ctx.playerUid.empty()) lane.players.touch(ctx.playerUid, now);
}

std::string GameService::verifyNameJson(const std::string& name) {
    nlohmann::json j;
    j["result"] = "true";
    bool shapeOk = name.size() >= 6 && name.size() <= 10 &&
                   name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == std::string::npos;
    if (!shapeOk) {
        j["valid"] = "N";
        j["error_info"] = "6-10 characters of a-z, 0-9 and _";
        return j.dump();
    }
    Lease lease(*this);
    SQLite::Statement& st = lease.db().prepare("SELECT 1 FROM web_accounts WHERE name = ?");
    st.bind(1, name);
    if (st.executeStep()) {
        j["valid"] = "N";
        j["error_info"] = "This name is already taken.";
    } else {
        j["valid"] = "Y";
    }
    return j.dump();
}

std::string GameService::registerJson(const std::string& name, const std::string& password,
                                      const std::string& repassword) {
    nlohmann::json j;
    auto fail = [&j](const char* code, const char* info) {
        j["result"] = "false";
        j["error_code"] = code;
        j["error_info"] = info;
        return j.dump();
    };
    bool nameOk = name.size() >= 6 && name.size() <= 10 &&
                  name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == std::string::npos;
    if (!nameOk) return fail("10201", "The account name must have 6-10 characters of a-z, 0-9 and _.");
    if (password.size() < 6 || password.size() > 64) return fail("10202", "The password must have 6-64 characters.");
    if (password != repassword) return fail("10204", "The two passwords differ.");
    std::string hash = hashPassword(password);
    if (hash.empty()) return fail("10205", "The registration failed.");
    Lease lease(*this);
    std::lock_guard write(m_writeMutex);
    SQLite::Statement& st = lease.db().prepare("SELECT 1 FROM web_accounts WHERE name = ?");
    st.bind(1, name);
    const bool taken = st.executeStep();
    st.reset();
    if (taken) return fail("10203", "This name is already taken.");
    lease.db().exec("INSERT INTO web_accounts (name, password_hash, created) VALUES (?, ?, ?)", name, hash, nowMs());
    j["result"] = "true";
    j["error_info"] = "";
    j["error_code"] = "";
    return j.dump();
}

}  // namespace velmora::server
