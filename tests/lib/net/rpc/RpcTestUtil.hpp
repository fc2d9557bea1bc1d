/*
 * Lets the RPC tests write bytes as spaced hex text, compare them in that form, and show wire
 * values and errors readably when a check fails.
 */
#pragma once
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "lib/net/rpc/WireValue.hpp"

namespace velmora {
// Readable values in test failures.
inline void PrintTo(const WireValue& v, std::ostream* os) { *os << v.toString(); }
// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of the
// printed type.
inline void PrintTo(const ZRPCError& e, std::ostream* os) { *os << e.toString(); }
}  // namespace velmora

namespace velmora::rpctest {

// "05 00 00 00 01" -> bytes.
inline std::vector<std::uint8_t> hex(const std::string& s) {
    std::vector<std::uint8_t> out;
    // Splitting on whitespace lets callers join pieces that end in a space.
    std::istringstream in(s);
    std::string b;
    while (in >> b) out.push_back(static_cast<std::uint8_t>(std::stoul(b, nullptr, 16)));
    return out;
}

inline std::string toHex(const std::vector<std::uint8_t>& v) {
    static const char* d = "0123456789ABCDEF";
    std::string s;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i) s += ' ';
        // High half first: 0x2D gives "2D".
        s += d[v[i] >> 4];
        s += d[v[i] & 15];
    }
    return s;
}

}  // namespace velmora::rpctest
