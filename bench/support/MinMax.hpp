#pragma once
// Repetitions reported with their least and greatest value beside the mean and median.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace velmora::bench {

inline benchmark::internal::Benchmark* withMinMax(benchmark::internal::Benchmark* b) {
    return b
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

}  // namespace velmora::bench
