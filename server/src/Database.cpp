#include "Database.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace velmora::server {

Database::Database(const std::string& path)
    : m_db(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE) {
    m_db.exec("PRAGMA foreign_keys = ON");
    if (path != ":memory:") {
        m_db.exec("PRAGMA journal_mode = WAL");
        m_db.exec("PRAGMA synchronous = NORMAL");
    }
    m_db.setBusyTimeout(5000);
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

SQLite::Statement& Database::prepare(const std::string& sql) {
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        it = m_statements.emplace(sql, std::make_unique<SQLite::Statement>(m_db, sql)).first;
    } else {
        it->second->reset();
        it->second->clearBindings();
    }
    return *it->second;
}

}  // namespace velmora::server
