#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lib/net/rpc/WireValue.hpp"
#include "lib/net/rpc/ZDataFormat.hpp"
#include "rt/bytes/ByteArray.hpp"

namespace velmora {

// Writes and reads tagged values (ZDataFormat) on one growable byte buffer, at its position.
//
// Object keys have two forms on the wire: the client writes each key as a tagged text with a
// 32-bit length (KeyForm::Tagged: 03 <u32 len> <bytes>), the server writes it as a bare 32-bit
// length and bytes (KeyForm::Bare). The defaults are the client's: write Tagged, read Bare. A
// server reading requests sets setReadKeyForm(Tagged) and writing replies setWriteKeyForm(Bare).
//
// Writing: writers that take a text return false when a text is longer than 65535 UTF-8 bytes (a
// 16-bit length cannot hold it); the buffer is then put back to its length and position before
// the call, so a failed value leaves nothing behind.
//
// Reading is total and bounded: readVars() never throws and never allocates more than the input
// justifies. Every count and length is checked against the bytes that remain before anything is
// allocated (and reservations are bounded), arrays/objects nest at most maxDepth() deep, and
// all reads of one packager (until setData) build at most maxValues() elements and fields and
// inflate byte blocks to at most inflateBudget() bytes. On malformed input readVars() returns an
// Error value (509), failed() turns true with a description in failure(), and the position goes
// back to where that readVars() started. An unknown tag reads as None and consumes only the tag
// byte.
class ZDataPackager {
public:
    enum class KeyForm { Tagged, Bare };

    // Process-wide: tag-4 blocks are zlib-compressed when written and inflated when read.
    static inline bool BINARY_COMPRESS = true;
    static constexpr std::size_t kDefaultMaxDepth = 64;
    static constexpr std::size_t kDefaultInflateBudget = std::size_t{64} << 20;
    // Elements and fields one readVars() may build (a full dictionary is about 60,000): a reply
    // of one-byte values cannot balloon into gigabytes of tree.
    static constexpr std::size_t kDefaultMaxValues = 2'000'000;

    ZDataPackager() = default;
    explicit ZDataPackager(rt::ByteArray data) : m_data(std::move(data)) {}
    explicit ZDataPackager(std::span<const std::uint8_t> bytes);

    // Takes the buffer and rewinds to position 0.
    void setData(rt::ByteArray data);
    rt::ByteArray& data() { return m_data; }
    const rt::ByteArray& data() const { return m_data; }
    // Rewinds to position 0.
    void reset() { m_data.setPosition(0); }

    void setWriteKeyForm(KeyForm f) { m_writeKeys = f; }
    void setReadKeyForm(KeyForm f) { m_readKeys = f; }
    KeyForm writeKeyForm() const { return m_writeKeys; }
    KeyForm readKeyForm() const { return m_readKeys; }
    void setMaxDepth(std::size_t d) { m_maxDepth = d; }
    std::size_t maxDepth() const { return m_maxDepth; }
    void setInflateBudget(std::size_t n) { m_inflateBudget = n; }
    void setMaxValues(std::size_t n) { m_maxValues = n; }
    std::size_t maxValues() const { return m_maxValues; }
    std::size_t inflateBudget() const { return m_inflateBudget; }

    // --- writers: tag byte then payload ---
    void writeUint(std::uint32_t v);
    void writeInt(std::int32_t v);
    void writeNumber(double v);
    // Tag 3, 16-bit length.
    [[nodiscard]] bool writeUTFString(std::string_view s);
    // Tag 3, 32-bit length (the key form of the client's objects).
    void writeString(std::string_view s);
    // Tag 4: the block (compressed when BINARY_COMPRESS) with its 32-bit length. The caller's
    // block is not changed.
    void writeBinary(std::span<const std::uint8_t> block);
    // Tag 5: count, then writeVars of each element.
    [[nodiscard]] bool writeArray(const WireValue::Array& items);
    // Tag 6: count, then each key in the write key form and writeVars of its value.
    [[nodiscard]] bool writeObject(const WireValue::Object& fields);
    // Tag 7: i32 id and a 16-bit-length message (the server's per-call error).
    [[nodiscard]] bool writeError(const ZRPCError& e);
    // Picks the writer: a forced tag first, then by kind; numbers by value (see WireValue.hpp);
    // None as an empty object.
    [[nodiscard]] bool writeVars(const WireValue& v);

