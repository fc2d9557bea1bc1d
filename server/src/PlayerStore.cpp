/*
 * Turns database rows into structs and back with SQL: each lookup prepares a statement, binds its
 * values, steps it and passes the row to a reader that takes columns by position. Player saves are
 * differential, comparing the given row with the copy noted when it was last read or saved. That
 * copy lives in m_known for one batch, while m_rows can carry rows across batches once keeping is
 * switched on, with SQLite hooks dropping them when something else changes the table. So
 * startBatch() comes before a batch's reads, forgetRows() follows a rollback, and a method that
 * writes players must update both maps itself.
 */
#include "PlayerStore.hpp"

#include "Secrets.hpp"

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <variant>

namespace velmora::server {
namespace {

// readPlayer() takes these columns by position, so a column added, removed or moved here needs the
// same change there. The row number comes last, as id.
const char* kPlayerColumns =
    "uid, account_id, name, sex, platform, stamina_max, friend_max, stamina, register_time, total_time, exit_time, "
    "level, exp_current, exp_require, friend_point, battle_current_id, area_current_id, map_current_id, gold, diamond, "
    "pvp_stamina_max, pvp_stamina, pvp_ranking, pvp_win_num, pvp_has_gift, pvp_stamina_recover, stamina_recover, "
    "special_gift_ids, pvp_need_energy, magic_activity_num, bag_size_max, tutorial_step, last_summon_time, "
    "accumulate_day, magic_summon_num, magic_activity_on, friends_made, sign_mask, claim_mask, language_type, is_npc, id";

// The columns a save writes, in the order of the full UPDATE, with their fields.
using PlayerField = std::variant<int PlayerRow::*, std::int64_t PlayerRow::*, std::string PlayerRow::*>;
struct SavedColumn {
    const char* name;
    PlayerField field;
};
// The uid, account_id, platform, register_time, is_npc and id columns are absent, so a change to
// those fields in a PlayerRow is not written by savePlayer(). A new column that saves should write
// needs an entry here as well as in kPlayerColumns and readPlayer().
const SavedColumn kSavedColumns[] = {
    {"name", &PlayerRow::name}, {"sex", &PlayerRow::sex}, {"stamina_max", &PlayerRow::staminaMax},
    {"friend_max", &PlayerRow::friendMax}, {"stamina", &PlayerRow::stamina}, {"total_time", &PlayerRow::totalTime},
    {"exit_time", &PlayerRow::exitTime}, {"level", &PlayerRow::level}, {"exp_current", &PlayerRow::expCurrent},
    {"exp_require", &PlayerRow::expRequire}, {"friend_point", &PlayerRow::friendPoint},
    {"battle_current_id", &PlayerRow::battleCurrentId}, {"area_current_id", &PlayerRow::areaCurrentId},
    {"map_current_id", &PlayerRow::mapCurrentId}, {"gold", &PlayerRow::gold}, {"diamond", &PlayerRow::diamond},
    {"pvp_stamina_max", &PlayerRow::pvpStaminaMax}, {"pvp_stamina", &PlayerRow::pvpStamina},
    {"pvp_ranking", &PlayerRow::pvpRanking}, {"pvp_win_num", &PlayerRow::pvpWinNum},
    {"pvp_has_gift", &PlayerRow::pvpHasGift}, {"pvp_stamina_recover", &PlayerRow::pvpStaminaRecover},
    {"stamina_recover", &PlayerRow::staminaRecover}, {"special_gift_ids", &PlayerRow::specialGiftIds},
    {"pvp_need_energy", &PlayerRow::pvpNeedEnergy}, {"magic_activity_num", &PlayerRow::magicActivityNum},
    {"bag_size_max", &PlayerRow::bagSizeMax}, {"tutorial_step", &PlayerRow::tutorialStep},
    {"last_summon_time", &PlayerRow::lastSummonTime}, {"accumulate_day", &PlayerRow::accumulateDay},
    {"magic_summon_num", &PlayerRow::magicSummonNum}, {"magic_activity_on", &PlayerRow::magicActivityOn},
    {"friends_made", &PlayerRow::friendsMade}, {"sign_mask", &PlayerRow::signMask},
    {"claim_mask", &PlayerRow::claimMask}, {"language_type", &PlayerRow::languageType},
};

// The variant holds a member pointer of one of three types, and the generic lambda is compiled for
// each, so ints, 64-bit numbers and strings are all compared by their own ==.
bool sameField(const PlayerRow& a, const PlayerRow& b, const PlayerField& f) {
    return std::visit([&](auto member) { return a.*member == b.*member; }, f);
}

void bindField(SQLite::Statement& st, int index, const PlayerRow& p, const PlayerField& f) {
    std::visit([&](auto member) { Database::bindValue(st, index, p.*member); }, f);
}

// Kept rows beyond this many are all forgotten (a bound on memory, not a cache policy).
constexpr std::size_t kKeptRowsMax = 4096;

// Built once at start-up, so a lookup does not join the long column list again.
const std::string kPlayerByUid = std::string("SELECT ") + kPlayerColumns + " FROM players WHERE uid = ?";
const std::string kPlayerByAccount = std::string("SELECT ") + kPlayerColumns + " FROM players WHERE account_id = ?";

// A last-seen time this recent is not written again.
constexpr std::int64_t kTouchMs = 1000;

// readPet() reads these by index 0 to 12, so the order here and there must stay the same.
const char* kPetColumns = "uid, owner, kind, level, exp, exp_total, atk, hp, heal, highlighted, skill_lv, lskill_lv, position";

// A stored key that does not open (another server's key file) reads as empty and never matches.
Account readAccount(SQLite::Statement& st, const std::vector<std::uint8_t>& sealKey) {
    Account a;
    a.id = st.getColumn(0).getInt64();
    // The empty string put in for a key that does not open is what checkAccount() tests for before
    // it compares.
    a.securityKey = openText(sealKey, st.getColumn(1).getString()).value_or(std::string());
    a.deviceUid = st.getColumn(2).getString();
    a.facebookId = st.getColumn(3).getString();
    a.loginName = st.getColumn(4).getString();
    a.isReal = st.getColumn(5).getInt() != 0;
    a.isBound = st.getColumn(6).getInt() != 0;
    a.hasBindGift = st.getColumn(7).getInt() != 0;
    return a;
}

// The column order is the one readAccount() indexes. The text ends in a space so that callers can
// append their WHERE clause directly.
const char* kAccountSelect =
    "SELECT account_id, security_key, device_uid, facebook_id, login_name, is_real, is_bound, has_bind_gift "
    "FROM accounts ";

}  // namespace

// Only kind, level and the three stats are filled in; uid and owner stay empty and position stays
// -1 until the caller sets them. Rounding down happens once, after the sum: a basic value of 10
// with growth 1.5 at level 4 gives 10 + 1.5 * 3 = 14.5, stored as 14. Level 1 gives the basic
// values rounded down.
PetRow petStats(const PetKind& kind, int level) {
    PetRow p;
    p.kind = kind.id;
    p.level = level;
    const double grown = static_cast<double>(level - 1);
    p.atk = static_cast<int>(std::floor(kind.atkBasic + kind.atkInc * grown));
    p.hp = static_cast<int>(std::floor(kind.hpBasic + kind.hpInc * grown));
    p.heal = static_cast<int>(std::floor(kind.healBasic + kind.healInc * grown));
    return p;
}

// The hooks hold a bare pointer to this store, so they must come off the connection before the
// object goes; otherwise the next write or rollback would call into freed memory. The connection
// itself must therefore outlive the store.
PlayerStore::~PlayerStore() {
    if (m_keep) {
        sqlite3_update_hook(m_db.raw().getHandle(), nullptr, nullptr);
        sqlite3_rollback_hook(m_db.raw().getHandle(), nullptr, nullptr);
    }
}

void PlayerStore::keepRowsAcrossBatches() {
    m_keep = true;
    // SQLite keeps one update hook and one rollback hook per connection, so registering here
    // replaces any set earlier. Two stores keeping rows on the same connection would leave only
    // the later one informed.
    sqlite3_update_hook(m_db.raw().getHandle(), &PlayerStore::onUpdate, this);
    sqlite3_rollback_hook(m_db.raw().getHandle(), &PlayerStore::onRollback, this);
}

// SQLite calls this for each row inserted, updated or deleted while the statement is still
// running, so it only touches memory and must not use the connection.
void PlayerStore::onUpdate(void* self, int op, const char*, const char* table, long long) {
    auto* store = static_cast<PlayerStore*>(self);
    if (store->m_ownWrite) return;
    // The hook gives a row number and not the uid the map is keyed by, so all kept rows go instead
    // of one.
    if (std::strcmp(table, "players") == 0) store->m_rows.clear();
    else if (op == SQLITE_INSERT && std::strcmp(table, "pets") == 0) store->m_nextPetId.reset();
}

// A rollback undoes this store's own writes too, so m_ownWrite is not looked at here. The pet
// number goes with the rows because the insert that advanced it may have been undone.
void PlayerStore::onRollback(void* self) {
    auto* store = static_cast<PlayerStore*>(self);
    store->m_rows.clear();
    store->m_nextPetId.reset();
}

void PlayerStore::forgetRows() {
    m_known.clear();
    m_rows.clear();
    m_nextPetId.reset();
}

void PlayerStore::startBatch() {
    m_known.clear();
    // The size is checked only here, so the map may grow past the bound during a batch, and rows
    // in use are not dropped in the middle of one.
    if (m_rows.size() > kKeptRowsMax) m_rows.clear();
}

std::optional<Account> PlayerStore::accountById(std::int64_t id) {
    SQLite::Statement& st = m_db.prepare(std::string(kAccountSelect) + "WHERE account_id = ?");
    st.bind(1, id);
    if (!st.executeStep()) return std::nullopt;
    return readAccount(st, m_sealKey);
}

// Since is_bound sorts 0 before 1, an unbound account wins over a bound one and the lowest
// account_id wins among equals. With accounts 5 (bound), 8 and 9 (both unbound) on a device, 8 is
// returned. If all of them are bound, the lowest-numbered bound one is returned.
std::optional<Account> PlayerStore::accountByDevice(const std::string& deviceUid) {
    // The guest account of a device; a Facebook account made on the same device is found by its id.
    SQLite::Statement& st =
        m_db.prepare(std::string(kAccountSelect) + "WHERE device_uid = ? ORDER BY is_bound, account_id LIMIT 1");
    st.bind(1, deviceUid);
    if (!st.executeStep()) return std::nullopt;
    return readAccount(st, m_sealKey);
}

std::optional<Account> PlayerStore::accountByFacebook(const std::string& facebookId) {
    // Accounts made without a Facebook id store an empty text in that column, so an empty search
    // would match one of them.
    if (facebookId.empty()) return std::nullopt;
    SQLite::Statement& st = m_db.prepare(std::string(kAccountSelect) + "WHERE facebook_id = ? LIMIT 1");
    st.bind(1, facebookId);
    if (!st.executeStep()) return std::nullopt;
    return readAccount(st, m_sealKey);
}

Account PlayerStore::createAccount(const std::string& deviceUid, const std::string& deviceType,
                                   const std::string& clientTag, bool isReal, const std::string& facebookId,
                                   const std::string& loginName, std::int64_t nowMs) {
    Account a;
    // The returned Account carries the key in the clear for the caller to hand on, while the row
    // receives only the sealed form.
    a.securityKey = randomHex(16);
    a.deviceUid = deviceUid;
    a.facebookId = facebookId;
    a.loginName = loginName;
    a.isReal = isReal;
    a.isBound = !facebookId.empty();
    a.hasBindGift = isReal;
    m_db.exec("INSERT INTO accounts (security_key, device_uid, facebook_id, login_name, is_real, is_bound, "
              "has_bind_gift, device_type, client_tag, created) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              sealText(m_sealKey, a.securityKey), a.deviceUid, a.facebookId, a.loginName, a.isReal ? 1 : 0, a.isBound ? 1 : 0,
              a.hasBindGift ? 1 : 0, deviceType, clientTag, nowMs);
    // Must be read straight after the insert, since another insert on this connection would
    // replace the value.
    a.id = m_db.raw().getLastInsertRowid();
    return a;
}

std::optional<Account> PlayerStore::checkAccount(const std::string& accountId, const std::string& securityKey) {
    std::int64_t id = 0;
    // Eighteen digits is the longest length that fits whatever the digits are: 999999999999999999
    // is below the 64-bit limit of about 9.22 * 10^18, so the sum below cannot overflow.
    if (accountId.empty() || accountId.size() > 18) return std::nullopt;
    for (char ch : accountId) {
        if (ch < '0' || ch > '9') return std::nullopt;
        // For "407" the value goes 4, 40, 407. Signs, spaces and letters have already ended the
        // call with no account.
        id = id * 10 + (ch - '0');
    }
    auto a = accountById(id);
    // The empty test must stay ahead of the comparison: a key that could not be opened reads as
    // empty, and an empty key sent by a client would otherwise equal it.
    if (!a || a->securityKey.empty() || !equalSecret(a->securityKey, securityKey)) return std::nullopt;
    return a;
}

int PlayerStore::sealClearKeys() {
    // The rows are collected first and updated afterwards, so the table is not changed under a
    // SELECT that is still stepping through it.
    std::vector<std::pair<std::int64_t, std::string>> clear;
    {
        SQLite::Statement& st = m_db.prepare("SELECT account_id, security_key FROM accounts WHERE security_key NOT LIKE 'sealed:%'");
        while (st.executeStep()) clear.emplace_back(st.getColumn(0).getInt64(), st.getColumn(1).getString());
    }
    for (const auto& [id, key] : clear)
        m_db.exec("UPDATE accounts SET security_key = ? WHERE account_id = ?", sealText(m_sealKey, key), id);
    return static_cast<int>(clear.size());
}

void PlayerStore::setClientTag(std::int64_t accountId, const std::string& tag) {
    m_db.exec("UPDATE accounts SET client_tag = ? WHERE account_id = ?", tag, accountId);
}

// Each call of s, n or l reads one column and moves i on, so the statements below must stay in the
// order of kPlayerColumns. Use l for 64-bit fields, as n would cut them to an int.
PlayerRow PlayerStore::readPlayer(SQLite::Statement& st) {
    PlayerRow p;
    int i = 0;
    auto s = [&] { return st.getColumn(i++).getString(); };
    auto n = [&] { return st.getColumn(i++).getInt(); };
    auto l = [&] { return st.getColumn(i++).getInt64(); };
    p.uid = s();
    // NPC rows hold NULL here, which SQLite reads as 0.
    p.accountId = l();
    p.name = s();
    p.sex = n();
    p.platform = n();
    p.staminaMax = n();
    p.friendMax = n();
    p.stamina = n();
    p.registerTime = l();
    p.totalTime = l();
    p.exitTime = l();
    p.level = n();
    p.expCurrent = n();
    p.expRequire = n();
    p.friendPoint = n();
    p.battleCurrentId = n();
    p.areaCurrentId = n();
    p.mapCurrentId = n();
    p.gold = n();
    p.diamond = n();
    p.pvpStaminaMax = n();
    p.pvpStamina = n();
    p.pvpRanking = n();
    p.pvpWinNum = n();
    p.pvpHasGift = n();
    p.pvpStaminaRecover = l();
    p.staminaRecover = l();
    p.specialGiftIds = s();
    p.pvpNeedEnergy = n();
    p.magicActivityNum = n();
    p.bagSizeMax = n();
    p.tutorialStep = n();
    p.lastSummonTime = l();
    p.accumulateDay = n();
    p.magicSummonNum = n();
    p.magicActivityOn = n();
    p.friendsMade = n();
    p.signMask = l();
    p.claimMask = l();
    p.languageType = s();
    p.isNpc = n() != 0;
    p.rowId = l();
    return p;
}

// Both player lookups that run a query end here, so a row read becomes the base that the next
// savePlayer() compares with. A missing player is not remembered, and asking again runs the query
// again.
std::optional<PlayerRow> PlayerStore::readOnePlayer(SQLite::Statement& st) {
    if (!st.executeStep()) return std::nullopt;
    PlayerRow p = readPlayer(st);
    m_known.insert_or_assign(p.uid, p);
    if (m_keep) m_rows.insert_or_assign(p.uid, p);
    return p;
}

std::optional<PlayerRow> PlayerStore::playerByUid(const std::string& uid) {
    if (m_keep) {
        if (auto it = m_rows.find(uid); it != m_rows.end()) {
            // The batch started with m_known empty, so a row served from memory has to be noted
            // there too; without this a later save would find no base and write every saved
            // column.
            m_known.insert_or_assign(uid, it->second);
            return it->second;
        }
    }
    SQLite::Statement& st = m_db.prepare(kPlayerByUid);
    st.bind(1, uid);
    return readOnePlayer(st);
}

// The kept rows are keyed by uid, so this one runs its query even when the row is already in
// memory.
std::optional<PlayerRow> PlayerStore::playerByAccount(std::int64_t accountId) {
    SQLite::Statement& st = m_db.prepare(kPlayerByAccount);
    st.bind(1, accountId);
    return readOnePlayer(st);
}

bool PlayerStore::nameTaken(const std::string& name) {
    // NOCASE folds only the ASCII letters: "Bob" and "BOB" count as the same name, while names
    // that differ in the case of an accented letter do not.
    SQLite::Statement& st = m_db.prepare("SELECT 1 FROM players WHERE name = ? COLLATE NOCASE");
    st.bind(1, name);
    return st.executeStep();
}

PlayerRow PlayerStore::createPlayer(std::int64_t accountId, const std::string& name, int sex, int firstKind,
                                    std::int64_t nowMs) {
    const StartState& s = m_content.start;
    const PlayerLevel* lv = m_content.level(s.level);
    PlayerRow p;
    p.accountId = accountId;
    p.name = name;
    p.sex = sex;
    p.staminaMax = lv->staminaMax;
    p.friendMax = lv->friendMax;
    // The start value is capped by the level's maximum: 50 with a maximum of 40 gives 40.
    p.stamina = std::min(s.stamina, p.staminaMax);
    p.registerTime = nowMs;
    p.exitTime = nowMs;
    p.level = s.level;
    p.expRequire = lv->expRequire;
    p.friendPoint = s.friendPoint;
    p.gold = s.gold;
    p.diamond = s.diamond;
    p.pvpStaminaMax = s.pvpStaminaMax;
    p.pvpStamina = s.pvpStaminaMax;
    p.pvpStaminaRecover = nowMs;
    p.staminaRecover = nowMs;
    p.pvpNeedEnergy = s.pvpNeedEnergy;
    p.magicActivityNum = s.magicSummonActivityNum;
    p.bagSizeMax = s.bagSizeMax;
    p.tutorialStep = 1;
    // The uid is the row number offset into six digits, so it is never reused and never short.
    OwnWrite own(*this);
    // The uid depends on the row number, which exists only after the insert, so the row goes in
    // with an empty uid that the UPDATE below replaces. Columns not named here take the table's
    // defaults while the returned row keeps those of PlayerRow, so the two have to agree.
    m_db.exec("INSERT INTO players (uid, account_id, name, sex, stamina_max, friend_max, stamina, register_time, "
              "exit_time, level, exp_require, friend_point, gold, diamond, pvp_stamina_max, pvp_stamina, "
              "pvp_stamina_recover, stamina_recover, pvp_need_energy, magic_activity_num, bag_size_max, tutorial_step) "
              "VALUES ('', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              accountId, p.name, p.sex, p.staminaMax, p.friendMax, p.stamina, p.registerTime, p.exitTime, p.level,
              p.expRequire, p.friendPoint, p.gold, p.diamond, p.pvpStaminaMax, p.pvpStamina, p.pvpStaminaRecover,
              p.staminaRecover, p.pvpNeedEnergy, p.magicActivityNum, p.bagSizeMax, p.tutorialStep);
    // Taken before addPet(), whose own insert would change the last row number. Row 42 becomes uid
    // "100042".
    std::int64_t rowid = m_db.raw().getLastInsertRowid();
    p.uid = std::to_string(100000 + rowid);
    p.rowId = rowid;
    m_db.exec("UPDATE players SET uid = ? WHERE id = ?", p.uid, rowid);
    // addPet() sets its own OwnWrite inside this one. Each guard puts back the value it found, so
    // the flag is still set when addPet() returns.
    addPet(p.uid, firstKind, s.firstPetLevel, 0);
    return p;
}

// If level went from 3 to 4 and gold from 100 to 150, the text becomes "UPDATE players SET level =
// ?, gold = ? WHERE id = ? AND uid = ?", in the order of kSavedColumns whatever order the fields
// were changed in. A row with no noted copy gets every column of that table.
void PlayerStore::savePlayer(const PlayerRow& p) {
    // Only the changed columns are written: an unchanged name leaves the name index alone.
    auto known = m_known.find(p.uid);
    std::string sql = "UPDATE players SET ";
    std::vector<const PlayerField*> changed;
    for (const SavedColumn& c : kSavedColumns) {
        if (known != m_known.end() && sameField(known->second, p, c.field)) continue;
        sql += changed.empty() ? "" : ", ";
        sql += c.name;
        sql += " = ?";
        changed.push_back(&c.field);
    }
    if (changed.empty()) return;
    // A row that was not read or made by this store has rowId 0 and is found by uid alone.
    sql += p.rowId > 0 ? " WHERE id = ? AND uid = ?" : " WHERE uid = ?";
    SQLite::Statement& st = m_db.prepare(sql);
    int index = 1;
    // The bind order must repeat the order in which the placeholders were added: changed fields
    // first, then the row number if used, then the uid.
    for (const PlayerField* f : changed) bindField(st, index++, p, *f);
    if (p.rowId > 0) st.bind(index++, p.rowId);
    st.bind(index, p.uid);
    {
        // Without the guard the update hook would empty m_rows on this very write. If exec throws,
        // the guard still restores the flag and neither map is changed.
        OwnWrite own(*this);
        st.exec();
    }
    // Later saves in the batch must compare with this state. If gold goes 100, 150 and back to
    // 100, comparing the last save with the first read would find no change and leave 150 in the
    // database.
    m_known.insert_or_assign(p.uid, p);
    // Only the written fields are copied, because p may also differ in fields a save leaves out,
    // and the kept row has to match the database.
    if (auto kept = m_rows.find(p.uid); kept != m_rows.end())
        for (const PlayerField* f : changed) std::visit([&](auto member) { kept->second.*member = p.*member; }, *f);
}

void PlayerStore::touch(const std::string& uid, std::int64_t nowMs) {
    auto known = m_known.find(uid);
    // With a known time of 5000, a call at 5400 is skipped and one at 6000 writes. A call at 4000
    // writes too: the first comparison keeps a stored time ahead of the clock from blocking
    // updates. A player not read in this batch is written without a check.
    if (known != m_known.end() && known->second.exitTime <= nowMs && nowMs - known->second.exitTime < kTouchMs) return;
    {
        OwnWrite own(*this);
        m_db.exec("UPDATE players SET exit_time = ? WHERE uid = ?", nowMs, uid);
    }
    // Both copies follow the write. A PlayerRow the caller took before this call still holds the
    // older time, and saving it afterwards would write that time back.
    if (known != m_known.end()) known->second.exitTime = nowMs;
    if (auto kept = m_rows.find(uid); kept != m_rows.end()) kept->second.exitTime = nowMs;
}

void PlayerStore::setLanguageType(const std::string& uid, const std::string& type) {
    {
        OwnWrite own(*this);
        m_db.exec("UPDATE players SET language_type = ? WHERE uid = ?", type, uid);
    }
    // If the noted copy kept the old type, a later save carrying that old type would look
    // unchanged and be skipped.
    if (auto known = m_known.find(uid); known != m_known.end()) known->second.languageType = type;
    if (auto kept = m_rows.find(uid); kept != m_rows.end()) kept->second.languageType = type;
}

PetRow PlayerStore::readPet(SQLite::Statement& st) {
    PetRow p;
    p.uid = st.getColumn(0).getString();
    p.owner = st.getColumn(1).getString();
    p.kind = st.getColumn(2).getInt();
    p.level = st.getColumn(3).getInt();
    p.exp = st.getColumn(4).getInt();
    p.expTotal = st.getColumn(5).getInt();
    p.atk = st.getColumn(6).getInt();
    p.hp = st.getColumn(7).getInt();
    p.heal = st.getColumn(8).getInt();
    p.highlighted = st.getColumn(9).getInt();
    p.skillLv = st.getColumn(10).getInt();
    p.lskillLv = st.getColumn(11).getInt();
    p.position = st.getColumn(12).getInt();
    return p;
}

// Ordering by id gives the order in which the pets were added, as row numbers only rise. A player
// without pets gets an empty vector.
std::vector<PetRow> PlayerStore::pets(const std::string& owner) {
    SQLite::Statement& st =
        m_db.prepare(std::string("SELECT ") + kPetColumns + " FROM pets WHERE owner = ? ORDER BY id");
    st.bind(1, owner);
    std::vector<PetRow> out;
    while (st.executeStep()) out.push_back(readPet(st));
    return out;
}

// The owner is part of the search, so the uid of another player's pet gives no result.
std::optional<PetRow> PlayerStore::pet(const std::string& owner, const std::string& petUid) {
    SQLite::Statement& st =
        m_db.prepare(std::string("SELECT ") + kPetColumns + " FROM pets WHERE owner = ? AND uid = ?");
    st.bind(1, owner);
    st.bind(2, petUid);
    if (!st.executeStep()) return std::nullopt;
    return readPet(st);
}

std::optional<PetRow> PlayerStore::leader(const std::string& owner) {
    SQLite::Statement& st =
        m_db.prepare(std::string("SELECT ") + kPetColumns + " FROM pets WHERE owner = ? AND position = 0 LIMIT 1");
    st.bind(1, owner);
    if (!st.executeStep()) return std::nullopt;
    return readPet(st);
}

PetRow PlayerStore::addPet(const std::string& owner, int kind, int level, int position) {
    const PetKind* k = m_content.kind(kind);
    // A kind the content does not have still gets a row, with atk, hp, heal and expTotal at 0.
    PetRow p = k ? petStats(*k, level) : PetRow{};
    p.owner = owner;
    p.kind = kind;
    p.level = level;
    p.position = position;
    p.expTotal = k ? m_content.petExpRequire(*k, level) : 0;
    // Pet uids are seven-digit texts made from the row number, so the client never pads them. The
    // row number is the one AUTOINCREMENT would take (above every one used before), looked up first
    // so the row goes in whole.
    std::int64_t rowid = 0;
    if (m_keep && m_nextPetId) {
        rowid = *m_nextPetId;
    } else {
        // MAX with two arguments gives NULL if either is NULL, so each is turned into 0 first, and
        // an empty table yields row 1. If the sequence stands at 12 and row 12 was deleted, the
        // answer is still 13, giving uid "1000013".
        SQLite::Statement& next = m_db.prepare(
            "SELECT MAX(COALESCE((SELECT seq FROM sqlite_sequence WHERE name = 'pets'), 0), "
            "COALESCE((SELECT MAX(id) FROM pets), 0)) + 1");
        next.executeStep();
        rowid = next.getColumn(0).getInt64();
        // Ends the read, so the statement is not left open on the table while the insert runs.
        next.reset();
    }
    p.uid = std::to_string(1000000 + rowid);
    OwnWrite own(*this);
    m_db.exec("INSERT INTO pets (id, uid, owner, kind, level, exp, exp_total, atk, hp, heal, skill_lv, lskill_lv, position) "
              "VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, 1, 1, ?)",
              rowid, p.uid, owner, kind, level, p.expTotal, p.atk, p.hp, p.heal, position);
    // Advanced only after the insert succeeded. The OwnWrite above kept onUpdate() from clearing
    // the number during that insert.
    if (m_keep) m_nextPetId = rowid + 1;
    // Owning a pet marks its species as well, so callers of addPet() need no separate call. A
    // species already at 2 is left alone.
    raiseSpecies(owner, kind, 2);
    return p;
}

// No OwnWrite is needed, as the hook reacts to pets only on an insert. The owner is used to find
// the row and is not written, so a PetRow with a changed owner updates nothing.
void PlayerStore::savePet(const PetRow& p) {
    m_db.exec("UPDATE pets SET kind = ?, level = ?, exp = ?, exp_total = ?, atk = ?, hp = ?, heal = ?, highlighted = ?, "
              "skill_lv = ?, lskill_lv = ?, position = ? WHERE uid = ? AND owner = ?",
              p.kind, p.level, p.exp, p.expTotal, p.atk, p.hp, p.heal, p.highlighted, p.skillLv, p.lskillLv, p.position,
              p.uid, p.owner);
}

// The first call for a pair inserts it. After that, excluded.state is the new value and plain
// state the stored one, so 1 followed by 2 ends at 2, and 2 followed by 1 stays at 2.
void PlayerStore::raiseSpecies(const std::string& owner, int kind, int state) {
    m_db.exec("INSERT INTO species_state (owner, kind, state) VALUES (?, ?, ?) "
              "ON CONFLICT (owner, kind) DO UPDATE SET state = excluded.state WHERE excluded.state > state",
              owner, kind, state);
}

std::vector<std::pair<int, int>> PlayerStore::speciesStates(const std::string& owner) {
    SQLite::Statement& st = m_db.prepare("SELECT kind, state FROM species_state WHERE owner = ? ORDER BY kind");
    st.bind(1, owner);
    std::vector<std::pair<int, int>> out;
    while (st.executeStep()) out.emplace_back(st.getColumn(0).getInt(), st.getColumn(1).getInt());
    return out;
}

// Works like raiseSpecies(), so finishing a map and then reporting it as merely open does not take
// it back.
void PlayerStore::raiseMap(const std::string& owner, int mapId, int state) {
    m_db.exec("INSERT INTO map_state (owner, map_id, state) VALUES (?, ?, ?) "
              "ON CONFLICT (owner, map_id) DO UPDATE SET state = excluded.state WHERE excluded.state > state",
              owner, mapId, state);
}

std::vector<std::pair<int, int>> PlayerStore::mapStates(const std::string& owner) {
    SQLite::Statement& st = m_db.prepare("SELECT map_id, state FROM map_state WHERE owner = ? ORDER BY map_id");
    st.bind(1, owner);
    std::vector<std::pair<int, int>> out;
    while (st.executeStep()) out.emplace_back(st.getColumn(0).getInt(), st.getColumn(1).getInt());
    return out;
}

int PlayerStore::pendingInvitations(const std::string& uid) {
    SQLite::Statement& st = m_db.prepare("SELECT COUNT(*) FROM invitations WHERE to_uid = ?");
    st.bind(1, uid);
    // COUNT(*) gives one row even when nothing matches, so the result of the step needs no test
    // and no invitations reads as 0.
    st.executeStep();
    return st.getColumn(0).getInt();
}

std::vector<int> PlayerStore::claimedMilestones(const std::string& uid) {
    SQLite::Statement& st = m_db.prepare("SELECT friend_num FROM milestone_claims WHERE owner = ? ORDER BY friend_num");
    st.bind(1, uid);
    std::vector<int> out;
    while (st.executeStep()) out.push_back(st.getColumn(0).getInt());
    return out;
}

// Can be run again on a filled database: an NPC whose uid exists is skipped whole, team included,
// so later changes to its content entry do not reach the stored row.
void PlayerStore::seedNpcs(std::int64_t nowMs) {
    for (const NpcPlayer& n : m_content.npcs) {
        if (playerByUid(n.uid)) continue;
        const PlayerLevel* lv = m_content.level(n.level);
        // A level missing from the table borrows the limits of level 1, while the row still stores
        // the NPC's own level.
        if (!lv) lv = m_content.level(1);
        OwnWrite own(*this);
        // The uid comes from the content, so no second update is needed as in createPlayer(). With
        // account_id NULL, playerByAccount() cannot match the row, because NULL equals nothing in
        // SQL.
        m_db.exec("INSERT INTO players (uid, account_id, name, sex, stamina_max, friend_max, stamina, register_time, "
                  "exit_time, level, exp_require, gold, diamond, pvp_stamina_max, pvp_stamina, pvp_ranking, pvp_win_num, "
                  "pvp_stamina_recover, stamina_recover, pvp_need_energy, magic_activity_num, bag_size_max, "
                  "tutorial_step, is_npc) VALUES (?, NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 5, 5, ?, ?, ?, ?, 1, 7, 30, 9, 1)",
                  n.uid, n.name, n.sex, lv->staminaMax, lv->friendMax, lv->staminaMax, nowMs, nowMs, n.level,
                  lv->expRequire, n.arenaRanking, n.arenaWins, nowMs, nowMs);
        // Runs only for an NPC inserted just now, so a team is not added twice. Positions come
        // from the content, and the pet at position 0 is the one leader() finds.
        for (const NpcPet& p : n.team) addPet(n.uid, p.kind, p.level, p.position);
    }
}

}  // namespace velmora::server
