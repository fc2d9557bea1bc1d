// Concurrent players against a velmora-server child process on loopback: each client has its own
// player and keep-alive connection and plays stage battles ("battleStart" then "battleEnd"). Reports
// battle calls per second over all clients and the p50/p99 latency of one call. Arguments: clients,
// and the processors the server may use (0: all). Every fourteenth round each client sells its eggs
// and refills its energy; that time counts, those calls do not.
//
// Read as ratios within one run: clients:16 against clients:1 (parallel batches), cpus:4 against
// cpus:1 at 16 clients (scaling with cores).
#include "lib/net/rpc/RpcBatchCodec.hpp"
#include "support/ServerProcess.hpp"

#include <benchmark/benchmark.h>
#include <sched.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using velmora::RpcBatchCodec;
using velmora::RpcCall;
using velmora::WireValue;

namespace {

using Clock = std::chrono::steady_clock;

// Battle calls per benchmark round over all clients (at least 60 per client).
constexpr int kCallsPerRound = 8000;

// Counts as success only when the batch came back with results and the first one is no error. The
// empty check has to come before the index.
bool ok(const RpcBatchCodec::Reply& r) {
    return r.kind == RpcBatchCodec::Reply::Kind::Results && !r.results.items().empty() && !r.results[0].isError();
}

// One simulated client. It takes no lock, so one thread at a time may use it: the thread that
// makes it first, then, after a join, one battle thread per round.
class Player {
public:
    // Registers the device, then creates a player with the two texts that reply returned. Either
    // failure returns early with m_head empty, which is how ready() tells the caller.
    Player(int port, const std::string& device) : m_http("127.0.0.1", port) {
        m_http.set_keep_alive(true);
        // Stops small requests from being held back to be merged, which would show up as call
        // latency.
        m_http.set_tcp_nodelay(true);
        const std::vector<std::string> anon = {"-1", "-1", "-1"};
        auto reg = call("/vmr/vmrLogin.au", anon, {RpcCall{"quickRegist", {"ipad", "ios", device, "1.0.0", "", "", "", ""}}});
        if (!ok(reg)) return;
        // The name ends in the last six characters of the device, so "...-000003" gives "P000003".
        // A device shorter than six characters would make substr throw.
        auto made = call("/vmr/vmrLogin.au", anon,
                         {RpcCall{"quickPlay", {"P" + device.substr(device.size() - 6), 0, 1, reg.results[0][0].text(),
                                                reg.results[0][1].text()}}});
        if (!ok(made)) return;
        m_head = {made.results[0][0].text(), made.results[0][3][0].text(), made.results[0][2].text()};
        call("/vmr/vmrLogin.au", m_head, {RpcCall{"addPlayerDiamond", {m_head[1], 1000000}}});
    }
    bool ready() const { return !m_head.empty(); }

    // One battle: start and end, each call's latency in `us`. False when a call is refused.
    bool battle(std::vector<double>& us) {
        auto t0 = Clock::now();
        auto s = call("/vmr/gamedata.py", m_head, {RpcCall{"battleStart", {1, 1, 1, "-1", -1, "-1"}}});
        auto t1 = Clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        if (!ok(s)) return false;
        // Item 0 of the reply is a count n, and the text battleEnd needs stands after 2 * n
        // further items: for n = 5 it is item 11.
        const std::size_t n = static_cast<std::size_t>(s.results[0][0].asInt());
        t0 = Clock::now();
        auto e = call("/vmr/gamedata.py", m_head, {RpcCall{"battleEnd", {s.results[0][2 * n + 1].text()}}});
        t1 = Clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        if (!ok(e)) return false;
        // The count k leads item 2 and the entries follow from item 3, so k = 2 reads items 3 and
        // 4. The second field of each is kept for the next upkeep().
        const std::size_t k = static_cast<std::size_t>(e.results[0][2][0].asInt());
        for (std::size_t i = 0; i < k; ++i) m_eggs.push_back(e.results[0][3 + i][1].text());
        return true;
    }
    // Its calls add no latency samples and their replies are not looked at. The egg list is
    // emptied whatever the sale answered, so no egg is offered twice.
    void upkeep() {
        if (!m_eggs.empty()) {
            WireValue sell = WireValue::array();
            for (const auto& egg : m_eggs) sell.push(egg);
            call("/vmr/gamedata.py", m_head, {RpcCall{"petSell", {sell}}});
            m_eggs.clear();
        }
        call("/vmr/gamedata.py", m_head, {RpcCall{"diamondTransferStaminaAndriod", {1}}});
    }

private:
    // The body is encoded against the encoded head, so the head comes first. A failed HTTP
    // exchange gives a default Reply instead of decoding a missing body.
    RpcBatchCodec::Reply call(const char* path, const std::vector<std::string>& head, const std::vector<RpcCall>& calls) {
        auto h = RpcBatchCodec::encodeHead(head);
        auto body = RpcBatchCodec::compress(*RpcBatchCodec::encodeRequestBody(*h, calls));
        auto res = m_http.Post((std::string(path) + "?t=" + std::to_string(++m_t)).c_str(),
                               std::string(body.begin(), body.end()), "application/octet-stream");
        if (!res) return {};
        return RpcBatchCodec::decodeReply(std::vector<std::uint8_t>(res->body.begin(), res->body.end()));
    }

