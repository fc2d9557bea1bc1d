/*
 * Helpers that order, split and copy lists of game data. The sorting methods work in place and
 * return the list they were given, while the splitting and cloning ones build new values.
 * orderByKey reads its keys through numberOf, so numbers and numeric texts sort together. clone
 * relies on a memo that lives for one call and lets shared or circular references be copied once.
 */
#include "org/utils/ArrayUtil.hpp"

#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

#include "lib/data/DataTable.hpp"
#include "lib/data/ZMemberTable.hpp"
#include "rt/display/DisplayObjectContainer.hpp"

namespace velmora {

std::optional<double> ArrayUtil::numberOf(const nlohmann::json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        // strtod would read an empty text as 0 with end at the terminator, and it would pass the
        // test below.
        if (s.empty()) return std::nullopt;
        char* end = nullptr;
        double d = std::strtod(s.c_str(), &end);
        // Only a text used up to its end counts: "12.5" gives 12.5, but "12px" stops at "p" and
        // gives nothing.
        if (end && *end == '\0') return d;
    }
    return std::nullopt;
}

nlohmann::json& ArrayUtil::orderByKey(nlohmann::json& arr, std::string_view key) {
    if (!arr.is_array()) return arr;
    std::string k(key);
    auto field = [&](const nlohmann::json& e) -> std::optional<double> {
        if (!e.is_object()) return std::nullopt;
        auto it = e.find(k);
        return it == e.end() ? std::nullopt : numberOf(*it);
    };
    // std::sort promises no order among elements with equal keys. An element without a usable key
    // enters the comparison as an empty optional.
    std::sort(arr.begin(), arr.end(),
              [&](const nlohmann::json& a, const nlohmann::json& b) { return numericLess(field(a), field(b)); });
    return arr;
}

std::vector<std::int64_t> ArrayUtil::meanNum(std::int64_t n,
                                             const std::vector<std::pair<std::int64_t, std::int64_t>>& table) {
    for (const auto& [threshold, size] : table) {
        // The first matching row wins, so higher thresholds must stand before lower ones to be
        // reached. With the row {20, 10}, 25 becomes 5, 10, 10, the remainder first; 20 is not
        // above the threshold and stays whole.
        if (threshold < n && size > 0) {
            std::vector<std::int64_t> parts;
            if (n % size) parts.push_back(n % size);
            for (std::int64_t i = 0; i < n / size; ++i) parts.push_back(size);
            return parts;
        }
    }
    return {n};
}

std::vector<std::int64_t> ArrayUtil::splitNum(std::int64_t total, std::int64_t min, std::int64_t max, int count) {
    std::vector<std::int64_t> parts;
    if (total <= 0) return parts;
    // A minimum of 0 would allow picks of 0, which take nothing from the total, and the loop
    // without a count might not end.
    if (min < 1) min = 1;
    if (max < min) max = min;
    std::int64_t left = total;
    auto pick = [&] { return min + RandomUtil::integer(static_cast<double>(max - min + 1)); };
    if (count > 0) {
        // The last part takes whatever is left and may exceed max: total 10, count 2 and a first
        // pick of 3 give 3 and 7. If the total runs out early, there are fewer parts than count.
        for (int i = 0; i + 1 < count && left > 0; ++i) {
            std::int64_t p = std::min(pick(), left);
            parts.push_back(p);
            left -= p;
        }
        if (left > 0) parts.push_back(left);
        return parts;
    }
    while (left > 0) {
        // The cut to what is left keeps the sum exact, so the last part may be below min: picks of
        // 3 split 10 into 3, 3, 3, 1.
        std::int64_t p = std::min(pick(), left);
        parts.push_back(p);
        left -= p;
    }
    return parts;
}

