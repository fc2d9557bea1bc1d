/*
 * Pins the batch format byte by byte and then runs it through both ends: requests written by the
 * client and read by the server, and replies the other way. A request is a few head texts followed
 * by pairs of call name and argument array; a reply is either an array of results or a single
 * batch error. decodeRequest and decodeReply expect compressed input, so handwritten bytes go
 * through compress first, while the Plain functions work on the bytes before compression. Bad
 * input is reported in the returned struct, as a failure text or a reply kind.
 */
#include <gtest/gtest.h>

#include "RpcTestUtil.hpp"
#include "lib/net/rpc/RpcBatchCodec.hpp"
#include "rt/bytes/Zlib.hpp"

using namespace velmora;
using velmora::rpctest::hex;
using velmora::rpctest::toHex;

namespace {

// Each text encodes as a two-byte length and its bytes, 00 02 2D 31, so this head takes 12 bytes.
const std::vector<std::string> kNoLogin = {"-1", "-1", "-1"};

TEST(RpcBatchCodec, RequestBodyBytes) {
    const auto head = RpcBatchCodec::encodeHead(kNoLogin);
    ASSERT_TRUE(head.has_value());
    EXPECT_EQ(toHex(*head), "00 02 2D 31 00 02 2D 31 00 02 2D 31");

    const auto body = RpcBatchCodec::encodeRequestBody(*head, {{"getVersion", {}}});
    ASSERT_TRUE(body.has_value());
    // 12 bytes of head, 13 for the name (tag 03, two length bytes, ten letters) and 5 for the
    // empty argument array (tag 05, four count bytes).
    EXPECT_EQ(body->size(), 30u);
    EXPECT_EQ(toHex(*body),
              "00 02 2D 31 00 02 2D 31 00 02 2D 31 03 00 0A 67 65 74 56 65 72 73 69 6F 6E 05 00 00 00 00");

    // An empty head adds no bytes. Unlike head texts, a text argument carries the tag 03 before
    // its length.
    const auto call = RpcBatchCodec::encodeRequestBody({}, {{"getDict", {"EN"}}});
    ASSERT_TRUE(call.has_value());
    EXPECT_EQ(toHex(*call), "03 00 07 67 65 74 44 69 63 74 05 00 00 00 01 03 00 02 45 4E");

    // A text length has two bytes, so 65535 is the limit. A longer text makes the whole encoding
    // fail, in the head as well as in an argument.
    EXPECT_FALSE(RpcBatchCodec::encodeHead({std::string(70000, 'k')}).has_value());
    EXPECT_FALSE(RpcBatchCodec::encodeRequestBody({}, {{"x", {std::string(70000, 'k')}}}).has_value());
}

// What a server reads from what the client writes, including the client's object key form.
TEST(RpcBatchCodec, ServerDecodesClientBatches) {
    const auto head = *RpcBatchCodec::encodeHead({"app", "42", "s3cr3t"});
    const std::vector<RpcCall> calls = {
        {"quickPlayerLogin", {"42", "acc", "key", "EN"}},
        {"getAllAdvertisement", {}},
        {"monsterDamage", {1, -1, 2.5, WireValue(), WireValue::object({{"a", 1}})}},
    };
    const auto body = RpcBatchCodec::compress(*RpcBatchCodec::encodeRequestBody(head, calls));
    const auto req = RpcBatchCodec::decodeRequest(body);
    ASSERT_TRUE(req.ok) << req.failure;
    // Head texts carry neither a tag nor a count, so the decoder has to know how many to read
    // before the first call starts.
    EXPECT_EQ(req.head, (std::vector<std::string>{"app", "42", "s3cr3t"}));
    ASSERT_EQ(req.calls.size(), 3u);
    for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(req.calls[i].name, calls[i].name);
    EXPECT_EQ(WireValue::array(req.calls[0].args), WireValue::array(calls[0].args));
    EXPECT_TRUE(req.calls[1].args.empty());
    // An absent value travels as an empty object and arrives as one.
    EXPECT_EQ(WireValue::array(req.calls[2].args),
              WireValue::array({1, -1, 2.5, WireValue::object(), WireValue::object({{"a", 1}})}));
    // A body with the head only holds no calls.
    const auto empty = RpcBatchCodec::decodeRequest(RpcBatchCodec::compress(head));
    ASSERT_TRUE(empty.ok);
    EXPECT_TRUE(empty.calls.empty());
}

TEST(RpcBatchCodec, ServerRefusesBadBodies) {
    // These 12 bytes put the call name's tag at byte 12 in the cases below. The trailing space
    // keeps the appended bytes apart.
    const std::string head = "00 02 2D 31 00 02 2D 31 00 02 2D 31 ";
    struct Case {
        const char* name;
        std::string bytes;
        const char* failure;  // what is wrong and where, counted from the start of the body
    };
    // Offsets can be traced from byte 12. In "huge count" the name takes bytes 12 to 15, the array
    // tag is at 16 and the count at 17 to 20, so the count is refused at 21, where the first
    // element would begin. In "truncated arguments" the first int fills 21 to 25 and the missing
    // second one is reported at 26.
    const std::vector<Case> cases = {
        {"short head", "00 02 2D 31 00 02", "head text 1: length beyond the data at byte 6"},
        {"name not a text", head + "05 00 00 00 00", "call name is not a text at byte 12"},
        {"name cut", head + "03 00 05 61", "call name: length beyond the data at byte 15"},
        {"name length cut", head + "03 00", "call name: end of data at byte 13"},
        {"no arguments", head + "03 00 01 61", "arguments of \"a\" are not an array at byte 16"},
        {"arguments not an array", head + "03 00 01 61 00 00 00 00 01", "arguments of \"a\" are not an array at byte 16"},
        {"truncated arguments", head + "03 00 01 61 05 00 00 00 02 00 00 00 00 01",
         "arguments of \"a\": end of data at byte 26"},
        {"huge count", head + "03 00 01 61 05 FF FF FF FF", "arguments of \"a\": element count beyond the data at byte 21"},
        {"object with a bare key", head + "03 00 01 61 05 00 00 00 01 06 00 00 00 01 00 00 00 01 61 00 00 00 00 01",
         "arguments of \"a\": object key without a text tag at byte 27"},
        {"second call's arguments cut", head + "03 00 01 61 05 00 00 00 01 00 00 00 00 07 03 00 01 62 05 00 00 00 01 03 00 04 78",
         "arguments of \"b\": length beyond the data at byte 38"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto req = RpcBatchCodec::decodeRequest(RpcBatchCodec::compress(hex(c.bytes)));
        EXPECT_FALSE(req.ok);
        EXPECT_EQ(req.failure, c.failure);
    }
    const std::vector<std::uint8_t> notZlib = {1, 2, 3, 4};
    EXPECT_FALSE(RpcBatchCodec::decodeRequest(notZlib).ok);
    const std::vector<std::uint8_t> bomb(8 << 20, 0);
    // The last argument limits the inflated size, here to 1 MiB for a body that expands to 8 MiB.
    EXPECT_FALSE(RpcBatchCodec::decodeRequest(RpcBatchCodec::compress(bomb), 3, 1 << 20).ok) << "inflation capped";
}

TEST(RpcBatchCodec, ReplyBodies) {
    // Results with a per-call error and an object in the reply's key form, then a pushed call.
    const WireValue::Array results = {WireValue::array({25, 600}), ZRPCError(100, "No"), WireValue::object({{"a", 1}})};
    // Pushed calls travel as one extra element after the results, an array alternating name and
    // arguments, so three results give an outer count of 4. The error is tag 07, a four-byte code
    // (0x64 is 100) and an untagged text. The object's key has no text tag either; the same object
    // bytes are refused in a request.
    const auto plain = RpcBatchCodec::encodeReplyPlain(results, {{"notice", {"hi"}}});
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(toHex(*plain),
              "05 00 00 00 04 "
              "05 00 00 00 02 00 00 00 00 19 00 00 00 02 58 "
              "07 00 00 00 64 00 02 4E 6F "
              "06 00 00 00 01 00 00 00 01 61 00 00 00 00 01 "
              "05 00 00 00 02 03 00 06 6E 6F 74 69 63 65 05 00 00 00 01 03 00 02 68 69");
    const auto reply = RpcBatchCodec::decodeReply(*RpcBatchCodec::encodeReply(results, {{"notice", {"hi"}}}));
    ASSERT_EQ(reply.kind, RpcBatchCodec::Reply::Kind::Results) << reply.failure;
    ASSERT_EQ(reply.results.size(), 4u);
    EXPECT_EQ(reply.results[1].error(), ZRPCError(100, "No"));
    EXPECT_EQ(reply.results[2].field("a").asInt(), 1);
    // The decoder leaves the pushed calls among the results, so a reader has to tell them by their
    // position after the last expected result.
    EXPECT_EQ(reply.results[3][0].text(), "notice");

    // Without pushed calls no extra element is written, and the count stays 1.
    EXPECT_EQ(toHex(*RpcBatchCodec::encodeReplyPlain({WireValue::array({25, 600})})),
              "05 00 00 00 01 05 00 00 00 02 00 00 00 00 19 00 00 00 02 58");
}

// The bytes are held uncompressed; the error is compared only when the kind is not Results.
struct ReplyCase {
    const char* name;
    std::vector<std::uint8_t> plain;
    RpcBatchCodec::Reply::Kind kind;
    ZRPCError error;
};

TEST(RpcBatchCodec, ClientReadsReplies) {
    using K = RpcBatchCodec::Reply::Kind;
    // The code is a four-byte number: 00 00 03 20 is 800. Code 0 is turned into 509 and loses its
    // text. Unreadable replies also carry 509, so only the kind tells the two apart.
    const std::vector<ReplyCase> cases = {
        {"batch error 800", hex("07 00 00 03 20 00 01 78"), K::BatchError, ZRPCError(800, "x")},
        // Five bytes only: the message is missing, which is unreadable and so 509 as well.
        {"batch error 0 is 509", hex("07 00 00 00 00"), K::Malformed, ZRPCError(509)},
        {"batch error 0 drops its text", hex("07 00 00 00 00 00 01 78"), K::BatchError, ZRPCError(509)},
        {"batch error cut", hex("07 00 00 03"), K::Malformed, ZRPCError(509)},
        {"empty", {}, K::Malformed, ZRPCError(509)},
        {"results not an array", hex("03 00 01 78"), K::Malformed, ZRPCError(509)},
        {"results cut", hex("05 00 00 00 02 00 00 00 00 01"), K::Malformed, ZRPCError(509)},
        {"results", hex("05 00 00 00 01 00 00 00 00 01"), K::Results, ZRPCError()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Compressing each case, even the empty one, makes the outcome depend on the content and
        // not on a failed inflation.
        const auto r = RpcBatchCodec::decodeReply(RpcBatchCodec::compress(c.plain));
        EXPECT_EQ(r.kind, c.kind);
        if (c.kind != K::Results) {
            EXPECT_EQ(r.error, c.error);
        }
    }
    // A well-formed empty array, so the missing compression is what makes it unreadable.
    const std::vector<std::uint8_t> raw = hex("05 00 00 00 00");
    EXPECT_EQ(RpcBatchCodec::decodeReply(raw).kind, K::Malformed) << "an uncompressed reply is not readable";
    EXPECT_EQ(RpcBatchCodec::decodeReply({}).kind, K::Malformed);
    const std::vector<std::uint8_t> bomb(2 << 20, 5);
    EXPECT_EQ(RpcBatchCodec::decodeReply(RpcBatchCodec::compress(bomb), 1 << 20).kind, K::Malformed);
}

TEST(RpcBatchCodec, BatchErrorWriter) {
    // Returns the bytes directly and not an optional, because a message that is too long is
    // shortened instead of refused.
    EXPECT_EQ(toHex(RpcBatchCodec::encodeBatchErrorPlain(800, "x")), "07 00 00 03 20 00 01 78");
    const auto r = RpcBatchCodec::decodeReply(RpcBatchCodec::encodeBatchError(801, "old::http://h/x"));
    EXPECT_EQ(r.error, ZRPCError(801, "old::http://h/x"));
    // An over-long message is cut at a character boundary, never split inside one.
    std::string jp;
    while (jp.size() < 70000) jp += "\xE3\x81\x84";
    const auto cut = RpcBatchCodec::decodeReplyPlain(RpcBatchCodec::encodeBatchErrorPlain(100, jp));
    ASSERT_EQ(cut.kind, RpcBatchCodec::Reply::Kind::BatchError);
    // The character takes three bytes, and 65535 holds exactly 21845 of them, so the cut message
    // fills the whole two-byte length range.
    EXPECT_EQ(cut.error.msg().size(), 65535u / 3 * 3);
}

}  // namespace
