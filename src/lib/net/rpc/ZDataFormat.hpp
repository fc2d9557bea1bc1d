#pragma once
#include <cstdint>

namespace velmora {

// Tag bytes of the wire format. Every value on the wire is one tag byte followed by the bytes of
// the value; all numbers are big-endian and every length counts UTF-8 bytes.
struct ZDataFormat {
    static constexpr std::uint8_t TYPE_UINT = 0;    // u32
    static constexpr std::uint8_t TYPE_INT = 1;     // i32
    static constexpr std::uint8_t TYPE_NUMBER = 2;  // binary64
    static constexpr std::uint8_t TYPE_STRING = 3;  // u16 length + UTF-8
    static constexpr std::uint8_t TYPE_BINARY = 4;  // u32 length + bytes (zlib when BINARY_COMPRESS)
    static constexpr std::uint8_t TYPE_ARRAY = 5;   // u32 count + tagged values
    static constexpr std::uint8_t TYPE_OBJECT = 6;  // u32 count + (key, tagged value) pairs
    static constexpr std::uint8_t TYPE_ERROR = 7;   // i32 id + u16 length + UTF-8, no tags
    // Declared for the table library's column types; never written or read on the wire.
    static constexpr std::uint8_t TYPE_DATE = 10;
    static constexpr std::uint8_t TYPE_TABLE = 20;
    static constexpr std::uint8_t TYPE_ROW = 21;
};

}  // namespace velmora
