/*
 * Implements a tagged 24-byte value: the last byte names the kind, and the bytes before it hold
 * either plain data or a shared pointer built in place. The order of the tags matters, because
 * every tag from List on, LongText included, marks a live pointer that copyHeld, moveHeld and
 * releaseHeld must copy, move or destroy by its true type. Conversions branch on kind(), which
 * reports both text forms as Text, and lean on parseNumber for texts and on appendText for output.
 * compareText and upperText work on plain UTF-8 views and share the decoder here.
 */
#include "lib/data/DataValue.hpp"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <locale>
#include <new>

#include "lib/data/DataTable.hpp"
#include "lib/data/ZMemberTable.hpp"
#include "lib/data/ZObject.hpp"
#include "lib/net/rpc/WireValue.hpp"

namespace velmora {

static_assert(sizeof(DataValue) == 24, "cells are copied in bulk: a value stays three words");

namespace {

// The reference accessors return these when the kind differs, so that a caller gets a null
// reference with a lasting address.
const ListRef kNoList;
const TableRef kNoTable;
const ObjectRef kNoObject;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Decodes the UTF-8 character starting at s[i] (invalid bytes read as themselves).
char32_t decodeAt(std::string_view s, std::size_t i, std::size_t* len) {
    const auto b = static_cast<unsigned char>(s[i]);
    // n counts the bytes that follow the lead byte. A continuation byte met first gives -1 and is
    // read alone, as is a character cut off by the end of the text.
    int n = b < 0x80 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (n <= 0 || i + static_cast<std::size_t>(n) >= s.size()) {
        *len = 1;
        return b;
    }
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for n of 1, 2 or 3. C3 A9 gives
    // 3, then 3 * 64 + 0x29 = 0xE9.
    char32_t cp = b & (0x3F >> n);
    for (int k = 1; k <= n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
    *len = static_cast<std::size_t>(n) + 1;
    return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The first UTF-16 code unit of a code point.
std::uint32_t firstUnit(char32_t cp) { return cp < 0x10000 ? cp : 0xD800 + ((cp - 0x10000) >> 10); }

// Case mapping of the C.UTF-8 locale, or null when the system lacks it (ASCII only then).
const std::ctype<wchar_t>* wideCase() {
    static const std::ctype<wchar_t>* const facet = []() -> const std::ctype<wchar_t>* {
        try {
            // A facet lives only as long as a locale that refers to it, so the locale is static
            // too. The constructor throws when the name is unknown to the system.
            static const std::locale loc("C.UTF-8");
            return &std::use_facet<std::ctype<wchar_t>>(loc);
        } catch (const std::exception&) {
            return nullptr;
        }
    }();
    return facet;
}

}  // namespace

DataValue& DataValue::operator=(const DataValue& o) {
    if (this == &o) return *this;
    // With no pointer on either side there is nothing to release, so the bytes can be overwritten
    // directly.
    if (tag() < Tag::List && o.tag() < Tag::List) {
        copyBytes(o);
        return *this;
    }
    DataValue copy(o);  // o may live inside what this value holds
    return *this = std::move(copy);
}

DataValue& DataValue::operator=(DataValue&& o) noexcept {
    if (this == &o) return *this;
    if (tag() < Tag::List && o.tag() < Tag::List) {
        copyBytes(o);
        return *this;
    }
    // What this value held goes only after o is taken: o may live inside it.
    DataValue old(std::move(*this));
    // This value is None or plain data by now, so nothing is lost by writing over it; old releases
    // the former content on return.
    if (o.tag() < Tag::List)
        copyBytes(o);
    else
        moveHeld(std::move(o));
    return *this;
}

// Builds a pointer in raw bytes, so the target must hold none yet; the tag is set once the pointer
// exists.
void DataValue::copyHeld(const DataValue& o) {
    switch (o.tag()) {
        case Tag::List: new (m_raw) ListRef(o.held<ListRef>()); break;
        case Tag::Table: new (m_raw) TableRef(o.held<TableRef>()); break;
        case Tag::Object: new (m_raw) ObjectRef(o.held<ObjectRef>()); break;
        case Tag::LongText: new (m_raw) LongTextRef(o.held<LongTextRef>()); break;
        default: break;
    }
    setTag(o.tag());
}

void DataValue::moveHeld(DataValue&& o) noexcept {
    auto take = [&]<class T>(T*) {
        new (m_raw) T(std::move(*std::launder(reinterpret_cast<T*>(o.m_raw))));
        // The moved-from pointer is still destroyed here, since setting o to None below keeps its
        // destructor from doing so.
        std::launder(reinterpret_cast<T*>(o.m_raw))->~T();
    };
    switch (o.tag()) {
        case Tag::List: take(static_cast<ListRef*>(nullptr)); break;
        case Tag::Table: take(static_cast<TableRef*>(nullptr)); break;
        case Tag::Object: take(static_cast<ObjectRef*>(nullptr)); break;
        case Tag::LongText: take(static_cast<LongTextRef*>(nullptr)); break;
        default: break;
    }
    setTag(o.tag());
    o.setTag(Tag::None);
}

void DataValue::releaseHeld() noexcept {
    auto drop = [&]<class T>(T*) { std::launder(reinterpret_cast<T*>(m_raw))->~T(); };
    switch (tag()) {
        case Tag::List: drop(static_cast<ListRef*>(nullptr)); break;
        case Tag::Table: drop(static_cast<TableRef*>(nullptr)); break;
        case Tag::Object: drop(static_cast<ObjectRef*>(nullptr)); break;
        case Tag::LongText: drop(static_cast<LongTextRef*>(nullptr)); break;
        default: break;
    }
    setTag(Tag::None);
}

// Expects a value with no live pointer. A text of 22 bytes fills bytes 0 to 21 with its length in
// byte 22; one of 23 bytes goes to a shared string.
void DataValue::setText(std::string_view s) {
    if (s.size() <= kInlineText) {
        // An empty view may carry a null data pointer, which memcpy must not be given.
        if (!s.empty()) std::memcpy(m_raw, s.data(), s.size());
        m_raw[kLengthAt] = static_cast<unsigned char>(s.size());
        setTag(Tag::Text);
    } else {
        new (m_raw) LongTextRef(std::make_shared<const std::string>(s));
        setTag(Tag::LongText);
    }
}

DataValue::DataValue(std::string s) {
    if (s.size() <= kInlineText) {
        setText(s);
    } else {
        new (m_raw) LongTextRef(std::make_shared<const std::string>(std::move(s)));
        setTag(Tag::LongText);
    }
}
DataValue::DataValue(std::string_view s) { setText(s); }

DataValue::DataValue(ListRef l) {
    // A null reference leaves the value None, so a List, Table or Object tag promises a non-null
    // pointer, which appendText relies on.
    if (!l) return;
    new (m_raw) ListRef(std::move(l));
    setTag(Tag::List);
}
DataValue::DataValue(TableRef t) {
    if (!t) return;
    new (m_raw) TableRef(std::move(t));
    setTag(Tag::Table);
}
// The unused int sets this apart from the public template constructor, which converts its pointer
// to ObjectRef and delegates here.
DataValue::DataValue(ObjectRef o, int) {
    if (!o) return;
    new (m_raw) ObjectRef(std::move(o));
    setTag(Tag::Object);
}

DataValue DataValue::list(DataList items) { return DataValue(std::make_shared<DataList>(std::move(items))); }
DataValue DataValue::list(std::initializer_list<DataValue> items) { return list(DataList(items)); }
DataValue DataValue::table() { return DataValue(std::make_shared<DataTable>()); }
DataValue DataValue::table(std::initializer_list<std::pair<std::string, DataValue>> entries) {
    return DataValue(std::make_shared<DataTable>(entries));
}

std::string_view DataValue::text() const {
    // An inline text is viewed inside this very object, so the view dies with it even when a copy
    // lives on.
    if (tag() == Tag::Text) return {reinterpret_cast<const char*>(m_raw), m_raw[kLengthAt]};
    if (tag() == Tag::LongText) return *held<LongTextRef>();
    return {};
}
const ListRef& DataValue::listRef() const { return isList() ? held<ListRef>() : kNoList; }
const TableRef& DataValue::tableRef() const { return isTable() ? held<TableRef>() : kNoTable; }
const ObjectRef& DataValue::objectRef() const { return isObject() ? held<ObjectRef>() : kNoObject; }

std::optional<double> DataValue::numberOf() const {
    double d;
    switch (kind()) {
        case Kind::Int: return static_cast<double>(intValue());
        case Kind::Real: d = realValue(); break;
        case Kind::Text: d = parseNumber(text()); break;
        // None and Bool give nothing here, whereas toNumber reads them as 0 and 0 or 1.
        default: return std::nullopt;
    }
    // parseNumber reports a text that is no number as NaN, so this check catches that case too.
    if (std::isnan(d)) return std::nullopt;
    return d;
}

double DataValue::toNumber() const {
    switch (kind()) {
        case Kind::None: return 0.0;
        case Kind::Int: return static_cast<double>(intValue());
        case Kind::Real: return realValue();
        case Kind::Text: return parseNumber(text());
        case Kind::Bool: return boolValue() ? 1.0 : 0.0;
        default: return std::numeric_limits<double>::quiet_NaN();
    }
}

void DataValue::appendText(std::string& out) const {
    switch (kind()) {
        case Kind::None: return;
        case Kind::Int: {
            // The longest 64-bit value, with its sign, takes 20 characters, so to_chars cannot run
            // out of room.
            char buf[24];
            auto r = std::to_chars(buf, buf + sizeof buf, intValue());
            out.append(buf, r.ptr);
            return;
        }
        case Kind::Real: out += WireValue(realValue()).toText(); return;
        case Kind::Text: out += text(); return;
        case Kind::Bool: out += boolValue() ? "true" : "false"; return;
        // A None element adds nothing between its commas: 1, None, 2 gives "1,,2".
        case Kind::List: {
            bool first = true;
            for (const auto& v : *listPtr()) {
                if (!first) out.push_back(',');
                first = false;
                v.appendText(out);
            }
            return;
        }
        case Kind::Table: out += "[object Object]"; return;
        case Kind::Object: out += "[object " + objectRef()->memberTable().className() + "]"; return;
    }
}

std::string DataValue::toText() const {
    if (isText()) return std::string(text());
    std::string out;
    appendText(out);
    return out;
}

bool DataValue::operator==(const DataValue& o) const {
    if (isNumber() && o.isNumber()) {
        // Two integers compare exactly; a mixed pair goes through double, so the integer
        // 9007199254740993 equals the real 9007199254740992.
        if (isInt() && o.isInt()) return intValue() == o.intValue();
        return toNumber() == o.toNumber();
    }
    if (kind() != o.kind()) return false;
    switch (kind()) {
        case Kind::Text: return text() == o.text();
        case Kind::Bool: return boolValue() == o.boolValue();
        case Kind::List: return listRef() == o.listRef();
        case Kind::Table: return tableRef() == o.tableRef();
        case Kind::Object: return objectRef() == o.objectRef();
        default: return true;  // None
    }
}

double DataValue::parseNumber(std::string_view t) {
    std::size_t b = 0, e = t.size();
    while (b < e && isBlank(t[b])) ++b;
    while (e > b && isBlank(t[e - 1])) --e;
    if (b == e) return 0.0;
    if (t[b] == '+') {
        ++b;
        // from_chars takes no leading plus, so it was skipped; a second sign is refused here, or
        // "+-5" would read as -5.
        if (b == e || t[b] == '-' || t[b] == '+') return std::numeric_limits<double>::quiet_NaN();
    }
    std::string_view s = t.substr(b, e - b);
    // Only decimal forms: from_chars would also take "inf", "nan" and hexadecimal digits.
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return std::numeric_limits<double>::quiet_NaN();
    double d = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), d, std::chars_format::general);
    // A text parsed only in part, such as "1.2.3" stopping after 1.2, is no number.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) {
        if (r.ec == std::errc::result_out_of_range && r.ptr == s.data() + s.size())
            return s[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return std::numeric_limits<double>::quiet_NaN();
    }
    return d;
}

int DataValue::compareText(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    const int c = n ? std::memcmp(a.data(), b.data(), n) : 0;
    if (c == 0) return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
    while (a[i] == b[i]) ++i;
    // Both differ inside one character: compare from its start. UTF-8 byte order is code point
    // order, which differs from UTF-16 order only between supplementary characters (surrogate
    // pairs, 0xD800..) and characters from U+E000 on.
    while (i > 0 && (static_cast<unsigned char>(a[i]) & 0xC0) == 0x80) --i;
    std::size_t la = 0, lb = 0;
    const char32_t ca = decodeAt(a, i, &la), cb = decodeAt(b, i, &lb);
    // U+1F600 gives 0xD83D and so sorts before U+E000, although its code point is larger.
    const std::uint32_t ua = firstUnit(ca), ub = firstUnit(cb);
    if (ua != ub) return ua < ub ? -1 : 1;
    // Supplementary characters can share a first unit; their code point order is then the order of
    // the second units.
    return ca < cb ? -1 : ca > cb ? 1 : 0;
}

std::string DataValue::upperText(std::string_view t) {
    std::string out;
    out.reserve(t.size());
    const std::ctype<wchar_t>* facet = nullptr;
    for (std::size_t i = 0; i < t.size();) {
        const auto b = static_cast<unsigned char>(t[i]);
        if (b < 0x80) {
            out.push_back(b >= 'a' && b <= 'z' ? static_cast<char>(b - 32) : static_cast<char>(b));
            ++i;
            continue;
        }
        std::size_t len = 1;
        const char32_t cp = decodeAt(t, i, &len);
        // A stray or cut-off byte is copied as it stands; encoding its value would turn it into
        // two bytes.
        if (len == 1) {
            out.push_back(t[i]);
            ++i;
            continue;
        }
        // Fetched at the first character beyond ASCII, so plain ASCII texts never touch the
        // locale.
        if (!facet) facet = wideCase();
        const char32_t up = facet ? static_cast<char32_t>(facet->toupper(static_cast<wchar_t>(cp))) : cp;
        appendUtf8(out, up);
        i += len;
    }
    return out;
}

}  // namespace velmora
