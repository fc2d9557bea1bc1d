// Login batch and "getDict" against a separately running velmora-server (spawned child process),
// over one keep-alive HTTP connection. Reports calls per second and p50/p99 latency.
#include "lib/net/rpc/RpcBatchCodec.hpp"
#include "support/ServerProcess.hpp"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

using velmora::RpcBatchCodec;
using velmora::RpcCall;
using velmora::WireValue;

namespace {


// Started by whichever benchmark asks first and then shared by both; the static is destroyed at
// program exit.
velmora::bench::ServerProcess& server() {
    static velmora::bench::ServerProcess p("velmora_bench_");
    return p;
}

// Packs the head and any number of calls into one compressed request. Both benchmarks build their
// timed request with it before the loop, so encoding is never part of a sample.
std::vector<std::uint8_t> body(const std::vector<std::string>& head, const std::vector<RpcCall>& calls) {
    auto h = RpcBatchCodec::encodeHead(head);
    return RpcBatchCodec::compress(*RpcBatchCodec::encodeRequestBody(*h, calls));
}

// Shared by all clients in the process, so "t" keeps rising from one benchmark to the next. The
// first value returned is 1767225600001.
long long nextT() {
    static long long t = 1767225600000LL;
    return ++t;
}

// The library may enter a benchmark function several times while it looks for a suitable iteration
// count. Each entry takes a new number, so its registration uses a fresh device name.
int nextRun() {
    static int run = 0;
    return ++run;
}

// The port is read when the member is initialised, so the callers check for port 0 before they
// create a client.
struct Client {
    httplib::Client http{"127.0.0.1", server().port()};
    Client() {
        http.set_keep_alive(true);
        http.set_tcp_nodelay(true);
    }
    // The HTTP round trip alone (what the latency figures measure).
    std::string postRaw(const char* path, const std::vector<std::uint8_t>& b) {
        auto res = http.Post((std::string(path) + "?t=" + std::to_string(nextT())).c_str(), std::string(b.begin(), b.end()),
                             "application/octet-stream");
        // No response gives an empty string, which the callers can detect after decoding.
        return res ? res->body : std::string();
    }
    static RpcBatchCodec::Reply decode(const std::string& raw) {
        return RpcBatchCodec::decodeReply(std::vector<std::uint8_t>(raw.begin(), raw.end()));
    }
    // Round trip and decoding together, for the untimed set-up calls.
    RpcBatchCodec::Reply post(const char* path, const std::vector<std::uint8_t>& b) { return decode(postRaw(path, b)); }
};

// Sorts the caller's samples in place, and adds no counters when there are none. With 200 samples
// p50 is index 100 and p99 is index 198. The rate counts calls, not requests, so callsPerBatch
// must match the number of calls in the timed request.
void report(benchmark::State& state, std::vector<double>& us, std::size_t callsPerBatch) {
    if (us.empty()) return;
    std::sort(us.begin(), us.end());
    state.counters["p50_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    state.counters["calls_per_s"] =
        benchmark::Counter(static_cast<double>(us.size() * callsPerBatch), benchmark::Counter::kIsRate);
}

void BM_GetDict(benchmark::State& state) {
    if (server().port() == 0) {
        state.SkipWithError("velmora-server did not start");
        return;
    }
    Client c;
    const auto b = body({"-1", "-1", "-1"}, {RpcCall{"getDict", {"EN"}}});
    std::vector<double> us;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        std::string raw = c.postRaw("/vmr/vmrLogin.au", b);
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        // The sample was already taken above, so neither the decoding nor the cost of pausing the
        // library's clock enters the latency figures.
        state.PauseTiming();
        auto r = Client::decode(raw);
        state.ResumeTiming();
        // A good reply has one result of nine items. The kind is tested first, so the results are
        // not indexed for a reply of another kind.
        if (r.kind != RpcBatchCodec::Reply::Kind::Results || r.results[0].size() != 9) {
            state.SkipWithError("bad getDict reply");
            break;
        }
    }
    // Also reached after a bad reply; the samples gathered until then are still summarised.
    report(state, us, 1);
}
BENCHMARK(BM_GetDict)->UseRealTime();

// Registers a device and creates a player before the loop, then sends the same login batch for
// that player in each iteration.
void BM_LoginBatch(benchmark::State& state) {
    if (server().port() == 0) {
        state.SkipWithError("velmora-server did not start");
        return;
    }
    Client c;
    const int run = nextRun();
    const std::string device = "bench-device-" + std::to_string(getpid()) + "-" + std::to_string(run);
    auto reg = c.post("/vmr/vmrLogin.au", body({"-1", "-1", "-1"}, {RpcCall{"quickRegist", {"ipad", "ios", device, "1.0.0", "", "", "", ""}}}));
    if (reg.kind != RpcBatchCodec::Reply::Kind::Results) {
        state.SkipWithError("registration failed");
        return;
    }
    const std::string acc = reg.results[0][0].text(), key = reg.results[0][1].text();
    std::string name = "Bench" + std::to_string(run);
    // The cut to nine characters leaves room for four digits after "Bench", so names stay distinct
    // up to run 9999.
    auto created = c.post("/vmr/vmrLogin.au", body({"-1", "-1", "-1"}, {RpcCall{"quickPlay", {name.substr(0, 9), 0, 1, acc, key}}}));
    if (created.kind != RpcBatchCodec::Reply::Kind::Results || created.results[0].isError()) {
        state.SkipWithError("creation failed");
        return;
    }
    const std::string uid = created.results[0][3][0].text();
    // Four calls travel in one request, still under the "-1" head; the player is identified by the
    // arguments of the first call.
    const auto b = body({"-1", "-1", "-1"},
                        {RpcCall{"quickPlayerLogin", {uid, acc, key, "1"}}, RpcCall{"getAllAdvertisement", {}},
                         RpcCall{"getTutorialProgress", {}}, RpcCall{"reportClientVersion", {acc, "velmora::1.0.0"}}});
    std::vector<double> us;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        std::string raw = c.postRaw("/vmr/vmrLogin.au", b);
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        auto r = Client::decode(raw);
        state.ResumeTiming();
        // Expects one result per call, and 13 items in the login result; the contents of the other
        // three are not examined.
        if (r.kind != RpcBatchCodec::Reply::Kind::Results || r.results.size() != 4 || r.results[0].size() != 13) {
            state.SkipWithError("bad login reply");
            break;
        }
    }
    // The 4 is the batch size: 500 batches count as 2000 calls, while the percentiles remain per
    // batch.
    report(state, us, 4);
}
BENCHMARK(BM_LoginBatch)->UseRealTime();

}  // namespace
