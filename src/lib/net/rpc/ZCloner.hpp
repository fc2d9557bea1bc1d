#pragma once
#include "lib/net/rpc/WireValue.hpp"

namespace velmora {

// Deep copies of values. WireValue owns all its parts, so a copy is already deep; no
// serialisation round trip is needed.
struct ZCloner {
    static WireValue clone(const WireValue& v) { return v; }
    static WireValue::Bytes clone(const WireValue::Bytes& b) { return b; }
};

}  // namespace velmora
