#include "lib/net/rpc/WireValue.hpp"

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
}  // namespace

void WireValue::setInteger(long double v) {
    if (v >= 0 && v <= 4294967295.0L)
        m_v = static_cast<std::uint32_t>(v);
    else if (v < 0 && v >= -2147483648.0L)
        m_v = static_cast<std::int32_t>(v);
    else
        m_v = static_cast<double>(v);
}

WireValue WireValue::object(std::initializer_list<std::pair<std::string, WireValue>> fields) {
    WireValue w;
    w.m_v = Object{};
    for (const auto& [k, v] : fields) w.set(k, v);
    return w;
}
WireValue WireValue::objectFromFields(Object fields) {
    WireValue w;
    w.m_v = std::move(fields);
    return w;
}

double WireValue::asNumber(double fallback) const {
    switch (kind()) {
        case Kind::Uint: return std::get<std::uint32_t>(m_v);
        case Kind::Int: return std::get<std::int32_t>(m_v);
        case Kind::Number: return std::get<double>(m_v);
        case Kind::Text: {
            const std::string& s = std::get<std::string>(m_v);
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

std::uint32_t WireValue::uintValue() const {
    return kind() == Kind::Uint ? std::get<std::uint32_t>(m_v) : 0u;
}
std::int32_t WireValue::intValue() const { return kind() == Kind::Int ? std::get<std::int32_t>(m_v) : 0; }
double WireValue::numberValue() const { return kind() == Kind::Number ? std::get<double>(m_v) : 0.0; }

const std::string& WireValue::text() const { return isText() ? std::get<std::string>(m_v) : kEmptyText; }

std::string WireValue::toText() const {
    switch (kind()) {
        case Kind::None: return {};
        case Kind::Text: return std::get<std::string>(m_v);
        case Kind::Uint:
        case Kind::Int:
        case Kind::Number: return numberText(asNumber());
        default: return toString();
    }
}

const WireValue::Bytes& WireValue::bytesValue() const { return isBytes() ? std::get<Bytes>(m_v) : kEmptyBytes; }
const ZRPCError& WireValue::error() const { return isError() ? std::get<ZRPCError>(m_v) : kNoError; }

std::size_t WireValue::size() const {
    if (isArray()) return std::get<Array>(m_v).size();
    if (isObject()) return std::get<Object>(m_v).size();
    return 0;
}

const WireValue& WireValue::operator[](std::size_t i) const {
    if (!isArray()) return kNone;
    const auto& a = std::get<Array>(m_v);
    return i < a.size() ? a[i] : kNone;
}

const WireValue::Array& WireValue::items() const { return isArray() ? std::get<Array>(m_v) : kEmptyArray; }

WireValue::Array& WireValue::mutableItems() {
    if (!isArray()) m_v = Array{};
    return std::get<Array>(m_v);
}

const WireValue::Object& WireValue::fields() const { return isObject() ? std::get<Object>(m_v) : kEmptyObject; }

WireValue::Object& WireValue::mutableFields() {
    if (!isObject()) m_v = Object{};
    return std::get<Object>(m_v);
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
    w.m_tag = (tag >= 0 && tag <= 6) ? tag : -1;
    return w;
}

WireValue WireValue::withTag(int tag) && {
    m_tag = (tag >= 0 && tag <= 6) ? tag : -1;
    return std::move(*this);
}

void WireValue::appendString(std::string& out) const {
    switch (kind()) {
        case Kind::None: out += "null"; break;
        case Kind::Uint:
        case Kind::Int:
        case Kind::Number: out += numberText(asNumber()); break;
        case Kind::Text: appendQuoted(out, std::get<std::string>(m_v)); break;
        case Kind::Bytes: out += "<" + std::to_string(std::get<Bytes>(m_v).size()) + " bytes>"; break;
        case Kind::Array: {
            out += '[';
            bool first = true;
            for (const auto& e : std::get<Array>(m_v)) {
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
            for (const auto& f : std::get<Object>(m_v)) {
                if (!first) out += ',';
                first = false;
                appendQuoted(out, f.key);
                out += ':';
                f.value.appendString(out);
            }
            out += '}';
            break;
        }
        case Kind::Error: out += "<" + std::get<ZRPCError>(m_v).toString() + ">"; break;
    }
}

std::string WireValue::toString() const {
    std::string out;
    appendString(out);
    return out;
}

bool WireValue::operator==(const WireValue& other) const {
    if (kind() != other.kind()) return false;
    if (kind() == Kind::Number) {
        const double a = std::get<double>(m_v), b = std::get<double>(other.m_v);
        return a == b || (std::isnan(a) && std::isnan(b));
    }
    return m_v == other.m_v;
}

}  // namespace velmora
