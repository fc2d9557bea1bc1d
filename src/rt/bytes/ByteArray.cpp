/*
 * Moves numbers, text and raw bytes in and out of one vector at a shared position. The writers all
 * end in put(), which alone grows the buffer for them and advances the position; multi-byte
 * numbers pass through toBig() first. The readers check has() before touching the data, and the
 * numeric ones wider than a byte share readBig(). Signed and floating types travel as the unsigned
 * integer with the same bits.
 */
#include "rt/bytes/ByteArray.hpp"

#include <bit>
#include <cstring>

namespace velmora::rt {

void ByteArray::setLength(std::size_t n) {
    m_bytes.resize(n, 0);
    if (m_pos > n) m_pos = n;
}

void ByteArray::clear() {
    m_bytes.clear();
    // Clearing a vector keeps its capacity; this asks for the memory to be given back too.
    m_bytes.shrink_to_fit();
    m_pos = 0;
}

void ByteArray::put(const std::uint8_t* data, std::size_t n) {
    // Runs even when n is 0, so an empty put at a position past the end still extends the buffer.
    if (m_pos > m_bytes.size()) m_bytes.resize(m_pos, 0);
    const std::size_t end = m_pos + n;
    // With length 4, position 3 and n 2, end is 5: byte 3 is overwritten and the buffer grows by
    // one. A write that ends inside the buffer never shortens it.
    if (end > m_bytes.size()) m_bytes.resize(end);
    if (n > 0) std::memmove(m_bytes.data() + m_pos, data, n);
    m_pos = end;
}

namespace {
// Highest byte first, whatever the byte order of the machine: for the 16-bit value 0x1234 the
// shifts are 8 and 0, giving 0x12 then 0x34.
template <class U>
void toBig(U v, std::uint8_t* out) {
    for (std::size_t i = 0; i < sizeof(U); ++i)
        out[i] = static_cast<std::uint8_t>(v >> (8 * (sizeof(U) - 1 - i)));
}
}  // namespace

void ByteArray::writeByte(std::uint8_t v) { put(&v, 1); }
void ByteArray::writeBoolean(bool v) { writeByte(v ? 1 : 0); }
void ByteArray::writeShort(std::int16_t v) { writeUnsignedShort(static_cast<std::uint16_t>(v)); }
void ByteArray::writeUnsignedShort(std::uint16_t v) {
    std::uint8_t b[2];
    toBig(v, b);
    put(b, 2);
}
void ByteArray::writeInt(std::int32_t v) { writeUnsignedInt(static_cast<std::uint32_t>(v)); }
void ByteArray::writeUnsignedInt(std::uint32_t v) {
    std::uint8_t b[4];
    toBig(v, b);
    put(b, 4);
}
void ByteArray::writeDouble(double v) {
    std::uint8_t b[8];
    toBig(std::bit_cast<std::uint64_t>(v), b);
    put(b, 8);
}
void ByteArray::writeBytes(const std::uint8_t* data, std::size_t n) {
    // Returning here keeps an empty write from filling a gap before the position.
    if (n == 0) return;
    put(data, n);
}
void ByteArray::writeBytes(const ByteArray& other) {
    // put() may reallocate m_bytes while growing it, which would leave a source pointer into the
    // same vector dangling, so the content is copied first.
    if (&other == this) {
        const std::vector<std::uint8_t> copy = m_bytes;
        put(copy.data(), copy.size());
        return;
    }
    put(other.m_bytes.data(), other.m_bytes.size());
}
bool ByteArray::writeUTF(std::string_view s) {
    // The check comes before the prefix is written, so a refused string leaves buffer and position
    // untouched.
    if (s.size() > 0xFFFF) return false;
    writeUnsignedShort(static_cast<std::uint16_t>(s.size()));
    writeUTFBytes(s);
    return true;
}
void ByteArray::writeUTF32(std::string_view s) {
    writeUnsignedInt(static_cast<std::uint32_t>(s.size()));
    writeUTFBytes(s);
}
void ByteArray::writeUTFBytes(std::string_view s) {
    writeBytes(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

// Mirror of toBig(): each step shifts the value up by 8 bits and adds the next byte, so 0x12, 0x34
// becomes 0x12 and then 0x1234. The position moves only after the whole value is known to be
// there.
template <class U>
std::optional<U> ByteArray::readBig() {
    if (!has(sizeof(U))) return std::nullopt;
    U v = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i) v = static_cast<U>((v << 8) | m_bytes[m_pos + i]);
    m_pos += sizeof(U);
    return v;
}

std::optional<std::uint8_t> ByteArray::readUnsignedByte() {
    if (!has(1)) return std::nullopt;
    return m_bytes[m_pos++];
}
std::optional<std::int8_t> ByteArray::readByte() {
    auto v = readUnsignedByte();
    if (!v) return std::nullopt;
    // Same bits read as signed: 0xFF gives -1.
    return static_cast<std::int8_t>(*v);
}
std::optional<bool> ByteArray::readBoolean() {
    auto v = readUnsignedByte();
    if (!v) return std::nullopt;
    return *v != 0;
}
std::optional<std::int16_t> ByteArray::readShort() {
    auto v = readBig<std::uint16_t>();
    if (!v) return std::nullopt;
    return static_cast<std::int16_t>(*v);
}
std::optional<std::uint16_t> ByteArray::readUnsignedShort() { return readBig<std::uint16_t>(); }
std::optional<std::int32_t> ByteArray::readInt() {
    auto v = readBig<std::uint32_t>();
    if (!v) return std::nullopt;
    return static_cast<std::int32_t>(*v);
}
std::optional<std::uint32_t> ByteArray::readUnsignedInt() { return readBig<std::uint32_t>(); }
std::optional<double> ByteArray::readDouble() {
    auto v = readBig<std::uint64_t>();
    if (!v) return std::nullopt;
    return std::bit_cast<double>(*v);
}
std::optional<std::string> ByteArray::readUTF() {
    const std::size_t start = m_pos;
    auto n = readUnsignedShort();
    if (!n) return std::nullopt;
    auto s = readUTFBytes(*n);
    // The prefix has already been consumed by now, so a short body needs the position put back.
    // With a prefix of 5 and only 3 bytes after it, the next read starts at the prefix again.
    if (!s) m_pos = start;
    return s;
}
std::optional<std::string> ByteArray::readUTF32() {
    const std::size_t start = m_pos;
    auto n = readUnsignedInt();
    if (!n) return std::nullopt;
    auto s = readUTFBytes(*n);
    if (!s) m_pos = start;
    return s;
}
std::optional<std::string> ByteArray::readUTFBytes(std::size_t n) {
    if (!has(n)) return std::nullopt;
    // Built from pointer and length, so zero bytes inside the text are kept.
    std::string s(reinterpret_cast<const char*>(m_bytes.data() + m_pos), n);
    m_pos += n;
    return s;
}
std::optional<std::vector<std::uint8_t>> ByteArray::readBytes(std::size_t n) {
    if (!has(n)) return std::nullopt;
    std::vector<std::uint8_t> out(m_bytes.begin() + static_cast<std::ptrdiff_t>(m_pos),
                                  m_bytes.begin() + static_cast<std::ptrdiff_t>(m_pos + n));
    m_pos += n;
    return out;
}

}  // namespace velmora::rt