    // --- readers ---
    // Bare numbers, no tag byte; nullopt at the end of data.
    [[nodiscard]] std::optional<std::uint32_t> readUint();
    [[nodiscard]] std::optional<std::int32_t> readInt();
    [[nodiscard]] std::optional<double> readNumber();
    // The bytes after a tag. skipTag: skip one (unchecked) tag byte first. nullopt (and failed())
    // when the data is short or malformed.
    [[nodiscard]] std::optional<std::string> readString(bool skipTag = false);     // 32-bit length
    [[nodiscard]] std::optional<std::string> readUTFString(bool skipTag = false);  // 16-bit length
    [[nodiscard]] std::optional<WireValue::Bytes> readBinary(bool skipTag = false);
    [[nodiscard]] std::optional<WireValue> readArray(bool skipTag = false);
    // The elements of an array (as readArray) into items, which is emptied first; false (and
    // failed()) when the data is short or malformed, items then holding nothing of the data.
    [[nodiscard]] bool readArrayItems(WireValue::Array& items, bool skipTag = false);
    [[nodiscard]] std::optional<WireValue> readObject(bool skipTag = false);
    [[nodiscard]] std::optional<ZRPCError> readError(bool skipTag = false);
    // One tag byte and the value it announces.
    WireValue readVars();

    // Reading straight from bytes the caller keeps (no copy into a packager).
    struct ReadLimits {
        KeyForm keys = KeyForm::Bare;
        std::size_t maxDepth = kDefaultMaxDepth;
        std::size_t inflateBudget = kDefaultInflateBudget;
        std::size_t maxValues = kDefaultMaxValues;
    };
    struct SpanRead {
        bool ok = false;
        WireValue value;           // an Error value (509) when !ok
        std::size_t consumed = 0;  // bytes of the value when ok
        std::string failure;
    };
    static SpanRead readVarsFrom(std::span<const std::uint8_t> bytes, const ReadLimits& limits);
    static SpanRead readVarsFrom(std::span<const std::uint8_t> bytes) { return readVarsFrom(bytes, ReadLimits{}); }

    bool failed() const { return m_failed; }
    const std::string& failure() const { return m_failure; }
    void clearFailure();

private:
    struct Cursor;
    template <class T, class F>
    [[nodiscard]] std::optional<T> readWith(bool skipTag, F&& body);
    [[nodiscard]] bool writeVarsAt(const WireValue& v, std::size_t depth);
    [[nodiscard]] bool writeArrayAt(const WireValue::Array& items, std::size_t depth);
    [[nodiscard]] bool writeObjectAt(const WireValue::Object& fields, std::size_t depth);
    void rollback(std::size_t length, std::size_t position);
    void put(const std::uint8_t* bytes, std::size_t n);
    void putTagged32(std::uint8_t tag, std::uint32_t v);
    ReadLimits limits() const;
    bool fail(std::string what, std::size_t offset);

    rt::ByteArray m_data;
    KeyForm m_writeKeys = KeyForm::Tagged;
    KeyForm m_readKeys = KeyForm::Bare;
    std::size_t m_maxDepth = kDefaultMaxDepth;
    std::size_t m_inflateBudget = kDefaultInflateBudget;
    std::size_t m_maxValues = kDefaultMaxValues;
    std::size_t m_inflated = 0;
    std::size_t m_values = 0;
    bool m_failed = false;
    std::string m_failure;
};

}  // namespace velmora
