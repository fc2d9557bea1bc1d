#pragma once
// Whole request and reply bodies of a batch, for the client and for a server.
//
// Request body, before compression: the head (plain texts, each a u16 length and UTF-8, no tag;
// the client sends three: application id, player id, session key, each "-1" before login), then
// per call its name as a tag-3 text (16-bit length) and its arguments as one tag-5 array, then
// the tail (empty). There is no call count: calls run to the end of the body. The whole body is
// zlib-compressed.
//
// Reply body, before compression: either a batch error, 07 <i32 id> <u16 len> <UTF-8> (no tags),
// or one tagged array holding one result per call in call order, then any pushed calls (each an
// array [name, argument array]). A per-call failure is a tag-7 value at that call's place.
// Objects in replies use the bare key form (u32 length + UTF-8, no tag byte).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lib/net/rpc/WireValue.hpp"
#include "lib/net/rpc/ZRPCError.hpp"

namespace velmora {

struct RpcCall {
    std::string name;
    WireValue::Array args;
};

class RpcBatchCodec {
public:
    using Bytes = std::vector<std::uint8_t>;
    static constexpr std::size_t kHeadTexts = 3;
    static constexpr std::size_t kInflateLimit = std::size_t{64} << 20;

    // --- client side ---
    // The head: each text with a u16 length, no tag. nullopt when a text is over 65535 bytes.
    [[nodiscard]] static std::optional<Bytes> encodeHead(const std::vector<std::string>& texts);
    // head + calls + tail, uncompressed. nullopt when a text anywhere is over 65535 bytes.
    [[nodiscard]] static std::optional<Bytes> encodeRequestBody(std::span<const std::uint8_t> head, const std::vector<RpcCall>& calls,
                                                  std::span<const std::uint8_t> tail = {});

    // The decoded reply as the client sees it.
    struct Reply {
        enum class Kind {
            Results,     // results holds the array (results per call, then pushed calls)
            BatchError,  // error holds the server's batch error (id 0 already turned into 509)
            Malformed,   // empty, not inflatable, or unreadable: error is 509, failure says why
        };
        Kind kind = Kind::Malformed;
        WireValue results;
        ZRPCError error;
        std::string failure;
    };
    // Inflates (at most inflateLimit bytes) and reads a reply body.
    static Reply decodeReply(std::span<const std::uint8_t> compressed, std::size_t inflateLimit = kInflateLimit);
    // Reads an already inflated reply body.
    static Reply decodeReplyPlain(std::span<const std::uint8_t> plain);

    // --- server side ---
    struct Request {
        bool ok = false;
        std::string failure;            // why the body was refused (when !ok)
        std::vector<std::string> head;  // headTexts texts
        std::vector<RpcCall> calls;     // in body order
    };
    // Reads a compressed request body: headTexts plain texts, then calls until the body ends.
    // Objects in arguments are read in the client's tagged key form. Fails (ok == false) on a
    // body that is not zlib, a short head, a call name that is not a tag-3 text, arguments that
    // are not one tag-5 array, or any malformed value.
    static Request decodeRequest(std::span<const std::uint8_t> compressed, std::size_t headTexts = kHeadTexts,
                                 std::size_t inflateLimit = kInflateLimit);
    static Request decodeRequestPlain(std::span<const std::uint8_t> plain, std::size_t headTexts = kHeadTexts);

    // A results reply, uncompressed: one array of results followed by the pushed calls. Objects
    // are written in the bare key form; an Error result is written as tag 7. nullopt when a text
    // is over 65535 bytes.
    [[nodiscard]] static std::optional<Bytes> encodeReplyPlain(const WireValue::Array& results, const std::vector<RpcCall>& pushed = {});
    // The same, zlib-compressed.
    [[nodiscard]] static std::optional<Bytes> encodeReply(const WireValue::Array& results, const std::vector<RpcCall>& pushed = {});
    // A batch error, uncompressed / compressed. A message over 65535 bytes is cut at a UTF-8
    // character boundary.
    static Bytes encodeBatchErrorPlain(std::int32_t id, std::string_view msg);
    static Bytes encodeBatchError(std::int32_t id, std::string_view msg);

    // zlib of a whole body.
    static Bytes compress(std::span<const std::uint8_t> plain);
};

}  // namespace velmora
