#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velmora {

// The field names of record snapshots, in order. Records built by the same steps share one
// object and keep only their values, in the order of its names, so a record set's snapshots hold
// no copy of the names. An object never changes: adding names to it gives another one, made on
// first use and kept by it, so every record taking the same step arrives at the same object.
class RecordFieldNames {
public:
    using Ref = std::shared_ptr<const RecordFieldNames>;

    // Where the k-th added name is written (slots[k]) and the names afterwards (this object when
    // no name is new). New names take the next slots, in their order.
    struct Step {
        const RecordFieldNames* result = nullptr;
        std::vector<std::uint32_t> slots;
    };

    // The names must be distinct.
    explicit RecordFieldNames(std::vector<std::string> names);
    RecordFieldNames(const RecordFieldNames&) = delete;
    RecordFieldNames& operator=(const RecordFieldNames&) = delete;

    std::size_t size() const { return m_names.size(); }
    const std::string& name(std::size_t i) const { return m_names[i]; }
    const std::vector<std::string>& names() const { return m_names; }
    // The position of a name, or -1.
    std::ptrdiff_t find(std::string_view name) const;

    // The step that writes the given (distinct) names into a record of these names. The result
    // lives as long as this object. Not for use from two threads at once.
    const Step& step(const Ref& added) const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Kept {
        // Not owned (the added names may hold this object in turn); a weak reference keeps its
        // control block, so no other object can take its identity while the step is kept.
        std::weak_ptr<const RecordFieldNames> added;
        std::vector<std::string> addedNames;
        Step step;
        std::unique_ptr<RecordFieldNames> result;
    };
    static constexpr std::size_t kIndexFrom = 9;

    std::vector<std::string> m_names;
    // Only for more than a few names: the rest are found by a look along the list.
    std::unordered_map<std::string, std::uint32_t, Hash, std::equal_to<>> m_index;
    mutable std::vector<std::unique_ptr<Kept>> m_steps;
};

}  // namespace velmora
