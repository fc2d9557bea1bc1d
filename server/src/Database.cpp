#include "Database.hpp"

#include "WalWriteBuffer.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace velmora::server {
namespace {
// Before the first connection opens: it and every later one write their WAL through the gathering layer.
bool gatheringLayer() {
    static const bool installed = WalWriteBuffer::install();
    return installed;
}
}  // namespace

// A connection is only ever used by one thread at a time (a lane is lent to one worker, the
// writer's is the writer thread's), so SQLite's own per-connection lock is left out.
Database::Database(const std::string& path)
    : m_db((gatheringLayer(), path), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX) {
    m_db.exec("PRAGMA foreign_keys = ON");
    // Savepoint journals and sorting space stay in memory: a group of write batches journals more
    // than the default spill size, which would create and delete a temporary file every commit.
    m_db.exec("PRAGMA temp_store = MEMORY");
    if (path != ":memory:") {
        m_db.exec("PRAGMA journal_mode = WAL");
        m_db.exec("PRAGMA synchronous = NORMAL");
        // Pages are read through a shared mapping: connections that see each other's writes do not
        // copy them in again through read().
        m_db.exec("PRAGMA mmap_size = 268435456");
    }
    m_db.setBusyTimeout(5000);
}

void Database::configureProcess() {
    if (sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) != SQLITE_OK) {
        // SQLite has started already: it keeps its statistics, which costs time, not correctness.
    }
}

std::vector<std::string> Database::prepareFiles(const std::string& path) {
    std::vector<std::string> errors;
    if (path.empty() || path == ":memory:" || path.rfind("file:", 0) == 0) return errors;
    const std::filesystem::path file(path);
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (!ec) std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
        if (ec) errors.push_back(folder.string() + ": " + ec.message());
    }
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        errors.push_back(path + ": " + std::strerror(errno));
        return errors;
    }
    ::fchmod(fd, 0600);
    ::close(fd);
    for (const char* suffix : {"-wal", "-shm"}) ::chmod((path + suffix).c_str(), 0600);
    return errors;
}

void Database::releaseStatements() {
    // Only statements still stepping hold a read open; a reset of the others costs nothing, and the
    // outcome of a statement's last step was seen by its caller.
    for (Cached* c : m_handedOut) {
        (void)c->statement->tryReset();
        c->handedOut = false;
    }
    m_handedOut.clear();
}

int Database::schemaVersion() {
    return m_db.execAndGet("PRAGMA user_version").getInt();
}

std::vector<std::string> Database::migrate(const std::filesystem::path& sqlDir) {
    std::vector<std::string> errors;
    std::vector<std::pair<int, std::filesystem::path>> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(sqlDir, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".sql") continue;
        std::size_t digits = 0;
        while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9') ++digits;
        if (digits == 0) {
            errors.push_back(name + ": a migration name starts with its number");
            continue;
        }
        files.emplace_back(std::stoi(name.substr(0, digits)), entry.path());
    }
    if (ec) {
        errors.push_back(sqlDir.string() + ": " + ec.message());
        return errors;
    }
    std::sort(files.begin(), files.end());
    for (std::size_t i = 1; i < files.size(); ++i)
        if (files[i].first == files[i - 1].first)
            errors.push_back(files[i].second.filename().string() + ": number used twice");
    if (!errors.empty()) return errors;

    int current = schemaVersion();
    for (const auto& [number, path] : files) {
        if (number <= current) continue;
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        try {
            SQLite::Transaction tx(m_db);
            m_db.exec(ss.str());
            // user_version cannot be bound; the number is our own integer, not outside text.
            m_db.exec("PRAGMA user_version = " + std::to_string(number));
            tx.commit();
            current = number;
        } catch (const std::exception& e) {
            errors.push_back(path.filename().string() + ": " + e.what());
            break;
        }
    }
    return errors;
}

SQLite::Statement& Database::prepare(std::string_view sql) {
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        std::string text(sql);
        auto st = std::make_unique<SQLite::Statement>(m_db, text);
        // Whether it writes, asked of a second compilation of the text (made once per text).
        sqlite3_stmt* probe = nullptr;
        bool readsOnly = false;
        if (sqlite3_prepare_v2(m_db.getHandle(), text.c_str(), static_cast<int>(text.size()), &probe, nullptr) ==
            SQLITE_OK)
            readsOnly = probe && sqlite3_stmt_readonly(probe);
        sqlite3_finalize(probe);
        it = m_statements.emplace(std::move(text), Cached{std::move(st), false, readsOnly}).first;
    } else {
        it->second.statement->reset();
        it->second.statement->clearBindings();
    }
    Cached& c = it->second;
    if (m_readingOnly && !c.readsOnly)
        throw SQLite::Exception("attempt to write while reading only", SQLITE_READONLY);
    if (!c.handedOut) {
        c.handedOut = true;
        m_handedOut.push_back(&c);
    }
    return *c.statement;
}

}  // namespace velmora::server
