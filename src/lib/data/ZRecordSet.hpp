#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lib/data/ZDataGrid.hpp"
#include "lib/data/ZDataGridHeader.hpp"
#include "lib/data/ZRecordSetHeaderMap.hpp"
#include "lib/data/ZRecordSetRow.hpp"

namespace velmora {

// Joins the rows of one or more grids side by side into records read by field name, indexes the
// records by the values of key columns (MemoCache), sorts them by one field and pages through
// them. Misuse throws ZDataError with a fixed text.
class ZRecordSet {
public:
    using RecordRef = std::shared_ptr<ZRecordSetRow>;
    using Records = std::vector<RecordRef>;
    using HeaderList = std::vector<std::shared_ptr<ZDataGridHeader>>;
    // Not noexcept on purpose: the table then keeps each key's hash, so a lookup compares only
    // keys of the same hash.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // From "<field>=<text form of the cell>" to the records holding that value, in set order. The
    // lists point at the set's own records without owning them: they stay valid until the
    // records are replaced (a Data or RowData write, which rebuilds the cache) or the set goes.
    using MemoList = std::vector<ZRecordSetRow*>;
    using MemoMap = std::unordered_map<std::string, MemoList, Hash, std::equal_to<>>;

    ZRecordSet();

    // Joins a grid: its columns enter HeadMap at the next table position; an empty set takes the
    // grid's rows as records, a set of as many records as the grid has rows receives row i in
    // record i. Any other count throws "row count is not accord" (the header and field entries
    // stay). The memo cache is not rebuilt.
    void addGrid(const ZDataGrid& grid);
    void addHeader(const std::shared_ptr<ZDataGridHeader>& header);

    const Records& Data() const { return m_records; }
    // Replaces the records with one per grid row (numbered from 0) and rebuilds the memo cache.
    void setData(const ZDataGrid::Rows& rows);
    const Records& RowData() const { return m_records; }
    // Numbers the records 0, 1, ..., makes them the set's records and rebuilds the memo cache.
    void setRowData(Records records);

    const std::shared_ptr<ZRecordSetHeaderMap>& HeadMap() const { return m_headMap; }
    void setHeadMap(std::shared_ptr<ZRecordSetHeaderMap> m) { m_headMap = std::move(m); }
    const std::shared_ptr<HeaderList>& Headers() const { return m_headers; }
    void setHeaders(std::shared_ptr<HeaderList> h) { m_headers = std::move(h); }
    const MemoMap& MemoCache() const { return m_memo; }
    void setMemoCache(MemoMap m) { m_memo = std::move(m); }
    // The records under a key text ("id=7"): one hash lookup; null when none.
    const MemoList* memoFind(std::string_view keyText) const;

    // An empty set sharing this set's Headers and HeadMap (the same objects).
    std::unique_ptr<ZRecordSet> cloneStructure() const;
    void initMemoCache();

    int RecordCount() const { return static_cast<int>(m_records.size()); }
    int PageSize() const { return m_pageSize; }
    // Stored unchecked; a negative size pages like 0 (no pages).
    void setPageSize(int n) { m_pageSize = n; }
    int PageCount() const;
    int AbsolutePage() const { return m_absolutePage; }
    // Above PageCount becomes PageCount; then 0 or below becomes 1.
    void setAbsolutePage(int page);
    // The records of the current page (pulling a page beyond the end back to the last one first).
    Records PageRecord();
    // BOF and EOF (named isBOF / isEOF: EOF is a C library macro).
    bool isBOF() const { return m_absolutePage <= 1; }
    bool isEOF() const { return m_absolutePage >= PageCount(); }

    // Sorts by one field: TYPE_STRING case-insensitively by UTF-16 code units, TYPE_INT, TYPE_UINT
    // and TYPE_NUMBER as numbers (cells that are not numbers are equal among themselves and
    // follow every number in either order); "ASC" ascending, any other order descending; other
    // types keep the order. Records are renumbered; the memo cache is not rebuilt. Throws
    // "can't find the key" (nothing changes) for a name HeadMap lacks.
    void sortData(std::string_view key, std::string_view order = "ASC");
    int sortTableIndex() const { return m_sortTable; }
    int sortColumnIndex() const { return m_sortColumn; }

private:
    void renumber();

    int m_sortTable = 0;
    int m_sortColumn = 0;
    int m_absolutePage = 1;
    int m_pageSize = 10;
    int m_counter = 0;
    Records m_records;
    std::shared_ptr<ZRecordSetHeaderMap> m_headMap;
    std::shared_ptr<HeaderList> m_headers;
    MemoMap m_memo;
};

}  // namespace velmora
