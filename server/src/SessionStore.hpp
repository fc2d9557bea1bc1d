#pragma once
// Sessions of logged-in players: one live session per player. A new login replaces the row, so the
// keys handed out before stop matching (the client is then told it logged in elsewhere). Only a
// digest of each key is stored.
#include "Database.hpp"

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

    explicit SessionStore(Database& db) : m_db(db) {}
    Session open(const std::string& uid, std::int64_t nowMs);
    // True when the head names the player's current session.
    bool check(const std::string& appId, const std::string& uid, const std::string& key);

private:
    Database& m_db;
};

}  // namespace velmora::server
