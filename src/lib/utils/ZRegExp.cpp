/*
 * Compiles a PCRE2 pattern once and runs it over texts on demand. The constructor keeps the
 * compiled code and a list of named groups, and firstMatch reads both to turn PCRE2's offsets into
 * a Match that owns its captures. Each search makes and frees its own match data, so matching
 * leaves the object unchanged.
 */
#include "lib/utils/ZRegExp.hpp"

// Must stand before the include: it makes the unsuffixed pcre2 names mean the 8-bit functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>

namespace velmora {

namespace {
pcre2_code* code(void* p) { return static_cast<pcre2_code*>(p); }
}  // namespace

ZRegExp::ZRegExp(std::string_view pattern) : m_source(pattern) {
    int err = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* c = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), PCRE2_UTF, &err,
                                  &offset, nullptr);
    // Leaving here keeps m_code null, which is how ok() and firstMatch recognise a failed pattern.
    if (!c) {
        PCRE2_UCHAR buf[256];
        pcre2_get_error_message(err, buf, sizeof buf);
        m_error = reinterpret_cast<const char*>(buf);
        return;
    }
    m_code = c;
    std::uint32_t count = 0, entrySize = 0;
    PCRE2_SPTR table = nullptr;
    pcre2_pattern_info(c, PCRE2_INFO_NAMECOUNT, &count);
    pcre2_pattern_info(c, PCRE2_INFO_NAMEENTRYSIZE, &entrySize);
    pcre2_pattern_info(c, PCRE2_INFO_NAMETABLE, &table);
    for (std::uint32_t i = 0; i < count; ++i) {
        PCRE2_SPTR e = table + i * entrySize;
        // An entry starts with the group number in two bytes, high byte first, and the name
        // follows: bytes 1 and 2 give 258.
        const int number = (e[0] << 8) | e[1];
        m_names.emplace_back(number, std::string(reinterpret_cast<const char*>(e + 2)));
    }
    // PCRE2 lists the names alphabetically; sorting the pairs puts them in group-number order,
    // which Match::named promises.
    std::sort(m_names.begin(), m_names.end());
}

ZRegExp::~ZRegExp() {
    if (m_code) pcre2_code_free(code(m_code));
}

const ZMemberTable& ZRegExp::memberTable() const {
    // Built on the first call and shared by all instances, so the getter takes the object as its
    // argument.
    static const ZMemberTable table(
        "lib.utils.ZRegExp", {ZMember::readonly<ZRegExp>("source", [](const ZRegExp& r) { return DataValue(r.source()); })});
    return table;
}

std::optional<ZRegExp::Match> ZRegExp::firstMatch(std::string_view text) const {
    if (!m_code) return std::nullopt;
    pcre2_match_data* md = pcre2_match_data_create_from_pattern(code(m_code), nullptr);
    const int rc = pcre2_match(code(m_code), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, md, nullptr);
    std::optional<Match> out;
    // A positive result is the highest captured group number plus one. No match and matching
    // errors, such as text that is not valid UTF-8, are negative and both give an empty result.
    if (rc > 0) {
        const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md);
        const std::uint32_t pairs = pcre2_get_ovector_count(md);
        Match m;
        m.begin = ov[0];
        m.end = ov[1];
        for (const auto& [number, name] : m_names) {
            std::optional<std::string> captured;
            const auto n = static_cast<std::uint32_t>(number);
            // Groups at or above rc took no part: with rc = 2 only pairs 0 and 1 are set. A lower
            // group can still be skipped by an alternative, hence the PCRE2_UNSET test.
            if (n < pairs && n < static_cast<std::uint32_t>(rc) && ov[2 * n] != PCRE2_UNSET)
                captured = std::string(text.substr(ov[2 * n], ov[2 * n + 1] - ov[2 * n]));
            m.named.emplace_back(name, std::move(captured));
        }
        out = std::move(m);
    }
    pcre2_match_data_free(md);
    return out;
}

}  // namespace velmora
