// Record-set costs beside the same work on plain vectors, measured in the same iteration:
// two grids of 100,000 rows (int key, number, text) joined into one set, sorted by the number and
// by the text, the memo cache rebuilt, and one key looked up. Each benchmark reports the ratio
// library / plain per iteration as ratio_min, ratio_median and ratio_max.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "lib/data/ZDataGrid.hpp"
#include "lib/data/ZDataGridColumn.hpp"
#include "lib/data/ZRecordSet.hpp"
#include "lib/net/rpc/ZDataFormat.hpp"

using namespace velmora;

namespace {

constexpr int kRows = 100000;
using Clock = std::chrono::steady_clock;

struct PlainRow {
    std::int64_t id;
    double number;
    std::string text;
};

// The same rows as plain structs and as a grid ("<prefix>id" is the key column).
struct Source {
    std::vector<PlainRow> plain;
    std::unique_ptr<ZDataGrid> grid;
};

Source makeSource(const std::string& prefix, unsigned seed) {
    std::mt19937 rng(seed);
    const char* words[] = {"fire", "Water", "wood", "Light", "dark", "Drake", "golem", "Sprite"};
    Source s;
    s.plain.reserve(kRows);
    ZDataGrid::Rows rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        PlainRow r{i, static_cast<double>(rng() % 1000000) / 8.0, std::string(words[rng() % 8]) + "-" + std::to_string(rng() % 100000)};
        rows.push_back(std::make_shared<DataList>(DataList{r.id, r.number, r.text}));
        s.plain.push_back(std::move(r));
    }
    s.grid = std::make_unique<ZDataGrid>();
    s.grid->addColumn(std::make_shared<ZDataGridColumn>(prefix + "id", ZDataFormat::TYPE_INT, true));
    s.grid->addColumn(std::make_shared<ZDataGridColumn>(prefix + "number", ZDataFormat::TYPE_NUMBER));
    s.grid->addColumn(std::make_shared<ZDataGridColumn>(prefix + "text", ZDataFormat::TYPE_STRING));
    s.grid->setData(std::move(rows));
    return s;
}

const Source& left() {
    static const Source s = makeSource("a.", 11);
    return s;
}
const Source& right() {
    static const Source s = makeSource("b.", 12);
    return s;
}

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

void report(benchmark::State& state, std::vector<double>& ratios, std::vector<double> libraryMs = {},
            std::vector<double> plainMs = {}) {
    std::sort(ratios.begin(), ratios.end());
    if (ratios.empty()) return;
    state.counters["ratio_min"] = ratios.front();
    state.counters["ratio_median"] = ratios[ratios.size() / 2];
    state.counters["ratio_max"] = ratios.back();
    // The medians of the two sides, to tell which one a noisy run moved.
    for (auto [name, ms] : {std::pair{"library_ms", &libraryMs}, std::pair{"plain_ms", &plainMs}})
        if (!ms->empty()) {
            std::sort(ms->begin(), ms->end());
            state.counters[name] = (*ms)[ms->size() / 2];
        }
}

std::unique_ptr<ZRecordSet> joined() {
    auto set = std::make_unique<ZRecordSet>();
    set->addGrid(*left().grid);
    set->addGrid(*right().grid);
    return set;
}

// The second grid joined by position into a set holding the first (each record receives its row
// and the three fields), against copying both grids' rows into one vector of joined rows. Each
// side writes into memory it got before the clock starts: the set's records were made, with room
// for the joined fields, when the first grid was taken; the vector is the same one each time,
// emptied, so its pages are already in place (a fresh 10 MB block would time the kernel filling
// pages in, which swings by several times from one iteration to the next).
void BM_JoinByPosition(benchmark::State& state) {
    std::vector<double> ratios, libraryMs, plainMs;
    const auto& a = left().plain;
    const auto& b = right().plain;  // both grids are made before the first timed join
    std::vector<std::pair<PlainRow, PlainRow>> plain;
    plain.reserve(kRows);
    for (int i = 0; i < kRows; ++i) plain.emplace_back(a[static_cast<std::size_t>(i)], b[static_cast<std::size_t>(i)]);
    for (auto _ : state) {
        state.PauseTiming();
        auto set = std::make_unique<ZRecordSet>();
        set->addGrid(*left().grid);
        plain.clear();
        state.ResumeTiming();
        auto t0 = Clock::now();
        set->addGrid(*right().grid);
        auto t1 = Clock::now();
        for (int i = 0; i < kRows; ++i) plain.emplace_back(a[static_cast<std::size_t>(i)], b[static_cast<std::size_t>(i)]);
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(set->RecordCount());
        benchmark::DoNotOptimize(plain.data());
        state.SetIterationTime(seconds(t0, t1));
        ratios.push_back(seconds(t0, t1) / seconds(t1, t2));
        libraryMs.push_back(seconds(t0, t1) * 1e3);
        plainMs.push_back(seconds(t1, t2) * 1e3);
        state.PauseTiming();
        set.reset();
        state.ResumeTiming();
    }
    report(state, ratios, libraryMs, plainMs);
}

