#pragma once
#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "rt/base/Result.hpp"
#include "rt/store/DeviceStore.hpp"

namespace SQLite {
class Database;
}

namespace velmora::rt {

// The encrypted store: an SQLite table (key TEXT PRIMARY KEY, value BLOB) in
// <dataDir>/store.db. Each value is sealed with a secret box under a random per-install key
// kept in <dataDir>/store.key (mode 0600); the blob is the 24-byte nonce followed by the box.
// The sealed text also names its key, so a value moved to another key does not read back.
// A store.db that cannot be opened is moved aside (store.db.damaged-<UTC time>) with one warning,
// and a new one is started. The folder is 0700 and its files 0600.
class SqliteDeviceStore : public DeviceStore {
public:
    static constexpr const char* kDatabaseFile = "store.db";
    static constexpr const char* kKeyFile = "store.key";

    // The store, or why the directory, key file or database is unusable.
    static Result<std::unique_ptr<SqliteDeviceStore>> open(const std::filesystem::path& dataDir);
    ~SqliteDeviceStore() override;

    bool set(std::string_view key, std::span<const std::uint8_t> value) override;
    std::optional<std::vector<std::uint8_t>> get(std::string_view key) override;
    bool remove(std::string_view key) override;
    bool wipe() override;
    std::vector<std::string> keys() override;
    bool persistent() const override { return true; }

    const std::filesystem::path& directory() const { return m_dir; }

private:
    SqliteDeviceStore() = default;
    static std::string openDatabase(SqliteDeviceStore& store, const std::filesystem::path& dbPath, bool newKey);
    std::vector<std::uint8_t> seal(std::string_view key, std::span<const std::uint8_t> value) const;
    std::optional<std::vector<std::uint8_t>> unseal(std::string_view key, std::span<const std::uint8_t> blob) const;

    std::filesystem::path m_dir;
    std::unique_ptr<SQLite::Database> m_db;
    std::array<unsigned char, 32> m_key{};
    // Whether the entries table exists yet (it is made with the first value stored).
    bool m_hasTable = false;
    // A key file made by this start and not yet flushed to the disk (open until it is).
    int m_unflushedKeyFd = -1;
    bool flushNewKey();
};

}  // namespace velmora::rt