    httplib::Client m_http;
    std::vector<std::string> m_head;
    std::vector<std::string> m_eggs;
    // Raised before each request, so no two requests of one player share a query string.
    long long m_t = 1767225600000LL;
};

void BM_ConcurrentBattles(benchmark::State& state) {
    const int clients = static_cast<int>(state.range(0));
    const int cpus = static_cast<int>(state.range(1));
    // Keeps device names apart between runs in this process, as the process id does between
    // processes.
    static int run = 0;
    ++run;
    velmora::bench::ServerProcess server("velmora_bench_parallel_", {"--debug-grants"}, cpus);
    if (server.port() == 0) {
        state.SkipWithError("velmora-server did not start");
        return;
    }
    // With the server held to the first processors, the clients keep off them.
    cpu_set_t saved;
    CPU_ZERO(&saved);
    sched_getaffinity(0, sizeof saved, &saved);
    // The destructor puts the mask back on each way out, early returns included, so the next run
    // does not inherit a narrowed one.
    struct Restore {
        cpu_set_t mask;
        ~Restore() { sched_setaffinity(0, sizeof mask, &mask); }
    } restore{saved};
    if (cpus > 0) {
        cpu_set_t others;
        CPU_ZERO(&others);
        const int total = static_cast<int>(std::thread::hardware_concurrency());
        for (int i = cpus; i < total; ++i) CPU_SET(i, &others);
        // Threads started later inherit this mask. With cpus 4 of 8 the clients get 4 to 7; with
        // no processor left over the mask stays as it was, since an empty one would be rejected.
        if (CPU_COUNT(&others) > 0) sched_setaffinity(0, sizeof others, &others);
    }
    // Sized before the threads start, so each writes only its own slot and needs no lock.
    std::vector<std::unique_ptr<Player>> players(static_cast<std::size_t>(clients));
    {
        std::vector<std::thread> makers;
        for (int i = 0; i < clients; ++i)
            makers.emplace_back([&, i] {
                char device[64];
                std::snprintf(device, sizeof device, "bench-par-%d-%d-%06d", getpid(), run, i);
                players[static_cast<std::size_t>(i)] = std::make_unique<Player>(server.port(), device);
            });
        for (auto& t : makers) t.join();
    }
    for (auto& p : players)
        if (!p->ready()) {
            state.SkipWithError("a player could not be made");
            return;
        }
    // A battle is two calls: 16 clients play 8000 / 2 / 16 = 250 battles each. The floor of 30
    // takes over from 134 clients.
    const int battlesEach = std::max(30, kCallsPerRound / 2 / clients);
    std::vector<double> all;
    // Shared by all clients: one refused battle stops the others before their next one.
    std::atomic<bool> refused{false};
    double seconds = 0;
    for (auto _ : state) {
        std::vector<std::vector<double>> us(static_cast<std::size_t>(clients));
        const auto started = Clock::now();
        std::vector<std::thread> threads;
        for (int i = 0; i < clients; ++i)
            threads.emplace_back([&, i] {
                Player& p = *players[static_cast<std::size_t>(i)];
                auto& mine = us[static_cast<std::size_t>(i)];
                // Two samples per battle, reserved up front so the vector does not grow while
                // calls are timed.
                mine.reserve(static_cast<std::size_t>(battlesEach) * 2);
                for (int b = 0; b < battlesEach && !refused; ++b) {
                    // Also true at b = 0, so every round starts with an upkeep; 250 battles
                    // include 18 of them.
                    if (b % 14 == 0) p.upkeep();
                    if (!p.battle(mine)) refused = true;
                }
            });
        for (auto& t : threads) t.join();
        const double s = std::chrono::duration<double>(Clock::now() - started).count();
        seconds += s;
        state.SetIterationTime(s);
        // Merged after the joins and after the time is taken, so it needs no lock and costs
        // nothing in the result.
        for (auto& v : us) all.insert(all.end(), v.begin(), v.end());
    }
    if (refused) {
        state.SkipWithError("a battle call was refused");
        return;
    }
    std::sort(all.begin(), all.end());
    state.counters["calls_per_s"] = static_cast<double>(all.size()) / seconds;
    state.counters["call_p50_us"] = all[all.size() / 2];
    // 8000 samples give index 7920; the min keeps the index inside the vector.
    state.counters["call_p99_us"] = all[std::min(all.size() - 1, all.size() * 99 / 100)];
}
BENCHMARK(BM_ConcurrentBattles)
    ->ArgNames({"clients", "cpus"})
    ->Args({1, 0})
    ->Args({16, 0})
    ->Args({64, 0})
    ->Args({16, 1})
    ->Args({16, 4})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
