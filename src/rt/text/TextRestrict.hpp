#pragma once
#include <string_view>
#include <vector>

namespace velmora::rt {

// The character filter of input fields. A pattern lists characters and ranges ("a-z0-9"); a "^"
// switches the following entries to refused ones and the next "^" back; "\" makes the next
// character literal ("\-", "\^", "\\"). A pattern starting with "^" accepts every character not
// listed. Later entries win over earlier ones, so "a-z^m" accepts a-z except m.
// A default-constructed filter accepts everything; an empty pattern accepts nothing.
class TextRestrict {
public:
    TextRestrict() = default;
    static TextRestrict parse(std::string_view pattern);

    bool allows(char32_t cp) const;
    bool acceptsAll() const { return m_acceptAll; }

private:
    struct Entry {
        char32_t lo;
        char32_t hi;
        bool accept;
    };
    std::vector<Entry> m_entries;
    bool m_acceptAll = true;
    bool m_default = true;
};

}  // namespace velmora::rt
