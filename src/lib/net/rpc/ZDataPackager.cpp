#include "lib/net/rpc/ZDataPackager.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "rt/bytes/Zlib.hpp"

namespace velmora {

namespace {

constexpr std::size_t kMaxUtf16Len = 65535;

// Converts a number to an integer modulo 2^32, as a forced integer tag requires (NaN and
// infinities give 0).
std::uint32_t wrap32(double d) {
    if (!std::isfinite(d)) return 0;
    d = std::trunc(d);
    double m = std::fmod(d, 4294967296.0);
    if (m < 0) m += 4294967296.0;
    return static_cast<std::uint32_t>(m);
}

}  // namespace

// A bounds-checked reader over the packager's bytes. Every failure records what and where.
struct ZDataPackager::Cursor {
    const std::uint8_t* p;
    std::size_t pos;
    std::size_t end;
    bool taggedKeys;
    std::size_t maxDepth;
    std::size_t inflateLeft;  // bytes that byte blocks may still inflate to
    std::size_t valuesLeft;   // values that may still be built
    static constexpr std::size_t kMaxReserve = 4096;
    static constexpr std::size_t kShortText = 15;  // held inside a std::string without a buffer
    static constexpr std::size_t kPrefetchBytes = 1024;
    std::string what;
    std::size_t whatAt = 0;

    Cursor(std::span<const std::uint8_t> bytes, std::size_t start, const ZDataPackager::ReadLimits& limits)
        : p(bytes.data()),
          pos(std::min(start, bytes.size())),
          end(bytes.size()),
          taggedKeys(limits.keys == KeyForm::Tagged),
          maxDepth(limits.maxDepth),
          inflateLeft(limits.inflateBudget),
          valuesLeft(limits.maxValues) {}

    std::size_t remain() const { return end - pos; }
    bool bad(const char* w) {
        if (what.empty()) {
            what = w;
            whatAt = pos;
        }
        return false;
    }
    bool u8(std::uint8_t& v) {
        if (remain() < 1) return bad("end of data");
        v = p[pos++];
        return true;
    }
    bool u16(std::uint16_t& v) {
        if (remain() < 2) return bad("end of data");
        v = static_cast<std::uint16_t>((p[pos] << 8) | p[pos + 1]);
        pos += 2;
        return true;
    }
    bool u32(std::uint32_t& v) {
        if (remain() < 4) return bad("end of data");
        std::uint32_t raw;
        std::memcpy(&raw, p + pos, 4);
        v = std::endian::native == std::endian::little ? __builtin_bswap32(raw) : raw;
        pos += 4;
        return true;
    }
    bool f64(double& v) {
        if (remain() < 8) return bad("end of data");
        std::uint64_t u;
        std::memcpy(&u, p + pos, 8);
        if constexpr (std::endian::native == std::endian::little) u = __builtin_bswap64(u);
        pos += 8;
        v = std::bit_cast<double>(u);
        return true;
    }
    bool text(std::size_t n, std::string& out) {
        if (remain() < n) return bad("length beyond the data");
        out.assign(reinterpret_cast<const char*>(p + pos), n);
        pos += n;
        return true;
    }
    bool utf16(std::string& out) {
        std::uint16_t n = 0;
        return u16(n) && text(n, out);
    }
    bool utf32(std::string& out) {
        std::uint32_t n = 0;
        return u32(n) && text(n, out);
    }

    bool binary(WireValue::Bytes& out) {
        std::uint32_t n = 0;
        if (!u32(n)) return false;
        if (remain() < n) return bad("length beyond the data");
        std::span<const std::uint8_t> raw(p + pos, n);
        pos += n;
        if (n == 0) {
            out.clear();
            return true;
        }
        if (!BINARY_COMPRESS) {
            out.assign(raw.begin(), raw.end());
            return true;
        }
        auto inflated = rt::zlib::uncompress(raw, inflateLeft);
        if (inflated.status == rt::zlib::Status::TooLarge) return bad("byte block inflates beyond the limit");
        if (inflated.status != rt::zlib::Status::Ok) return bad("byte block is not valid zlib");
        inflateLeft -= std::min(inflateLeft, inflated.bytes.size());
        out = std::move(inflated.bytes);
        return true;
    }

