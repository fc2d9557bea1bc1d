#pragma once
// Sessions of logged-in players: one live session per player. A new login replaces the row, so the
// keys handed out before stop matching (the client is then told it logged in elsewhere). Only a
// digest of each key is stored.
#include "Database.hpp"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace velmora::server {

struct Session {
    std::string appId;
    std::string uid;
    std::string key;      // the fresh key, only right after open(); never stored in clear
    std::string loginId;
};

class SessionStore {
public:
    static constexpr const char* kAppId = "1001";

    explicit SessionStore(Database& db) : m_db(db) {}
    Session open(const std::string& uid, std::int64_t nowMs);
    // True when the head names the player's current session.
    bool check(const std::string& appId, const std::string& uid, const std::string& key);

    // For the store of the one connection that makes every change to sessions (the writer's, through
    // open()): the key digests read or written stay known from batch to batch, so a check takes no
    // query. forget() drops them: after every rollback, and after a change made beside it.
    void keepAcrossBatches() { m_keep = true; }
    void forget() { m_known.clear(); }

private:
    // Kept digests beyond this many are all forgotten (a bound on memory).
    static constexpr std::size_t kKnownMax = 65536;
    const std::vector<std::uint8_t>& remember(const std::string& uid, std::vector<std::uint8_t> digest);
    Database& m_db;
    bool m_keep = false;
    std::unordered_map<std::string, std::vector<std::uint8_t>> m_known;  // uid -> key digest
};

}  // namespace velmora::server
