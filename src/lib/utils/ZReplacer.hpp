#pragma once
#include <string>
#include <string_view>

#include "lib/data/DataValue.hpp"

namespace velmora {

// Fills placeholders in a template text from values.
class ZReplacer {
public:
    ZReplacer() = delete;
    static constexpr int MAX_LOOP = 300;
    // The placeholder pattern used without one: "{", a run of non-braces named "var", "}".
    static constexpr const char* PLACEHOLDER = "\\{(?<var>[^{}]*)\\}";

    // pattern: none (the placeholder pattern), a text (its first occurrence is replaced by the
    // values: a list joined with ",", a text as it is, anything else empty), a list (each entry
    // in turn with the value at its position), or a ZRegExp object (passes: each named group's
    // capture is a key of the values table — a missing key is added to the caller's table as
    // the empty text — and the first match is replaced by the value's text; until nothing
    // matches or MAX_LOOP passes). Any other pattern gives the empty text.
    static std::string replace(std::string_view text, const DataValue& pattern = {}, const DataValue& values = {});
};

}  // namespace velmora
