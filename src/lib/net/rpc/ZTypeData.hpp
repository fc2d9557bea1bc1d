#pragma once
#include <string>

#include "lib/net/rpc/WireValue.hpp"

namespace velmora {

// A value with a forced tag: the writer writes value() with the writer of type() (0 u32 wrapping
// modulo 2^32, 1 i32 wrapping, 2 binary64, 3 text, 4 bytes, 5 array, 6 object). Only tags 0..6
// can be forced; any other tag is stored as "no forced tag".
class ZTypeData {
public:
    ZTypeData(int type, WireValue value);

    int type() const { return m_type; }
    const WireValue& value() const { return m_value; }
    void setValue(WireValue v) { m_value = std::move(v); }
    // The text form of the value.
    std::string toString() const { return m_value.toText(); }

    // The value carrying the forced tag, ready for an argument array.
    WireValue toWire() const { return m_value.withTag(m_type); }
    operator WireValue() const { return toWire(); }

private:
    int m_type;
    WireValue m_value;
};

}  // namespace velmora