// For reference (no target): the first grid taken as records, which also builds the memo cache
// of its key column, against the same plain copy.
void BM_LoadFirstGrid(benchmark::State& state) {
    std::vector<double> ratios;
    left();
    right();
    for (auto _ : state) {
        auto set = std::make_unique<ZRecordSet>();
        auto t0 = Clock::now();
        set->addGrid(*left().grid);
        auto t1 = Clock::now();
        std::vector<std::pair<PlainRow, PlainRow>> plain;
        plain.reserve(kRows);
        for (int i = 0; i < kRows; ++i) plain.emplace_back(left().plain[static_cast<std::size_t>(i)], right().plain[static_cast<std::size_t>(i)]);
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(plain.data());
        state.SetIterationTime(seconds(t0, t1));
        ratios.push_back(seconds(t0, t1) / seconds(t1, t2));
        state.PauseTiming();
        set.reset();
        plain = {};
        state.ResumeTiming();
    }
    report(state, ratios);
}

// sortData of one field from the join order, against std::stable_sort of the field's plain values.
template <class Plain, class Extract>
void sortBench(benchmark::State& state, const char* field, Extract extract) {
    auto set = joined();
    const auto original = set->RowData();
    std::vector<Plain> values;
    for (const auto& r : left().plain) values.push_back(extract(r));
    std::vector<double> ratios;
    for (auto _ : state) {
        set->setRowData(original);
        std::vector<Plain> plain = values;
        auto t0 = Clock::now();
        set->sortData(field, "ASC");
        auto t1 = Clock::now();
        std::stable_sort(plain.begin(), plain.end());
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(plain.data());
        state.SetIterationTime(seconds(t0, t1));
        ratios.push_back(seconds(t0, t1) / seconds(t1, t2));
    }
    report(state, ratios);
}

void BM_SortByNumber(benchmark::State& state) {
    sortBench<double>(state, "a.number", [](const PlainRow& r) { return r.number; });
}
void BM_SortByText(benchmark::State& state) {
    sortBench<std::string>(state, "a.text", [](const PlainRow& r) { return r.text; });
}

// The memo cache over both key columns, against filling an unordered_map with the same key texts.
void BM_MemoCacheRebuild(benchmark::State& state) {
    auto set = joined();
    std::vector<double> ratios;
    for (auto _ : state) {
        auto t0 = Clock::now();
        set->initMemoCache();
        auto t1 = Clock::now();
        std::unordered_map<std::string, std::vector<std::size_t>> plain;
        plain.reserve(2 * kRows);
        std::string key;
        for (std::size_t i = 0; i < kRows; ++i) {
            for (const char* name : {"a.id=", "b.id="}) {
                key.assign(name);
                key += std::to_string(left().plain[i].id);
                plain[key].push_back(i);
            }
        }
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(plain.size());
        state.SetIterationTime(seconds(t0, t1));
        ratios.push_back(seconds(t0, t1) / seconds(t1, t2));
    }
    report(state, ratios);
}

// 1,000 key lookups in the cache, against the same lookups in a plain unordered_map.
void BM_KeyLookup(benchmark::State& state) {
    auto set = joined();
    std::unordered_map<std::string, std::vector<std::size_t>> plain;
    for (std::size_t i = 0; i < kRows; ++i) plain["a.id=" + std::to_string(i)].push_back(i);
    std::vector<std::string> keys;
    std::mt19937 rng(5);
    for (int i = 0; i < 1000; ++i) keys.push_back("a.id=" + std::to_string(rng() % kRows));
    std::vector<double> ratios;
    for (auto _ : state) {
        std::size_t found = 0;
        auto t0 = Clock::now();
        for (const auto& k : keys) found += set->memoFind(k)->size();
        auto t1 = Clock::now();
        for (const auto& k : keys) found += plain.find(k)->second.size();
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(found);
        state.SetIterationTime(seconds(t0, t1));
        ratios.push_back(seconds(t0, t1) / seconds(t1, t2));
    }
    report(state, ratios);
}

}  // namespace

BENCHMARK(BM_JoinByPosition)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_LoadFirstGrid)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_SortByNumber)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_SortByText)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_MemoCacheRebuild)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_KeyLookup)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);
