// Codec cost beside zlib's own cost on the same bytes: a full dictionary reply and a login batch.
#include <benchmark/benchmark.h>

#include <time.h>

#include <random>
#include <string>

#include "lib/net/rpc/RpcBatchCodec.hpp"
#include "rt/bytes/Zlib.hpp"

using namespace velmora;

namespace {

// About 2,000 rows of 20 to 30 values: ids, counts, signed numbers, rates, names and texts.
WireValue::Array dictionaryResults() {
    // The fixed seed makes each call build the same rows. BM_RatioDictionaryEncode relies on this:
    // it encodes one set of rows and compresses the bytes of another, so the two sides match only
    // while the rows come out equal.
    std::mt19937 rng(7);
    const char* words[] = {"Fire", "Water", "Wood", "Light", "Dark", "Drake", "Golem", "Sprite", "Knight", "Slime"};
    WireValue rows = WireValue::array();
    rows.mutableItems().reserve(2000);
    for (int r = 0; r < 2000; ++r) {
        WireValue row = WireValue::array();
        // rng() % 11 gives 0 to 10, so a row has 20 to 30 values and the rows differ in length.
        const int n = 20 + static_cast<int>(rng() % 11);
        for (int c = 0; c < n; ++c) {
            // The column number picks the kind of value, so kinds alternate within a row instead
            // of forming long runs of one kind.
            switch (c % 6) {
                case 0: row.push(r * 10 + c); break;
                case 1: row.push(static_cast<int>(rng() % 5000)); break;
                // The range is -1 to -100; the extra -1 keeps zero out.
                case 2: row.push(-static_cast<int>(rng() % 100) - 1); break;
                // Steps of one eighth from 0.125 to 125.0, which a double holds exactly. Some come
                // out whole: 7 / 8.0 + 0.125 is 1.0.
                case 3: row.push(static_cast<double>(rng() % 1000) / 8.0 + 0.125); break;
                case 4: row.push(std::string(words[rng() % 10]) + "_" + std::to_string(r)); break;
                default:
                    // Only column 5 gets a long text. The later columns of this kind (11, 17, 23
                    // and, in a row of 30, 29) get a number written as text.
                    row.push(c == 5 ? std::string(words[rng() % 10]) + " of the " + words[rng() % 10] + " land, level " +
                                          std::to_string(rng() % 99)
                                    : std::to_string(rng() % 100000));
            }
        }
        rows.push(std::move(row));
    }
    // The reply answers a single call, so the outer array has one entry, which holds a short text
    // and then all the rows.
    return {WireValue::array({"1.0.3", std::move(rows)})};
}

// The login batch: four calls with their arguments, and a reply with a 29-field record,
// 40 owned pets of 13 values, banners and the tutorial step.
std::vector<RpcCall> loginCalls() {
    // loginResults() returns its four entries in the order of these calls; keep the two lists in
    // step when adding a call.
    return {{"quickPlayerLogin", {"100042", "acc-9f3a", "k-77aa51", "EN"}},
            {"getAllAdvertisement", {}},
            {"getTutorialProgress", {}},
            {"reportClientVersion", {"acc-9f3a", "android-1.0.3"}}};
}

WireValue::Array loginResults() {
    WireValue record = WireValue::array();
    // Every third value is a text and the others are ints: i = 3 gives "field3", i = 4 gives 4007.
    for (int i = 0; i < 29; ++i) record.push(i % 3 == 0 ? WireValue("field" + std::to_string(i)) : WireValue(i * 1000 + 7));
    // A 30th value after the loop's 29, passed as a double because it is beyond the range of a
    // 32-bit int.
    record.push(1700000000123.0);
    WireValue pets = WireValue::array();
    for (int p = 0; p < 40; ++p) {
        WireValue pet = WireValue::array();
        pet.push("pet-" + std::to_string(p));
        // Twelve ints follow the text, numbered on from pet to pet: pet 2 holds 27 to 38.
        for (int v = 1; v < 13; ++v) pet.push(p * 13 + v);
        pets.push(std::move(pet));
    }
    WireValue banners = WireValue::array();
    for (int b = 0; b < 6; ++b) banners.push(WireValue::array({b, "banner_" + std::to_string(b), "http://127.0.0.1/p.png"}));
    return {WireValue::array({std::move(record), std::move(pets), "app", "100042", "session-key"}), std::move(banners),
            WireValue::array({0, WireValue::array({3})}), WireValue::array({})};
}

// One reply in two forms: the codec's output before compression, and the same bytes compressed.
struct Sample {
    std::vector<std::uint8_t> plain;
    std::vector<std::uint8_t> packed;
};

Sample dictionarySample() {
    // Built on the first call and kept, so benchmarks that the library enters several times while
    // it looks for an iteration count do not build it again. Callers receive a copy, which they
    // take before their timed loop.
    static const Sample s = [] {
        Sample x;
        x.plain = *RpcBatchCodec::encodeReplyPlain(dictionaryResults());
        x.packed = rt::zlib::compress(x.plain);
        return x;
    }();
    return s;
}

void setBytes(benchmark::State& state, std::size_t n) {
    // Call this after the loop, when iterations() holds the final count. n is the size handled by
    // one iteration, and the "bytes" counter shows it unscaled.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * n));
    state.counters["bytes"] = static_cast<double>(n);
}

// --- full dictionary reply ---
void BM_DictionaryEncode(benchmark::State& state) {
    const auto results = dictionaryResults();
    std::size_t n = 0;
    for (auto _ : state) {
        auto out = RpcBatchCodec::encodeReplyPlain(results);
        n = out->size();
        // Keeps the compiler from dropping an encode whose result is otherwise hardly used.
        // Freeing the result at the end of the iteration is part of the measured time.
        benchmark::DoNotOptimize(out);
    }
    setBytes(state, n);
}
void BM_DictionaryDecode(benchmark::State& state) {
    const auto s = dictionarySample();
    for (auto _ : state) {
        auto r = RpcBatchCodec::decodeReplyPlain(s.plain);
        benchmark::DoNotOptimize(r);
    }
    setBytes(state, s.plain.size());
}
void BM_DictionaryZlibCompress(benchmark::State& state) {
    const auto s = dictionarySample();
    for (auto _ : state) benchmark::DoNotOptimize(rt::zlib::compress(s.plain));
    setBytes(state, s.plain.size());
}
void BM_DictionaryZlibUncompress(benchmark::State& state) {
    const auto s = dictionarySample();
    for (auto _ : state) benchmark::DoNotOptimize(rt::zlib::uncompress(s.packed));
    // The rate is counted in uncompressed bytes, so it can be set beside the rate of
    // BM_DictionaryDecode.
    setBytes(state, s.plain.size());
}

// --- login batch: the request (client writes, server reads) and the reply (server writes, client reads) ---
void BM_LoginEncode(benchmark::State& state) {
    // The head is encoded once, outside the loop; the timed request encode takes it ready-made.
    const auto head = *RpcBatchCodec::encodeHead({"-1", "-1", "-1"});
    const auto calls = loginCalls();
    const auto results = loginResults();
    std::size_t n = 0;
    for (auto _ : state) {
        auto req = RpcBatchCodec::encodeRequestBody(head, calls);
        auto rep = RpcBatchCodec::encodeReplyPlain(results);
        // One iteration covers both directions, so the size is the sum of request and reply.
        n = req->size() + rep->size();
        benchmark::DoNotOptimize(req);
        benchmark::DoNotOptimize(rep);
    }
    setBytes(state, n);
}
void BM_LoginDecode(benchmark::State& state) {
    const auto req = *RpcBatchCodec::encodeRequestBody(*RpcBatchCodec::encodeHead({"-1", "-1", "-1"}), loginCalls());
    const auto rep = *RpcBatchCodec::encodeReplyPlain(loginResults());
    for (auto _ : state) {
        auto a = RpcBatchCodec::decodeRequestPlain(req);
        auto b = RpcBatchCodec::decodeReplyPlain(rep);
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
    }
    setBytes(state, req.size() + rep.size());
}
void BM_LoginZlibCompress(benchmark::State& state) {
    const auto req = *RpcBatchCodec::encodeRequestBody(*RpcBatchCodec::encodeHead({"-1", "-1", "-1"}), loginCalls());
    const auto rep = *RpcBatchCodec::encodeReplyPlain(loginResults());
    for (auto _ : state) {
        benchmark::DoNotOptimize(rt::zlib::compress(req));
        benchmark::DoNotOptimize(rt::zlib::compress(rep));
    }
    setBytes(state, req.size() + rep.size());
}
void BM_LoginZlibUncompress(benchmark::State& state) {
    const auto req = rt::zlib::compress(
        *RpcBatchCodec::encodeRequestBody(*RpcBatchCodec::encodeHead({"-1", "-1", "-1"}), loginCalls()));
    const auto repPlain = *RpcBatchCodec::encodeReplyPlain(loginResults());
    const auto rep = rt::zlib::compress(repPlain);
    for (auto _ : state) {
        benchmark::DoNotOptimize(rt::zlib::uncompress(req));
        benchmark::DoNotOptimize(rt::zlib::uncompress(rep));
    }
    setBytes(state, repPlain.size());
}

// --- codec beside zlib in the same iteration: each pair is timed on this thread's CPU clock
// (the machine is shared), `reps` times in a row so that short operations outlast the clock's
// own cost, and the run reports both times and their ratio (codec / zlib). ---
double threadSeconds() {
    // This clock advances only while the calling thread runs, so time given to other processes is
    // not counted.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Both callables must keep their own results alive with DoNotOptimize, since runPair sees no
// return value. They run many times, so they must leave their captured input unchanged.
template <class Codec, class Zlib>
void runPair(benchmark::State& state, int reps, Codec&& codec, Zlib&& zlib) {
    double codecSum = 0, zlibSum = 0;
    for (auto _ : state) {
        const double t0 = threadSeconds();
        for (int i = 0; i < reps; ++i) codec();
        // One reading ends the codec's span and starts zlib's, so nothing falls between the two.
        const double t1 = threadSeconds();
        for (int i = 0; i < reps; ++i) zlib();
        const double t2 = threadSeconds();
        codecSum += t1 - t0;
        zlibSum += t2 - t1;
    }
    // Turns summed seconds into microseconds per call. With 100 iterations of 32 reps, per is
    // 312.5, so a codecSum of 0.064 s reports 20 us.
    const double per = 1e6 / (static_cast<double>(state.iterations()) * reps);
    state.counters["codec_us"] = codecSum * per;
    state.counters["zlib_us"] = zlibSum * per;
    // A ratio of the sums, so longer iterations weigh more; 0.5 means the codec needs half of
    // zlib's time. It is 0 when zlib's sum is 0, which avoids a division by zero.
    state.counters["ratio"] = zlibSum > 0 ? codecSum / zlibSum : 0;
}

// Decoding a dictionary reply beside uncompress of the same reply.
void BM_RatioDictionaryDecode(benchmark::State& state) {
    const auto s = dictionarySample();
    runPair(
        state, 1,
        [&] {
            auto r = RpcBatchCodec::decodeReplyPlain(s.plain);
            benchmark::DoNotOptimize(r);
        },
        [&] { benchmark::DoNotOptimize(rt::zlib::uncompress(s.packed)); });
}
// Encoding it beside compress of the bytes it encodes to.
void BM_RatioDictionaryEncode(benchmark::State& state) {
    const auto results = dictionaryResults();
    const auto s = dictionarySample();
    runPair(
        state, 1,
        [&] {
            auto out = RpcBatchCodec::encodeReplyPlain(results);
            benchmark::DoNotOptimize(out);
        },
        [&] { benchmark::DoNotOptimize(rt::zlib::compress(s.plain)); });
}
// The login request and reply decoded beside uncompress of both.
void BM_RatioLoginDecode(benchmark::State& state) {
    const auto req = *RpcBatchCodec::encodeRequestBody(*RpcBatchCodec::encodeHead({"-1", "-1", "-1"}), loginCalls());
    const auto rep = *RpcBatchCodec::encodeReplyPlain(loginResults());
    // Packed ahead of the loop, so the zlib side times uncompress alone.
    const auto reqPacked = rt::zlib::compress(req), repPacked = rt::zlib::compress(rep);
    // One codec call decodes both request and reply, so codec_us and zlib_us are for the pair, not
    // for one message.
    runPair(
        state, 32,
        [&] {
            auto a = RpcBatchCodec::decodeRequestPlain(req);
            auto b = RpcBatchCodec::decodeReplyPlain(rep);
            benchmark::DoNotOptimize(a);
            benchmark::DoNotOptimize(b);
        },
        [&] {
            benchmark::DoNotOptimize(rt::zlib::uncompress(reqPacked));
            benchmark::DoNotOptimize(rt::zlib::uncompress(repPacked));
        });
}
// The login request and reply encoded beside compress of both.
void BM_RatioLoginEncode(benchmark::State& state) {
    const auto head = *RpcBatchCodec::encodeHead({"-1", "-1", "-1"});
    const auto calls = loginCalls();
    const auto results = loginResults();
    // Encoded from the same head and calls as the timed side, so zlib compresses exactly the bytes
    // the codec produces.
    const auto req = *RpcBatchCodec::encodeRequestBody(head, calls);
    const auto rep = *RpcBatchCodec::encodeReplyPlain(results);
    runPair(
        state, 4,
        [&] {
            auto a = RpcBatchCodec::encodeRequestBody(head, calls);
            auto b = RpcBatchCodec::encodeReplyPlain(results);
            benchmark::DoNotOptimize(a);
            benchmark::DoNotOptimize(b);
        },
        [&] {
            benchmark::DoNotOptimize(rt::zlib::compress(req));
            benchmark::DoNotOptimize(rt::zlib::compress(rep));
        });
}

}  // namespace

// Each codec benchmark is registered next to its zlib counterpart, so the two lines stand together
// in the default output.
BENCHMARK(BM_DictionaryEncode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DictionaryZlibCompress)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DictionaryDecode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DictionaryZlibUncompress)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoginEncode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoginZlibCompress)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoginDecode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoginZlibUncompress)->Unit(benchmark::kMicrosecond);
// For the ratio benchmarks the library's own time column covers codec and zlib together, with all
// their reps; the cost of each side is in the counters.
BENCHMARK(BM_RatioDictionaryDecode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RatioDictionaryEncode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RatioLoginDecode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RatioLoginEncode)->Unit(benchmark::kMicrosecond);
