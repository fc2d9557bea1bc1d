/*
 * Looks up names in a fixed list and works out, once per distinct list of added names, where they
 * land and which list results. find() uses the hash index or a plain scan, depending on the list's
 * size. step() searches the kept steps by identity, then by content, and computes a new one with
 * find() only when both fail. Grown lists are owned by the list they grew from.
 */
#include "lib/data/RecordFieldNames.hpp"

namespace velmora {

RecordFieldNames::RecordFieldNames(std::vector<std::string> names) : m_names(std::move(names)) {
    if (m_names.size() >= kIndexFrom) {
        m_index.reserve(m_names.size());
        for (std::size_t i = 0; i < m_names.size(); ++i) m_index.emplace(m_names[i], static_cast<std::uint32_t>(i));
    }
}

std::ptrdiff_t RecordFieldNames::find(std::string_view name) const {
    if (m_names.size() >= kIndexFrom) {
        auto it = m_index.find(name);
        return it == m_index.end() ? -1 : static_cast<std::ptrdiff_t>(it->second);
    }
    for (std::size_t i = 0; i < m_names.size(); ++i)
        if (m_names[i] == name) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

const RecordFieldNames::Step& RecordFieldNames::step(const Ref& added) const {
    // Compares control blocks, not pointers, so it needs no lock and works on an expired reference
    // too.
    const auto same = [&](const Kept& k) { return !k.added.owner_before(added) && !added.owner_before(k.added); };
    for (auto& kept : m_steps)
        if (same(*kept)) return kept->step;
    // The same names under another object (another map of the same fields) take the same step;
    // the step then answers to the newer object at once.
    for (auto& kept : m_steps)
        if (kept->addedNames == added->m_names) {
            kept->added = added;
            return kept->step;
        }
    auto kept = std::make_unique<Kept>();
    kept->added = added;
    kept->addedNames = added->m_names;
    std::vector<std::string> grown;
    // For names {a, b} and added {b, c}, b gives slot 1 and c gives slot 2 in a grown copy: slots
    // {1, 2}, result {a, b, c}.
    for (const auto& n : added->m_names) {
        const auto at = find(n);
        if (at >= 0) {
            kept->step.slots.push_back(static_cast<std::uint32_t>(at));
            continue;
        }
        if (grown.empty()) grown = m_names;
        kept->step.slots.push_back(static_cast<std::uint32_t>(grown.size()));
        grown.push_back(n);
    }
    if (grown.empty()) {
        kept->step.result = this;
    } else {
        kept->result = std::make_unique<RecordFieldNames>(std::move(grown));
        kept->step.result = kept->result.get();
    }
    // Each step sits behind its own pointer, so returned references survive growth of m_steps.
    return m_steps.emplace_back(std::move(kept))->step;
}

}  // namespace velmora
