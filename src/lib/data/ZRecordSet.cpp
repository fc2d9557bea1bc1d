/*
 * Joins grids into records, indexes the records by key values, sorts them and pages through them.
 * addGrid() enters the columns in the head map, then either creates the records through setData()
 * or appends each row to the record at the same position. The memo cache holds raw pointers to the
 * records, so setData() and setRowData() rebuild it once the new records are in place, while later
 * joins and sorts leave it alone. Sorting and setRowData() renumber the records so that index and
 * position agree.
 */
#include "lib/data/ZRecordSet.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "lib/data/ZDataError.hpp"
#include "lib/net/rpc/ZDataFormat.hpp"

namespace velmora {

ZRecordSet::ZRecordSet()
    : m_headMap(std::make_shared<ZRecordSetHeaderMap>()), m_headers(std::make_shared<HeaderList>()) {}

// The header's position in m_headers is its table index, so it is taken before the push. A column
// name already in the map is redirected to this header: with two grids that both have "id", the
// name leads to the later one.
void ZRecordSet::addHeader(const std::shared_ptr<ZDataGridHeader>& header) {
    const int table = static_cast<int>(m_headers->size());
    for (const auto& c : header->Columns()) m_headMap->set(c->name(), {c->isPrimary(), table, c->index()});
    m_headers->push_back(header);
}

void ZRecordSet::addGrid(const ZDataGrid& grid) {
    // Taken before addHeader() grows the list; afterwards the size would be one too high for this
    // grid.
    const int table = static_cast<int>(m_headers->size());
    addHeader(grid.Header());
    const auto& rows = grid.Data();
    if (m_records.empty()) {
        setData(rows);
        return;
    }
    if (m_records.size() != rows.size()) throw ZDataError("row count is not accord");
    // Holds this grid's columns only, so addRowData() fills just the new fields instead of copying
    // the cells of the earlier tables again.
    ZRecordSetHeaderMap own;
    for (const auto& c : grid.Header()->Columns()) own.set(c->name(), {c->isPrimary(), table, c->index()});
    // Each record and row lies apart in memory, as do their buffers: a two-stage pipeline asks for
    // the objects far ahead, then for the buffers they point at (the field entries this join
    // writes and the row's cells) nearer ahead, so the loop below seldom waits on memory.
    constexpr std::size_t kFar = 64;
    // With these distances record 64 is requested at i = 0 and its buffers at i = 32, when the
    // record itself must be read to find their addresses.
    constexpr std::size_t kNear = 32;
    const std::size_t n = rows.size();
    const std::size_t writeBytes = own.size() * sizeof(DataValue);
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kFar < n) {
            __builtin_prefetch(m_records[i + kFar].get());
            __builtin_prefetch(reinterpret_cast<const char*>(m_records[i + kFar].get()) + 64);
            __builtin_prefetch(rows[i + kFar].get(), 1);
        }
        if (i + kNear < n) {
            const auto& rec = *m_records[i + kNear];
            const auto& row = *rows[i + kNear];
            __builtin_prefetch(rec.Data().data() + rec.Data().size(), 1);
            const char* cells = reinterpret_cast<const char*>(row.data());
            for (std::size_t b = 0; b < row.size() * sizeof(DataValue); b += 64) __builtin_prefetch(cells + b);
            // Points just past the fields in use, where entries for new names are appended.
            const char* out = reinterpret_cast<const char*>(rec.FieldData().values().data() + rec.FieldData().size());
            for (std::size_t b = 0; b < writeBytes; b += 64) __builtin_prefetch(out + b, 1);
            // The start need not lie on a 64-byte boundary, so the steps above can miss the last
            // line touched; this asks for it.
            __builtin_prefetch(out + writeBytes - 1, 1);
        }
        m_records[i]->addRowData(own, rows[i]);
    }
}

