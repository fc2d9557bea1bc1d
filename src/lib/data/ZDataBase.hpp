#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "lib/data/ZTable.hpp"

namespace velmora {

// The one store of named tables. Made on the first connect(); registered with the world
// registry, so a world reset (or destroy()) drops it and the next connect() makes a fresh one.
class ZDataBase {
    struct Token {
        explicit Token() = default;
    };

public:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using TableMap = std::unordered_map<std::string, std::shared_ptr<ZTable>, Hash, std::equal_to<>>;

    explicit ZDataBase(Token) {}
    ~ZDataBase();
    ZDataBase(const ZDataBase&) = delete;
    ZDataBase& operator=(const ZDataBase&) = delete;

    static ZDataBase& connect();
    static ZDataBase& instance() { return connect(); }
    static bool exists();
    static void destroy();

    // A new table of that name with an empty header; throws ZDataError "table exist" when the
    // name is taken (the existing table stays).
    std::shared_ptr<ZTable> createTable(const std::string& name);
    // Forgets the name (the table object itself is untouched).
    void deleteTable(std::string_view name);
    const TableMap& tables() const { return m_tables; }

private:
    TableMap m_tables;
};

}  // namespace velmora
