#include "rt/bytes/Zlib.hpp"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace velmora::rt::zlib {

namespace {

// One deflate state per thread, reset for each use: a fresh state costs a quarter of a megabyte
// allocated and cleared, far more than compressing a small reply. A reset state compresses exactly
// as a new one does.
class Deflater {
public:
    Deflater() { m_ok = deflateInit(&m_zs, Z_DEFAULT_COMPRESSION) == Z_OK; }
    ~Deflater() {
        if (m_ok) deflateEnd(&m_zs);
    }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;
    z_stream* take() {
        if (!m_ok || m_busy || deflateReset(&m_zs) != Z_OK) return nullptr;
        m_busy = true;
        return &m_zs;
    }
    void give() { m_busy = false; }

private:
    z_stream m_zs{};
    bool m_ok = false;
    bool m_busy = false;
};

}  // namespace

std::vector<std::uint8_t> compress(std::span<const std::uint8_t> data) {
    thread_local Deflater deflater;
    z_stream* shared = deflater.take();
    z_stream own{};
    if (!shared && deflateInit(&own, Z_DEFAULT_COMPRESSION) != Z_OK) return {};
    z_stream& zs = shared ? *shared : own;
    struct Done {
        Deflater& d;
        z_stream* shared;
        z_stream& own;
        ~Done() {
            if (shared) d.give();
            else deflateEnd(&own);
        }
    } done{deflater, shared, own};
    std::vector<std::uint8_t> out(deflateBound(&zs, static_cast<uLong>(std::min<std::size_t>(
                                                        data.size(), std::numeric_limits<uLong>::max()))) +
                                  16);
    std::size_t inDone = 0;
    std::size_t outDone = 0;
    int rc = Z_OK;
    do {
        const std::size_t inChunk = std::min<std::size_t>(data.size() - inDone, 1u << 30);
        zs.next_in = const_cast<Bytef*>(data.data() + inDone);
        zs.avail_in = static_cast<uInt>(inChunk);
        const bool last = inDone + inChunk == data.size();
        do {
            if (out.size() - outDone < 64) out.resize(out.size() * 2 + 64);
            const std::size_t outChunk = std::min<std::size_t>(out.size() - outDone, 1u << 30);
            zs.next_out = out.data() + outDone;
            zs.avail_out = static_cast<uInt>(outChunk);
            rc = deflate(&zs, last ? Z_FINISH : Z_NO_FLUSH);
            outDone += outChunk - zs.avail_out;
        } while (zs.avail_out == 0 || (last && rc != Z_STREAM_END && rc != Z_STREAM_ERROR));
        inDone += inChunk - zs.avail_in;
    } while (rc != Z_STREAM_END && rc != Z_STREAM_ERROR);
    if (rc != Z_STREAM_END) return {};
    out.resize(outDone);
    return out;
}

bool looksLikeZlib(std::span<const std::uint8_t> data) {
    if (data.size() < 2) return false;
    const unsigned cmf = data[0];
    const unsigned flg = data[1];
    if ((cmf & 0x0F) != 8) return false;     // deflate
    if ((cmf >> 4) > 7) return false;        // window up to 32 KiB
    if (((cmf << 8) | flg) % 31 != 0) return false;
    if (flg & 0x20) return false;            // preset dictionaries are not used here
    return true;
}

Inflated uncompress(std::span<const std::uint8_t> data, std::size_t limit) {
    Inflated result;
    if (!looksLikeZlib(data)) {
        result.status = Status::NotZlib;
        return result;
    }
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) {
        result.status = Status::Corrupt;
        return result;
    }
    std::vector<std::uint8_t>& out = result.bytes;
    std::size_t inDone = 0;
    std::size_t outDone = 0;
    int rc = Z_OK;
    result.status = Status::Corrupt;
    std::uint8_t probe = 0;
    for (;;) {
        if (zs.avail_in == 0 && inDone < data.size()) {
            const std::size_t inChunk = std::min<std::size_t>(data.size() - inDone, 1u << 30);
            zs.next_in = const_cast<Bytef*>(data.data() + inDone);
            zs.avail_in = static_cast<uInt>(inChunk);
            inDone += inChunk;
        }
        bool probing = false;
        if (outDone == out.size()) {
            if (out.size() >= limit) {
                // Output is full: inflate one more byte into a scratch byte to see whether the
                // stream really goes on, so data of exactly `limit` bytes is still accepted.
                probing = true;
            } else {
                std::size_t grow = std::max<std::size_t>(out.size(), std::max<std::size_t>(data.size() * 4, 4096));
                out.resize(std::min(limit, out.size() + grow));
            }
        }
        if (probing) {
            zs.next_out = &probe;
            zs.avail_out = 1;
        } else {
            const std::size_t outChunk = std::min<std::size_t>(out.size() - outDone, 1u << 30);
            zs.next_out = out.data() + outDone;
            zs.avail_out = static_cast<uInt>(outChunk);
        }
        const uInt before = zs.avail_out;
        rc = inflate(&zs, Z_NO_FLUSH);
        const std::size_t produced = before - zs.avail_out;
        if (probing && produced > 0) {
            result.status = Status::TooLarge;
            break;
        }
        if (!probing) outDone += produced;
        if (rc == Z_STREAM_END) {
            result.status = Status::Ok;
            break;
        }
        if (rc == Z_NEED_DICT || rc == Z_DATA_ERROR || rc == Z_MEM_ERROR || rc == Z_STREAM_ERROR) break;
        if (rc == Z_BUF_ERROR) {
            // No progress possible: the input ran out before the end of the stream (truncated),
            // or there is room for output and still nothing moved.
            if (zs.avail_in == 0 && inDone >= data.size()) break;
            if (zs.avail_out > 0) break;
        }
    }
    inflateEnd(&zs);
    if (result.status == Status::Ok) {
        out.resize(outDone);
    } else {
        out.clear();
        out.shrink_to_fit();
    }
    return result;
}

}  // namespace velmora::rt::zlib