void ZRecordSet::setData(const ZDataGrid::Rows& rows) {
    m_counter = 0;
    Records records;
    records.reserve(rows.size());
    // The records lie side by side in one block that each of them shares (a record kept after the
    // set keeps the block): a pass over the records, such as a join, reads memory in order.
    auto block = std::make_shared<std::vector<ZRecordSetRow>>();
    // The records handed out below point into this vector, so it must not reallocate while it is
    // filled; reserving the full count guarantees that.
    block->reserve(rows.size());
    // Leaves space for one more grid with as many columns as are mapped now.
    const std::size_t room = 2 * m_headMap->size();
    for (const auto& row : rows) {
        ZDataGrid::Rows tables;
        tables.reserve(2);
        tables.push_back(row);
        ZRecordSetRow& r = block->emplace_back(m_headMap, std::move(tables), room);
        r.setIndex(m_counter++);
        // This shared_ptr form points at one record but shares ownership of the whole block.
        records.emplace_back(block, &r);
    }
    m_records = std::move(records);
    initMemoCache();
}

void ZRecordSet::setRowData(Records records) {
    m_records = std::move(records);
    renumber();
    initMemoCache();
}

const ZRecordSet::MemoList* ZRecordSet::memoFind(std::string_view keyText) const {
    auto it = m_memo.find(keyText);
    return it == m_memo.end() ? nullptr : &it->second;
}

// Headers and map are shared, not copied, so a grid joined to either set adds its columns to both.
// Records, page size, page position and sort field are not carried over.
std::unique_ptr<ZRecordSet> ZRecordSet::cloneStructure() const {
    auto s = std::make_unique<ZRecordSet>();
    s->m_headers = m_headers;
    s->m_headMap = m_headMap;
    return s;
}

void ZRecordSet::initMemoCache() {
    std::vector<const ZRecordSetHeaderMap::Entry*> keys;
    if (!m_headers->empty() && !m_records.empty())
        for (const auto& e : m_headMap->entries())
            if (e.field.isKey) keys.push_back(&e);
    if (keys.empty()) {
        m_memo.clear();
        return;
    }
    // Keys that come back keep their entry and list storage: a rebuild over mostly the same
    // values (after a sort or a RowData write) allocates little. Lists left empty go at the end.
    for (auto& entry : m_memo) entry.second.clear();
    // Sized for the largest case, in which each record has a different value in each key column.
    m_memo.reserve(m_records.size() * keys.size());
    std::string key;
    for (const auto& record : m_records) {
        for (const auto* e : keys) {
            // For a key field "id" whose cell reads 7 the text becomes "id=7", the form memoFind()
            // expects. The string is reused, so its storage serves all the cells.
            key.assign(e->name);
            key.push_back('=');
            record->cell(e->field.tableIndex, e->field.columnIndex).appendText(key);
            auto it = m_memo.find(key);
            if (it == m_memo.end()) it = m_memo.emplace(key, MemoList{}).first;
            it->second.push_back(record.get());
        }
    }
    // Without this, memoFind() would return an empty list instead of null for a value that no
    // record holds any more.
    std::erase_if(m_memo, [](const auto& entry) { return entry.second.empty(); });
}

int ZRecordSet::PageCount() const {
    // Rounds up: 21 records at 10 a page give (21 + 9) / 10 = 3 pages. The check also keeps zero
    // out of the division.
    if (m_pageSize <= 0 || m_records.empty()) return 0;
    return static_cast<int>((m_records.size() + static_cast<std::size_t>(m_pageSize) - 1) /
                            static_cast<std::size_t>(m_pageSize));
}

void ZRecordSet::setAbsolutePage(int page) {
    const int count = PageCount();
    // The upper limit comes first because PageCount() can be 0: on an empty set page 5 becomes 0
    // and then 1, so the stored page is at least 1.
    if (page > count) page = count;
    if (page <= 0) page = 1;
    m_absolutePage = page;
}