    bool error(ZRPCError& out) {
        std::uint32_t id = 0;
        std::string msg;
        if (!u32(id) || !utf16(msg)) return false;
        out = ZRPCError(static_cast<std::int32_t>(id), std::move(msg));
        return true;
    }

    // Whole reads (readVars, readVarsFrom) are usually kept whole by their readers (a reply), so
    // their top array is built over a kept row (reuse); an array read on its own is often taken
    // apart by its reader (the arguments of a call) and gets fresh storage rather than a kept row
    // that would then be lost.
    bool array(WireValue& out, std::size_t depth, bool reuse = false) {
        if (depth > maxDepth) return bad("nesting too deep");
        std::uint32_t n = 0;
        if (!u32(n)) return false;
        if (n > remain()) return bad("element count beyond the data");  // each element takes a byte at least
        WireValue::Array items = reuse ? WireValue::recycledRow() : WireValue::Array{};
        RowSize size;
        if (!elements(items, n, depth, size)) return false;
        out = WireValue::array(std::move(items));
        if (size.row) out.markRow(size.room, size.text);
        return true;
    }
    // The elements of an array into items (empty), for a reader that takes them as they are.
    bool arrayItems(WireValue::Array& items, std::size_t depth) {
        if (depth > maxDepth) return bad("nesting too deep");
        std::uint32_t n = 0;
        if (!u32(n)) return false;
        if (n > remain()) return bad("element count beyond the data");
        RowSize size;
        return elements(items, n, depth, size);
    }

    static std::uint16_t be16(const std::uint8_t* q) { return static_cast<std::uint16_t>((q[0] << 8) | q[1]); }
    static std::uint32_t be32(const std::uint8_t* q) {
        std::uint32_t raw;
        std::memcpy(&raw, q, 4);
        return std::endian::native == std::endian::little ? __builtin_bswap32(raw) : raw;
    }
    static std::uint64_t be64(const std::uint8_t* q) {
        std::uint64_t raw;
        std::memcpy(&raw, q, 8);
        return std::endian::native == std::endian::little ? __builtin_bswap64(raw) : raw;
    }

    // What an array read makes of it as a row (see WireValue::markRow): row is false when some
    // element is not a number, a text of at most kRowText bytes of storage or a row itself; room
    // and text count the element room of the array and every array inside it, and the storage of
    // the texts in them.
    struct RowSize {
        std::size_t room = 0;
        std::size_t text = 0;
        bool row = true;
    };

    // n tagged values in items (which may hold a kept row to overwrite). A count is only a claim:
    // reserve a bounded amount and let real elements grow the rest.
    bool elements(WireValue::Array& items, std::uint32_t n, std::size_t depth, RowSize& size) {
        if (n > valuesLeft) return bad("too many values");
        valuesLeft -= n;
        const std::size_t room = std::min<std::size_t>(n, kMaxReserve);
        if (items.capacity() < room) items.reserve(room);
        if (!fill(items, n, depth, size)) return false;
        size.room += items.capacity();
        return true;
    }

