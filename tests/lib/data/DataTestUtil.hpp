#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lib/data/DataValue.hpp"
#include "lib/data/ZDataError.hpp"
#include "lib/data/ZDataGrid.hpp"

namespace velmora::datatest {

// A row list holding the given cells.
inline ZDataGrid::Row row(std::initializer_list<DataValue> cells) { return std::make_shared<DataList>(cells); }

// The text of the ZDataError fn throws, or "" when it throws none.
inline std::string errorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const ZDataError& e) {
        return e.what();
    }
    return "";
}

// The cells of one column over the rows, as text forms ("" for none, "?" for a missing cell).
inline std::vector<std::string> column(const ZDataGrid::Rows& rows, std::size_t at) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r->size() > at ? (*r)[at].toText() : "?");
    return out;
}

}  // namespace velmora::datatest
