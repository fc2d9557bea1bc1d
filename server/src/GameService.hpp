#pragma once
// The game logic behind the HTTP endpoints: reads a batch (zlib body: a head of three texts, then
// calls until the body ends), checks the head and the client version, applies the calls in one
// transaction, answers re-sent batches from the stored reply, and writes the zlib reply.
#include "CallTable.hpp"
#include "Content.hpp"
#include "Database.hpp"
#include "PlayerStore.hpp"
#include "ServerOptions.hpp"
#include "SessionStore.hpp"

#include <cstdint>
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
    GameService(ServerOptions options, Content content, std::unique_ptr<Database> db);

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

    // Runs `fn` under the service lock (tests inspecting the database).
    template <class Fn>
    auto withDatabase(Fn fn) {
        std::lock_guard lock(m_mutex);
        return fn(*m_db);
    }

    void log(const std::string& line) const;

private:
    std::vector<std::uint8_t> batchError(std::int32_t id, const std::string& message) const;
    std::vector<std::uint8_t> process(Endpoint endpoint, std::string_view t, std::span<const std::uint8_t> body,
                                      std::string& logPlayer, std::vector<std::string>& callLog);

    ServerOptions m_options;
    Content m_content;
    std::unique_ptr<Database> m_db;
    PlayerStore m_players;
    SessionStore m_sessions;
    CallTable m_calls;
    std::mutex m_mutex;  // one batch at a time: batches are applied whole, in arrival order

    std::mutex m_dictMutex;
    std::map<bool, WireValue> m_dict;
    std::map<bool, std::vector<std::uint8_t>> m_dictReply;

    // Stored replies hold session and security keys: they are sealed with this key, which lives only
    // in memory (after a restart an old stored reply no longer opens and the batch is applied anew).
    std::vector<std::uint8_t> m_replyKey;
    std::string m_publicHost = "127.0.0.1";
    int m_publicPort = 0;
    std::uint64_t m_batches = 0;
};

}  // namespace velmora::server
