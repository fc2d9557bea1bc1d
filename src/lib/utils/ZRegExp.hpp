#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/data/ZMemberTable.hpp"
#include "lib/data/ZObject.hpp"

namespace velmora {

// A compiled regular expression (PCRE2, UTF-8) with named groups, as a dynamic value's object.
// An expression that does not compile matches nothing; error() says why.
class ZRegExp : public ZObject {
public:
    struct Match {
        std::size_t begin = 0;
        std::size_t end = 0;
        // Each named group in group-number order, with its capture (none when it took no part).
        std::vector<std::pair<std::string, std::optional<std::string>>> named;
    };

    explicit ZRegExp(std::string_view pattern);
    ~ZRegExp() override;
    ZRegExp(const ZRegExp&) = delete;
    ZRegExp& operator=(const ZRegExp&) = delete;

    const ZMemberTable& memberTable() const override;
    bool ok() const { return m_code != nullptr; }
    const std::string& error() const { return m_error; }
    const std::string& source() const { return m_source; }
    // The first match in text, if any.
    std::optional<Match> firstMatch(std::string_view text) const;

private:
    std::string m_source;
    std::string m_error;
    void* m_code = nullptr;  // pcre2_code_8
    std::vector<std::pair<int, std::string>> m_names;  // group number, name; by number
};

}  // namespace velmora
