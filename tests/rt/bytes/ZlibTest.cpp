/*
 * Checks the zlib wrapper by packing byte vectors with compress and feeding them, whole, cut or
 * altered, to uncompress. The result pairs a status with the bytes, and the cases separate input
 * that is not zlib at all from a stream that starts well and then breaks, and from one that
 * outgrows its limit. Refused input is expected to come back as a status, not an exception.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "rt/bytes/Zlib.hpp"

namespace zlib = velmora::rt::zlib;
using zlib::Status;

namespace {

// Keeps the low 8 bits of each 32-bit draw. The seed fixes the sequence, so a failure can be
// repeated.
std::vector<std::uint8_t> randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> out(n);
    for (auto& b : out) b = static_cast<std::uint8_t>(rng());
    return out;
}

TEST(Zlib, RoundTripsEmptyTextAndIncompressibleData) {
    const std::string text(100000, 'q');
    const std::vector<std::vector<std::uint8_t>> inputs = {
        {}, {42}, std::vector<std::uint8_t>(text.begin(), text.end()), randomBytes(300000, 1)};
    for (const auto& in : inputs) {
        const auto packed = zlib::compress(in);
        ASSERT_GE(packed.size(), 2u);
        EXPECT_TRUE(zlib::looksLikeZlib(packed));
        const auto out = zlib::uncompress(packed);
        EXPECT_EQ(out.status, Status::Ok) << in.size();
        EXPECT_EQ(out.bytes, in);
    }
    // The repetitive text really shrinks.
    EXPECT_LT(zlib::compress(std::vector<std::uint8_t>(text.begin(), text.end())).size(), 1000u);
}

TEST(Zlib, NotZlibInputIsReportedSoTheCallerCanKeepIt) {
    // 0x1F 0x8B opens gzip, not zlib. A zlib header read as a big-endian number must divide by 31:
    // 0x7800 is 30720, remainder 30, so it fails. 0x78BB is 30907 = 31 * 997 and passes, but its
    // 0x20 bit asks for a preset dictionary.
    const std::vector<std::vector<std::uint8_t>> inputs = {
        {}, {0x78}, {'{', '"', 'a', '"', '}'}, {0x1F, 0x8B, 8, 0}, {0x78, 0x00}, {0x78, 0xBB, 0, 0}};
    for (const auto& in : inputs) {
        const auto out = zlib::uncompress(in);
        EXPECT_EQ(out.status, Status::NotZlib);
        EXPECT_TRUE(out.bytes.empty());
    }
}

TEST(Zlib, TruncatedOrDamagedStreamIsCorrupt) {
    const auto data = randomBytes(5000, 2);
    const auto packed = zlib::compress(data);
    // A cut at 2 leaves a valid header with no data, which must count as Corrupt and not NotZlib.
    // A cut at size - 1 loses just one checksum byte.
    for (std::size_t cut : {std::size_t{2}, std::size_t{3}, packed.size() / 2, packed.size() - 1}) {
        const std::vector<std::uint8_t> part(packed.begin(), packed.begin() + static_cast<long>(cut));
        EXPECT_EQ(zlib::uncompress(part).status, Status::Corrupt) << cut;
    }
    auto bad = packed;
    bad[bad.size() - 1] ^= 0xFF;  // Adler-32 checksum
    EXPECT_EQ(zlib::uncompress(bad).status, Status::Corrupt);
    auto garbled = packed;
    // Starts after the two header bytes, so the stream is still recognised as zlib. The low three
    // bits of 0xFF then select the reserved deflate block type.
    for (std::size_t i = 2; i < 40; ++i) garbled[i] = 0xFF;
    EXPECT_EQ(zlib::uncompress(garbled).status, Status::Corrupt);
}

TEST(Zlib, InflationLimitStopsABombButAcceptsExactlyTheLimit) {
    const std::vector<std::uint8_t> zeros(1 << 20, 0);
    const auto packed = zlib::compress(zeros);
    EXPECT_LT(packed.size(), 5000u);
    auto atLimit = zlib::uncompress(packed, zeros.size());
    EXPECT_EQ(atLimit.status, Status::Ok);
    EXPECT_EQ(atLimit.bytes.size(), zeros.size());
    auto over = zlib::uncompress(packed, zeros.size() - 1);
    EXPECT_EQ(over.status, Status::TooLarge);
    EXPECT_TRUE(over.bytes.empty());
    EXPECT_EQ(zlib::uncompress(packed, 0).status, Status::TooLarge);
    // The default limit is 64 MiB: 65 MiB of zeros is refused.
    const auto big = zlib::compress(std::vector<std::uint8_t>(65u << 20, 0));
    EXPECT_EQ(zlib::uncompress(big).status, Status::TooLarge);
}

TEST(Zlib, TrailingBytesAfterTheStreamAreIgnored) {
    const std::vector<std::uint8_t> data = {1, 2, 3};
    auto packed = zlib::compress(data);
    packed.push_back(0xEE);
    const auto out = zlib::uncompress(packed);
    EXPECT_EQ(out.status, Status::Ok);
    EXPECT_EQ(out.bytes, data);
}

}  // namespace
