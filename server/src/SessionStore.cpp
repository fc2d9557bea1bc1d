/*
 * Issues and checks login sessions, keeping one row per player. open() hands out a random key but
 * stores its digest, and check() digests the key it is given and compares. With keeping switched
 * on, both feed m_known, which later checks consult before the database.
 */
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
    std::vector<std::uint8_t> keyDigest = digestText(s.key);
    // The conflict clause overwrites the player's existing row, which is what ends the earlier
    // session.
    m_db.exec("INSERT INTO sessions (uid, app_id, key_hash, login_id, created) VALUES (?, ?, ?, ?, ?) "
              "ON CONFLICT (uid) DO UPDATE SET app_id = excluded.app_id, key_hash = excluded.key_hash, "
              "login_id = excluded.login_id, created = excluded.created",
              uid, s.appId, keyDigest, s.loginId, nowMs);
    if (m_keep) remember(uid, std::move(keyDigest));
    return s;
}

bool SessionStore::check(const std::string& appId, const std::string& uid, const std::string& key) {
    if (appId != kAppId || uid.empty() || key.empty()) return false;
    const std::vector<std::uint8_t>* have = nullptr;
    std::vector<std::uint8_t> stored;
    if (auto it = m_known.find(uid); it != m_known.end()) {
        have = &it->second;
    } else {
        SQLite::Statement& st = m_db.prepare("SELECT key_hash FROM sessions WHERE uid = ?");
        st.bind(1, uid);
        if (!st.executeStep()) return false;
        const SQLite::Column col = st.getColumn(0);
        const auto* p = static_cast<const std::uint8_t*>(col.getBlob());
        // The blob belongs to the statement, so it is copied before reset() releases it.
        stored.assign(p, p + col.getBytes());
        st.reset();
        have = m_keep ? &remember(uid, std::move(stored)) : &stored;
    }
    const std::vector<std::uint8_t> want = digestText(key);
    // Sizes are compared first because sodium_memcmp reads want.size() bytes from both sides.
    return have->size() == want.size() && sodium_memcmp(have->data(), want.data(), want.size()) == 0;
}

const std::vector<std::uint8_t>& SessionStore::remember(const std::string& uid, std::vector<std::uint8_t> digest) {
    // Clearing happens before the insert, so the returned reference stays valid until a later
    // clear.
    if (m_known.size() >= kKnownMax) m_known.clear();
    return m_known.insert_or_assign(uid, std::move(digest)).first->second;
}

}  // namespace velmora::server
