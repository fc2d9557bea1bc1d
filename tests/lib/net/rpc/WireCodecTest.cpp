/*
 * These tests pin the byte format that ZDataPackager writes and reads for WireValue, and the value
 * semantics of WireValue itself. Bytes are spelled as hex text: the encode helper turns a value
 * into such text, decode turns it back, and tests that expect a failure drive a packager directly.
 * Later tests read several replies in a row, let the decoded values end and read again, because
 * storage left by ended values is reused and must not show up in new ones. Packagers are local to
 * each test, but BINARY_COMPRESS is static, so a test that switches it off sets it back on before
 * the next one runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "RpcTestUtil.hpp"
#include "lib/net/rpc/WireValue.hpp"
#include "lib/net/rpc/ZCloner.hpp"
#include "lib/net/rpc/ZDataPackager.hpp"
#include "lib/net/rpc/ZTypeData.hpp"
#include "rt/bytes/Zlib.hpp"

using namespace velmora;
using velmora::rpctest::hex;
using velmora::rpctest::toHex;

namespace {

// Keys are written in the client's tagged form unless told otherwise. The check inside is an
// EXPECT, so a refused write is reported and the text of whatever was written still comes back for
// comparison.
std::string encode(const WireValue& v, ZDataPackager::KeyForm keys = ZDataPackager::KeyForm::Tagged) {
    ZDataPackager p;
    p.setWriteKeyForm(keys);
    EXPECT_TRUE(p.writeVars(v));
    return toHex(p.data().bytes());
}

// The default key form is Bare, the opposite of encode's default: an object encoded with both
// defaults does not match what this reads, so one side has to name its form. Values without
// objects are the same in both forms. When consumed is given it receives the position after the
// value, which shows whether trailing bytes were left alone.
WireValue decode(const std::string& bytes, ZDataPackager::KeyForm keys = ZDataPackager::KeyForm::Bare,
                 std::size_t* consumed = nullptr) {
    ZDataPackager p(hex(bytes));
    p.setReadKeyForm(keys);
    WireValue v = p.readVars();
    // This makes the helper fit for well-formed input only. Tests of refused input build their own
    // packager, since going through here would count the expected failure as a test failure.
    EXPECT_FALSE(p.failed()) << bytes << ": " << p.failure();
    if (consumed) *consumed = p.data().position();
    return v;
}

// NaN is unequal to itself, so tests that use it check with isnan or by bytes, not with EXPECT_EQ
// on the number.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The bytes are compared as text with toHex output, so they must be spelled the same way: upper
// case pairs with one space between them.
struct Vector {
    const char* name;
    WireValue value;
    const char* bytes;
};

// Values whose bytes are fixed in both directions (client writer, client reader).
TEST(WireCodec, VectorsEncodeAndDecode) {
    // Whole numbers from 0 to 4294967295 take tag 0, negative ones down to -2147483648 take tag 1,
    // and the rest become a double under tag 2. For example -5 is written as 2^32 - 5 = FF FF FF
    // FB, while 2^32 itself no longer fits and becomes 41 F0 and six zero bytes. Text carries a
    // 16-bit length in bytes, not characters: two characters of three UTF-8 bytes each give 00 06.
    const std::vector<Vector> vectors = {
        {"zero", 0, "00 00 00 00 00"},
        {"25", 25, "00 00 00 00 19"},
        {"max uint", 4294967295LL, "00 FF FF FF FF"},
        {"minus five", -5, "01 FF FF FF FB"},
        {"min int", -2147483648LL, "01 80 00 00 00"},
        {"one and a half", 1.5, "02 3F F8 00 00 00 00 00 00"},
        {"2.5", 2.5, "02 40 04 00 00 00 00 00 00"},
        {"2^32 is a number", 4294967296LL, "02 41 F0 00 00 00 00 00 00"},
        {"-2^31-1 is a number", -2147483649LL, "02 C1 E0 00 00 00 20 00 00"},
        {"empty text", "", "03 00 00"},
        {"EN", "EN", "03 00 02 45 4E"},
        {"two japanese chars count 6 bytes", "\xE3\x81\x84\xE3\x81\x88", "03 00 06 E3 81 84 E3 81 88"},
        {"empty array", WireValue::array(), "05 00 00 00 00"},
        {"result [25, 600]", WireValue::array({25, 600}), "05 00 00 00 02 00 00 00 00 19 00 00 00 02 58"},
        {"reply of one call", WireValue::array({WireValue::array({25, 600})}),
         "05 00 00 00 01 05 00 00 00 02 00 00 00 00 19 00 00 00 02 58"},
        {"nested mixed", WireValue::array({"x", -1, WireValue::array({})}),
         "05 00 00 00 03 03 00 01 78 01 FF FF FF FF 05 00 00 00 00"},
    };
    for (const auto& v : vectors) {
        SCOPED_TRACE(v.name);
        EXPECT_EQ(encode(v.value), v.bytes);
        std::size_t used = 0;
        EXPECT_EQ(decode(v.bytes, ZDataPackager::KeyForm::Bare, &used), v.value);
        // Equal values alone would not notice a reader that stops early or runs on, so the
        // consumed count is held against the full length.
        EXPECT_EQ(used, hex(v.bytes).size());
    }
}

// The number written for a numeric value depends on its value only, never on the kind it was read with.
TEST(WireCodec, NumberTagChoice) {
    // The values sit on both sides of each limit: 4294967295.0 is still tag 0 although it was made
    // as a double, and 4294967296.0 is tag 2. Negative zero goes out as the unsigned 0, so its
    // sign does not reach the wire; the comparison below still holds because -0.0 == 0.0.
    const std::vector<std::pair<WireValue, std::uint8_t>> cases = {
        {WireValue::number(0.0), 0},         {WireValue::number(-0.0), 0},       {WireValue::number(4294967295.0), 0},
        {WireValue::number(4294967296.0), 2}, {WireValue::number(-1.0), 1},       {WireValue::int32(7), 0},
        {WireValue::number(-2147483648.0), 1}, {WireValue::number(-2147483649.0), 2}, {WireValue::number(0.25), 2},
        {WireValue::number(kNaN), 2},         {WireValue::number(kInf), 2},       {WireValue::number(-kInf), 2},
        {WireValue::uint32(0xFFFFFFFFu), 0},  {WireValue(1e300), 2},
    };
    for (const auto& [v, tag] : cases) {
        SCOPED_TRACE(v.toString());
        ZDataPackager p;
        ASSERT_TRUE(p.writeVars(v));
        // Stops the test before the first byte is looked at, since indexing an empty vector is
        // undefined.
        ASSERT_FALSE(p.data().bytes().empty());
        EXPECT_EQ(p.data().bytes()[0], tag);
        ZDataPackager r(p.data().bytes());
        const WireValue back = r.readVars();
        // The sign and payload of a NaN are not compared, only that a NaN comes back as one.
        if (std::isnan(v.asNumber())) {
            EXPECT_TRUE(std::isnan(back.asNumber()));
        } else {
            EXPECT_EQ(back.asNumber(), v.asNumber()) << "value survives";
        }
    }
}

// Booleans and absent values have no fields: each is an empty object, counted once by its array.
TEST(WireCodec, NoneAndObjectForms) {
    EXPECT_EQ(encode(WireValue()), "06 00 00 00 00");
    // The count is 3 although two of the elements carry nothing: each None still takes its five
    // bytes, so the 1 stays at index 2.
    EXPECT_EQ(encode(WireValue::array({WireValue(), nullptr, 1})),
              "05 00 00 00 03 06 00 00 00 00 06 00 00 00 00 00 00 00 00 01");
    EXPECT_EQ(encode(WireValue::object()), "06 00 00 00 00");

    const WireValue a1 = WireValue::object({{"a", 1}});
    // The client writes keys with a tag and a 32-bit length; a server writes them bare.
    EXPECT_EQ(encode(a1), "06 00 00 00 01 03 00 00 00 01 61 00 00 00 00 01");
    // The same object without the 03 before its key, so one byte less per field. The 32-bit key
    // length stays.
    EXPECT_EQ(encode(a1, ZDataPackager::KeyForm::Bare), "06 00 00 00 01 00 00 00 01 61 00 00 00 00 01");
    // The bytes do not say which key form they use, so the reader has to be set to the right one:
    // Bare here, Tagged in the next check.
    EXPECT_EQ(decode("06 00 00 00 01 00 00 00 01 61 00 00 00 00 01"), a1);
    EXPECT_EQ(decode("06 00 00 00 01 03 00 00 00 01 61 00 00 00 00 01", ZDataPackager::KeyForm::Tagged), a1);
    // Field order is kept as read; nested objects use the same key form at every depth.
    const WireValue nested = decode(
        "06 00 00 00 02 00 00 00 01 7A 03 00 01 5A 00 00 00 01 62 06 00 00 00 01 00 00 00 01 63 01 FF FF FF FF");
    // Guards the two indexed lookups below. The field values use the ordinary text form with tag
    // and 16-bit length (03 00 01 5A is "Z") even though the keys around them are bare.
    ASSERT_EQ(nested.size(), 2u);
    // The key z comes before b, so a reader that sorted its fields would fail here.
    EXPECT_EQ(nested.fields()[0].key, "z");
    EXPECT_EQ(nested.fields()[1].key, "b");
    EXPECT_EQ(nested.field("b").field("c").asInt(), -1);
    // Looking up an absent key gives None, which lets lookups be chained without testing each
    // step.
    EXPECT_TRUE(nested.field("missing").isNone());
}

TEST(WireCodec, ErrorValues) {
    // A per-call failure inside a results array.
    const WireValue v = decode("05 00 00 00 02 00 00 00 00 01 07 00 00 00 64 00 02 4E 6F");
    // The element is tag 07, a 32-bit id (00 00 00 64 is 100) and a text with a 16-bit length and
    // no tag of its own. Such an error is an ordinary element: the read as a whole succeeds,
    // unlike the failures in MalformedInputIsAnErrorValue, where failed() is set as well.
    ASSERT_TRUE(v[1].isError());
    EXPECT_EQ(v[1].error(), ZRPCError(100, "No"));
    EXPECT_EQ(v[0].asInt(), 1);
    // A server writes the same form back.
    EXPECT_EQ(encode(WireValue::array({1, ZRPCError(100, "No")})), "05 00 00 00 02 00 00 00 00 01 07 00 00 00 64 00 02 4E 6F");
    EXPECT_EQ(ZRPCError(800, "x").toString(), "Error ID:800    Message:x");
}

TEST(WireCodec, UnknownTagIsNoneAndConsumesOneByte) {
    // The bytes after the tag show that nothing of them is taken: of 0A 01 02 the reader uses the
    // 0A and leaves 01 02 for the next read.
    for (const char* b : {"0A 01 02", "14", "15 FF", "FF"}) {
        SCOPED_TRACE(b);
        std::size_t used = 0;
        EXPECT_TRUE(decode(b, ZDataPackager::KeyForm::Bare, &used).isNone());
        EXPECT_EQ(used, 1u);
    }
    // Inside an array an unknown tag is one None element.
    const WireValue a = decode("05 00 00 00 02 0A 00 00 00 00 07");
    // After the 0A the reader goes on at once with 00 00 00 00 07, so the array's count of 2 is
    // met by a None and a 7.
    EXPECT_TRUE(a[0].isNone());
    EXPECT_EQ(a[1].asInt(), 7);
}

TEST(WireCodec, ForcedTags) {
    // A forced tag makes the value fit the tag instead of the tag following the value. Whole
    // numbers wrap at 32 bits: -1 becomes FF FF FF FF, 2^32 + 5 leaves 5, and 4294967295 as a
    // signed number has the same bits as -1. NaN has no whole part and becomes 0, and the number
    // 12 forced to text gives the digits 31 32.
    const std::vector<std::pair<ZTypeData, const char*>> cases = {
        {ZTypeData(ZDataFormat::TYPE_UINT, -1), "00 FF FF FF FF"},
        {ZTypeData(ZDataFormat::TYPE_UINT, 4294967296.0 + 5), "00 00 00 00 05"},
        {ZTypeData(ZDataFormat::TYPE_INT, 4294967295LL), "01 FF FF FF FF"},
        {ZTypeData(ZDataFormat::TYPE_INT, 7), "01 00 00 00 07"},
        {ZTypeData(ZDataFormat::TYPE_NUMBER, 1), "02 3F F0 00 00 00 00 00 00"},
        {ZTypeData(ZDataFormat::TYPE_STRING, 12), "03 00 02 31 32"},
        {ZTypeData(ZDataFormat::TYPE_UINT, kNaN), "00 00 00 00 00"},
        {ZTypeData(ZDataFormat::TYPE_ARRAY, WireValue::array({1})), "05 00 00 00 01 00 00 00 00 01"},
        {ZTypeData(ZDataFormat::TYPE_OBJECT, WireValue()), "06 00 00 00 00"},
    };
    for (const auto& [t, bytes] : cases) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(encode(t), bytes);
    }
    ZTypeData t(ZDataFormat::TYPE_INT, 3);
    EXPECT_EQ(t.type(), 1);
    EXPECT_EQ(t.toString(), "3");
    // The type stays when the value is replaced, and the text "9" is converted to suit it, so the
    // next line expects a signed 9 and not a text.
    t.setValue("9");
    EXPECT_EQ(encode(t), "01 00 00 00 09");
    // Tags above 6 cannot be forced: the value is written by its kind.
    EXPECT_EQ(encode(ZTypeData(ZDataFormat::TYPE_ERROR, 5)), "00 00 00 00 05");
}

TEST(WireCodec, BinaryBlocks) {
    const WireValue::Bytes block = {1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9, 9, 9, 9, 9, 9};
    const WireValue v = WireValue::bytes(block);
    ZDataPackager p;
    ASSERT_TRUE(p.writeVars(v));
    EXPECT_EQ(v.bytesValue(), block) << "the caller's block is unchanged";
    const auto& out = p.data().bytes();
    // Tag and 32-bit length make a five-byte header. Without this check begin() + 5 below could
    // lie past the end.
    ASSERT_GE(out.size(), 5u);
    EXPECT_EQ(out[0], ZDataFormat::TYPE_BINARY);
    const auto packed = rt::zlib::compress(block);
    // The expected stream comes from the same compress call, so the test does not depend on the
    // exact bytes zlib produces.
    EXPECT_EQ(std::vector<std::uint8_t>(out.begin() + 5, out.end()), packed) << "zlib form on the wire";
    ZDataPackager r(out);
    EXPECT_EQ(r.readVars(), v);

    // An empty block is just the length 0 with no zlib stream behind it, and the reader accepts
    // that even while compression is on.
    EXPECT_EQ(encode(WireValue::bytes({})), "04 00 00 00 00");
    EXPECT_EQ(decode("04 00 00 00 00"), WireValue::bytes({}));

    // The flag is shared by writers and readers and acts at the moment of each call. With it off,
    // AB CD goes out and comes back as it is, although it is not a zlib stream. The checks up to
    // the restoring line are EXPECTs, so that line is reached even when one of them fails.
    ZDataPackager::BINARY_COMPRESS = false;
    EXPECT_EQ(encode(WireValue::bytes({0xAB, 0xCD})), "04 00 00 00 02 AB CD");
    EXPECT_EQ(decode("04 00 00 00 02 AB CD"), WireValue::bytes({0xAB, 0xCD}));
    ZDataPackager::BINARY_COMPRESS = true;
}

TEST(WireCodec, LongTextsCannotBeWritten) {
    // 65535 is the largest number a 16-bit length can hold, so one byte more has no form on the
    // wire.
    const std::string ok(65535, 'a');
    const std::string tooLong(65536, 'a');
    ZDataPackager p;
    EXPECT_TRUE(p.writeUTFString(ok));
    // One byte of tag, two of length and 65535 of text make 65538.
    EXPECT_EQ(p.data().length(), 65538u);
    // The packager already holds a good text, so the failed writes below must take back their own
    // bytes without touching what came before.
    const auto before = p.data().bytes();
    EXPECT_FALSE(p.writeUTFString(tooLong));
    // The bad text lies two arrays deep, after elements that could be written, so the writer has
    // to undo a partly written value and not just refuse the text.
    EXPECT_FALSE(p.writeVars(WireValue::array({1, "fine", WireValue::array({tooLong})})));
    EXPECT_FALSE(p.writeVars(WireValue::object({{"k", tooLong}})));
    EXPECT_FALSE(p.writeError(ZRPCError(1, tooLong)));
    EXPECT_EQ(p.data().bytes(), before) << "a failed write leaves nothing behind";
    EXPECT_EQ(p.data().position(), before.size());
    // The key form of objects has a 32-bit length: long keys are fine.
    EXPECT_TRUE(p.writeVars(WireValue::object({{tooLong, 1}})));
}

TEST(WireCodec, ReadersWithAndWithoutTag) {
    // Four values back to back: "hi" with a 16-bit length, "hi" with a 32-bit length, the error
    // 801 (00 00 03 21) with text "y", and a bare 7. Each reader must stop exactly at the start of
    // the next one, so the calls below have to keep this order.
    ZDataPackager p(hex("03 00 02 68 69 03 00 00 00 02 68 69 07 00 00 03 21 00 01 79 00 00 00 07"));
    EXPECT_EQ(p.readUTFString(true), "hi");
    // readString takes the 32-bit length and readUTFString the 16-bit one. Swapping them would
    // read 00 00 as an empty text and leave the position in the middle of a value.
    EXPECT_EQ(p.readString(true), "hi");
    const auto e = p.readError(true);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(*e, ZRPCError(801, "y"));
    // readUint and readInt take the four bytes alone and expect no tag in front of them.
    EXPECT_EQ(p.readUint(), 7u);
    // The end of data shows as an empty optional, so it cannot be mistaken for a 0 that was really
    // sent.
    EXPECT_FALSE(p.readUint().has_value()) << "end of data";
    p.reset();
    EXPECT_EQ(p.data().position(), 0u);
    p.setData(rt::ByteArray(hex("FF FF FF FB")));
    EXPECT_EQ(p.readInt(), -5);
}

// A text that is all there reads at once; a short one is refused with what is missing and where,
// the position left alone.
TEST(WireCodec, TextReadersAtTheEndOfData) {
    // An empty optional in text means the read is refused; an empty text is a valid result, as in
    // the 00 00 case. The position is the one after the call, and failure is empty when the read
    // succeeds.
    struct Case {
        const char* bytes;
        bool skipTag;
        std::optional<std::string> text;
        std::size_t position;
        const char* failure;
    };
    // The byte named in a failure is where the missing part should begin, not where the position
    // ends up. In 03 00 02 68 the tag and length take bytes 0 to 2 and the text would start at 3,
    // so the message says byte 3 while the position goes back to 0. In 03 00 the two-byte length
    // starts at byte 1 and is cut there.
    const std::vector<Case> cases = {
        {"03 00 02 68 69", true, "hi", 5, ""},
        {"00 02 68 69 03", false, "hi", 4, ""},
        {"00 00", false, "", 2, ""},
        {"03 00 02 68", true, std::nullopt, 0, "length beyond the data at byte 3"},
        {"00 03 68 69", false, std::nullopt, 0, "length beyond the data at byte 2"},
        {"03 00", true, std::nullopt, 0, "end of data at byte 1"},
        {"03", true, std::nullopt, 0, "end of data at byte 1"},
        {"", true, std::nullopt, 0, "end of data at byte 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        ZDataPackager p(hex(c.bytes));
        EXPECT_EQ(p.readUTFString(c.skipTag), c.text);
        EXPECT_EQ(p.data().position(), c.position);
        EXPECT_EQ(p.failure(), c.failure);
    }
    // Past the end of the data nothing is read either, however far past.
    for (std::size_t at : {std::size_t{5}, std::numeric_limits<std::size_t>::max()}) {
        ZDataPackager past(hex("00 01 61"));
        // A position past the end is accepted as given. With the largest size_t, adding even a
        // small length would wrap round to a low number, so a reader that compared position plus
        // length with the size would wrongly go ahead.
        past.data().setPosition(at);
        EXPECT_FALSE(past.readUTFString(true).has_value());
        EXPECT_FALSE(past.readUTFString().has_value());
        EXPECT_EQ(past.data().position(), at);
    }
}

// Reading an array's elements into storage of the caller's gives what readArray gives, the same
// failure and position, and leaves nothing of a failed read in the storage.
TEST(WireCodec, ArrayItemsReadAsArraysRead) {
    // The inputs mix arrays that read to the end, one of them followed by a spare 09, with ones
    // that are cut short, claim too many elements, hold a bad binary block deep inside or do not
    // start with the array tag.
    const std::vector<std::string> inputs = {
        "05 00 00 00 03 00 00 00 00 01 03 00 01 61 05 00 00 00 01 02 3F F8 00 00 00 00 00 00 00 00 00 00 09",
        "05 00 00 00 00",
        "05 00 00 00 02 06 00 00 00 01 03 00 00 00 01 6B 00 00 00 00 02 07 00 00 00 05 00 01 65",
        "05 00 00 00 02 00 00 00 00 01 00 00",
        "05 00 00 00 01 03 00 09 61",
        "05 FF FF FF FF 00",
        "05 00 00 00 01 05 00 00 00 01 05 00 00 00 01 04 00 00 00 03 01 02 03",
        "00 00 00 00 01",
    };
    for (const auto& in : inputs) {
        SCOPED_TRACE(in);
        for (bool skipTag : {true, false}) {
            // Dropping three characters removes the first byte and the space after it, so the
            // untagged run starts at the element count.
            const auto bytes = hex(skipTag ? in : in.substr(3));
            ZDataPackager whole(bytes), items(bytes);
            // The third input holds an object whose key has the 03 tag, so both packagers need
            // this form to get past it.
            whole.setReadKeyForm(ZDataPackager::KeyForm::Tagged);
            items.setReadKeyForm(ZDataPackager::KeyForm::Tagged);
            const auto expected = whole.readArray(skipTag);
            // A stale element in the storage shows whether the call really clears it, on success
            // as well as on failure.
            WireValue::Array got = {"left over from before"};
            const bool ok = items.readArrayItems(got, skipTag);
            EXPECT_EQ(ok, expected.has_value());
            // When the read fails the storage must be empty, which compares equal to an empty
            // array. Elements read before the failure may not stay behind.
            EXPECT_EQ(WireValue::array(got), expected ? *expected : WireValue::array());
            EXPECT_EQ(items.data().position(), whole.data().position());
            EXPECT_EQ(items.failure(), whole.failure());
        }
    }
}

// The bytes are a std::string because one case is put together at run time.
struct Malformed {
    const char* name;
    std::string bytes;
};

// Short, lying or hostile input is an error value, never a crash or a huge allocation.
TEST(WireCodec, MalformedInputIsAnErrorValue) {
    // 65 arrays with one element each around a single number: one level more than the reader
    // takes. DepthLimitIsExact checks both sides of that limit.
    std::string deep;
    for (int i = 0; i < 65; ++i) deep += "05 00 00 00 01 ";
    deep += "00 00 00 00 01";
    // Several cases carry a length or count larger than what follows, such as a text of 5 with 2
    // bytes present or an array of 4294967295 elements with one byte left. Such a number has to be
    // held against the remaining data before storage is made for it. Others are sound on the
    // outside and break within an element, so the failure has to travel up through the containers.
    const std::vector<Malformed> cases = {
        {"empty", ""},
        {"short uint", "00 00 00"},
        {"short int", "01 FF"},
        {"short double", "02 3F F8 00"},
        {"text longer than data", "03 00 05 61 62"},
        {"text length cut", "03 00"},
        {"binary longer than data", "04 00 00 00 10 78 9C"},
        {"binary not zlib", "04 00 00 00 03 01 02 03"},
        {"array count beyond data", "05 FF FF FF FF 00"},
        {"array truncated element", "05 00 00 00 02 00 00 00 00 01 00 00"},
        {"object count beyond data", "06 7F FF FF FF 00 00 00 01 61"},
        {"object key beyond data", "06 00 00 00 01 FF FF FF F0 61 00 00 00 00 01"},
        {"object value missing", "06 00 00 00 01 00 00 00 01 61"},
        {"error message cut", "07 00 00 00 01 00 09 61"},
        {"too deep", deep},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZDataPackager p(hex(c.bytes));
        const WireValue v = p.readVars();
        EXPECT_TRUE(p.failed());
        EXPECT_FALSE(p.failure().empty());
        // Stops here if the value is of another kind, since the next line looks at the error
        // inside it.
        ASSERT_TRUE(v.isError());
        EXPECT_EQ(v.error().id(), ZRPCError::CONNECT_FAIL_ID);
        // The reader may have gone deep into the data before it failed. Going back to the start
        // means a caller finds the packager as it was before the call.
        EXPECT_EQ(p.data().position(), 0u) << "position back at the start of the value";
    }
    // The tagged key form insists on the text tag before each key.
    ZDataPackager t(hex("06 00 00 00 01 05 00 00 00 01 61 00 00 00 00 01"));
    // The byte before the key is 05, not 03. Since the key form is set and not detected, the
    // reader reports a failure instead of trying the bare form.
    t.setReadKeyForm(ZDataPackager::KeyForm::Tagged);
    EXPECT_TRUE(t.readVars().isError());
    EXPECT_TRUE(t.failed());
}

TEST(WireCodec, DepthLimitIsExact) {
    auto nested = [](int n) {
        WireValue v = 1;
        // Each pass wraps the value so far in a new one-element array, so n is the number of
        // arrays around the 1.
        for (int i = 0; i < n; ++i) v = WireValue::array({v});
        return v;
    };
    for (int n : {63, 64, 65}) {
        ZDataPackager w;
        // Writing succeeds for 65 levels too: the limit belongs to the reader, so a value can be
        // written that this same class refuses to read by default.
        ASSERT_TRUE(w.writeVars(nested(n)));
        ZDataPackager r(w.data().bytes());
        const WireValue back = r.readVars();
        // A failure is expected for 65 only; 63 and 64 must come back complete.
        EXPECT_EQ(r.failed(), n > 64) << n;
        if (n <= 64) {
            EXPECT_EQ(back, nested(n));
        }
    }
}

TEST(WireCodec, InflationIsCappedAcrossBlocks) {
    // Each block inflates to 1 MiB; a budget of 2.5 MiB admits two of three.
    const std::vector<std::uint8_t> big(1 << 20, 0);
    // A mebibyte of zeros packs into far fewer bytes, so the size of the input says little about
    // what it grows to. That is why the limit counts inflated bytes.
    const auto packed = rt::zlib::compress(big);
    // With compression on, the blocks would be packed a second time, and reading would give back
    // the small packed form and not reach the limit.
    ZDataPackager::BINARY_COMPRESS = false;  // write the packed bytes as they are
    ZDataPackager w;
    WireValue arr = WireValue::array();
    for (int i = 0; i < 3; ++i) arr.push(WireValue::bytes(packed));
    ASSERT_TRUE(w.writeVars(arr));
    // It has to be on again before the reads, as they would otherwise hand out the packed bytes
    // without inflating them.
    ZDataPackager::BINARY_COMPRESS = true;

    ZDataPackager r(w.data().bytes());
    // (5 * 1048576) / 2 is 2621440 bytes. Two blocks use 2097152 of it, and the third would bring
    // the total to 3145728, so the read fails although each block alone is well within the budget.
    r.setInflateBudget((5u << 20) / 2);
    EXPECT_TRUE(r.readVars().isError());
    EXPECT_NE(r.failure().find("limit"), std::string::npos) << r.failure();

    // The same bytes read without a budget set: the default has room for 3 MiB, so the failure
    // above came from the budget and not from the data.
    ZDataPackager ok(w.data().bytes());
    const WireValue v = ok.readVars();
    ASSERT_FALSE(ok.failed()) << ok.failure();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[2].bytesValue(), big);
}

// One-byte values cannot balloon into an unbounded tree: elements and fields share one budget
// per packager, across reads.
TEST(WireCodec, ValueCountIsCapped) {
    // A five-byte header with the count 10, then ten unknown tags of one byte each that decode to
    // None: 15 bytes in all.
    const std::string tenNones = "05 00 00 00 0A FF FF FF FF FF FF FF FF FF FF";
    ZDataPackager exact(hex(tenNones));
    // Ten elements pass with a limit of exactly 10, so the array around them does not count
    // towards it.
    exact.setMaxValues(10);
    EXPECT_EQ(exact.readVars().size(), 10u);
    EXPECT_FALSE(exact.failed());

    ZDataPackager over(hex(tenNones));
    over.setMaxValues(9);
    EXPECT_TRUE(over.readVars().isError());
    EXPECT_NE(over.failure().find("too many values"), std::string::npos);

    ZDataPackager fields(hex("06 00 00 00 02 00 00 00 01 61 FF 00 00 00 01 62 FF"));
    // Two fields against a limit of 1: fields are counted like elements, even when their values
    // are None.
    fields.setMaxValues(1);
    EXPECT_TRUE(fields.readVars().isError());

    ZDataPackager twice(hex(tenNones + " " + tenNones));
    // The first read uses 10 of the 15 and leaves 5, too few for the second array of 10.
    twice.setMaxValues(15);
    EXPECT_FALSE(twice.readVars().isError());
    EXPECT_TRUE(twice.readVars().isError()) << "the budget is shared by the reads of one packager";

    // The last option is the cap on values, 5 against ten elements. The static form reports
    // through ok as well as through an error value.
    const auto r = ZDataPackager::readVarsFrom(hex(tenNones), {ZDataPackager::KeyForm::Bare, 64, 1 << 20, 5});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.value.isError());
    // A spare byte after the value is not a failure: ok stays true, and consumed is 15 of the 16
    // bytes, so a caller who wants nothing to follow must compare it with the length.
    const auto ok = ZDataPackager::readVarsFrom(hex(tenNones + " 00"));
    ASSERT_TRUE(ok.ok);
    EXPECT_EQ(ok.consumed, 15u);
}

// Values decoded after others ended reuse their buffers: whatever was there before, each decoded
// value holds exactly what was written, however the arrays and texts grow or shrink between reads.
TEST(WireCodec, DecodingAfterOtherValuesEndedGivesExactlyTheWrittenValues) {
    // Builds a text of one repeated character. The lengths differ widely from reply to reply, so a
    // reused buffer is at times too small and at times much larger than needed.
    auto text = [](char c, std::size_t n) { return WireValue(std::string(n, c)); };
    const std::vector<WireValue> replies = {
        WireValue::array({WireValue::array({1, text('a', 40), 2.5}), WireValue::array({text('b', 200), -3})}),
        WireValue::array({WireValue::array({text('c', 17)}), WireValue::array({}), text('d', 16), 7}),
        WireValue::array({WireValue::array({WireValue::array({9, 8, 7, 6, 5, 4, 3}), text('e', 300)}), "short"}),
        WireValue::array({WireValue::array({1}), WireValue::array({1, 2}), WireValue::array({1, 2, 3})}),
    };
    std::vector<std::vector<std::uint8_t>> written;
    for (const auto& r : replies) {
        ZDataPackager p;
        ASSERT_TRUE(p.writeVars(r));
        written.push_back(p.data().bytes());
    }
    // Each result ends with its pass of the loop, before the next read begins. From the second
    // round on, reply 0 is read after reply 3, so that change of shape is covered as well.
    for (int round = 0; round < 3; ++round)
        for (std::size_t i = 0; i < replies.size(); ++i) {
            const auto read = ZDataPackager::readVarsFrom(written[i]);
            EXPECT_EQ(read.value, replies[i]) << "reply " << i << ", round " << round;
        }
    // A decoded value kept while others end and are read again stays as it was.
    const auto kept = ZDataPackager::readVarsFrom(written[0]);
    // These results are dropped at once and their storage may be taken up by the next read. The
    // kept value must not share any of it.
    for (std::size_t i = 1; i < replies.size(); ++i) (void)ZDataPackager::readVarsFrom(written[i]);
    EXPECT_EQ(kept.value, replies[0]);
}

// Keys are written bare because readVarsFrom, called without options, reads them so. The encode
// helper's default would make the objects in the cases below unreadable.
std::vector<std::uint8_t> replyBytes(const WireValue& v) {
    ZDataPackager p;
    p.setWriteKeyForm(ZDataPackager::KeyForm::Bare);
    EXPECT_TRUE(p.writeVars(v));
    return p.data().bytes();
}

// Arrays of numbers and texts that end are kept whole and overwritten by the next read: a reply
// read after another of any other shape holds exactly its own values, element for element.
TEST(WireCodec, RowsReadOverOtherRowsHoldExactlyTheirOwnValues) {
    const auto t = [](char c, std::size_t n) { return WireValue(std::string(n, c)); };
    // Each argument becomes one row of the reply's outer array.
    const auto rows = [](std::initializer_list<WireValue> r) { return WireValue::array(WireValue::Array(r)); };
    // The two replies differ in one respect that the name tells: before is decoded and ended
    // first, then after is read over what it left.
    struct Case {
        const char* name;
        WireValue before, after;
    };
    // A reader that reuses rows could go wrong in each of these ways: keep the tail of a longer
    // text, keep surplus elements of a longer row, or take an old number for a value of another
    // kind. Rows that shrink, grow, go empty or lie at another depth each get a case.
    const std::vector<Case> cases = {
        {"numbers over texts and texts over numbers", rows({WireValue::array({1, "abc", 2.5, -4, t('l', 40)})}),
         rows({WireValue::array({"x", 7, t('m', 30), "y", 3})})},
        {"short texts over long ones and back", rows({WireValue::array({t('a', 40), "s", t('b', 16)})}),
         rows({WireValue::array({"t", t('c', 41), ""})})},
        {"texts beyond what a kept row holds", rows({WireValue::array({t('d', 300), "x"}), WireValue::array({"y"})}),
         rows({WireValue::array({t('e', 20)}), WireValue::array({t('f', 700), t('g', 257)})})},
        {"longer rows and more of them", rows({WireValue::array({1, 2})}),
         rows({WireValue::array({1, 2, 3, 4, 5, "x"}), WireValue::array({6}), WireValue::array({"z", 8})})},
        {"shorter rows and fewer of them", rows({WireValue::array({1, 2, 3, "a", "b"}), WireValue::array({4, 5})}),
         rows({WireValue::array({9})})},
        {"empty rows", rows({WireValue::array({1, "a"}), WireValue::array({})}),
         rows({WireValue::array({}), WireValue::array({})})},
        {"other kinds where numbers and texts were",
         rows({WireValue::array({1, "a", 2, 3, t('h', 20)})}),
         rows({WireValue::array({1, WireValue::array({2, "in"}), WireValue::object({{"k", 1}}), WireValue::bytes({1, 2}),
                                 ZRPCError(5, "bad")})})},
        {"a number kind for every tag", rows({WireValue::array({"a", "b", "c"})}),
         rows({WireValue::array({WireValue::uint32(4000000000u), WireValue::int32(-7), 0.5})})},
        {"rows inside rows", rows({WireValue::array({WireValue::array({1, "a"}), WireValue::array({2, "b"})})}),
         rows({WireValue::array({WireValue::array({"c", 3, 4})}), WireValue::array({WireValue::array({})})})},
        {"tables over tables of other depths",
         rows({WireValue::array({WireValue::array({1, t('a', 40)}), WireValue::array({2})}), WireValue::array({3})}),
         rows({WireValue::array({WireValue::array({WireValue::array({"deep", 4})}), WireValue::array({5, 6, 7})}),
               WireValue::array({WireValue::array({t('b', 20)})}), "last"})},
        {"texts and numbers where tables were and tables where they were not",
         rows({WireValue::array({WireValue::array({1}), "a", WireValue::array({2, "b"}), 3})}),
         rows({WireValue::array({"c", WireValue::array({4, WireValue::array({5})}), 6, WireValue::array({t('d', 30)})})})},
        {"other kinds inside a table",
         rows({WireValue::array({WireValue::array({1, "a"}), WireValue::array({2, 3, 4})})}),
         rows({WireValue::array({WireValue::array({WireValue::object({{"k", WireValue::array({1})}})}),
                                 WireValue::array({ZRPCError(3, "e"), WireValue::bytes({7}), WireValue::array({})})})})},
        {"a long text deep in a table", rows({WireValue::array({WireValue::array({WireValue::array({t('e', 20), 1})})})}),
         rows({WireValue::array({WireValue::array({WireValue::array({t('f', 900), 2, t('g', 300)})})})})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = replyBytes(c.before), after = replyBytes(c.after);
        // In the second round the first reply is itself read over what the second one left, so
        // each pair is tested in both directions.
        for (int round = 0; round < 2; ++round) {
            {
                // The braces matter: first has to be destroyed before the next read, or its rows
                // would still be in use and nothing would be reused.
                const auto first = ZDataPackager::readVarsFrom(before);
                ASSERT_TRUE(first.ok) << first.failure;
                EXPECT_EQ(first.value, c.before);
            }  // ends here: its rows are kept for the read below
            const auto second = ZDataPackager::readVarsFrom(after);
            ASSERT_TRUE(second.ok) << second.failure;
            EXPECT_EQ(second.value, c.after) << "round " << round;
            // A row reused with the wrong length could also throw off the position, which the
            // comparison of values might not show.
            EXPECT_EQ(second.consumed, after.size());
        }
        // And the same shape over itself.
        for (int round = 0; round < 2; ++round) EXPECT_EQ(ZDataPackager::readVarsFrom(after).value, c.after);
    }
}

// A decoded row that is copied, moved out, changed or kept stays a value of its own while others
// end and are read again.
TEST(WireCodec, DecodedRowsThatAreKeptCopiedOrChangedStayAsTheyAre) {
    // Three rows, so that one can be copied, one moved out and one both copied and taken out to be
    // changed.
    const WireValue reply = WireValue::array({WireValue::array({1, "first row text, long enough", 2.5}),
                                              WireValue::array({"second", 3, "x"}), WireValue::array({4, 5})});
    const auto bytes = replyBytes(reply);
    auto read = ZDataPackager::readVarsFrom(bytes);
    ASSERT_TRUE(read.ok);
    const WireValue copied = read.value[0];
    // The row itself leaves the reply here. The reply's later end must not take this row's
    // contents with it.
    WireValue moved = std::move(read.value.mutableItems()[1]);
    WireValue changed = read.value[2];
    // Pushing an array into a row of plain numbers changes its shape. When this copy ends in the
    // loop below, its storage must not spoil the next read.
    changed.push(WireValue::array({"nested"}));
    WireValue changedInPlace = std::move(read.value.mutableItems()[2]);
    // Replaces the 4 of the row [4, 5] with an object, so the row now holds something other than
    // numbers and texts.
    changedInPlace.mutableItems()[0] = WireValue::object({{"k", "v"}});
    read.value = WireValue();  // what is left of the reply ends
    for (int i = 0; i < 3; ++i) {
        // In the first pass the grown row ends right before the read, which makes it a candidate
        // for reuse by that read; in later passes it is already None.
        changed = WireValue();
        const auto again = ZDataPackager::readVarsFrom(bytes);
        EXPECT_EQ(again.value, reply);
    }
    // The three kept values are checked only after the repeated reads, when any storage shared
    // with them would have been overwritten.
    EXPECT_EQ(copied, reply[0]);
    EXPECT_EQ(moved, reply[1]);
    EXPECT_EQ(changedInPlace, WireValue::array({WireValue::object({{"k", "v"}}), 5}));
    changedInPlace = WireValue();  // a changed row ends like any array
    EXPECT_EQ(ZDataPackager::readVarsFrom(bytes).value, reply);
}

// Inside a decoded table a row can be changed through the arrays around it; the table taken
// out, the rest ending and the same reply read again, each keeps its own values.
TEST(WireCodec, RowsChangedInsideADecodedTableStayAsTheyAre) {
    const WireValue reply = WireValue::array(
        {WireValue::array({WireValue::array({1, "a text in a row of a table", 2.5}), WireValue::array({"b", 3})}),
         WireValue::array({WireValue::array({4, 5})}), "tail"});
    const auto bytes = replyBytes(reply);
    // With two reads done first, the one below is made over tables that were already kept and
    // reused, not over fresh storage.
    for (int round = 0; round < 2; ++round) (void)ZDataPackager::readVarsFrom(bytes);  // tables kept and read over
    auto read = ZDataPackager::readVarsFrom(bytes);
    ASSERT_EQ(read.value, reply);
    // This is a reference into the reply, so changes through it go straight into the table. It is
    // used only until that table is moved out a few lines below.
    WireValue& row = read.value.mutableItems()[0].mutableItems()[0];
    row.mutableItems()[1] = WireValue::object({{"k", "v"}});
    // The row grows from three elements to four, beyond the size it was decoded with.
    row.push(WireValue::array({"grown"}));
    // The table leaves with its changed row inside, while the second table and the text remain in
    // the reply until it ends.
    WireValue table = std::move(read.value.mutableItems()[0]);
    const WireValue other = read.value[1];  // a copy of a table that is still kept inside the reply
    read.value = WireValue();
    // The changes must not come through: each new read gives the reply as written, without the
    // object or the added array.
    for (int round = 0; round < 3; ++round) EXPECT_EQ(ZDataPackager::readVarsFrom(bytes).value, reply) << round;
    const WireValue changed = WireValue::array(
        {WireValue::array({1, WireValue::object({{"k", "v"}}), 2.5, WireValue::array({"grown"})}), WireValue::array({"b", 3})});
    EXPECT_EQ(table, changed);
    EXPECT_EQ(other, reply[1]);
    table = WireValue();  // a changed table ends like any array
    for (int round = 0; round < 2; ++round) EXPECT_EQ(ZDataPackager::readVarsFrom(bytes).value, reply) << round;
}

// A read that fails part way through kept rows gives an error and leaves later reads exact.
TEST(WireCodec, FailedReadOverKeptRowsLeavesLaterReadsExact) {
    const WireValue reply = WireValue::array({WireValue::array({1, "a fairly long text in a row", 3}),
                                              WireValue::array({"b", 2.5}),
                                              WireValue::array({WireValue::array({4, "c"}), WireValue::array({5})})});
    const auto bytes = replyBytes(reply);
    (void)ZDataPackager::readVarsFrom(bytes);
    // The reply is 97 bytes, so the cuts are at 96, 89, 48 and 12. They fall in the last number,
    // in the count of the last row [5], in the 3 that ends the first row, and two bytes into the
    // first row's first element.
    for (std::size_t cut : {bytes.size() - 1, bytes.size() - 8, bytes.size() / 2, std::size_t{12}}) {
        SCOPED_TRACE(cut);
        // The span covers the first cut bytes only, so the reader sees a reply that simply stops
        // there.
        ZDataPackager p(std::span<const std::uint8_t>(bytes.data(), cut));
        EXPECT_TRUE(p.readVars().isError());
        EXPECT_EQ(p.data().position(), 0u);
        // A full read after each failure: half-filled rows left by the failed one must not show up
        // in it.
        EXPECT_EQ(ZDataPackager::readVarsFrom(bytes).value, reply);
    }
}

// Values decoded on one thread may end on another, whose own reads then take up what they kept.
TEST(WireCodec, RowsEndingOnAnotherThreadServeThatThreadsReads) {
    const WireValue reply = WireValue::array({WireValue::array({1, "text in a row that is long", 2}),
                                              WireValue::array({"x", 3.5})});
    const WireValue other = WireValue::array({WireValue::array({"other", 9, "kinds", 8, 7})});
    const auto bytes = replyBytes(reply), otherBytes = replyBytes(other);
    WireValue decoded = ZDataPackager::readVarsFrom(bytes).value;
    // The worker only sets these flags and the checks are made after join, which also makes its
    // writes visible to this thread.
    bool sameThere = false, otherThere = false;
    // The value is moved into the lambda, so its storage, made on the main thread, is given up on
    // the worker. The lambda is mutable because v is assigned inside it.
    std::thread worker([&, v = std::move(decoded)]() mutable {
        // Ends the decoded value on the worker before that thread's first read, so the read can
        // take up what it left.
        v = WireValue();
        sameThere = ZDataPackager::readVarsFrom(bytes).value == reply;
        otherThere = ZDataPackager::readVarsFrom(otherBytes).value == other;
        (void)ZDataPackager::readVarsFrom(bytes);  // rows kept when the thread ends
    });
    worker.join();
    EXPECT_TRUE(sameThere);
    EXPECT_TRUE(otherThere);
    // The main thread reads again after the worker and whatever it kept are gone, so nothing here
    // may still depend on that thread's storage.
    EXPECT_EQ(ZDataPackager::readVarsFrom(otherBytes).value, other);
}

TEST(WireValueApi, CopyMoveAndAliasing) {
    const WireValue original = WireValue::array({"text that does not fit a short string", ZRPCError(7, "e"),
                                                 WireValue::bytes({1, 2}), WireValue::object({{"k", 1.5}})});
    WireValue copy = original;
    EXPECT_EQ(copy, original);
    copy.mutableItems()[0] = "changed";
    EXPECT_EQ(original[0].text(), "text that does not fit a short string") << "copies are deep";

    WireValue moved = std::move(copy);
    EXPECT_TRUE(copy.isNone()) << "a moved-from value is None";  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(moved[1].error(), ZRPCError(7, "e"));

    // Assigning a part of a value to the value itself.
    WireValue nested = WireValue::array({WireValue::array({"inner", 2})});
    // The source lies inside the value being assigned to. Releasing the old array first would
    // destroy the source before it is taken, so assignment has to secure the part before letting
    // the rest go.
    nested = nested[0];
    EXPECT_EQ(nested, WireValue::array({"inner", 2}));
    // The same with a move: the text is taken out of the array that the assignment is about to
    // release.
    nested = std::move(nested.mutableItems()[0]);
    EXPECT_EQ(nested, WireValue("inner"));
    WireValue& self = nested;
    // Assigning a value to itself must leave the text as it was and not clear it first.
    nested = self;
    EXPECT_EQ(nested.text(), "inner");

    // Kinds change freely through assignment; forced tags travel with copies.
    WireValue v = ZRPCError(1, "x");
    // The old error's storage has to be released when a plain number takes its place. A whole
    // number that is not negative gets the kind Uint, even when it comes from a signed int.
    v = 5;
    EXPECT_EQ(v.kind(), WireValue::Kind::Uint);
    v = WireValue::bytes({9});
    v = "t";
    EXPECT_EQ(v.text(), "t");
    const WireValue tagged = WireValue(3).withTag(ZDataFormat::TYPE_NUMBER);
    const WireValue tcopy = tagged;
    EXPECT_EQ(tcopy.forcedTag(), ZDataFormat::TYPE_NUMBER);
    // A tag that cannot be forced leaves -1, which stands for no forced tag, instead of keeping
    // the 3 in a form that cannot be written.
    EXPECT_EQ(WireValue(tagged).withTag(99).forcedTag(), -1);
}

// The accessors take a wrong kind, a bad index or unreadable text without throwing: they give
// None, an empty text, NaN or the fallback that the caller passes.
TEST(WireValueApi, AccessorsAreTotal) {
    const WireValue a = WireValue::array({"12", 3.75, -2, WireValue::object({{"k", "v"}})});
    EXPECT_EQ(a[0].asInt(), 12) << "decimal text converts";
    EXPECT_EQ(a[0].text(), "12");
    // 3.75 becomes 3: the fraction is dropped, not rounded.
    EXPECT_EQ(a[1].asInt(), 3);
    EXPECT_EQ(a[2].asNumber(), -2.0);
    EXPECT_EQ(a[3].field("k").text(), "v");
    // The array has four elements, so index 9 is out of range and gives None. None can be indexed
    // in turn, which keeps a chain like a[9][0] valid.
    EXPECT_TRUE(a[9].isNone());
    EXPECT_TRUE(a[9][0].isNone());
    EXPECT_EQ(a[9].asInt(-1), -1);
    EXPECT_TRUE(std::isnan(WireValue("abc").asNumber()));
    // The text must be a number as a whole. The leading 1 is not taken from "1x", so the fallback
    // 5 comes back.
    EXPECT_EQ(WireValue("1x").asInt(5), 5);
    // text() gives only a text that is really there, while toText() converts; mixing them up turns
    // a number into an empty string.
    EXPECT_EQ(WireValue(12).text(), "");
    EXPECT_EQ(WireValue(12).toText(), "12");
    EXPECT_EQ(WireValue(1.5).toText(), "1.5");
    // Large whole numbers are written out in full digits, without an exponent.
    EXPECT_EQ(WireValue(1e15).toText(), "1000000000000000");
    EXPECT_EQ(WireValue().toText(), "");
    EXPECT_EQ(a.toString(), R"(["12",3.75,-2,{"k":"v"}])");

    WireValue o = WireValue::object({{"a", 1}, {"b", 2}});
    // Setting an existing key replaces its value where it stands, and a new key goes to the end.
    // The order is therefore a, b, c with a now 5, and that order is also what the writer sends.
    o.set("a", 5);
    o.set("c", 3);
    ASSERT_EQ(o.size(), 3u);
    EXPECT_EQ(o.fields()[0].key, "a");
    EXPECT_EQ(o.field("a").asInt(), 5);
    EXPECT_EQ(o.fields()[2].key, "c");

    const WireValue copy = ZCloner::clone(a);
    WireValue changed = copy;
    // Changes a copy of the clone: the clone must still equal the source, and the changed copy
    // must differ from it.
    changed.mutableItems()[0] = "13";
    EXPECT_EQ(copy, a) << "clone is independent";
    EXPECT_NE(changed, a);
}

}  // namespace
