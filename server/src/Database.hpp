#pragma once
// The server's SQLite database: schema by numbered migrations (server/sql/NNN_*.sql, applied in
// order and recorded in PRAGMA user_version), and a cache of prepared statements so every query is
// compiled once and always bound, never assembled from outside text.
#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velmora::server {

class Database {
public:
    // Opens (creating when needed) the file, or an in-memory database for ":memory:".
    explicit Database(const std::string& path);

    // Called first thing in a server process, while no other thread exists: SQLite keeps no memory
    // statistics, whose one process-wide lock every allocation of every connection would take.
    static void configureProcess();

    // Before the first open of a file database: its folder is made (mode 0700) when missing, the file
    // is created 0600, and the file, its WAL and shared-memory files are set to 0600 (SQLite gives the
    // WAL files the database's mode). Returns the errors.
    static std::vector<std::string> prepareFiles(const std::string& path);

    // Resets the cached statements handed out since the last call, so no finished read keeps the
    // connection's snapshot open.
    void releaseStatements();

    // Applies every migration of `sqlDir` newer than the database; returns the errors (file: message).
    std::vector<std::string> migrate(const std::filesystem::path& sqlDir);
    int schemaVersion();

    // A prepared statement for this SQL text, reset and with its bindings cleared. While reading
    // only, a statement that would write is refused (SQLITE_READONLY) before it runs.
    SQLite::Statement& prepare(std::string_view sql);
    // Reading only, or not: unlike PRAGMA query_only this leaves the compiled statements valid.
    void setReadingOnly(bool on) { m_readingOnly = on; }

    // Convenience: run a statement that returns no rows; returns the number of changed rows.
    template <class... Args>
    int exec(std::string_view sql, const Args&... args) {
        SQLite::Statement& st = prepare(sql);
        bindAll(st, 1, args...);
        return st.exec();
    }

    SQLite::Database& raw() { return m_db; }

    static void bindValue(SQLite::Statement& st, int index, const std::string& v) { st.bind(index, v); }
    static void bindValue(SQLite::Statement& st, int index, const char* v) { st.bind(index, v); }
    static void bindValue(SQLite::Statement& st, int index, int v) { st.bind(index, v); }
    static void bindValue(SQLite::Statement& st, int index, std::int64_t v) { st.bind(index, v); }
    static void bindValue(SQLite::Statement& st, int index, double v) { st.bind(index, v); }
    static void bindValue(SQLite::Statement& st, int index, const std::vector<std::uint8_t>& v) {
        st.bind(index, v.data(), static_cast<int>(v.size()));
    }

    template <class... Args>
    static void bindAll(SQLite::Statement& st, int index, const Args&... args) {
        (bindValue(st, index++, args), ...);
    }

private:
    // Looked up by the SQL text as it is passed (no copy of a literal is made to find it).
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Cached {
        std::unique_ptr<SQLite::Statement> statement;
        bool handedOut = false;  // listed in m_handedOut
        bool readsOnly = false;  // the statement never writes (sqlite3_stmt_readonly)
    };
    SQLite::Database m_db;
    std::unordered_map<std::string, Cached, TextHash, std::equal_to<>> m_statements;
    std::vector<Cached*> m_handedOut;  // since the last releaseStatements(), each once
    bool m_readingOnly = false;
};

}  // namespace velmora::server