    // Reads count tagged values into items. The elements already there (those of a kept row) are
    // overwritten in place: a text keeps its storage, an array its elements, read over in turn;
    // past the kept elements values are appended, and kept elements left over are dropped. The
    // read position is kept in a local while the loops run (stores into the values could
    // otherwise alias it) and is stored back before anything else reads it. Tests in order of how
    // often the kinds occur in replies: a chain of compares is predicted better than one indirect
    // jump over the tag.
    bool fill(WireValue::Array& items, std::size_t count, std::size_t depth, RowSize& size) {
        using K = WireValue::Kind;
        constexpr auto idx = [](K k) { return static_cast<std::size_t>(k); };
        const std::uint8_t* q = p + pos;
        const std::uint8_t* const e = p + end;
        const auto stop = [&](const char* w) {
            pos = static_cast<std::size_t>(q - p);
            return bad(w);
        };
        WireValue* const keptEnd = items.data() + std::min(items.size(), count);
        std::size_t texts = 0;
        bool row = true;
        const auto noteText = [&](std::size_t room) {
            texts += room;
            if (room > WireValue::kRowText) row = false;
        };
        enum class Step { Done, Other, Failed };
        // One number or text, overwriting *slot (Reuse) or appended; Other (nothing consumed)
        // for any other tag.
        const auto scalar = [&]<bool Reuse>(std::bool_constant<Reuse>, WireValue* slot) -> Step {
            if (q == e) return stop("end of data"), Step::Failed;
            const std::uint8_t tag = *q;
            const auto left = static_cast<std::size_t>(e - q) - 1;
            if (tag == ZDataFormat::TYPE_UINT) {
                if (left < 4) return ++q, stop("end of data"), Step::Failed;
                if constexpr (Reuse)
                    slot->refillUint(be32(q + 1));
                else
                    items.emplace_back(std::in_place_index<idx(K::Uint)>, be32(q + 1));
                q += 5;
            } else if (tag == ZDataFormat::TYPE_STRING) {
                if (left < 2) return ++q, stop("end of data"), Step::Failed;
                const std::size_t len = be16(q + 1);
                if (left - 2 < len) return q += 3, stop("length beyond the data"), Step::Failed;
                const char* const chars = reinterpret_cast<const char*>(q + 3);
                if constexpr (Reuse) {
                    noteText(slot->refillText(chars, len));
                } else if (len > kShortText) {
                    std::string t = WireValue::recycledText(len);
                    t.assign(chars, len);
                    noteText(t.capacity());
                    items.emplace_back(std::in_place_index<idx(K::Text)>, std::move(t));
                } else {
                    items.emplace_back(std::in_place_index<idx(K::Text)>, chars, len);
                }
                q += 3 + len;
            } else if (tag == ZDataFormat::TYPE_INT) {
                if (left < 4) return ++q, stop("end of data"), Step::Failed;
                const auto v = static_cast<std::int32_t>(be32(q + 1));
                if constexpr (Reuse)
                    slot->refillInt(v);
                else
                    items.emplace_back(std::in_place_index<idx(K::Int)>, v);
                q += 5;
            } else if (tag == ZDataFormat::TYPE_NUMBER) {
                if (left < 8) return ++q, stop("end of data"), Step::Failed;
                const double v = std::bit_cast<double>(be64(q + 1));
                if constexpr (Reuse)
                    slot->refillNumber(v);
                else
                    items.emplace_back(std::in_place_index<idx(K::Number)>, v);
                q += 9;
            } else {
                return Step::Other;
            }
            return Step::Done;
        };
        // Any other value, tag included, into *slot (Reuse) or appended: an array over a kept
        // array's elements (or a kept row) and marked a row when it is one, the rarer kinds the
        // general way.
        const auto other = [&]<bool Reuse>(std::bool_constant<Reuse>, WireValue* slot) -> bool {
            if (*q != ZDataFormat::TYPE_ARRAY) {
                row = false;
                pos = static_cast<std::size_t>(q - p);
                if constexpr (Reuse) {
                    if (!value(*slot, depth)) return false;
                } else {
                    if (!value(items.emplace_back(), depth)) return false;
                }
                q = p + pos;
                return true;
            }
            ++q;
            if (depth + 1 > maxDepth) return stop("nesting too deep");
            const auto left = static_cast<std::size_t>(e - q);
            if (left < 4) return stop("end of data");
            const std::uint32_t m = be32(q);
            q += 4;
            if (m > left - 4) return stop("element count beyond the data");
            RowSize sub;
            pos = static_cast<std::size_t>(q - p);
            WireValue* made = slot;
            if constexpr (Reuse) {
                // The kept rows of a table were last touched a reply ago, each in a block of its
                // own: ask for the first lines of the one after next while this one is read, far
                // enough ahead to be there in time.
                if (keptEnd - slot > 2) {
                    const auto [ahead, bytes] = slot[2].itemBytes();
                    for (std::size_t b = 0; b < std::min(bytes, kPrefetchBytes); b += 64) __builtin_prefetch(ahead + b, 1);
                }
                if (!elements(slot->refillArray(), m, depth + 1, sub)) return false;
            } else {
                WireValue::Array kept = WireValue::recycledRow();
                if (!elements(kept, m, depth + 1, sub)) return false;
                made = &items.emplace_back(std::in_place_index<idx(K::Array)>, std::move(kept));
            }
            q = p + pos;
            if (sub.row) made->markRow(sub.room, sub.text);
            size.room += sub.room;
            texts += sub.text;
            row = row && sub.row;
            return true;
        };

        // The loops count with pointers and a down-counter: an index kept alongside would be one
        // more register in a loop that has none to spare.
        WireValue* slot = items.data();
        for (; slot != keptEnd; ++slot) {
            const Step s = scalar(std::true_type{}, slot);
            if (s == Step::Done) continue;
            if (s == Step::Failed || !other(std::true_type{}, slot)) return false;
        }
        const auto done = static_cast<std::size_t>(slot - items.data());
        if (items.size() > done) items.erase(items.begin() + static_cast<std::ptrdiff_t>(done), items.end());
        for (std::size_t n = count - done; n != 0; --n) {
            const Step s = scalar(std::false_type{}, nullptr);
            if (s == Step::Done) continue;
            if (s == Step::Failed || !other(std::false_type{}, nullptr)) return false;
        }
        pos = static_cast<std::size_t>(q - p);
        size.text += texts;
        size.row = size.row && row;
        return true;
    }

