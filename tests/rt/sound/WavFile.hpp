/*
 * Generates small, valid sound files at run time, so that tests can choose the exact length they
 * need.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace velmora::testing_support {

// Writes a 16-bit PCM RIFF/WAVE file holding a sine tone of the given length.
inline void writeWav(const std::filesystem::path& path, int milliseconds, int rate = 22050, int channels = 1) {
    // Multiplies in 64 bits so that a long duration cannot overflow int. At the default rate, 120
    // ms gives 22050 x 120 / 1000 = 2646 frames.
    const std::uint32_t frames = static_cast<std::uint32_t>(static_cast<std::int64_t>(rate) * milliseconds / 1000);
    std::vector<std::int16_t> samples;
    samples.reserve(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    for (std::uint32_t i = 0; i < frames; ++i) {
        const auto v = static_cast<std::int16_t>(8000 * std::sin(2 * 3.14159265358979 * 440.0 * i / rate));
        // Channels are interleaved, with the same sample in each.
        for (int c = 0; c < channels; ++c) samples.push_back(v);
    }
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Writes the low byte first, as RIFF requires, whatever the byte order of the host.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](std::uint16_t v) {
        out.put(static_cast<char>(v & 0xFF));
        out.put(static_cast<char>(v >> 8));
    };
    out.write("RIFF", 4);
    // Counts what follows this field: 4 bytes for WAVE, 24 for the fmt chunk, 8 for the data
    // header, then the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (auto s : samples) u16(static_cast<std::uint16_t>(s));
}

}  // namespace velmora::testing_support
