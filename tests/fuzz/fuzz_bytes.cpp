// Byte-buffer readers, the zlib path and the JSON/XML decoders on arbitrary input. The first byte picks a small
// program of reads; the rest is the buffer. Every read must either give a value and advance
// by exactly its size, or give nothing and leave the position alone.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "rt/bytes/ByteArray.hpp"
#include "rt/bytes/Zlib.hpp"
#include "rt/data/Json.hpp"
#include "rt/data/Xml.hpp"

using velmora::rt::ByteArray;
namespace zlib = velmora::rt::zlib;

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

template <class Opt>
void expectStep(ByteArray& b, std::size_t before, const Opt& v, std::size_t size) {
    if (v)
        check(b.position() == before + size);
    else
        check(b.position() == before);
}

void runReads(ByteArray& b, std::uint8_t program) {
    for (int step = 0; step < 64 && b.bytesAvailable() > 0; ++step) {
        const std::size_t before = b.position();
        switch ((program + step * 7) % 12) {
            case 0: expectStep(b, before, b.readUnsignedByte(), 1); break;
            case 1: expectStep(b, before, b.readByte(), 1); break;
            case 2: expectStep(b, before, b.readBoolean(), 1); break;
            case 3: expectStep(b, before, b.readShort(), 2); break;
            case 4: expectStep(b, before, b.readUnsignedShort(), 2); break;
            case 5: expectStep(b, before, b.readInt(), 4); break;
            case 6: expectStep(b, before, b.readUnsignedInt(), 4); break;
            case 7: expectStep(b, before, b.readDouble(), 8); break;
            case 8: {
                auto s = b.readUTF();
                expectStep(b, before, s, s ? 2 + s->size() : 0);
                break;
            }
            case 9: {
                auto s = b.readUTF32();
                expectStep(b, before, s, s ? 4 + s->size() : 0);
                break;
            }
            case 10: {
                const std::size_t n = program % 17;
                expectStep(b, before, b.readUTFBytes(n), n);
                break;
            }
            default: {
                const std::size_t n = program % 23;
                expectStep(b, before, b.readBytes(n), n);
                break;
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t program = data[0];
    const std::span<const std::uint8_t> body(data + 1, size - 1);

    ByteArray b(std::vector<std::uint8_t>(body.begin(), body.end()));
    runReads(b, program);

    // Writing back what a UTF read gave must reproduce the same bytes.
    ByteArray utf(std::vector<std::uint8_t>(body.begin(), body.end()));
    if (auto s = utf.readUTF()) {
        ByteArray again;
        check(again.writeUTF(*s));
        check(std::equal(again.bytes().begin(), again.bytes().end(), body.begin()));
    }

    // Inflate with a small limit so hostile input cannot take much memory.
    const auto inflated = zlib::uncompress(body, 1u << 20);
    switch (inflated.status) {
        case zlib::Status::Ok: {
            check(inflated.bytes.size() <= (1u << 20));
            const auto packed = zlib::compress(inflated.bytes);
            const auto back = zlib::uncompress(packed, 1u << 20);
            check(back.status == zlib::Status::Ok && back.bytes == inflated.bytes);
            break;
        }
        case zlib::Status::NotZlib: check(!zlib::looksLikeZlib(body)); [[fallthrough]];
        case zlib::Status::Corrupt:
        case zlib::Status::TooLarge: check(inflated.bytes.empty()); break;
    }
    // Compressing the raw input always round-trips.
    if (program & 1) {
        const auto packed = zlib::compress(body);
        const auto back = zlib::uncompress(packed, body.size());
        check(back.status == zlib::Status::Ok && std::equal(back.bytes.begin(), back.bytes.end(), body.begin()) &&
              back.bytes.size() == body.size());
    }
    // Text decoders: a value or an error, never a crash; a parsed JSON value survives a round trip.
    if (program & 2) {
        const auto parsed = velmora::rt::json::parse(body);
        check(parsed.ok() == parsed.message().empty());
        if (parsed.ok()) {
            const auto again = velmora::rt::json::parse(velmora::rt::json::stringify(*parsed));
            check(again.ok());
        }
    }
    if (program & 4) {
        const auto doc = velmora::rt::XmlDocument::parse(body);
        check(doc.ok() == doc.message().empty());
        if (doc.ok()) (void)velmora::rt::xml::descendantWithAttribute(doc->root(), "", "id", "1");
    }
    return 0;
}
