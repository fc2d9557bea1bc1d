#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace velmora::rt::zlib {

// Compresses a whole buffer into the zlib format (header, deflate stream, Adler-32).
std::vector<std::uint8_t> compress(std::span<const std::uint8_t> data);

enum class Status {
    Ok,        // bytes holds the inflated data
    NotZlib,   // the input does not start with a zlib header; the caller may keep it as is
    Corrupt,   // a zlib header, but the stream is damaged or truncated
    TooLarge,  // the inflated size would exceed the limit
};

struct Inflated {
    Status status = Status::NotZlib;
    std::vector<std::uint8_t> bytes;
};

// Inflates a whole zlib buffer. Never allocates more than `limit` bytes of output.
Inflated uncompress(std::span<const std::uint8_t> data, std::size_t limit = std::size_t{64} << 20);

// True when the first two bytes form a valid zlib header (deflate method, check bits).
bool looksLikeZlib(std::span<const std::uint8_t> data);

}  // namespace velmora::rt::zlib
