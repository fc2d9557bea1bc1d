#pragma once
#include <cstdint>
#include <string>

#include "lib/net/rpc/WireValue.hpp"

namespace velmora {

// Conversions of reply row values shared by the data holders and the dictionary parsers.
class RowReader {
public:
    RowReader() = delete;

    // The value read as an integer (a decimal text converts too); 0 when it is no number.
    static std::int64_t integer(const WireValue& v) { return v.asInt(0); }
    static int int32(const WireValue& v) { return static_cast<int>(v.asInt(0)); }
    // The value as a number; 0 when it is no number.
    static double number(const WireValue& v) {
        double d = v.asNumber();
        return d == d ? d : 0.0;
    }
    // The value read as an integer is non-zero.
    static bool intFlag(const WireValue& v) { return v.asInt(0) != 0; }
    // The value's truth as sent: a non-zero number or a non-empty text.
    static bool truth(const WireValue& v) {
        if (v.isNumber()) {
            double d = v.asNumber();
            return d == d && d != 0;
        }
        if (v.isText()) return !v.text().empty();
        return v.isArray() || (v.isObject() && v.size() > 0) || v.isBytes();
    }
    // The value as text: texts as they are, numbers in their decimal form.
    static std::string text(const WireValue& v) { return v.toText(); }
    // True for -1 as a number or as the text "-1".
    static bool isMinusOne(const WireValue& v) {
        if (v.isText()) return v.text() == "-1";
        return v.isNumber() && v.asNumber() == -1;
    }
    // Hours sent by the server as seconds; -1 stays -1.
    static double hoursToSeconds(const WireValue& v) { return isMinusOne(v) ? -1.0 : number(v) * 3600.0; }
};

}  // namespace velmora
