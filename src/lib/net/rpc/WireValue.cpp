#include "lib/net/rpc/WireValue.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace velmora {

namespace {
const std::string kEmptyText;
const WireValue::Bytes kEmptyBytes;
const WireValue::Array kEmptyArray;
const WireValue::Object kEmptyObject;
const ZRPCError kNoError;
const WireValue kNone;

// Shortest text that reads back as the same double.
std::string numberText(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    if (d == std::trunc(d) && std::fabs(d) < 1e21) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", d);
        return buf;
    }
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

void appendQuoted(std::string& out, const std::string& s) {
    out += '"';
    for (char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

// Buffers of arrays and long texts that ended on this thread, and whole rows, kept for the next
// values a reader builds. Bounded: at most kSlots of each, arrays and rows of at most kArrayRoom
// elements at their top and kArrayBudget elements in all, counting every array inside a row (a
// full dictionary fits), texts of at most kTextRoom bytes, and kRowTextBudget bytes of texts
// inside the kept rows, so a thread keeps about 6 MB at most.
class Recycler {
public:
    static constexpr std::size_t kSlots = 4096;
    static constexpr std::size_t kArrayRoom = 4096;
    static constexpr std::size_t kArrayBudget = WireValue::kRowRoomLimit;
    static constexpr std::size_t kTextRoom = WireValue::kRowText;
    static constexpr std::size_t kRowTextBudget = WireValue::kRowTextLimit;
    static constexpr std::size_t kPrefetchBytes = 2048;

    // The thread's recycler, made at its first use; null once the thread is ending or when it
    // could not be made. One read of a plain thread-local pointer on the way that counts.
    static Recycler* get() noexcept {
        Slot& s = slot();
        if (s.current || s.state != State::Unmade) [[likely]]
            return s.current;
        return make(s);
    }

    // Only buffers worth keeping are offered (the callers test this before asking for the thread's
    // recycler).
    static bool worthKeeping(const WireValue::Array& a) noexcept { return a.capacity() != 0 && a.capacity() <= kArrayRoom; }
    static bool worthKeeping(const std::string& t) noexcept { return t.capacity() > kSmallText && t.capacity() <= kTextRoom; }

    void keep(WireValue::Array& a) noexcept {
        const std::size_t room = a.capacity();
        if (m_kept + room > kArrayBudget || m_arrays.size() == m_arrays.capacity()) return;
        m_kept += room;
        m_arrayKept += room;
        m_arrays.push_back(std::move(a));  // within the reserved capacity: no allocation
    }
    void keep(std::string& t) noexcept {
        if (m_texts.size() == m_texts.capacity()) return;
        m_texts.push_back(std::move(t));
    }

    // A row is kept with its elements, room being the element room of all its arrays; false when
    // it does not fit (the caller then takes it apart). Empty arrays kept give way to a row that
    // would fit without them: a row saves far more work when it is read over than they do.
    bool keepRow(WireValue::Array& a, std::size_t room, std::size_t textBytes) noexcept {
        const std::size_t top = a.capacity();
        if (top == 0 || top > kArrayRoom || m_kept - m_arrayKept + room > kArrayBudget ||
            m_rowText + textBytes > kRowTextBudget || m_rows.size() == m_rows.capacity())
            return false;
        while (m_kept + room > kArrayBudget) {
            const std::size_t freed = m_arrays.back().capacity();
            m_arrays.pop_back();
            m_kept -= freed;
            m_arrayKept -= freed;
        }
        m_kept += room;
        m_rowText += textBytes;
        m_rows.push_back(Row{std::move(a), room, textBytes});
        return true;
    }
    bool takeRow(WireValue::Array& out) noexcept {
        if (m_rows.empty()) return false;
        Row& r = m_rows.back();
        out.swap(r.items);  // out is empty: nothing to end, unlike a move into it
        m_kept -= r.room;
        m_rowText -= r.textBytes;
        m_rows.pop_back();
        if (!m_rows.empty()) {
            // The row below is most likely the next one a reader takes, and its memory was last
            // touched a whole reply ago: ask for its first lines while this row is read.
            const WireValue::Array& next = m_rows.back().items;
            const auto* const first = reinterpret_cast<const char*>(next.data());
            const std::size_t bytes = std::min(next.size() * sizeof(WireValue), kPrefetchBytes);
            for (std::size_t b = 0; b < bytes; b += 64) __builtin_prefetch(first + b, 1);
        }
        return true;
    }

    bool takeArray(WireValue::Array& out) noexcept {
        if (m_arrays.empty()) return false;
        out.swap(m_arrays.back());
        m_arrays.pop_back();
        m_kept -= out.capacity();
        m_arrayKept -= out.capacity();
        return true;
    }
    bool takeText(std::string& out) noexcept {
        if (m_texts.empty()) return false;
        out = std::move(m_texts.back());
        m_texts.pop_back();
        return true;
    }

private:
    static constexpr std::size_t kSmallText = 15;  // what a std::string holds inside itself

    enum class State : unsigned char { Unmade, Made, Failed, Ended };
    // Trivially destructible and constant-initialized: readable until the thread is gone.
    struct Slot {
        Recycler* current = nullptr;
        State state = State::Unmade;
    };
    struct Owner {
        std::unique_ptr<Recycler> recycler;
        ~Owner() {
            slot().current = nullptr;  // values ending from now on free their buffers
            slot().state = State::Ended;
        }
    };
    static Slot& slot() noexcept {
        thread_local constinit Slot s;
        return s;
    }
    [[gnu::noinline]] static Recycler* make(Slot& s) noexcept {
        s.state = State::Failed;
        try {
            thread_local Owner owner;  // ends the recycler when the thread ends
            owner.recycler.reset(new Recycler());
            s.current = owner.recycler.get();
            s.state = State::Made;
        } catch (...) {
        }
        return s.current;
    }

    Recycler() {
        m_arrays.reserve(kSlots);
        m_texts.reserve(kSlots);
        m_rows.reserve(kSlots);
    }

    struct Row {
        WireValue::Array items;
        std::size_t room;
        std::size_t textBytes;
    };

    std::vector<WireValue::Array> m_arrays;
    std::vector<std::string> m_texts;
    std::vector<Row> m_rows;
    std::size_t m_kept = 0;       // elements of room in the kept arrays and rows
    std::size_t m_arrayKept = 0;  // the part of it in kept arrays
    std::size_t m_rowText = 0;  // text storage inside the kept rows
};

}  // namespace

WireValue::Array WireValue::recycledArray(std::size_t room) {
    Array a;
    if (Recycler* r = Recycler::get()) r->takeArray(a);
    if (a.capacity() < room) a.reserve(room);
    return a;
}

std::string WireValue::recycledText(std::size_t length) {
    std::string t;
    if (length > t.capacity())
        if (Recycler* r = Recycler::get())
            if (r->takeText(t)) t.clear();
    return t;
}

WireValue::Array WireValue::recycledRow() {
    Array a;
    if (Recycler* r = Recycler::get())
        if (!r->takeRow(a)) r->takeArray(a);
    return a;
}

std::size_t WireValue::refillKeptText(const char* s, std::size_t n) {
    if (m_kind == Kind::Text) {
        m_p.text.clear();
        m_p.text.append(s, n);
    } else {
        if (m_kind >= Kind::Text) destroy();
        if (n > kInsideText) {
            std::construct_at(&m_p.text, recycledText(n));
            m_p.text.assign(s, n);
        } else {
            std::construct_at(&m_p.text, s, n);
        }
        m_kind = Kind::Text;
    }
    m_tag = -1;
    const std::size_t room = m_p.text.capacity();
    return room > kInsideText ? room : 0;
}

void WireValue::setInteger(long double v) {
    if (v >= 0 && v <= 4294967295.0L) {
        m_p.u = static_cast<std::uint32_t>(v);
        m_kind = Kind::Uint;
    } else if (v < 0 && v >= -2147483648.0L) {
        m_p.i = static_cast<std::int32_t>(v);
        m_kind = Kind::Int;
    } else {
        m_p.d = static_cast<double>(v);
        m_kind = Kind::Number;
    }
}

void WireValue::release() noexcept {
    switch (m_kind) {
        case Kind::Text:
            if (Recycler::worthKeeping(m_p.text))
                if (Recycler* r = Recycler::get()) r->keep(m_p.text);
            std::destroy_at(&m_p.text);
            break;
        case Kind::Bytes: std::destroy_at(&m_p.bytes); break;
        case Kind::Array: {
            if (m_p.array.capacity() == 0) {  // nothing to keep
                std::destroy_at(&m_p.array);
                break;
            }
            Recycler* const r = Recycler::get();
            if (m_rowRoom != 0 && r && r->keepRow(m_p.array, m_rowRoom, m_rowText)) {
                std::destroy_at(&m_p.array);
                break;
            }
            // Rows among the elements (the rows of a table) are kept here, each in a few steps,
            // rather than each through a call of its own when the elements end.
            if (r)
                for (WireValue& e : m_p.array)
                    if (e.m_rowRoom != 0 && r->keepRow(e.m_p.array, e.m_rowRoom, e.m_rowText)) {
                        std::destroy_at(&e.m_p.array);
                        e.m_kind = Kind::None;
                        e.m_rowRoom = 0;
                    }
            m_p.array.clear();  // the other elements end first (their own buffers are kept in turn)
            if (r && Recycler::worthKeeping(m_p.array)) r->keep(m_p.array);
            std::destroy_at(&m_p.array);
            break;
        }
        case Kind::Object: std::destroy_at(&m_p.object); break;
        case Kind::Error: delete m_p.error; break;
        default: break;
    }
}

void WireValue::destroy() noexcept {
    release();
    m_kind = Kind::None;
    m_rowRoom = 0;
    m_p.u = 0;
}

void WireValue::copyFrom(const WireValue& o) {
    switch (o.m_kind) {
        case Kind::None: break;
        case Kind::Uint: m_p.u = o.m_p.u; break;
        case Kind::Int: m_p.i = o.m_p.i; break;
        case Kind::Number: m_p.d = o.m_p.d; break;
        case Kind::Text: std::construct_at(&m_p.text, o.m_p.text); break;
        case Kind::Bytes: std::construct_at(&m_p.bytes, o.m_p.bytes); break;
        case Kind::Array: std::construct_at(&m_p.array, o.m_p.array); break;
        case Kind::Object: std::construct_at(&m_p.object, o.m_p.object); break;
        case Kind::Error: m_p.error = new ZRPCError(*o.m_p.error); break;
    }
    m_kind = o.m_kind;
}

// Takes o's payload into this value (which holds none) and leaves o as None.
void WireValue::moveFrom(WireValue&& o) noexcept {
    const Kind k = o.m_kind;
    switch (k) {
        case Kind::None: break;
        case Kind::Uint: m_p.u = o.m_p.u; break;
        case Kind::Int: m_p.i = o.m_p.i; break;
        case Kind::Number: m_p.d = o.m_p.d; break;
        case Kind::Text: std::construct_at(&m_p.text, std::move(o.m_p.text)); break;
        case Kind::Bytes: std::construct_at(&m_p.bytes, std::move(o.m_p.bytes)); break;
        case Kind::Array:
            std::construct_at(&m_p.array, std::move(o.m_p.array));
            m_rowRoom = o.m_rowRoom;
            m_rowText = o.m_rowText;
            o.m_rowRoom = 0;
            break;
        case Kind::Object: std::construct_at(&m_p.object, std::move(o.m_p.object)); break;
        case Kind::Error:
            m_p.error = o.m_p.error;
            o.m_p.error = nullptr;
            break;
    }
    m_kind = k;
    if (k >= Kind::Text)
        o.destroy();
    else
        o.m_kind = Kind::None;
}

WireValue& WireValue::operator=(const WireValue& o) {
    if (this == &o) return *this;
    WireValue copy(o);
    return *this = std::move(copy);
}

WireValue& WireValue::operator=(WireValue&& o) noexcept {
    if (this == &o) return *this;
    // o may live inside this value (an element of its array): take it out first.
    WireValue taken;
    taken.m_tag = o.m_tag;
    taken.moveFrom(std::move(o));
    if (m_kind >= Kind::Text) destroy();
    m_kind = Kind::None;
    m_tag = taken.m_tag;
    moveFrom(std::move(taken));
    return *this;
}

WireValue WireValue::object(std::initializer_list<std::pair<std::string, WireValue>> fields) {
    WireValue w = object();
    for (const auto& [k, v] : fields) w.set(k, v);
    return w;
}

double WireValue::asNumber(double fallback) const {
    switch (m_kind) {
        case Kind::Uint: return m_p.u;
        case Kind::Int: return m_p.i;
        case Kind::Number: return m_p.d;
        case Kind::Text: {
            const std::string& s = m_p.text;
            std::size_t b = 0, e = s.size();
            while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
            while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
            if (b == e) return fallback;
            const char* first = s.data() + b;
            if (*first == '+') ++first;
            double d = 0;
            auto r = std::from_chars(first, s.data() + e, d);
            if (r.ec != std::errc{} || r.ptr != s.data() + e) return fallback;
            return d;
        }
        default: return fallback;
    }
}

std::int64_t WireValue::asInt(std::int64_t fallback) const {
    const double d = asNumber();
    if (std::isnan(d)) return fallback;
    if (d >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
    if (d <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
}

const std::string& WireValue::text() const { return isText() ? m_p.text : kEmptyText; }

std::string WireValue::toText() const {
    switch (m_kind) {
        case Kind::None: return {};
        case Kind::Text: return m_p.text;
        case Kind::Uint:
        case Kind::Int:
        case Kind::Number: return numberText(asNumber());
        default: return toString();
    }
}

const WireValue::Bytes& WireValue::bytesValue() const { return isBytes() ? m_p.bytes : kEmptyBytes; }
const ZRPCError& WireValue::error() const { return isError() ? *m_p.error : kNoError; }

std::size_t WireValue::size() const {
    if (isArray()) return m_p.array.size();
    if (isObject()) return m_p.object.size();
    return 0;
}

const WireValue& WireValue::operator[](std::size_t i) const {
    if (!isArray()) return kNone;
    return i < m_p.array.size() ? m_p.array[i] : kNone;
}

const WireValue::Array& WireValue::items() const { return isArray() ? m_p.array : kEmptyArray; }

WireValue::Array& WireValue::mutableItems() {
    if (!isArray()) *this = array();
    m_rowRoom = 0;  // the caller may put anything in it
    return m_p.array;
}

const WireValue::Object& WireValue::fields() const { return isObject() ? m_p.object : kEmptyObject; }

WireValue::Object& WireValue::mutableFields() {
    if (!isObject()) *this = object();
    return m_p.object;
}

WireValue& WireValue::push(WireValue v) {
    auto& a = mutableItems();
    a.push_back(std::move(v));
    return a.back();
}

bool WireValue::hasField(std::string_view key) const {
    for (const auto& f : fields())
        if (f.key == key) return true;
    return false;
}

const WireValue& WireValue::field(std::string_view key) const {
    for (const auto& f : fields())
        if (f.key == key) return f.value;
    return kNone;
}

WireValue& WireValue::set(std::string_view key, WireValue v) {
    auto& o = mutableFields();
    for (auto& f : o)
        if (f.key == key) {
            f.value = std::move(v);
            return f.value;
        }
    o.push_back(Field{std::string(key), std::move(v)});
    return o.back().value;
}

WireValue WireValue::withTag(int tag) const& {
    WireValue w = *this;
    w.m_tag = static_cast<std::int8_t>((tag >= 0 && tag <= 6) ? tag : -1);
    return w;
}

WireValue WireValue::withTag(int tag) && {
    m_tag = static_cast<std::int8_t>((tag >= 0 && tag <= 6) ? tag : -1);
    return std::move(*this);
}

void WireValue::appendString(std::string& out) const {
    switch (m_kind) {
        case Kind::None: out += "null"; break;
        case Kind::Uint:
        case Kind::Int:
        case Kind::Number: out += numberText(asNumber()); break;
        case Kind::Text: appendQuoted(out, m_p.text); break;
        case Kind::Bytes: out += "<" + std::to_string(m_p.bytes.size()) + " bytes>"; break;
        case Kind::Array: {
            out += '[';
            bool first = true;
            for (const auto& e : m_p.array) {
                if (!first) out += ',';
                first = false;
                e.appendString(out);
            }
            out += ']';
            break;
        }
        case Kind::Object: {
            out += '{';
            bool first = true;
            for (const auto& f : m_p.object) {
                if (!first) out += ',';
                first = false;
                appendQuoted(out, f.key);
                out += ':';
                f.value.appendString(out);
            }
            out += '}';
            break;
        }
        case Kind::Error: out += "<" + m_p.error->toString() + ">"; break;
    }
}

std::string WireValue::toString() const {
    std::string out;
    appendString(out);
    return out;
}

bool WireValue::operator==(const WireValue& other) const {
    if (m_kind != other.m_kind) return false;
    switch (m_kind) {
        case Kind::None: return true;
        case Kind::Uint: return m_p.u == other.m_p.u;
        case Kind::Int: return m_p.i == other.m_p.i;
        case Kind::Number: return m_p.d == other.m_p.d || (std::isnan(m_p.d) && std::isnan(other.m_p.d));
        case Kind::Text: return m_p.text == other.m_p.text;
        case Kind::Bytes: return m_p.bytes == other.m_p.bytes;
        case Kind::Array: return m_p.array == other.m_p.array;
        case Kind::Object: return m_p.object == other.m_p.object;
        case Kind::Error: return *m_p.error == *other.m_p.error;
    }
    return false;
}

}  // namespace velmora
