#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/data/DataValue.hpp"
#include "org/utils/RandomUtil.hpp"
#include "rt/display/DisplayObject.hpp"

namespace velmora {

// Array sorting and set operations.
class ArrayUtil {
public:
    ArrayUtil() = delete;

    // A value read as a number: numbers as they are, numeric texts as their number, anything else none.
    static std::optional<double> numberOf(const nlohmann::json& v);

    // Ascending order of key(element) (an optional<double>). Elements without a number sort last,
    // so the comparator is a strict weak ordering whatever the data holds. Returns the same array.
    template <class T, class Key>
    static std::vector<T>& orderByKey(std::vector<T>& arr, Key key) {
        std::sort(arr.begin(), arr.end(), [&](const T& a, const T& b) { return numericLess(key(a), key(b)); });
        return arr;
    }
    // The same for a JSON array of objects sorted by the named field.
    static nlohmann::json& orderByKey(nlohmann::json& arr, std::string_view key);

    // Strict weak "less" over optional numbers: none (and NaN) after every number.
    static bool numericLess(std::optional<double> a, std::optional<double> b) {
        bool aNum = a && !std::isnan(*a), bNum = b && !std::isnan(*b);
        if (aNum != bNum) return aNum;
        return aNum && *a < *b;
    }

    // A copy without repeated values (the first of equal values stays).
    template <class T>
    static std::vector<T> defoam(const std::vector<T>& arr) {
        std::vector<T> out;
        for (const auto& v : arr)
            if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
        return out;
    }
    template <class T>
    static bool aInArr(const T& value, const std::vector<T>& arr) {
        return std::find(arr.begin(), arr.end(), value) != arr.end();
    }
    template <class T>
    static bool arrInArr(const std::vector<T>& a, const std::vector<T>& b) {
        return std::all_of(a.begin(), a.end(), [&](const T& v) { return aInArr(v, b); });
    }
    template <class T>
    static bool OwnSameItem(const std::vector<T>& arr) {
        return defoam(arr).size() != arr.size();
    }
    // The largest element as an integer; 0 for an empty array.
    template <class T>
    static std::int64_t getMax(const std::vector<T>& arr) {
        if (arr.empty()) return 0;
        return static_cast<std::int64_t>(*std::max_element(arr.begin(), arr.end()));
    }
    // Moves a randomly chosen element to the front, as many times as the array is long.
    template <class T>
    static std::vector<T>& confusion(std::vector<T>& arr) {
        for (std::size_t n = 0; n < arr.size(); ++n) {
            auto i = static_cast<std::size_t>(RandomUtil::integer(static_cast<double>(arr.size())));
            std::rotate(arr.begin(), arr.begin() + static_cast<std::ptrdiff_t>(i),
                        arr.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        }
        return arr;
    }
    // A copy of an array of records without the records whose `id` repeats an earlier one.
    template <class T>
    static std::vector<T> defoamByID(const std::vector<T>& arr) {
        std::vector<T> out;
        for (const auto& v : arr)
            if (std::none_of(out.begin(), out.end(), [&](const T& o) { return o.id == v.id; })) out.push_back(v);
        return out;
    }
    // Sort objects in place by y (order, orderY) or x, ascending.
    template <class T>
    static std::vector<T>& orderY(std::vector<T>& arr) {
        std::sort(arr.begin(), arr.end(), [](const T& a, const T& b) { return a.y < b.y; });
        return arr;
    }
    template <class T>
    static std::vector<T>& order(std::vector<T>& arr) { return orderY(arr); }
    template <class T>
    static std::vector<T>& orderX(std::vector<T>& arr) {
        std::sort(arr.begin(), arr.end(), [](const T& a, const T& b) { return a.x < b.x; });
        return arr;
    }
    // n split into parts of the size of the first [threshold, size] pair whose threshold is below
    // n; the remainder comes first. n itself when no pair applies.
    static std::vector<std::int64_t> meanNum(std::int64_t n, const std::vector<std::pair<std::int64_t, std::int64_t>>& table);
    // total split into random parts within [min, max] (with a count: that many parts, the last
    // taking what remains). The pieces add up to total.
    static std::vector<std::int64_t> splitNum(std::int64_t total, std::int64_t min, std::int64_t max, int count = 0);
    // The indices that would sort the array numerically; the array is unchanged.
    template <class T>
    static std::vector<std::size_t> orderArrayTag(const std::vector<T>& arr) {
        std::vector<std::size_t> idx(arr.size());
        for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = i;
        std::stable_sort(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) { return arr[a] < arr[b]; });
        return idx;
    }

    // A deep copy: lists and tables are copied all the way down, keeping shared parts shared
    // and cycles as cycles; an object becomes a table of its variables and read-write
    // properties (what a serialisation round trip keeps); other values copy as they are.
    static DataValue clone(const DataValue& value);
    // Records (tables) whose "iv" is empty (none, "" or an empty list) move to the front in their
    // order; the others follow once every record their "iv" names (by "ivname"; a text or a list
    // of texts) stands before them. Records whose references never resolve (missing or circular)
    // come last in their order. Returns the same list.
    static DataList& orderRoot(DataList& records);
    // Sorts display objects in place by their index in their parent (objects without a parent
    // first). Returns the same list.
    static std::vector<std::shared_ptr<rt::DisplayObject>>& orderDepth(std::vector<std::shared_ptr<rt::DisplayObject>>& objects);
};

}  // namespace velmora
