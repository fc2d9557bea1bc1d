#include "SessionStore.hpp"

#include "Secrets.hpp"

#include <sodium.h>

namespace velmora::server {

Session SessionStore::open(const std::string& uid, std::int64_t nowMs) {
    Session s;
    s.appId = kAppId;
    s.uid = uid;
    s.key = randomHex(16);
    s.loginId = randomHex(8);
    m_db.exec("INSERT INTO sessions (uid, app_id, key_hash, login_id, created) VALUES (?, ?, ?, ?, ?) "
              "ON CONFLICT (uid) DO UPDATE SET app_id = excluded.app_id, key_hash = excluded.key_hash, "
              "login_id = excluded.login_id, created = excluded.created",
              uid, s.appId, digestText(s.key), s.loginId, nowMs);
    return s;
}

bool SessionStore::check(const std::string& appId, const std::string& uid, const std::string& key) {
    if (appId != kAppId || uid.empty() || key.empty()) return false;
    SQLite::Statement& st = m_db.prepare("SELECT key_hash FROM sessions WHERE uid = ?");
    st.bind(1, uid);
    if (!st.executeStep()) return false;
    const SQLite::Column col = st.getColumn(0);
    std::vector<std::uint8_t> want = digestText(key);
    if (col.getBytes() != static_cast<int>(want.size())) return false;
    return sodium_memcmp(col.getBlob(), want.data(), want.size()) == 0;
}

}  // namespace velmora::server
