#pragma once
// The game logic behind the HTTP endpoints: reads a batch (zlib body: a head of three texts, then
// calls until the body ends), checks the head and the client version, applies the calls in one
// transaction, answers re-sent batches from the stored reply, and writes the zlib reply.
//
// Threads: handleBatch is called from many workers at once. Each batch borrows one of the database
// connections (a file database in WAL mode has several, ":memory:" one); batches of one player (or,
// before login, of one request) run one after another, batches of different players side by side.
// A batch of read-only calls runs in a read transaction; the others take the single write slot.
#include "CallTable.hpp"
#include "Content.hpp"
#include "Database.hpp"
#include "PlayerStore.hpp"
#include "ServerOptions.hpp"
#include "SessionStore.hpp"

#include "lib/net/rpc/RpcBatchCodec.hpp"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <semaphore>
#include <functional>
#include <thread>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::server {

class GameService {
public:
    // `connections` are open, migrated connections to one database (at least one); `sealKey` seals
    // stored replies and security keys (the server's key file, so both outlive a restart).
    GameService(ServerOptions options, Content content, std::vector<std::unique_ptr<Database>> connections,
                std::vector<std::uint8_t> sealKey);
    ~GameService();
    GameService(const GameService&) = delete;
    GameService& operator=(const GameService&) = delete;

    // One POST body in, one reply body out (both zlib). Never throws.
    std::vector<std::uint8_t> handleBatch(Endpoint endpoint, std::string_view t, std::span<const std::uint8_t> body);

    // The address the client is told to use (remote configuration, picture addresses).
    void setPublicAddress(const std::string& host, int port);
    std::string baseUrl() const;
    std::string serverConfigXml() const;
    std::string pictureUrl(const std::string& name) const;

    // Account-name check and web registration pages: one flat JSON object each.
    std::string verifyNameJson(const std::string& name);
    std::string registerJson(const std::string& name, const std::string& password, const std::string& repassword);

    const Content& content() const { return m_content; }
    const ServerOptions& options() const { return m_options; }
    std::int64_t nowMs() const;

    // The dictionary reply value for a language ("EN"/"JP"), built once per content version and language.
    const WireValue& dictionary(bool japanese);
    // Encoded reply body of a batch holding only "getDict", cached per language.
    const std::vector<std::uint8_t>& dictionaryReply(bool japanese);

    // Versions "a.b.c": true when `clientTag` ("appId::version" or a bare version) is older than the minimum.
    bool clientTooOld(const std::string& clientTag) const;
    std::string versionFailMessage() const;

    // Runs `fn` on a connection holding the write slot (tests inspecting or changing the database).
    template <class Fn>
    auto withDatabase(Fn fn) {
        Lease lease(*this);
        std::lock_guard write(m_writeMutex);
        struct Release {
            Database& db;
            GameService& service;
            ~Release() {
                db.releaseStatements();
                // The writer's connection did not see these changes: it reads its rows afresh.
                service.forgetWriterRows();
            }
        } release{lease.db(), *this};
        return fn(lease.db());
    }

    void log(const std::string& line) const;

private:
    struct Lane;
    // Borrows a free connection with its stores for the scope.
    class Lease {
    public:
        explicit Lease(GameService& service);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Lane& lane() { return *m_lane; }
        Database& db();

    private:
        GameService& m_service;
        Lane* m_lane;
    };

    // A change to the database, applied in a write transaction with others of its group (by the
    // writer thread when there is one, else under the write lock on `held` — the connection the
    // caller already borrowed — or on one borrowed here); rethrows its failure. When `change`
    // returns true, `finish` runs next in the same transaction.
    struct WriteJob {
        const std::function<bool(Lane&)>& change;
        const std::function<void(Lane&)>& finish;
        std::exception_ptr error;
        std::atomic<bool> finished{false};  // the job's group is committed (or failed)
        std::binary_semaphore wake{0};      // released once `finished` is set
        // Jobs of the same group this job's thread wakes once it is done itself: the writer wakes
        // only the first of a group, and the wake-ups spread from thread to thread.
        std::array<WriteJob*, 2> wakes{nullptr, nullptr};
    };
    void applyWrite(const std::function<bool(Lane&)>& change, Lane* held = nullptr,
                    const std::function<void(Lane&)>& finish = {});
    // Called holding the write lock after a change made beside the writer's connection.
    void forgetWriterRows();
    void runJob(Lane& lane, WriteJob& job);
    void runWriteGroup(Lane& lane, const std::vector<WriteJob*>& jobs);
    void writerLoop();
    void checkpointLoop(const std::string& path);

    // Applies the calls in order, each in a savepoint (a refused call's changes are undone).
    void runCalls(Lane& lane, const std::vector<RpcCall>& calls, Endpoint endpoint, const std::string& sessionUid,
                 std::int64_t now, bool write, WireValue::Array& results, bool& changes, std::string& logPlayer,
                 std::vector<std::string>& callLog);
    std::vector<std::uint8_t> batchError(std::int32_t id, const std::string& message) const;
    std::vector<std::uint8_t> process(Endpoint endpoint, std::string_view t, std::span<const std::uint8_t> body,
                                      std::string& logPlayer, std::vector<std::string>& callLog);

    ServerOptions m_options;
    Content m_content;
    std::vector<std::uint8_t> m_sealKey;
    std::vector<std::unique_ptr<Lane>> m_lanes;
    std::mutex m_laneMutex;
    std::condition_variable m_laneFree;
    std::vector<Lane*> m_freeLanes;
    // One writer at a time (SQLite has one write lock; waiting here avoids its sleeping busy handler).
    std::mutex m_writeMutex;
    // Write batches go to one writer thread on its own connection, which applies what has queued up
    // in one transaction (a savepoint per batch) and answers each after the commit.
    Lane* m_writerLane = nullptr;
    std::thread m_writer;
    std::thread m_checkpointer;
    std::condition_variable m_checkpointWake;  // with m_queueMutex and m_stopWriter
    std::mutex m_queueMutex;
    std::condition_variable m_writeQueued;
    std::deque<WriteJob*> m_writeQueue;
    bool m_stopWriter = false;
    // Batches of one player (by head uid, or by request digest before login) are applied in order.
    std::array<std::mutex, 64> m_playerLocks;
    CallTable m_calls;

    std::mutex m_dictMutex;
    std::map<bool, WireValue> m_dict;
    std::map<bool, std::vector<std::uint8_t>> m_dictReply;

    std::string m_publicHost = "127.0.0.1";
    int m_publicPort = 0;
    std::atomic<std::uint64_t> m_batches{0};
};

}  // namespace velmora::server