namespace {

using CloneMemo = std::unordered_map<const void*, DataValue>;

DataValue deepClone(const DataValue& v, CloneMemo& memo) {
    if (const DataList* list = v.listPtr()) {
        if (auto it = memo.find(list); it != memo.end()) return it->second;
        DataValue copy = DataValue::list();
        // The copy enters the memo before its elements are cloned, so a list that contains itself
        // ends at the lookup above instead of recursing forever.
        memo.emplace(list, copy);
        DataList& out = *copy.listPtr();
        out.reserve(list->size());
        for (const auto& e : *list) out.push_back(deepClone(e, memo));
        return copy;
    }
    if (const DataTable* table = v.tablePtr()) {
        if (auto it = memo.find(table); it != memo.end()) return it->second;
        DataValue copy = DataValue::table();
        memo.emplace(table, copy);
        for (const auto& e : table->entries()) copy.tablePtr()->set(e.key, deepClone(e.value, memo));
        return copy;
    }
    if (const ObjectRef& object = v.objectRef()) {
        if (auto it = memo.find(object.get()); it != memo.end()) return it->second;
        // An object is copied as a plain table keyed by member name; the copy no longer has the
        // object's type.
        DataValue copy = DataValue::table();
        memo.emplace(object.get(), copy);
        for (const auto& m : object->memberTable().members()) {
            // Variables are kept, and properties only if they can be both read and written.
            const bool kept = m.kind == ZMemberKind::Variable || (m.kind == ZMemberKind::Property && m.readable() && m.writable());
            if (kept && m.get) copy.tablePtr()->set(m.name, deepClone(m.get(*object), memo));
        }
        return copy;
    }
    return v;
}

// Tells the records that refer to nothing. A number, even 0, counts as a reference.
bool emptyRef(const DataValue& iv) {
    if (iv.isNone()) return true;
    if (iv.isText()) return iv.text().empty();
    if (const DataList* l = iv.listPtr()) return l->empty();
    return false;
}

}  // namespace

DataValue ArrayUtil::clone(const DataValue& value) {
    CloneMemo memo;
    return deepClone(value, memo);
}

// Puts each record after the ones its "iv" names. For C (iv B), A (no iv), B (iv A), A is placed
// first, the first pass places B, and the second places C.
DataList& ArrayUtil::orderRoot(DataList& records) {
    auto field = [](const DataValue& r, std::string_view key) -> const DataValue& {
        // Static because the lambda returns a reference, which has to outlive the call.
        static const DataValue none;
        const DataTable* t = r.tablePtr();
        return t ? t->get(key) : none;
    };
    DataList out;
    out.reserve(records.size());
    std::vector<bool> placed(records.size(), false);
    std::unordered_set<std::string> placedNames;
    auto place = [&](std::size_t i) {
        placed[i] = true;
        out.push_back(records[i]);
        placedNames.insert(field(records[i], "ivname").toText());
    };
    auto isPlaced = [&](const std::string& name) {
        return placedNames.count(name) > 0;
    };
    for (std::size_t i = 0; i < records.size(); ++i)
        if (emptyRef(field(records[i], "iv"))) place(i);
    // Passes repeat until one places nothing, so the loop ends even when references form a ring.
    for (bool progress = true; progress;) {
        progress = false;
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (placed[i]) continue;
            const DataValue& iv = field(records[i], "iv");
            bool ready = true;
            if (const DataList* refs = iv.listPtr()) {
                // A list of references is ready only when every name in it has been placed.
                for (const auto& ref : *refs) ready = ready && isPlaced(ref.toText());
            } else {
                ready = isPlaced(iv.toText());
            }
            if (ready) {
                place(i);
                progress = true;
            }
        }
    }
    // Records whose references are missing or circular go last in their old order, so none is
    // lost.
    for (std::size_t i = 0; i < records.size(); ++i)
        if (!placed[i]) out.push_back(records[i]);
    records = std::move(out);
    return records;
}

std::vector<std::shared_ptr<rt::DisplayObject>>& ArrayUtil::orderDepth(
    std::vector<std::shared_ptr<rt::DisplayObject>>& objects) {
    // A null object or one without a parent gets -1 and sorts before the rest. The index counts
    // within the object's own parent, so the result is a drawing order only among siblings.
    auto depth = [](const std::shared_ptr<rt::DisplayObject>& o) {
        return o && o->parent() ? o->parent()->getChildIndex(o.get()) : -1;
    };
    std::stable_sort(objects.begin(), objects.end(), [&](const auto& a, const auto& b) { return depth(a) < depth(b); });
    return objects;
}

}  // namespace velmora
