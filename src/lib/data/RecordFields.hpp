#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "lib/data/DataValue.hpp"
#include "lib/data/RecordFieldNames.hpp"

namespace velmora {

// A keyed table from field name to value that keeps its names in first-insertion order, made for
// the snapshots of record sets: the names are a RecordFieldNames object shared with the other
// records built by the same steps, so a record holds only its values.
class RecordFields {
public:
    std::size_t size() const { return m_values.size(); }
    bool empty() const { return m_values.empty(); }
    bool has(std::string_view name) const { return indexOf(name) >= 0; }
    // The value under the name, none when absent.
    const DataValue& get(std::string_view name) const;
    // The i-th name and value, in insertion order.
    const std::string& nameAt(std::size_t i) const { return m_names->name(i); }
    const DataValue& valueAt(std::size_t i) const { return m_values[i]; }
    const std::vector<DataValue>& values() const { return m_values; }

    void clear();
    void reserve(std::size_t n) { m_values.reserve(n); }

    // Sets the value of each of the given names, the k-th to valueOf(k): a name held already
    // keeps its place, a new one goes at the end.
    template <class ValueOf>
    void setAll(const RecordFieldNames::Ref& added, ValueOf&& valueOf) {
        if (!added || added->size() == 0) return;
        if (!m_names) {
            m_root = added;
            m_names = added.get();
            for (std::size_t k = 0; k < added->size(); ++k) m_values.push_back(valueOf(k));
            return;
        }
        const RecordFieldNames::Step& step = m_names->step(added);
        for (std::size_t k = 0; k < step.slots.size(); ++k) {
            const std::size_t slot = step.slots[k];
            if (slot == m_values.size())
                m_values.push_back(valueOf(k));
            else
                m_values[slot] = valueOf(k);
        }
        m_names = step.result;
    }

private:
    std::ptrdiff_t indexOf(std::string_view name) const { return m_names ? m_names->find(name) : -1; }

    RecordFieldNames::Ref m_root;               // owns m_names (itself or a step's result below it)
    const RecordFieldNames* m_names = nullptr;  // none while empty
    std::vector<DataValue> m_values;
};

}  // namespace velmora
