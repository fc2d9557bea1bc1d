/*
 * Keeps each value in an SQLite row, sealed with libsodium under a 32-byte key that lives in its
 * own file. open() prepares the folder, the key and then the database; set() seals and get()
 * unseals. Two pieces of state are filled in late: m_hasTable tells whether the table exists yet,
 * and m_unflushedKeyFd holds a new key file that must reach the disk before the first value does.
 * Exceptions from the database end here as false, nullopt or a logged error.
 */
#include "rt/store/SqliteDeviceStore.hpp"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <cerrno>
#include <optional>
#include <cstring>
#include <ctime>

#include "rt/base/Log.hpp"
#include "rt/store/PrivateFiles.hpp"

namespace velmora::rt {

namespace {
constexpr const char* kTag = "store";
// The key array and the file check below are written for 32 bytes; this ties them to the library's
// size.
static_assert(crypto_secretbox_KEYBYTES == 32);

// Created is kept apart from Read because open() must then drop rows sealed under an earlier key.
enum class KeyResult { Read, Created, Failed };

// Reads the 32-byte key, or creates it (mode 0600) when there is none. A key file of the wrong
// size is replaced: nothing sealed under it could be opened anyway. A new key file is written but
// not yet flushed to the disk: *newFd keeps it open for the store to flush before the first value
// sealed under it is stored (a start that stores nothing waits for no disk).
KeyResult loadOrCreateKey(const std::filesystem::path& path, std::array<unsigned char, 32>& key, std::string& error,
                          int* newFd) {
    // The second round is for a key file that appears between the failed open and the exclusive
    // create.
    for (int attempt = 0; attempt < 2; ++attempt) {
        int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            struct stat st {};
            if (::fstat(fd, &st) == 0 && (st.st_mode & 0777) != 0600) {
                logWarn(kTag, "key file had mode " + std::to_string(st.st_mode & 0777) + "; set to 0600");
                ::fchmod(fd, 0600);
            }
            // One byte more than a key, so a longer file gives a total of 33 and is not taken for
            // a good one.
            unsigned char buf[33];
            ssize_t total = 0;
            for (;;) {
                const ssize_t n = ::read(fd, buf + total, sizeof buf - static_cast<std::size_t>(total));
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                total += n;
                if (total == static_cast<ssize_t>(sizeof buf)) break;
            }
            ::close(fd);
            if (total == 32) {
                std::memcpy(key.data(), buf, 32);
                // The buffer held the key; sodium_memzero is not optimised away as a plain memset
                // could be.
                sodium_memzero(buf, sizeof buf);
                return KeyResult::Read;
            }
            sodium_memzero(buf, sizeof buf);
            logError(kTag, "key file is damaged; a new key is made and stored values are dropped");
            // Must go first, since the exclusive create below refuses an existing file.
            if (::unlink(path.c_str()) != 0) {
                error = "cannot replace the damaged key file: " + std::string(std::strerror(errno));
                return KeyResult::Failed;
            }
        } else if (errno != ENOENT) {
            // Only a missing file leads to a new key. Any other error, such as no permission or a
            // symbolic link, stops here, because a new key would make the stored values
            // unreadable.
            error = "cannot read the key file: " + std::string(std::strerror(errno));
            return KeyResult::Failed;
        }
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;  // made by someone else meanwhile: read it
            error = "cannot create the key file: " + std::string(std::strerror(errno));
            return KeyResult::Failed;
        }
        ::fchmod(fd, 0600);  // whatever the umask
        randombytes_buf(key.data(), key.size());
        // A short write counts as a failure, and the file is removed so that the next start does
        // not find a damaged key.
        const bool ok = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
        if (!ok) {
            ::close(fd);
            ::unlink(path.c_str());
            error = "cannot write the key file";
            return KeyResult::Failed;
        }
        *newFd = fd;
        return KeyResult::Created;
    }
    error = "key file keeps changing";
    return KeyResult::Failed;
}


// "20261229T043700Z": the time a damaged database was moved aside.
std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    // gmtime_r fills the local tm, so no shared buffer is involved.
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}
}  // namespace

