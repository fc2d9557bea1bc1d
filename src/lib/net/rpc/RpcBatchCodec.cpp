/*
 * Turns batches of calls and their replies into bytes and back. A request is a run of untagged
 * head texts followed by calls, each a tagged name and a tagged argument array, up to the end of
 * the body. A reply is one tagged value, either an array of results or an error for the whole
 * batch. The Plain functions work on uncompressed bytes and the others add zlib around them,
 * except encodeRequestBody(), whose result the caller compresses. Decoding reports problems in a
 * failure text.
 */
#include "lib/net/rpc/RpcBatchCodec.hpp"

#include <algorithm>

#include "lib/net/rpc/ZDataPackager.hpp"
#include "rt/bytes/Zlib.hpp"

namespace velmora {

namespace {

// Cuts a text to at most n bytes without splitting a UTF-8 sequence.
std::string_view cutUtf8(std::string_view s, std::size_t n) {
    if (s.size() <= n) return s;
    // Steps back while the first byte to be cut off is a continuation byte. For "aé", bytes 61 C3
    // A9, and n = 2 the byte at 2 is A9, so end drops to 1 and "a" remains. Reading s[end] is in
    // range because the text is longer than n.
    std::size_t end = n;
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    return s.substr(0, end);
}

// Gives replies that cannot be read the same error id, CONNECT_FAIL_ID; the particular reason goes
// into failure.
RpcBatchCodec::Reply malformed(std::string why) {
    RpcBatchCodec::Reply r;
    r.kind = RpcBatchCodec::Reply::Kind::Malformed;
    r.error = ZRPCError(ZRPCError::CONNECT_FAIL_ID);
    r.failure = std::move(why);
    return r;
}

const char* inflateFailure(rt::zlib::Status s) {
    switch (s) {
        case rt::zlib::Status::NotZlib: return "body is not zlib";
        case rt::zlib::Status::Corrupt: return "body is a damaged zlib stream";
        case rt::zlib::Status::TooLarge: return "body inflates beyond the limit";
        case rt::zlib::Status::Ok: break;
    }
    return "";
}

}  // namespace

RpcBatchCodec::Bytes RpcBatchCodec::compress(std::span<const std::uint8_t> plain) { return rt::zlib::compress(plain); }

// The number of texts is not written, so the reader must be told it as headTexts. One text that
// cannot be written fails the whole head.
std::optional<RpcBatchCodec::Bytes> RpcBatchCodec::encodeHead(const std::vector<std::string>& texts) {
    rt::ByteArray out;
    for (const auto& t : texts)
        if (!out.writeUTF(t)) return std::nullopt;
    return std::move(out.bytes());
}

// Head and tail are bytes already encoded and are copied as they are. decodeRequestPlain() reads
// everything after the head texts as calls, so it accepts a tail only if that consists of encoded
// calls too.
std::optional<RpcBatchCodec::Bytes> RpcBatchCodec::encodeRequestBody(std::span<const std::uint8_t> head,
                                                                     const std::vector<RpcCall>& calls,
                                                                     std::span<const std::uint8_t> tail) {
    ZDataPackager p;
    p.data().writeBytes(head.data(), head.size());
    for (const auto& c : calls)
        if (!p.writeUTFString(c.name) || !p.writeArray(c.args)) return std::nullopt;
    p.data().writeBytes(tail.data(), tail.size());
    return std::move(p.data().bytes());
}

RpcBatchCodec::Reply RpcBatchCodec::decodeReply(std::span<const std::uint8_t> compressed, std::size_t inflateLimit) {
    if (compressed.empty()) return malformed("empty reply");
    auto inflated = rt::zlib::uncompress(compressed, inflateLimit);
    if (inflated.status != rt::zlib::Status::Ok) return malformed(inflateFailure(inflated.status));
    return decodeReplyPlain(inflated.bytes);
}

RpcBatchCodec::Reply RpcBatchCodec::decodeReplyPlain(std::span<const std::uint8_t> plain) {
    if (plain.empty()) return malformed("empty reply");
    // A batch error has the form of one tagged error value; so does reading it.
    auto read = ZDataPackager::readVarsFrom(plain);
    // The first byte is the tag of the outermost value, so an error inside a results array does
    // not count as a batch error.
    if (plain[0] == ZDataFormat::TYPE_ERROR) {
        if (!read.ok) return malformed("batch error: " + read.failure);
        Reply r;
        r.kind = Reply::Kind::BatchError;
        const ZRPCError& e = read.value.error();
        // An id of 0 is replaced by CONNECT_FAIL_ID, the id that malformed replies carry.
        r.error = e.id() == 0 ? ZRPCError(ZRPCError::CONNECT_FAIL_ID) : e;
        return r;
    }
    if (!read.ok) return malformed("results: " + read.failure);
    if (!read.value.isArray()) return malformed("results are not an array");
    Reply r;
    r.kind = Reply::Kind::Results;
    r.results = std::move(read.value);
    return r;
}

RpcBatchCodec::Request RpcBatchCodec::decodeRequest(std::span<const std::uint8_t> compressed, std::size_t headTexts,
                                                    std::size_t inflateLimit) {
    auto inflated = rt::zlib::uncompress(compressed, inflateLimit);
    if (inflated.status != rt::zlib::Status::Ok) {
        Request r;
        r.failure = inflateFailure(inflated.status);
        return r;
    }
    return decodeRequestPlain(inflated.bytes, headTexts);
}

RpcBatchCodec::Request RpcBatchCodec::decodeRequestPlain(std::span<const std::uint8_t> plain, std::size_t headTexts) {
    Request r;
    ZDataPackager p(plain);
    p.setReadKeyForm(ZDataPackager::KeyForm::Tagged);
    // Each head text takes two bytes at least, each call eight (name tag and length, array tag
    // and count): reservations stay within what the body can hold.
    r.head.reserve(std::min(headTexts, plain.size() / 2));
    r.calls.reserve(std::min<std::size_t>(plain.size() / 8, 16));
    for (std::size_t i = 0; i < headTexts; ++i) {
        auto t = p.readUTFString();
        if (!t) {
            r.failure = "head text " + std::to_string(i) + ": " + p.failure();
            return r;
        }
        r.head.push_back(std::move(*t));
    }
    // The body has no call count, so it is complete only if its end falls exactly after a call's
    // arguments.
    while (p.data().bytesAvailable() > 0) {
        const std::size_t at = p.data().position();
        // Looks at the tag without moving the position, so the failure text can give the byte
        // where the call starts.
        if (p.data().bytes()[at] != ZDataFormat::TYPE_STRING) {
            r.failure = "call name is not a text at byte " + std::to_string(at);
            return r;
        }
        auto name = p.readUTFString(true);
        if (!name) {
            r.failure = "call name: " + p.failure();
            return r;
        }
        const std::size_t argsAt = p.data().position();
        // The test for remaining bytes comes first because a body that ends after the name leaves
        // argsAt one past the last byte.
        if (p.data().bytesAvailable() == 0 || p.data().bytes()[argsAt] != ZDataFormat::TYPE_ARRAY) {
            r.failure = "arguments of \"" + *name + "\" are not an array at byte " + std::to_string(argsAt);
            return r;
        }
        // The call enters the list first so that its arguments are decoded in place.
        RpcCall& call = r.calls.emplace_back(RpcCall{std::move(*name), {}});
        if (!p.readArrayItems(call.args, true)) {
            r.failure = "arguments of \"" + call.name + "\": " + p.failure();
            // Removes the half-read call, after the failure text has used its name. Earlier calls
            // and the head texts stay in the request, with ok still false.
            r.calls.pop_back();
            return r;
        }
    }
    r.ok = true;
    return r;
}

std::optional<RpcBatchCodec::Bytes> RpcBatchCodec::encodeReplyPlain(const WireValue::Array& results,
                                                                    const std::vector<RpcCall>& pushed) {
    ZDataPackager p;
    p.setWriteKeyForm(ZDataPackager::KeyForm::Bare);
    // Without pushed calls the results array is the whole reply.
    if (pushed.empty()) {
        if (!p.writeArray(results)) return std::nullopt;
        return std::move(p.data().bytes());
    }
    p.data().writeByte(ZDataFormat::TYPE_ARRAY);
    // The array header is written by hand because the elements come from two lists; the count must
    // match what follows. Three results and two pushed calls give 5.
    p.data().writeUnsignedInt(static_cast<std::uint32_t>(results.size() + pushed.size()));
    for (const auto& r : results)
        if (!p.writeVars(r)) return std::nullopt;
    // A pushed call follows the results as a two-element array of its name and its argument array.
    for (const auto& c : pushed) {
        p.data().writeByte(ZDataFormat::TYPE_ARRAY);
        p.data().writeUnsignedInt(2);
        if (!p.writeUTFString(c.name) || !p.writeArray(c.args)) return std::nullopt;
    }
    return std::move(p.data().bytes());
}

std::optional<RpcBatchCodec::Bytes> RpcBatchCodec::encodeReply(const WireValue::Array& results,
                                                               const std::vector<RpcCall>& pushed) {
    auto plain = encodeReplyPlain(results, pushed);
    if (!plain) return std::nullopt;
    return compress(*plain);
}

RpcBatchCodec::Bytes RpcBatchCodec::encodeBatchErrorPlain(std::int32_t id, std::string_view msg) {
    ZDataPackager p;
    // The message is cut to what its 16-bit length holds, so the write cannot fail.
    (void)p.writeError(ZRPCError(id, std::string(cutUtf8(msg, 65535))));
    return std::move(p.data().bytes());
}

// Compressed like a results reply, so decodeReply() inflates either kind before the first byte
// tells them apart.
RpcBatchCodec::Bytes RpcBatchCodec::encodeBatchError(std::int32_t id, std::string_view msg) {
    return compress(encodeBatchErrorPlain(id, msg));
}

}  // namespace velmora
