#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::rt {

// A growable big-endian byte buffer with a read/write position.
//
// Writers put their bytes at the position (overwriting, growing as needed) and advance it.
// Readers return std::nullopt at the end of the data and leave the position unchanged.
class ByteArray {
public:
    ByteArray() = default;
    explicit ByteArray(std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes)) {}

    std::size_t length() const { return m_bytes.size(); }
    // Truncates or zero-extends; the position is clamped to the new length.
    void setLength(std::size_t n);
    std::size_t position() const { return m_pos; }
    // Positions past the end are allowed; the next write zero-fills the gap.
    void setPosition(std::size_t n) { m_pos = n; }
    std::size_t bytesAvailable() const { return m_pos < m_bytes.size() ? m_bytes.size() - m_pos : 0; }
    // Empties the buffer and resets the position.
    void clear();

    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
    std::vector<std::uint8_t>& bytes() { return m_bytes; }

    void writeByte(std::uint8_t v);
    void writeBoolean(bool v);
    void writeShort(std::int16_t v);
    void writeUnsignedShort(std::uint16_t v);
    void writeInt(std::int32_t v);
    void writeUnsignedInt(std::uint32_t v);
    void writeDouble(double v);
    void writeBytes(const std::uint8_t* data, std::size_t n);
    // Appends the whole content of another buffer (its position is not used or changed).
    void writeBytes(const ByteArray& other);
    // UTF-8 with a 16-bit length prefix. Returns false and writes nothing over 65535 bytes.
    [[nodiscard]] bool writeUTF(std::string_view s);
    // UTF-8 with a 32-bit length prefix.
    void writeUTF32(std::string_view s);
    // Raw UTF-8, no prefix.
    void writeUTFBytes(std::string_view s);

    [[nodiscard]] std::optional<std::uint8_t> readUnsignedByte();
    [[nodiscard]] std::optional<std::int8_t> readByte();
    [[nodiscard]] std::optional<bool> readBoolean();
    [[nodiscard]] std::optional<std::int16_t> readShort();
    [[nodiscard]] std::optional<std::uint16_t> readUnsignedShort();
    [[nodiscard]] std::optional<std::int32_t> readInt();
    [[nodiscard]] std::optional<std::uint32_t> readUnsignedInt();
    [[nodiscard]] std::optional<double> readDouble();
    // Reads a 16-bit length then that many bytes; nullopt (position unchanged) if either is short.
    [[nodiscard]] std::optional<std::string> readUTF();
    // Reads a 32-bit length then that many bytes.
    [[nodiscard]] std::optional<std::string> readUTF32();
    [[nodiscard]] std::optional<std::string> readUTFBytes(std::size_t n);
    std::optional<std::vector<std::uint8_t>> readBytes(std::size_t n);

private:
    void put(const std::uint8_t* data, std::size_t n);
    bool has(std::size_t n) const { return m_pos <= m_bytes.size() && m_bytes.size() - m_pos >= n; }
    template <class U>
    std::optional<U> readBig();

    std::vector<std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
};

}  // namespace velmora::rt
