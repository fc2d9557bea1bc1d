#pragma once
#include <optional>
#include <string>
#include <vector>

#include "lib/net/rpc/WireValue.hpp"
#include "org/core/Singleton.hpp"

namespace velmora {

// The news ticker lines.
class FreshThingData : public Singleton<FreshThingData> {
public:
    explicit FreshThingData(Token) {}
    // Sends "getFreshThing"; the reply replaces the lines and raises FreshThing_UpdateData_COM.
    void loadFreshThingByServer();
    // A copy of the lines (last row first), or none before the first reply.
    std::optional<std::vector<std::string>> data() const { return m_lines; }
    // The reply [[row, ...]]: non-empty first values of the rows, in reverse order.
    void onFreshThing(const WireValue& result);

private:
    std::optional<std::vector<std::string>> m_lines;
};

}  // namespace velmora
