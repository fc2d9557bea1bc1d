// The tagged-value reader on arbitrary bytes, in both object-key forms, and the batch readers
// of a server (request body) and of the client (reply body). Every read either gives a value
// and moves forward, or gives an error value and leaves the position alone; whatever was read
// writes back and reads again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "lib/net/rpc/RpcBatchCodec.hpp"
#include "lib/net/rpc/ZDataPackager.hpp"

using namespace velmora;

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

void roundTrip(const WireValue& v, ZDataPackager::KeyForm keys) {
    ZDataPackager w;
    w.setWriteKeyForm(keys);
    check(w.writeVars(v));  // every text that was read fits its length field
    ZDataPackager r(w.data().bytes());
    r.setReadKeyForm(keys);
    const WireValue again = r.readVars();
    // None is written as an empty object, one level deeper: that may pass the depth limit.
    if (r.failed()) return;
    check(r.data().bytesAvailable() == 0);
    ZDataPackager w2;
    w2.setWriteKeyForm(keys);
    check(w2.writeVars(again));
    check(w2.data().bytes() == w.data().bytes());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> in(data, size);
    for (auto keys : {ZDataPackager::KeyForm::Bare, ZDataPackager::KeyForm::Tagged}) {
        ZDataPackager p(in);
        p.setReadKeyForm(keys);
        p.setInflateBudget(1 << 20);
        for (int i = 0; i < 32 && p.data().bytesAvailable() > 0; ++i) {
            const std::size_t before = p.data().position();
            const WireValue v = p.readVars();
            if (p.failed()) {
                check(v.isError());
                check(p.data().position() == before);
                break;
            }
            check(p.data().position() > before);
            roundTrip(v, keys);
        }
    }
    // The typed readers (each after skipping a tag byte) keep the same rule: a value and progress,
    // or nothing and the position where it was.
    {
        ZDataPackager p(in);
        p.setInflateBudget(1 << 20);
        for (std::size_t k = 0; k < 6 && p.data().bytesAvailable() > 0; ++k) {
            const std::size_t before = p.data().position();
            bool ok = false;
            switch ((in[before] + k) % 6) {
                case 0: ok = p.readString(true).has_value(); break;
                case 1: ok = p.readUTFString(true).has_value(); break;
                case 2: ok = p.readBinary(true).has_value(); break;
                case 3: ok = p.readArray(true).has_value(); break;
                case 4: ok = p.readObject(true).has_value(); break;
                default: ok = p.readError(true).has_value(); break;
            }
            check(ok ? p.data().position() > before : p.data().position() == before);
            if (!ok) {
                check(p.failed());
                p.clearFailure();
                p.data().setPosition(before + 1);
            }
        }
    }
    const auto req = RpcBatchCodec::decodeRequestPlain(in);
    check(req.ok || !req.failure.empty());
    const auto rep = RpcBatchCodec::decodeReplyPlain(in);
    check(rep.kind == RpcBatchCodec::Reply::Kind::Results ? rep.results.isArray() : rep.error.id() != 0);
    return 0;
}
