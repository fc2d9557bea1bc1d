// A stage battle loop ("battleStart" then "battleEnd", one POST each, as the client sends them)
// against a velmora-server child process on loopback, over one keep-alive connection. Reports calls
// per second and the p50/p99 latency of one start+end pair. Energy refills and selling the dropped
// eggs happen outside the timed part.
#include "lib/net/rpc/RpcBatchCodec.hpp"
#include "support/ServerProcess.hpp"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using velmora::RpcBatchCodec;
using velmora::RpcCall;
using velmora::WireValue;

namespace {


// The child process starts on the first call and is kept in a function-local static, so later
// calls reuse it and it is destroyed at program exit.
velmora::bench::ServerProcess& server() {
    static velmora::bench::ServerProcess p("velmora_bench_game_", {"--debug-grants"});
    return p;
}

// Holds one connection and its own request counter. The constructor reads the server's port, so
// check that the port is not 0 before creating one.
class Client {
public:
    Client() : m_http("127.0.0.1", server().port()) {
        m_http.set_keep_alive(true);
        m_http.set_tcp_nodelay(true);
    }
    // The counter goes up before use, so successive requests of one client carry different "t"
    // values. A transport failure comes back as an empty string, not as an error; callers notice
    // it through the decoded reply.
    std::string postRaw(const char* path, const std::vector<std::uint8_t>& b) {
        auto res = m_http.Post((std::string(path) + "?t=" + std::to_string(++m_t)).c_str(), std::string(b.begin(), b.end()),
                               "application/octet-stream");
        return res ? res->body : std::string();
    }
    static RpcBatchCodec::Reply decode(const std::string& raw) {
        return RpcBatchCodec::decodeReply(std::vector<std::uint8_t>(raw.begin(), raw.end()));
    }
    // Encodes, sends and decodes in one step, which suits set-up and upkeep. The battle loop calls
    // postRaw and decode separately to keep the codec work apart from the round trip.
    RpcBatchCodec::Reply call(const char* path, const std::vector<std::string>& head, const std::vector<RpcCall>& calls) {
        auto h = RpcBatchCodec::encodeHead(head);
        return decode(postRaw(path, RpcBatchCodec::compress(*RpcBatchCodec::encodeRequestBody(*h, calls))));
    }
    static std::vector<std::uint8_t> body(const std::vector<std::string>& head, const std::vector<RpcCall>& calls) {
        auto h = RpcBatchCodec::encodeHead(head);
        return RpcBatchCodec::compress(*RpcBatchCodec::encodeRequestBody(*h, calls));
    }

private:
    httplib::Client m_http;
    long long m_t = 1767225600000LL;
};

// The order of the tests matters: the list must be known to hold something before its first item
// is read. One result is enough to look at because each request in this file carries a single
// call.
bool ok(const RpcBatchCodec::Reply& r) {
    return r.kind == RpcBatchCodec::Reply::Kind::Results && !r.results.items().empty() && !r.results[0].isError();
}

void BM_BattleStartEnd(benchmark::State& state) {
    if (server().port() == 0) {
        state.SkipWithError("velmora-server did not start");
        return;
    }
    // Counts entries into this function, so that each entry registers a device name of its own;
    // the process id keeps names apart between program runs.
    static int run = 0;
    ++run;
    Client c;
    const std::vector<std::string> anon = {"-1", "-1", "-1"};
    const std::string device = "bench-battle-" + std::to_string(getpid()) + "-" + std::to_string(run);
    auto reg = c.call("/vmr/vmrLogin.au", anon, {RpcCall{"quickRegist", {"ipad", "ios", device, "1.0.0", "", "", "", ""}}});
    if (!ok(reg)) {
        state.SkipWithError("registration failed");
        return;
    }
    const std::string acc = reg.results[0][0].text(), key = reg.results[0][1].text();
    auto created = c.call("/vmr/vmrLogin.au", anon, {RpcCall{"quickPlay", {"Battler" + std::to_string(run), 0, 1, acc, key}}});
    if (!ok(created)) {
        state.SkipWithError("creation failed");
        return;
    }
    const WireValue& c10 = created.results[0];
    // The creation reply supplies the head for the later calls: its items 0, [3][0] and 2 replace
    // the three "-1" values used before a player exists. The middle one is also the first argument
    // of the grant below.
    const std::vector<std::string> head = {c10[0].text(), c10[3][0].text(), c10[2].text()};
    c.call("/vmr/vmrLogin.au", head, {RpcCall{"addPlayerDiamond", {head[1], 1000000}}});

    // The start request is the same for each battle, so it is encoded once here. The end request
    // depends on the start reply and has to be built inside the loop.
    const auto start = Client::body(head, {RpcCall{"battleStart", {1, 1, 1, "-1", -1, "-1"}}});
    std::vector<double> us;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const std::string rawStart = c.postRaw("/vmr/gamedata.py", start);
        state.PauseTiming();
        auto s = Client::decode(rawStart);
        if (!ok(s)) {
            state.SkipWithError("battleStart refused");
            // SkipWithError does not leave the loop by itself, so the break is needed; otherwise
            // the code below would index into a refused reply.
            break;
        }
        // The positions behind the leading list depend on its length: item 0 is the count n, and 2
        // * n items follow. With n = 3 the text handed to "battleEnd" is item 7 and the energy
        // value is item 11.
        const std::size_t n = static_cast<std::size_t>(s.results[0][0].asInt());
        const auto end = Client::body(head, {RpcCall{"battleEnd", {s.results[0][2 * n + 1].text()}}});
        const int stamina = static_cast<int>(s.results[0][2 * n + 5].asInt());
        const auto t1 = std::chrono::steady_clock::now();
        state.ResumeTiming();
        const std::string rawEnd = c.postRaw("/vmr/gamedata.py", end);
        const auto t2 = std::chrono::steady_clock::now();
        state.PauseTiming();
        us.push_back(std::chrono::duration<double, std::micro>((t1 - t0) + (t2 - t1)).count());
        auto e = Client::decode(rawEnd);
        if (!ok(e)) {
            state.SkipWithError("battleEnd refused");
            break;
        }
        // Keep the bag and the energy from running out (untimed).
        const std::size_t k = static_cast<std::size_t>(e.results[0][2][0].asInt());
        // The count k is at [2][0] of the end reply and the entries start at item 3, so k = 2
        // reads items 3 and 4. Their second fields go out as one array argument in a single call;
        // with k = 0 nothing is sent.
        WireValue sell = WireValue::array();
        for (std::size_t i = 0; i < k; ++i) sell.push(e.results[0][3 + i][1].text());
        if (k > 0) c.call("/vmr/gamedata.py", head, {RpcCall{"petSell", {sell}}});
        // Uses the energy value from this round's start reply, and refills before the next start
        // when it is below 1.
        if (stamina < 1) c.call("/vmr/gamedata.py", head, {RpcCall{"diamondTransferStaminaAndriod", {1}}});
        state.ResumeTiming();
    }
    // Happens when the first battle is refused. Without this return the median would be read from
    // an empty vector and size() - 1 would wrap round.
    if (us.empty()) return;
    std::sort(us.begin(), us.end());
    state.counters["pair_p50_us"] = us[us.size() / 2];
    // For 2000 samples the median is index 1000 and this is index 1980.
    state.counters["pair_p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    state.counters["calls_per_s"] = benchmark::Counter(static_cast<double>(us.size() * 2), benchmark::Counter::kIsRate);
}
// The count is fixed, so a full run plays 2000 battles on one player. Wall-clock time is used
// because the server works in another process, whose CPU time is not counted here.
BENCHMARK(BM_BattleStartEnd)->UseRealTime()->Iterations(2000);

}  // namespace
