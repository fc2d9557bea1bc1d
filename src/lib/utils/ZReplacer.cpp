/*
 * Rewrites a working copy of the text along a path chosen by the pattern's kind. No pattern and a
 * ZRegExp both lead to replaceByExpression, which matches, looks up and substitutes in passes; a
 * text pattern makes one plain replacement; a list calls replace again for each entry, passing the
 * result along. A table given as values is used directly, so it can gain keys.
 */
#include "lib/utils/ZReplacer.hpp"

#include <memory>

#include "lib/data/DataTable.hpp"
#include "lib/utils/ZRegExp.hpp"

namespace velmora {

namespace {

// For "{a}-{b}" with a = 1 and b = 2 the passes give "1-{b}", then "1-2", and the third finds no
// match and stops.
std::string replaceByExpression(std::string text, const ZRegExp& re, const DataValue& values) {
    DataTable scratch;
    // Without a table every key is missing from the scratch one, so matches are replaced by empty
    // text.
    DataTable* table = values.tablePtr() ? values.tablePtr() : &scratch;
    // The bound ends texts that keep matching, such as a value for "a" that itself contains "{a}".
    for (int pass = 0; pass < ZReplacer::MAX_LOOP; ++pass) {
        const auto first = re.firstMatch(text);
        if (!first) break;
        for (const auto& [name, captured] : first->named) {
            const std::string key = captured.value_or("");
            const DataValue* v = table->find(key);
            if (!v || v->isNone()) v = &table->set(key, DataValue(""));
            const std::string replacement = v->toText();
            // Matched afresh, because the replacement for an earlier group in this pass may have
            // moved the offsets held in first.
            if (const auto m = re.firstMatch(text)) text.replace(m->begin, m->end - m->begin, replacement);
        }
    }
    return text;
}

}  // namespace

std::string ZReplacer::replace(std::string_view text, const DataValue& pattern, const DataValue& values) {
    if (pattern.isNone()) {
        const ZRegExp placeholder(PLACEHOLDER);
        return replaceByExpression(std::string(text), placeholder, values.isNone() ? DataValue::table() : values);
    }
    if (pattern.isText()) {
        std::string out(text);
        const std::string with = values.isList() ? values.toText() : values.isText() ? std::string(values.text()) : std::string();
        // An empty pattern is found at 0, so the replacement is then put in front of the text.
        const auto at = out.find(pattern.text());
        if (at != std::string::npos) out.replace(at, pattern.text().size(), with);
        return out;
    }
    if (const DataList* list = pattern.listPtr()) {
        // A single value serves only the first pattern; the later ones get the empty text.
        const DataList own = values.isList() ? *values.listPtr() : DataList{values};
        std::string out(text);
        for (std::size_t i = 0; i < list->size(); ++i) {
            const DataValue v = i < own.size() && !own[i].isNone() ? own[i] : DataValue("");
            // Later patterns also see text inserted earlier: "ab" with patterns "a", "b" and
            // values "b", "c" becomes "bb", then "cb".
            out = replace(out, (*list)[i], v);
        }
        return out;
    }
    if (const auto* re = dynamic_cast<const ZRegExp*>(pattern.objectRef().get()))
        return replaceByExpression(std::string(text), *re, values.isNone() ? DataValue::table() : values);
    return "";
}

}  // namespace velmora
