#pragma once
// Sessions of logged-in players: one live session per player. A new login replaces the row, so the
// keys handed out before stop matching (the client is then told it logged in elsewhere). Only a
// digest of each key is stored.
#include "Database.hpp"

#include <atomic>
#include <cstdint>
#include <string>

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

    // `changes`, when given, is made odd before a session row is written (the owner makes it even
    // again once that write is committed or rolled back), so a reader can tell whether a session
    // check it made outside the write transaction may have been overtaken.
    explicit SessionStore(Database& db, std::atomic<std::uint64_t>* changes = nullptr) : m_db(db), m_changes(changes) {}
    Session open(const std::string& uid, std::int64_t nowMs);
    // True when the head names the player's current session.
    bool check(const std::string& appId, const std::string& uid, const std::string& key);

private:
    Database& m_db;
    std::atomic<std::uint64_t>* m_changes;
};

}  // namespace velmora::server
