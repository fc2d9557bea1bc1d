#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "rt/bytes/ByteArray.hpp"

using velmora::rt::ByteArray;

namespace {

std::vector<std::uint8_t> v(std::initializer_list<int> xs) {
    std::vector<std::uint8_t> out;
    for (int x : xs) out.push_back(static_cast<std::uint8_t>(x));
    return out;
}

struct WireCase {
    const char* name;
    std::function<void(ByteArray&)> write;
    std::vector<std::uint8_t> expected;
    std::function<bool(ByteArray&)> readBack;  // true when the value read equals the value written
};

class ByteArrayWire : public ::testing::TestWithParam<WireCase> {};

TEST_P(ByteArrayWire, WritesBigEndianAndReadsBack) {
    const auto& c = GetParam();
    ByteArray b;
    c.write(b);
    EXPECT_EQ(b.bytes(), c.expected);
    EXPECT_EQ(b.position(), c.expected.size());
    EXPECT_EQ(b.bytesAvailable(), 0u);
    b.setPosition(0);
    EXPECT_TRUE(c.readBack(b));
    EXPECT_EQ(b.position(), c.expected.size());
}

TEST_P(ByteArrayWire, OverReadIsAnErrorValueAndKeepsThePosition) {
    const auto& c = GetParam();
    ByteArray full;
    c.write(full);
    // Every truncation of the encoding must fail to read and leave the position where it was.
    for (std::size_t cut = 0; cut < c.expected.size(); ++cut) {
        ByteArray b(std::vector<std::uint8_t>(c.expected.begin(), c.expected.begin() + static_cast<long>(cut)));
        b.setPosition(0);
        EXPECT_FALSE(c.readBack(b)) << "cut at " << cut;
        EXPECT_EQ(b.position(), 0u) << "cut at " << cut;
    }
}

const WireCase kWireCases[] = {
    {"u8", [](ByteArray& b) { b.writeByte(0xAB); }, v({0xAB}),
     [](ByteArray& b) { return b.readUnsignedByte() == std::optional<std::uint8_t>(0xAB); }},
    {"i8", [](ByteArray& b) { b.writeByte(0xFE); }, v({0xFE}),
     [](ByteArray& b) { return b.readByte() == std::optional<std::int8_t>(-2); }},
    {"bool", [](ByteArray& b) { b.writeBoolean(true); }, v({1}),
     [](ByteArray& b) { return b.readBoolean() == std::optional<bool>(true); }},
    {"i16", [](ByteArray& b) { b.writeShort(-2); }, v({0xFF, 0xFE}),
     [](ByteArray& b) { return b.readShort() == std::optional<std::int16_t>(-2); }},
    {"u16", [](ByteArray& b) { b.writeUnsignedShort(0x1234); }, v({0x12, 0x34}),
     [](ByteArray& b) { return b.readUnsignedShort() == std::optional<std::uint16_t>(0x1234); }},
    {"i32", [](ByteArray& b) { b.writeInt(std::numeric_limits<std::int32_t>::min()); }, v({0x80, 0, 0, 0}),
     [](ByteArray& b) { return b.readInt() == std::optional<std::int32_t>(std::numeric_limits<std::int32_t>::min()); }},
    {"u32", [](ByteArray& b) { b.writeUnsignedInt(0xDEADBEEF); }, v({0xDE, 0xAD, 0xBE, 0xEF}),
     [](ByteArray& b) { return b.readUnsignedInt() == std::optional<std::uint32_t>(0xDEADBEEF); }},
    {"f64", [](ByteArray& b) { b.writeDouble(1.5); }, v({0x3F, 0xF8, 0, 0, 0, 0, 0, 0}),
     [](ByteArray& b) { return b.readDouble() == std::optional<double>(1.5); }},
    {"utf16len", [](ByteArray& b) { EXPECT_TRUE(b.writeUTF("h\xC3\xA9")); }, v({0, 3, 'h', 0xC3, 0xA9}),
     [](ByteArray& b) { return b.readUTF() == std::optional<std::string>("h\xC3\xA9"); }},
    {"utf32len", [](ByteArray& b) { b.writeUTF32("ab"); }, v({0, 0, 0, 2, 'a', 'b'}),
     [](ByteArray& b) { return b.readUTF32() == std::optional<std::string>("ab"); }},
    {"utfbytes", [](ByteArray& b) { b.writeUTFBytes("xyz"); }, v({'x', 'y', 'z'}),
     [](ByteArray& b) { return b.readUTFBytes(3) == std::optional<std::string>("xyz"); }},
    {"rawbytes", [](ByteArray& b) { const std::uint8_t d[] = {9, 8, 7}; b.writeBytes(d, 3); }, v({9, 8, 7}),
     [](ByteArray& b) { return b.readBytes(3) == std::optional<std::vector<std::uint8_t>>(v({9, 8, 7})); }},
};

INSTANTIATE_TEST_SUITE_P(Values, ByteArrayWire, ::testing::ValuesIn(kWireCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ByteArray, DoubleSpecialValuesRoundTrip) {
    ByteArray b;
    b.writeDouble(std::numeric_limits<double>::infinity());
    b.writeDouble(-0.0);
    b.writeDouble(std::numeric_limits<double>::quiet_NaN());
    b.setPosition(0);
    EXPECT_EQ(b.readDouble(), std::numeric_limits<double>::infinity());
    auto negZero = b.readDouble();
    ASSERT_TRUE(negZero);
    EXPECT_TRUE(std::signbit(*negZero));
    auto nan = b.readDouble();
    ASSERT_TRUE(nan);
    EXPECT_TRUE(std::isnan(*nan));
    EXPECT_FALSE(b.readDouble());
}

TEST(ByteArray, WriteUTFRefusesOverLongTextAndWritesNothing) {
    ByteArray b;
    b.writeByte(7);
    EXPECT_TRUE(b.writeUTF(std::string(65535, 'a')));
    EXPECT_EQ(b.length(), 1u + 2u + 65535u);
    const auto before = b.bytes();
    EXPECT_FALSE(b.writeUTF(std::string(65536, 'a')));
    EXPECT_EQ(b.bytes(), before);
    EXPECT_EQ(b.position(), before.size());
    // The 32-bit form takes it.
    b.writeUTF32(std::string(70000, 'b'));
    b.setPosition(before.size());
    auto s = b.readUTF32();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->size(), 70000u);
}

TEST(ByteArray, LengthPrefixLargerThanTheDataIsAnErrorNotACrash) {
    ByteArray b(v({0xFF, 0xFF, 0xFF, 0xFF, 'a'}));
    EXPECT_FALSE(b.readUTF32());
    EXPECT_EQ(b.position(), 0u);
    EXPECT_FALSE(b.readUTF());
    EXPECT_EQ(b.position(), 0u);
    EXPECT_FALSE(b.readBytes(std::numeric_limits<std::size_t>::max()));
    EXPECT_FALSE(b.readUTFBytes(6));
    EXPECT_EQ(b.readUTFBytes(0), std::optional<std::string>(""));
}

TEST(ByteArray, PositionLengthAndOverwrite) {
    ByteArray b;
    b.writeInt(0x01020304);
    b.setPosition(1);
    b.writeByte(0xAA);  // overwrites in place
    EXPECT_EQ(b.bytes(), v({1, 0xAA, 3, 4}));
    EXPECT_EQ(b.bytesAvailable(), 2u);
    b.setPosition(6);  // past the end: reads fail, the next write zero-fills the gap
    EXPECT_EQ(b.bytesAvailable(), 0u);
    EXPECT_FALSE(b.readUnsignedByte());
    b.writeByte(9);
    EXPECT_EQ(b.bytes(), v({1, 0xAA, 3, 4, 0, 0, 9}));
    b.setLength(2);
    EXPECT_EQ(b.position(), 2u);
    EXPECT_EQ(b.bytes(), v({1, 0xAA}));
    b.setLength(4);
    EXPECT_EQ(b.bytes(), v({1, 0xAA, 0, 0}));
    b.clear();
    EXPECT_EQ(b.length(), 0u);
    EXPECT_EQ(b.position(), 0u);
}

TEST(ByteArray, WriteBytesOfAnotherBufferAndOfItself) {
    ByteArray a(v({1, 2}));
    ByteArray b;
    b.writeByte(0);
    a.setPosition(1);
    b.writeBytes(a);
    EXPECT_EQ(b.bytes(), v({0, 1, 2}));
    EXPECT_EQ(a.position(), 1u);
    b.writeBytes(b);
    EXPECT_EQ(b.bytes(), v({0, 1, 2, 0, 1, 2}));
}

}  // namespace