ZRecordSet::Records ZRecordSet::PageRecord() {
    // The records or the page size may have changed since the page was set, so the limit is
    // applied again here.
    if (m_absolutePage > PageCount()) setAbsolutePage(PageCount());
    if (m_pageSize <= 0) return {};
    const std::size_t size = static_cast<std::size_t>(m_pageSize);
    // Page 3 at 10 a page starts at record 20; with 25 records it ends at 25, not 30.
    const std::size_t from = static_cast<std::size_t>(m_absolutePage - 1) * size;
    if (from >= m_records.size()) return {};
    const std::size_t to = std::min(m_records.size(), from + size);
    return Records(m_records.begin() + static_cast<std::ptrdiff_t>(from),
                   m_records.begin() + static_cast<std::ptrdiff_t>(to));
}

void ZRecordSet::renumber() {
    for (std::size_t i = 0; i < m_records.size(); ++i) m_records[i]->setIndex(static_cast<int>(i));
}

namespace {

// Sorts pairs of key and old position, then moves the records into that order. Each position must
// occur exactly once, since a record is moved out of its old slot. The sort is stable, so records
// with equal keys keep their former order.
template <class Key, class Less>
void reorder(ZRecordSet::Records& records, std::vector<std::pair<Key, std::uint32_t>>& keys, Less less) {
    std::stable_sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) { return less(a.first, b.first); });
    ZRecordSet::Records sorted;
    sorted.reserve(records.size());
    for (const auto& k : keys) sorted.push_back(std::move(records[k.second]));
    records = std::move(sorted);
}

}  // namespace

void ZRecordSet::sortData(std::string_view key, std::string_view order) {
    const ZRecordSetHeaderMap::Field* f = m_headMap->find(key);
    if (!f) throw ZDataError("can't find the key");
    m_sortTable = f->tableIndex;
    m_sortColumn = f->columnIndex;
    // Stays -1 when the field's position lies outside the headers, and then no branch below sorts.
    int type = -1;
    if (m_sortTable >= 0 && static_cast<std::size_t>(m_sortTable) < m_headers->size()) {
        const auto& cols = (*m_headers)[static_cast<std::size_t>(m_sortTable)]->Columns();
        if (m_sortColumn >= 0 && static_cast<std::size_t>(m_sortColumn) < cols.size())
            type = cols[static_cast<std::size_t>(m_sortColumn)]->dataType();
    }
    // The comparison is exact, so "asc" in lower case sorts descending.
    const bool asc = order == "ASC";
    const auto n = static_cast<std::uint32_t>(m_records.size());
    if (type == ZDataFormat::TYPE_STRING) {
        std::vector<std::pair<std::string, std::uint32_t>> keys;
        keys.reserve(n);
        // The upper-case key is made once per record rather than in each comparison.
        for (std::uint32_t i = 0; i < n; ++i)
            keys.emplace_back(DataValue::upperText(m_records[i]->cell(m_sortTable, m_sortColumn).toText()), i);
        if (asc)
            reorder(m_records, keys, [](const std::string& a, const std::string& b) { return DataValue::compareText(a, b) < 0; });
        else
            reorder(m_records, keys, [](const std::string& a, const std::string& b) { return DataValue::compareText(a, b) > 0; });
    } else if (type == ZDataFormat::TYPE_INT || type == ZDataFormat::TYPE_UINT || type == ZDataFormat::TYPE_NUMBER) {
        // A cell that is not a number gets NaN: equal to every other NaN, after every number.
        std::vector<std::pair<double, std::uint32_t>> keys;
        keys.reserve(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            const auto v = m_records[i]->cell(m_sortTable, m_sortColumn).numberOf();
            keys.emplace_back(v ? *v : std::nan(""), i);
        }
        // A plain a < b would make NaN equal to every number, which is not a consistent order for
        // the sort. The extra test puts NaN last both ways: 3, NaN, 1 becomes 1, 3, NaN ascending
        // and 3, 1, NaN descending.
        if (asc)
            reorder(m_records, keys, [](double a, double b) { return a < b || (!std::isnan(a) && std::isnan(b)); });
        else
            reorder(m_records, keys, [](double a, double b) { return a > b || (!std::isnan(a) && std::isnan(b)); });
    }
    // Only the shared pointers moved, not the records, so the memo lists still point at the right
    // records but keep their earlier order.
    renumber();
}

}  // namespace velmora