    bool object(WireValue& out, std::size_t depth) {
        if (depth > maxDepth) return bad("nesting too deep");
        std::uint32_t n = 0;
        if (!u32(n)) return false;
        const bool tagged = taggedKeys;
        const std::size_t minField = tagged ? 6 : 5;  // [tag] u32 length, then a value of one byte at least
        if (n > remain() / minField) return bad("field count beyond the data");
        WireValue::Object fields;
        if (n > valuesLeft) return bad("too many values");
        valuesLeft -= n;
        fields.reserve(std::min<std::size_t>(n, kMaxReserve));
        for (std::uint32_t i = 0; i < n; ++i) {
            if (tagged) {
                std::uint8_t t = 0;
                if (!u8(t)) return false;
                if (t != ZDataFormat::TYPE_STRING) return bad("object key without a text tag");
            }
            fields.emplace_back();
            if (!utf32(fields.back().key)) return false;
            if (!value(fields.back().value, depth)) return false;
        }
        out = WireValue::objectFromFields(std::move(fields));
        return true;
    }

    // One tagged value. depth counts the containers around it.
    bool value(WireValue& out, std::size_t depth) {
        std::uint8_t tag = 0;
        if (!u8(tag)) return false;
        switch (tag) {
            case ZDataFormat::TYPE_UINT: {
                std::uint32_t v = 0;
                if (!u32(v)) return false;
                out = WireValue::uint32(v);
                return true;
            }
            case ZDataFormat::TYPE_INT: {
                std::uint32_t v = 0;
                if (!u32(v)) return false;
                out = WireValue::int32(static_cast<std::int32_t>(v));
                return true;
            }
            case ZDataFormat::TYPE_NUMBER: {
                double v = 0;
                if (!f64(v)) return false;
                out = WireValue::number(v);
                return true;
            }
            case ZDataFormat::TYPE_STRING: {
                std::string s;
                if (!utf16(s)) return false;
                out = WireValue(std::move(s));
                return true;
            }
            case ZDataFormat::TYPE_BINARY: {
                WireValue::Bytes b;
                if (!binary(b)) return false;
                out = WireValue::bytes(std::move(b));
                return true;
            }
            case ZDataFormat::TYPE_ARRAY: return array(out, depth + 1, depth == 0);
            case ZDataFormat::TYPE_OBJECT: return object(out, depth + 1);
            case ZDataFormat::TYPE_ERROR: {
                ZRPCError e;
                if (!error(e)) return false;
                out = WireValue(std::move(e));
                return true;
            }
            default: out = WireValue(); return true;
        }
    }
};

ZDataPackager::ZDataPackager(std::span<const std::uint8_t> bytes)
    : m_data(std::vector<std::uint8_t>(bytes.begin(), bytes.end())) {}

void ZDataPackager::setData(rt::ByteArray data) {
    m_data = std::move(data);
    m_data.setPosition(0);
    m_inflated = 0;
    m_values = 0;
}

void ZDataPackager::clearFailure() {
    m_failed = false;
    m_failure.clear();
}

bool ZDataPackager::fail(std::string what, std::size_t offset) {
    m_failed = true;
    m_failure = std::move(what) + " at byte " + std::to_string(offset);
    return false;
}

void ZDataPackager::rollback(std::size_t length, std::size_t position) {
    m_data.setLength(length);
    m_data.setPosition(position);
}

// --- writers ---

namespace {
inline void be32(std::uint8_t* out, std::uint32_t v) {
    out[0] = static_cast<std::uint8_t>(v >> 24);
    out[1] = static_cast<std::uint8_t>(v >> 16);
    out[2] = static_cast<std::uint8_t>(v >> 8);
    out[3] = static_cast<std::uint8_t>(v);
}
}  // namespace

// Appending at the end (the usual case) goes straight into the vector; anywhere else the byte
// buffer's own overwrite rules apply.
void ZDataPackager::put(const std::uint8_t* bytes, std::size_t n) {
    auto& v = m_data.bytes();
    if (m_data.position() == v.size()) {
        v.insert(v.end(), bytes, bytes + n);
        m_data.setPosition(v.size());
    } else {
        m_data.writeBytes(bytes, n);
    }
}

void ZDataPackager::putTagged32(std::uint8_t tag, std::uint32_t v) {
    std::uint8_t b[5] = {tag};
    be32(b + 1, v);
    put(b, 5);
}

void ZDataPackager::writeUint(std::uint32_t v) { putTagged32(ZDataFormat::TYPE_UINT, v); }

void ZDataPackager::writeInt(std::int32_t v) { putTagged32(ZDataFormat::TYPE_INT, static_cast<std::uint32_t>(v)); }

void ZDataPackager::writeNumber(double v) {
    const auto u = std::bit_cast<std::uint64_t>(v);
    std::uint8_t b[9] = {ZDataFormat::TYPE_NUMBER};
    be32(b + 1, static_cast<std::uint32_t>(u >> 32));
    be32(b + 5, static_cast<std::uint32_t>(u));
    put(b, 9);
}

bool ZDataPackager::writeUTFString(std::string_view s) {
    if (s.size() > kMaxUtf16Len) return false;
    const std::uint8_t b[3] = {ZDataFormat::TYPE_STRING, static_cast<std::uint8_t>(s.size() >> 8),
                               static_cast<std::uint8_t>(s.size())};
    put(b, 3);
    put(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
    return true;
}

void ZDataPackager::writeString(std::string_view s) {
    putTagged32(ZDataFormat::TYPE_STRING, static_cast<std::uint32_t>(s.size()));
    put(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

void ZDataPackager::writeBinary(std::span<const std::uint8_t> block) {
    if (BINARY_COMPRESS && !block.empty()) {
        const auto packed = rt::zlib::compress(block);
        putTagged32(ZDataFormat::TYPE_BINARY, static_cast<std::uint32_t>(packed.size()));
        put(packed.data(), packed.size());
    } else {
        putTagged32(ZDataFormat::TYPE_BINARY, static_cast<std::uint32_t>(block.size()));
        put(block.data(), block.size());
    }
}

bool ZDataPackager::writeError(const ZRPCError& e) {
    const std::string& m = e.msg();
    if (m.size() > kMaxUtf16Len) return false;
    std::uint8_t b[7] = {ZDataFormat::TYPE_ERROR};
    be32(b + 1, static_cast<std::uint32_t>(e.id()));
    b[5] = static_cast<std::uint8_t>(m.size() >> 8);
    b[6] = static_cast<std::uint8_t>(m.size());
    put(b, 7);
    put(reinterpret_cast<const std::uint8_t*>(m.data()), m.size());
    return true;
}

bool ZDataPackager::writeArray(const WireValue::Array& items) {
    const auto len = m_data.length(), pos = m_data.position();
    if (writeArrayAt(items, 0)) return true;
    rollback(len, pos);
    return false;
}

bool ZDataPackager::writeObject(const WireValue::Object& fields) {
    const auto len = m_data.length(), pos = m_data.position();
    if (writeObjectAt(fields, 0)) return true;
    rollback(len, pos);
    return false;
}

bool ZDataPackager::writeVars(const WireValue& v) {
    const auto len = m_data.length(), pos = m_data.position();
    if (writeVarsAt(v, 0)) return true;
    rollback(len, pos);
    return false;
}

bool ZDataPackager::writeArrayAt(const WireValue::Array& items, std::size_t depth) {
    putTagged32(ZDataFormat::TYPE_ARRAY, static_cast<std::uint32_t>(items.size()));
    for (const auto& e : items)
        if (!writeVarsAt(e, depth + 1)) return false;
    return true;
}

bool ZDataPackager::writeObjectAt(const WireValue::Object& fields, std::size_t depth) {
    putTagged32(ZDataFormat::TYPE_OBJECT, static_cast<std::uint32_t>(fields.size()));
    for (const auto& f : fields) {
        if (m_writeKeys == KeyForm::Tagged) {
            writeString(f.key);
        } else {
            std::uint8_t b[4];
            be32(b, static_cast<std::uint32_t>(f.key.size()));
            put(b, 4);
            put(reinterpret_cast<const std::uint8_t*>(f.key.data()), f.key.size());
        }
        if (!writeVarsAt(f.value, depth + 1)) return false;
    }
    return true;
}

bool ZDataPackager::writeVarsAt(const WireValue& v, std::size_t depth) {
    switch (v.forcedTag()) {
        case ZDataFormat::TYPE_UINT: writeUint(wrap32(v.asNumber())); return true;
        case ZDataFormat::TYPE_INT: writeInt(static_cast<std::int32_t>(wrap32(v.asNumber()))); return true;
        case ZDataFormat::TYPE_NUMBER: writeNumber(v.asNumber()); return true;
        case ZDataFormat::TYPE_STRING: return writeUTFString(v.toText());
        case ZDataFormat::TYPE_BINARY: writeBinary(v.bytesValue()); return true;
        case ZDataFormat::TYPE_ARRAY: return writeArrayAt(v.items(), depth);
        case ZDataFormat::TYPE_OBJECT: return writeObjectAt(v.fields(), depth);
        default: break;
    }
    switch (v.kind()) {
        case WireValue::Kind::Uint:
        case WireValue::Kind::Int:
        case WireValue::Kind::Number: {
            const double d = v.asNumber();
            if (d == std::trunc(d)) {  // false for NaN and the infinities
                if (d >= 0 && d <= 4294967295.0) {
                    writeUint(static_cast<std::uint32_t>(d));
                    return true;
                }
                if (d < 0 && d >= -2147483648.0) {
                    writeInt(static_cast<std::int32_t>(d));
                    return true;
                }
            }
            writeNumber(d);
            return true;
        }
        case WireValue::Kind::Text: return writeUTFString(v.text());
        case WireValue::Kind::Bytes: writeBinary(v.bytesValue()); return true;
        case WireValue::Kind::Array: return writeArrayAt(v.items(), depth);
        case WireValue::Kind::Object: return writeObjectAt(v.fields(), depth);
        case WireValue::Kind::Error: return writeError(v.error());
        case WireValue::Kind::None: break;
    }
    // None (and what a boolean stands for): an object with no fields.
    putTagged32(ZDataFormat::TYPE_OBJECT, 0);
    return true;
}

// --- readers ---

std::optional<std::uint32_t> ZDataPackager::readUint() { return m_data.readUnsignedInt(); }
std::optional<std::int32_t> ZDataPackager::readInt() { return m_data.readInt(); }
std::optional<double> ZDataPackager::readNumber() { return m_data.readDouble(); }

template <class T, class F>
std::optional<T> ZDataPackager::readWith(bool skipTag, F&& body) {
    const std::size_t start = m_data.position();
    Cursor c(m_data.bytes(), start, limits());
    T out{};
    std::uint8_t skipped = 0;
    if ((!skipTag || c.u8(skipped)) && body(c, out)) {
        m_data.setPosition(c.pos);
        m_inflated = m_inflateBudget - c.inflateLeft;
        m_values = m_maxValues - c.valuesLeft;
        return out;
    }
    fail(c.what, c.whatAt);
    m_data.setPosition(start);
    return std::nullopt;
}

std::optional<std::string> ZDataPackager::readString(bool skipTag) {
    return readWith<std::string>(skipTag, [](Cursor& c, std::string& out) { return c.utf32(out); });
}

std::optional<std::string> ZDataPackager::readUTFString(bool skipTag) {
    // A text that is all there is read at once; anything short goes the checked way, which says
    // what is missing and where.
    const auto& bytes = m_data.bytes();
    const std::size_t at = m_data.position() + (skipTag ? 1 : 0);
    if (m_data.position() < bytes.size() && bytes.size() - at >= 2) {
        const std::size_t n = Cursor::be16(bytes.data() + at);
        if (bytes.size() - at - 2 >= n) {
            std::optional<std::string> out(std::in_place, reinterpret_cast<const char*>(bytes.data() + at + 2), n);
            m_data.setPosition(at + 2 + n);
            return out;
        }
    }
    return readWith<std::string>(skipTag, [](Cursor& c, std::string& out) { return c.utf16(out); });
}

std::optional<WireValue::Bytes> ZDataPackager::readBinary(bool skipTag) {
    return readWith<WireValue::Bytes>(skipTag, [](Cursor& c, WireValue::Bytes& out) { return c.binary(out); });
}

std::optional<WireValue> ZDataPackager::readArray(bool skipTag) {
    return readWith<WireValue>(skipTag, [](Cursor& c, WireValue& out) { return c.array(out, 1); });
}

bool ZDataPackager::readArrayItems(WireValue::Array& items, bool skipTag) {
    items.clear();
    const std::size_t start = m_data.position();
    Cursor c(m_data.bytes(), start, limits());
    std::uint8_t skipped = 0;
    if ((!skipTag || c.u8(skipped)) && c.arrayItems(items, 1)) {
        m_data.setPosition(c.pos);
        m_inflated = m_inflateBudget - c.inflateLeft;
        m_values = m_maxValues - c.valuesLeft;
        return true;
    }
    items.clear();
    fail(c.what, c.whatAt);
    m_data.setPosition(start);
    return false;
}

std::optional<WireValue> ZDataPackager::readObject(bool skipTag) {
    return readWith<WireValue>(skipTag, [](Cursor& c, WireValue& out) { return c.object(out, 1); });
}

std::optional<ZRPCError> ZDataPackager::readError(bool skipTag) {
    return readWith<ZRPCError>(skipTag, [](Cursor& c, ZRPCError& out) { return c.error(out); });
}

WireValue ZDataPackager::readVars() {
    const std::size_t start = m_data.position();
    Cursor c(m_data.bytes(), start, limits());
    WireValue out;
    if (c.value(out, 0)) {
        m_data.setPosition(c.pos);
        m_inflated = m_inflateBudget - c.inflateLeft;
        m_values = m_maxValues - c.valuesLeft;
        return out;
    }
    fail(c.what, c.whatAt);
    m_data.setPosition(start);
    return WireValue(ZRPCError(ZRPCError::CONNECT_FAIL_ID));
}

ZDataPackager::ReadLimits ZDataPackager::limits() const {
    return ReadLimits{m_readKeys, m_maxDepth, m_inflateBudget > m_inflated ? m_inflateBudget - m_inflated : 0,
                      m_maxValues > m_values ? m_maxValues - m_values : 0};
}

ZDataPackager::SpanRead ZDataPackager::readVarsFrom(std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
    Cursor c(bytes, 0, limits);
    SpanRead r;
    r.ok = c.value(r.value, 0);
    if (r.ok) {
        r.consumed = c.pos;
    } else {
        r.value = WireValue(ZRPCError(ZRPCError::CONNECT_FAIL_ID));
        r.failure = c.what + " at byte " + std::to_string(c.whatAt);
    }
    return r;
}

}  // namespace velmora
