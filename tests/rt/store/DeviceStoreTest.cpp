/*
 * Runs the key-value device store through its shared interface and then through its SQLite-backed
 * form. One parameterised sequence is applied to a memory store and a SQLite store alike. The
 * SqliteStore cases go further and change the key file, single rows or the whole database between
 * two opens, to see what the later open makes of them. They work in a folder per case that is
 * cleared before and after. Messages are observed by swapping the log sink for a while, and the
 * last two cases change the program's current store and reset it to null when done.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "rt/app/Application.hpp"
#include "rt/base/Log.hpp"
#include "rt/store/MemoryDeviceStore.hpp"
#include "rt/store/SqliteDeviceStore.hpp"

using namespace velmora;
namespace fs = std::filesystem;
using rt::DeviceStore;
using rt::SqliteDeviceStore;

namespace {

// Only clears the path and creates nothing, so a case that needs the folder beforehand makes it
// itself, and otherwise the store has to. The process id keeps test processes that run at the same
// time apart: name "appdir" in process 4711 gives tmp/store_appdir_4711 under the build folder.
fs::path freshDir(const std::string& name) {
    auto dir = fs::path(VELMORA_BINARY_DIR) / "tmp" / ("store_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    return dir;
}

// The store in `dir`; a failure to open fails the case with its reason.
std::unique_ptr<SqliteDeviceStore> openStore(const fs::path& dir) {
    auto opened = SqliteDeviceStore::open(dir);
    if (!opened.ok()) {
        // The ASSERT macros work only in functions returning void, so the failure is recorded here
        // and null goes back to the caller.
        ADD_FAILURE() << "cannot open the store in " << dir << ": " << opened.message();
        return nullptr;
    }
    // A unique_ptr cannot be copied, so ownership is moved out of the result.
    return std::move(*opened);
}

// Captures warnings and errors logged while alive.
struct LogCapture {
    // Message texts in the order they were logged; the level and the other text argument are not
    // kept.
    std::vector<std::string> lines;
    // The sink that was active before, put back by the destructor. Captures may therefore nest as
    // long as they end in reverse order, which scopes ensure.
    rt::LogSink previous;
    LogCapture() {
        // The lambda holds this, so the object has to stay at its address while it is installed.
        // Messages are not passed on to the previous sink, and each is copied because a
        // string_view does not own its characters.
        previous = rt::setLogSink([this](rt::LogLevel level, std::string_view, std::string_view m) {
            if (level >= rt::LogLevel::Warn) lines.emplace_back(m);
        });
    }
    ~LogCapture() { rt::setLogSink(previous); }
};

using StoreFactory = std::function<std::shared_ptr<DeviceStore>(const fs::path&)>;

// The parameter pairs a name, used for the folder and in the test name, with a factory that gets
// the folder.
class DeviceStoreContract : public ::testing::TestWithParam<std::pair<const char*, StoreFactory>> {};

// Both kinds of store must give the same answers to this sequence, so code written against
// DeviceStore need not know which one it has.
TEST_P(DeviceStoreContract, SetGetRemoveWipe) {
    const auto dir = freshDir(std::string("contract_") + GetParam().first);
    auto store = GetParam().second(dir);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->get("basicInfo"));
    // The zero byte would end the value early if it were handled as a C string, and 0xFF never
    // occurs in UTF-8, so only a store that keeps raw bytes passes.
    const std::vector<std::uint8_t> binary = {0, 1, 0xFF, 0x78, 0x9C};
    EXPECT_TRUE(store->set("basicInfo", binary));
    EXPECT_TRUE(store->setString("language", "jp"));
    EXPECT_TRUE(store->set("empty", {}));
    EXPECT_EQ(store->get("basicInfo"), binary);
    EXPECT_EQ(store->getString("language"), "jp");
    // An empty value counts as present: the result holds an empty vector, unlike the empty result
    // for a key that is missing.
    EXPECT_EQ(store->get("empty"), std::vector<std::uint8_t>{});
    EXPECT_TRUE(store->setString("language", "en"));  // replaces
    EXPECT_EQ(store->getString("language"), "en");
    EXPECT_TRUE(store->remove("language"));
    EXPECT_FALSE(store->get("language"));
    // Removing a key that was never set is a success, so callers need not look it up first.
    EXPECT_TRUE(store->remove("never-set"));
    EXPECT_EQ(store->get("basicInfo"), binary);
    EXPECT_TRUE(store->wipe());
    EXPECT_FALSE(store->get("basicInfo"));
    EXPECT_FALSE(store->get("empty"));
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, DeviceStoreContract,
    ::testing::Values(
        std::pair<const char*, StoreFactory>{"memory", [](const fs::path&) -> std::shared_ptr<DeviceStore> {
                                                 // Keeps its values in memory, so the folder is
                                                 // ignored.
                                                 return std::make_shared<rt::MemoryDeviceStore>();
                                             }},
        std::pair<const char*, StoreFactory>{"sqlite",
                                             [](const fs::path& d) -> std::shared_ptr<DeviceStore> {
                                                 // The unique_ptr turns into a shared_ptr; a failed
                                                 // open turns into an empty one, which the
                                                 // ASSERT_TRUE in the case catches.
                                                 return openStore(d);
                                             }}),
    [](const auto& p) { return std::string(p.param.first); });

class SqliteStore : public ::testing::Test {
protected:
    // The folder takes the name of the running case, so cases do not see each other's files.
    void SetUp() override { m_dir = freshDir(::testing::UnitTest::GetInstance()->current_test_info()->name()); }
    // Runs after a failed ASSERT too, so a broken case leaves no folder behind.
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
};

TEST_F(SqliteStore, PersistsAcrossReopenEncryptedWithAPrivateKeyFile) {
    {
        // The block ends the store's life before its files are examined from outside.
        auto store = openStore(m_dir);
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->persistent());
        ASSERT_TRUE(store->setString("VelmoraAccountInfo", "plain-secret-marker"));
    }
    struct stat st {};
    ASSERT_EQ(::stat((m_dir / SqliteDeviceStore::kKeyFile).c_str(), &st), 0);
    // st_mode also carries the file type, so the mask keeps just the permission bits: read and
    // write for the owner, nothing for anyone else.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(fs::file_size(m_dir / SqliteDeviceStore::kKeyFile), 32u);
    // The database holds no clear text of the value.
    std::ifstream in(m_dir / SqliteDeviceStore::kDatabaseFile, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(raw.find("plain-secret-marker"), std::string::npos);
    // Key names, unlike values, are stored readable. Finding this one also proves that the bytes
    // searched above really contain the row.
    EXPECT_NE(raw.find("VelmoraAccountInfo"), std::string::npos);

    // The second open has to pick up the key file left by the first, or the value could not be
    // read back.
    auto again = openStore(m_dir);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->getString("VelmoraAccountInfo"), "plain-secret-marker");
}

// Starts that store nothing leave the database file empty; the first value makes the table, and
// the store behaves as an empty one before that, also after reopening and with a new key.
TEST_F(SqliteStore, NothingIsWrittenUntilTheFirstValue) {
    {
        auto store = openStore(m_dir);
        ASSERT_TRUE(store);
        EXPECT_EQ(fs::file_size(m_dir / SqliteDeviceStore::kKeyFile), 32u);
        // Opening creates both files, but the database still has no bytes in it.
        EXPECT_EQ(fs::file_size(m_dir / SqliteDeviceStore::kDatabaseFile), 0u);
        EXPECT_FALSE(store->getString("a"));
        EXPECT_TRUE(store->keys().empty());
        // Removing and wiping succeed without a table and must not create one, which the size
        // check after them confirms.
        EXPECT_TRUE(store->remove("a"));
        EXPECT_TRUE(store->wipe());
        EXPECT_EQ(fs::file_size(m_dir / SqliteDeviceStore::kDatabaseFile), 0u);
    }
    {
        auto store = openStore(m_dir);  // the same key, still no table
        ASSERT_TRUE(store);
        EXPECT_FALSE(store->getString("a"));
        ASSERT_TRUE(store->setString("a", "first"));
        ASSERT_TRUE(store->setString("b", "second"));
        EXPECT_EQ(store->getString("a"), "first");
        EXPECT_GT(fs::file_size(m_dir / SqliteDeviceStore::kDatabaseFile), 0u);
    }
    auto store = openStore(m_dir);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getString("b"), "second");
    // Counts a and b; the earlier reads and removals of a missing key have left no entries.
    EXPECT_EQ(store->keys().size(), 2u);
    // A new key with values under the old one: they are dropped, and the table stays usable.
    store.reset();
    fs::remove(m_dir / SqliteDeviceStore::kKeyFile);
    store = openStore(m_dir);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->keys().empty());
    ASSERT_TRUE(store->setString("c", "third"));
    // The store above is still open here, so this is a second connection to the same file, and it
    // must find the value under the new key.
    EXPECT_EQ(openStore(m_dir)->getString("c"), "third");
}

TEST_F(SqliteStore, LooseKeyFileModeIsTightened) {
    // The temporary store is closed at the end of this statement, before the mode is changed.
    ASSERT_TRUE(openStore(m_dir));
    ::chmod((m_dir / SqliteDeviceStore::kKeyFile).c_str(), 0644);
    // Installed after the first open, so the messages checked below can come only from the open
    // that finds the loose mode.
    LogCapture log;
    ASSERT_TRUE(openStore(m_dir));
    struct stat st {};
    ASSERT_EQ(::stat((m_dir / SqliteDeviceStore::kKeyFile).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(log.lines.empty());
}

// Each key gets its own kind of damage, applied through a separate SQLite connection while the
// store is closed. Reads must then give nothing for the damaged keys and leave the others alone.
TEST_F(SqliteStore, TamperedTruncatedOrMovedValuesReadAsAbsentAndAreLogged) {
    {
        auto store = openStore(m_dir);
        ASSERT_TRUE(store);
        for (const char* k : {"flip", "cut", "tiny", "moved", "source", "null"})
            ASSERT_TRUE(store->setString(k, std::string("value of ") + k));
        ASSERT_TRUE(store->setString("kept", "fine"));
    }
    {
        SQLite::Database db((m_dir / SqliteDeviceStore::kDatabaseFile).string(), SQLite::OPEN_READWRITE);
        // Copies the stored bytes out, because the pointer from getBlob belongs to the statement
        // and is gone once the statement is. Parameters count from 1, columns from 0.
        auto blobOf = [&](const char* key) {
            SQLite::Statement q(db, "SELECT value FROM entries WHERE key = ?");
            q.bind(1, key);
            EXPECT_TRUE(q.executeStep());
            const auto c = q.getColumn(0);
            const auto* p = static_cast<const std::uint8_t*>(c.getBlob());
            return std::vector<std::uint8_t>(p, p + c.getBytes());
        };
        auto put = [&](const char* key, const std::vector<std::uint8_t>& v) {
            SQLite::Statement u(db, "UPDATE entries SET value = ? WHERE key = ?");
            u.bind(1, v.data(), static_cast<int>(v.size()));
            u.bind(2, key);
            u.exec();
        };
        auto flip = blobOf("flip");
        // Turns over a single bit in the middle and keeps the length, so the damage can be noticed
        // only from the content.
        flip[flip.size() / 2] ^= 0x01;
        put("flip", flip);
        auto cut = blobOf("cut");
        cut.resize(cut.size() - 3);
        put("cut", cut);
        put("tiny", {1, 2, 3});
        // These bytes are intact but were stored under another key. Refusing them means a value is
        // bound to the key name it was written with.
        put("moved", blobOf("source"));
        db.exec("UPDATE entries SET value = NULL WHERE key = 'null'");
    }
    auto store = openStore(m_dir);
    ASSERT_TRUE(store);
    // Starts after the open so that only reads are counted: five damaged keys, one message each,
    // makes 5.
    LogCapture log;
    for (const char* k : {"flip", "cut", "tiny", "moved", "null"}) EXPECT_FALSE(store->get(k)) << k;
    EXPECT_EQ(log.lines.size(), 5u);
    // The row that was copied from is itself unchanged and still reads.
    EXPECT_EQ(store->getString("source"), "value of source");
    EXPECT_EQ(store->getString("kept"), "fine");
    // A damaged entry can be written again.
    EXPECT_TRUE(store->setString("flip", "new"));
    EXPECT_EQ(store->getString("flip"), "new");
}

TEST_F(SqliteStore, DamagedKeyFileStartsAFreshEmptyStore) {
    {
        auto store = openStore(m_dir);
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->setString("a", "1"));
    }
    // The temporary stream closes at the end of the statement, so the five bytes are in the file
    // before the store opens.
    std::ofstream(m_dir / SqliteDeviceStore::kKeyFile, std::ios::binary | std::ios::trunc) << "short";
    LogCapture log;
    auto store = openStore(m_dir);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->get("a"));
    // The short key file has been replaced by one of full length, so the value written under the
    // lost key is gone and the same name can be used again.
    EXPECT_EQ(fs::file_size(m_dir / SqliteDeviceStore::kKeyFile), 32u);
    EXPECT_TRUE(store->setString("a", "2"));
    EXPECT_EQ(store->getString("a"), "2");
    EXPECT_FALSE(log.lines.empty());
}

TEST_F(SqliteStore, UnopenableDatabaseFallsBackToMemoryWithAWarning) {
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path&)> prepare;  // returns the data dir to open
    };
    const Case cases[] = {
        {"database path is a directory",
         [](const fs::path& d) {
             // Also creates the data folder itself, as the parent of this one.
             fs::create_directories(d / SqliteDeviceStore::kDatabaseFile);
             return d;
         }},
        {"data dir is a file",
         [](const fs::path& d) {
             fs::create_directories(d);
             std::ofstream(d / "file") << "x";
             return d / "file";
         }},
    };
    for (const auto& c : cases) {
        // Clears what the previous case prepared in the same place.
        fs::remove_all(m_dir);
        const auto dir = c.prepare(m_dir);
        // Opening the SQLite store directly reports the error; DeviceStore::open below meets the
        // same obstacle and hands out a memory store instead.
        const auto opened = SqliteDeviceStore::open(dir);
        ASSERT_FALSE(opened.ok()) << c.name;
        EXPECT_EQ(opened.error().code, rt::Error::Code::Io) << c.name;
        EXPECT_FALSE(opened.message().empty()) << c.name;
        LogCapture log;
        auto store = DeviceStore::open(dir);
        ASSERT_TRUE(store) << c.name;
        EXPECT_FALSE(store->persistent()) << c.name;
        // The capture began after the direct open, so the one message belongs to the fallback.
        EXPECT_EQ(log.lines.size(), 1u) << c.name;
        EXPECT_TRUE(store->setString("k", "v"));
        EXPECT_EQ(store->getString("k"), "v");
    }
}

// A store.db that is not a database (or fails its check) is moved aside with one warning, and a new,
// persistent store starts in its place; the next start finds nothing to warn about.
TEST_F(SqliteStore, DamagedDatabaseIsMovedAsideAndANewOneStarted) {
    // The second entry has a proper start followed by garbage. Its length of 16 is passed
    // explicitly so that the zero byte ending the header text is kept, which makes 16 + 200 = 216
    // bytes.
    const std::vector<std::pair<const char*, std::string>> damages = {
        {"not sqlite", std::string(4096, 'x')},
        {"torn header", std::string("SQLite format 3\0", 16) + std::string(200, '\x7f')},
    };
    for (const auto& [what, bytes] : damages) {
        fs::remove_all(m_dir);
        // Creates the folder and the key file and closes again, so that only the database is
        // damaged afterwards.
        ASSERT_TRUE(openStore(m_dir));
        std::ofstream(m_dir / SqliteDeviceStore::kDatabaseFile, std::ios::binary | std::ios::trunc) << bytes;
        {
            LogCapture log;
            auto store = DeviceStore::open(m_dir);
            ASSERT_TRUE(store) << what;
            EXPECT_TRUE(store->persistent()) << what;
            EXPECT_EQ(log.lines.size(), 1u) << what;
            EXPECT_TRUE(store->setString("k", "v"));
        }
        // rfind with position 0 matches only at the start of the name, so this collects the files
        // with that prefix.
        std::vector<fs::path> aside;
        for (const auto& e : fs::directory_iterator(m_dir))
            if (e.path().filename().string().rfind("store.db.damaged-", 0) == 0) aside.push_back(e.path());
        ASSERT_EQ(aside.size(), 1u) << what;
        std::ifstream in(aside[0], std::ios::binary);
        // The old file must be kept byte for byte, not rewritten or emptied.
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), bytes) << what;
        LogCapture log;
        auto again = DeviceStore::open(m_dir);
        EXPECT_TRUE(log.lines.empty()) << what << ": " << (log.lines.empty() ? "" : log.lines[0]);
        // Reading the value shows that this start reused the replacement database rather than
        // making another.
        EXPECT_EQ(again->getString("k"), "v") << what;
    }
}

// The data folder and every file the store keeps in it are the user's only.
TEST_F(SqliteStore, FolderAndFilesArePrivate) {
    // The folder exists beforehand with a wider mode, so the store must tighten it and not merely
    // create it properly.
    fs::create_directories(m_dir);
    ::chmod(m_dir.c_str(), 0755);
    auto store = openStore(m_dir);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->setString("k", "v"));
    struct stat st {};
    ASSERT_EQ(::stat(m_dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // The store is still open, so files that SQLite keeps beside the database while in use are
    // checked as well.
    for (const auto& e : fs::directory_iterator(m_dir)) {
        ASSERT_EQ(::stat(e.path().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << e.path().filename();
    }
}

TEST(DeviceStoreCurrent, SetCurrentReplacesTheProgramStore) {
    auto mem = std::make_shared<rt::MemoryDeviceStore>();
    DeviceStore::setCurrent(mem);
    EXPECT_EQ(DeviceStore::current(), mem);
    ASSERT_TRUE(DeviceStore::current()->setString("global", "x"));
    EXPECT_EQ(mem->getString("global"), "x");
    // Lets go of the memory store so that later cases do not find it as the current one.
    DeviceStore::setCurrent(nullptr);
}

TEST(DeviceStoreCurrent, OpensInTheApplicationDataDir) {
    const auto dir = freshDir("appdir");
    // With no store set, current() below has to open one itself, in the data folder of the running
    // application.
    DeviceStore::setCurrent(nullptr);
    {
        rt::AppOptions o;
        o.headless = true;
        o.dataDir = dir;
        rt::Application app(o);
        auto store = DeviceStore::current();
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->persistent());
        EXPECT_TRUE(fs::exists(dir / SqliteDeviceStore::kKeyFile));
        EXPECT_TRUE(store->setString("global", "1"));
    }
    // The local pointer ended with the block; this drops the program's own hold before the folder
    // is opened again.
    DeviceStore::setCurrent(nullptr);
    auto reopened = openStore(dir);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->getString("global"), "1");
    fs::remove_all(dir);
}

}  // namespace