// Opens (creating 0600) and checks the database; the failure text, empty when it is usable.
std::string SqliteDeviceStore::openDatabase(SqliteDeviceStore& store, const std::filesystem::path& dbPath,
                                            bool newKey) {
    try {
        // Made before SQLite opens it, because SQLite would create a missing file with its own
        // wider default mode.
        if (!touchPrivateFile(dbPath)) return "cannot create " + dbPath.filename().string();
        store.m_db = std::make_unique<SQLite::Database>(dbPath.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // The check yields the single row "ok" for a sound file and otherwise a description of the
        // first problem.
        const std::string check = store.m_db->execAndGet("PRAGMA quick_check").getString();
        if (check != "ok") return "integrity check: " + check.substr(0, 80);
        // The table is made with the first value stored (a start that stores nothing writes
        // nothing to the disk); until then every read finds nothing.
        store.m_hasTable =
            store.m_db->execAndGet("SELECT EXISTS (SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'entries')")
                .getInt() != 0;
        // Values sealed under an earlier key can never be opened: start empty.
        if (newKey && store.m_hasTable && store.m_db->execAndGet("SELECT EXISTS (SELECT 1 FROM entries)").getInt() != 0)
            store.m_db->exec("DELETE FROM entries");
    } catch (const std::exception& e) {
        // Closes the database, so that the caller can move the file.
        store.m_db.reset();
        return e.what();
    }
    return {};
}

// Prepares everything in order: library, folder, key, database. The key comes before the database
// because openDatabase() must know whether the rows can still be read. A damaged file gets one
// second chance with a new database.
Result<std::unique_ptr<SqliteDeviceStore>> SqliteDeviceStore::open(const std::filesystem::path& dataDir) {
    std::string err;
    auto fail = [](std::string why, Error::Code code = Error::Code::Io) { return Error{code, std::move(why)}; };
    // A result of 1 means the library was already started, so only negative values are failures.
    if (sodium_init() < 0) return fail("the crypto library cannot start", Error::Code::State);
    if (!makePrivateDir(dataDir)) return fail("not a directory: " + dataDir.string());

    std::unique_ptr<SqliteDeviceStore> store(new SqliteDeviceStore());
    store->m_dir = dataDir;
    // The open key file goes straight into the store, so each later failure return closes it
    // through the destructor.
    const KeyResult keyResult = loadOrCreateKey(dataDir / kKeyFile, store->m_key, err, &store->m_unflushedKeyFd);
    if (keyResult == KeyResult::Failed) return fail(err);
    const auto dbPath = dataDir / kDatabaseFile;
    std::string damage = openDatabase(*store, dbPath, keyResult == KeyResult::Created);
    std::error_code typeEc;
    // Only a regular file is moved aside; a directory under that name or a file that could not be
    // created is reported instead.
    if (!damage.empty() && !std::filesystem::is_regular_file(dbPath, typeEc)) return fail("database: " + damage);
    if (!damage.empty()) {
        // A database that cannot be opened is kept aside for a look, and a new one is started.
        store->m_db.reset();
        // The stamp has whole seconds and is added after the full name, as in
        // name.damaged-20261229T043700Z.
        const std::filesystem::path aside = dbPath.string() + ".damaged-" + utcStamp();
        std::error_code ec;
        std::filesystem::rename(dbPath, aside, ec);
        if (ec) return fail("database: " + damage + "; cannot move it aside: " + ec.message());
        // SQLite's side files must move along: a journal left behind could be replayed into the
        // new database. They are often absent, so errors are ignored.
        for (const char* suffix : {"-journal", "-wal", "-shm"}) {
            std::filesystem::rename(dbPath.string() + suffix, aside.string() + suffix, ec);
            ::chmod((aside.string() + suffix).c_str(), 0600);
        }
        logWarn(kTag, "the store database was damaged (" + damage + "); kept as " + aside.filename().string() +
                          ", a new one is started and earlier settings are lost");
        // The new file has no rows to drop, hence false. A failure now is final.
        damage = openDatabase(*store, dbPath, false);
        if (!damage.empty()) return fail("database: " + damage);
    }
    return store;
}

SqliteDeviceStore::~SqliteDeviceStore() {
    // Closing without a flush loses nothing, since no value has been stored under this key.
    if (m_unflushedKeyFd >= 0) ::close(m_unflushedKeyFd);
    sodium_memzero(m_key.data(), m_key.size());
}

bool SqliteDeviceStore::flushNewKey() {
    // -1 means the key was read from an existing file or has already been flushed.
    if (m_unflushedKeyFd < 0) return true;
    if (::fsync(m_unflushedKeyFd) != 0) {
        logError(kTag, "cannot flush the new key file: " + std::string(std::strerror(errno)));
        // The file stays open, so the next set() tries the flush again.
        return false;
    }
    ::close(m_unflushedKeyFd);
    m_unflushedKeyFd = -1;
    return true;
}

// Builds nonce (24 bytes), authentication tag (16), then the encrypted text: key length, key,
// value. Key "vol" with a 2-byte value gives 4 + 3 + 2 = 9 bytes of text and a blob of 49. Sealing
// the key in with the value binds the blob to its row; unseal() rejects it under another key.
std::vector<std::uint8_t> SqliteDeviceStore::seal(std::string_view key, std::span<const std::uint8_t> value) const {
    std::vector<std::uint8_t> plain;
    plain.reserve(4 + key.size() + value.size());
    const auto n = static_cast<std::uint32_t>(key.size());
    // Writes the length with the highest byte first, so 3 becomes 0, 0, 0, 3; unseal() reads it
    // back in the same order.
    for (int shift = 24; shift >= 0; shift -= 8) plain.push_back(static_cast<std::uint8_t>(n >> shift));
    plain.insert(plain.end(), key.begin(), key.end());
    plain.insert(plain.end(), value.begin(), value.end());
    std::vector<std::uint8_t> blob(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
    // The cipher needs a nonce that is not reused under one key. A fresh random one also makes
    // equal values give different blobs.
    randombytes_buf(blob.data(), crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(blob.data() + crypto_secretbox_NONCEBYTES, plain.data(), plain.size(), blob.data(),
                          m_key.data());
    // The plain copy is wiped before its memory is returned.
    sodium_memzero(plain.data(), plain.size());
    return blob;
}

std::optional<std::vector<std::uint8_t>> SqliteDeviceStore::unseal(std::string_view key,
                                                                   std::span<const std::uint8_t> blob) const {
    constexpr std::size_t overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // The least possible size is 24 + 16 + 4 = 44 bytes. Anything shorter would make the
    // subtraction below wrap round or leave no length to read.
    if (blob.size() < overhead + 4) return std::nullopt;
    std::vector<std::uint8_t> plain(blob.size() - overhead);
    // Opening also checks the tag, so a changed blob or a different key ends here and plain is not
    // used.
    if (crypto_secretbox_open_easy(plain.data(), blob.data() + crypto_secretbox_NONCEBYTES,
                                   blob.size() - crypto_secretbox_NONCEBYTES, blob.data(), m_key.data()) != 0)
        return std::nullopt;
    std::uint32_t n = 0;
    for (int i = 0; i < 4; ++i) n = (n << 8) | plain[static_cast<std::size_t>(i)];
    // The sizes are compared before memcmp, which keeps it inside the buffer.
    if (n != key.size() || plain.size() - 4 < n ||
        std::memcmp(plain.data() + 4, key.data(), key.size()) != 0)
        return std::nullopt;
    // An empty value comes back as an empty vector, which is distinct from nullopt.
    return std::vector<std::uint8_t>(plain.begin() + 4 + static_cast<std::ptrdiff_t>(n), plain.end());
}

bool SqliteDeviceStore::set(std::string_view key, std::span<const std::uint8_t> value) {
    // A value must never reach the disk ahead of the key that opens it.
    if (!flushNewKey()) return false;
    try {
        const auto blob = seal(key, value);
        // The first value also makes the table, in the same transaction.
        std::optional<SQLite::Transaction> making;
        // If anything below throws, the transaction rolls back on leaving the block and m_hasTable
        // stays false, so the next set() makes the table again.
        if (!m_hasTable) {
            making.emplace(*m_db);
            m_db->exec("CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY, value BLOB)");
        }
        // A second value for the same key replaces the first.
        SQLite::Statement st(*m_db, "INSERT OR REPLACE INTO entries (key, value) VALUES (?, ?)");
        st.bind(1, std::string(key));
        st.bind(2, blob.data(), static_cast<int>(blob.size()));
        st.exec();
        if (making) {
            making->commit();
            // Set only after the commit, because from then on the readers query the table.
            m_hasTable = true;
        }
        return true;
    } catch (const std::exception& e) {
        logError(kTag, std::string("cannot store a value: ") + e.what());
        return false;
    }
}

std::optional<std::vector<std::uint8_t>> SqliteDeviceStore::get(std::string_view key) {
    if (!m_hasTable) return std::nullopt;
    try {
        SQLite::Statement st(*m_db, "SELECT value FROM entries WHERE key = ?");
        st.bind(1, std::string(key));
        if (!st.executeStep()) return std::nullopt;
        const SQLite::Column col = st.getColumn(0);
        const auto* p = static_cast<const std::uint8_t*>(col.getBlob());
        const std::size_t n = static_cast<std::size_t>(col.getBytes());
        // SQLite gives a null pointer for an empty blob; it is passed on with length 0, which
        // unseal() rejects as too short.
        auto value = unseal(key, std::span<const std::uint8_t>(p, p ? n : 0));
        if (!value) logWarn(kTag, "stored value for \"" + std::string(key) + "\" is unreadable; treated as absent");
        return value;
    } catch (const std::exception& e) {
        logError(kTag, std::string("cannot read a value: ") + e.what());
        return std::nullopt;
    }
}

bool SqliteDeviceStore::remove(std::string_view key) {
    // Without a table nothing can be stored, so the key is already gone.
    if (!m_hasTable) return true;
    try {
        SQLite::Statement st(*m_db, "DELETE FROM entries WHERE key = ?");
        st.bind(1, std::string(key));
        // Deleting a row that does not exist is no error, so an unknown key also gives true.
        st.exec();
        return true;
    } catch (const std::exception& e) {
        logError(kTag, std::string("cannot remove a value: ") + e.what());
        return false;
    }
}

std::vector<std::string> SqliteDeviceStore::keys() {
    std::vector<std::string> out;
    if (!m_hasTable) return out;
    try {
        SQLite::Statement st(*m_db, "SELECT key FROM entries");
        while (st.executeStep()) out.push_back(st.getColumn(0).getString());
    } catch (const std::exception& e) {
        logError(kTag, std::string("cannot list the keys: ") + e.what());
    }
    // After an error part-way this holds the keys read until then.
    return out;
}

bool SqliteDeviceStore::wipe() {
    if (!m_hasTable) return true;
    try {
        // Empties the table but keeps it, so m_hasTable stays true.
        m_db->exec("DELETE FROM entries");
        return true;
    } catch (const std::exception& e) {
        logError(kTag, std::string("cannot wipe the store: ") + e.what());
        return false;
    }
}

}  // namespace velmora::rt
