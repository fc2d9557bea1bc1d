// Secrets at rest: account security keys are stored sealed with the server's key file (and still
// handed back by the device login), and the database, its WAL and the key file are private files in
// a private folder.
#include "ServerHarness.hpp"
#include "TempFolder.hpp"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

using namespace velmora;
using namespace velmora::server;
using namespace velmora::server::test;

namespace {

int modeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(ServerAtRest, SecurityKeysAreSealedAndTheFilesArePrivate) {
    TempFolder root("velmora_at_rest_");
    const std::string folder = root.path() + "/data";
    const std::string db = folder + "/game.db";
    std::vector<std::pair<Device, std::string>> accounts;
    {
        ServerOptions o;
        o.dbPath = db;
        ServerHarness s(o);
        for (int i = 0; i < 8; ++i) {
            Device d{"device-at-rest-" + std::to_string(i)};
            auto reg = s.login({call("quickRegist", d.quickRegistArgs())});
            ASSERT_EQ(reg.results.size(), 1u) << reg.failure;
            accounts.emplace_back(d, reg.results[0][1].text());
            ASSERT_GE(accounts.back().second.size(), 16u);
        }
        // The device login still hands the key back, opened.
        for (const auto& [device, key] : accounts) {
            auto again = s.login({call("quickNewLogin", device.quickNewLoginArgs())});
            ASSERT_EQ(again.results.size(), 1u);
            EXPECT_EQ(again.results[0][2].text(), key);
        }
        EXPECT_EQ(modeOf(folder), 0700);
        for (const char* suffix : {"", "-wal", "-shm", ".key"}) EXPECT_EQ(modeOf(db + suffix), 0600) << "file" << suffix;
        const std::string stored = fileBytes(db) + fileBytes(db + "-wal");
        for (const auto& [device, key] : accounts) EXPECT_EQ(stored.find(key), std::string::npos) << "a key in the clear";
    }
    // A restart opens the sealed keys with the same key file.
    ServerOptions o;
    o.dbPath = db;
    ServerHarness s(o);
    auto again = s.login({call("quickNewLogin", accounts[3].first.quickNewLoginArgs())});
    ASSERT_EQ(again.results.size(), 1u);
    EXPECT_EQ(again.results[0][2].text(), accounts[3].second);
}

// A database written while keys were kept in the clear has them sealed at the next start.
TEST(ServerAtRest, KeysStoredInTheClearAreSealedAtStart) {
    TempFolder root("velmora_at_rest_old_");
    const std::string db = root.path() + "/game.db";
    Device d{"device-old-clear"};
    std::string key;
    {
        ServerOptions o;
        o.dbPath = db;
        ServerHarness s(o);
        auto reg = s.login({call("quickRegist", d.quickRegistArgs())});
        ASSERT_EQ(reg.results.size(), 1u);
        key = reg.results[0][1].text();
        s.server().service().withDatabase([&](Database& d2) { return d2.exec("UPDATE accounts SET security_key = ?", key); });
    }
    ServerOptions o;
    o.dbPath = db;
    ServerHarness s(o);
    const std::string stored = s.server().service().withDatabase(
        [](Database& d2) { return d2.raw().execAndGet("SELECT security_key FROM accounts").getString(); });
    EXPECT_EQ(stored.rfind("sealed:", 0), 0u);
    auto again = s.login({call("quickNewLogin", d.quickNewLoginArgs())});
    ASSERT_EQ(again.results.size(), 1u);
    EXPECT_EQ(again.results[0][2].text(), key);
}
