#pragma once
#include <stdexcept>
#include <string>

namespace velmora {

// Misuse of the table, record-set and form-body classes ("repeated column", "table exist", ...).
// Unlike the rest of the code base these classes report misuse by throwing, with the fixed
// English text as what(); nothing on the frame loop calls them and nothing in the library
// catches it. Partial effects stay as each operation documents.
class ZDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace velmora
