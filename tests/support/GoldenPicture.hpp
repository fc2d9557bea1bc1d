#pragma once
// Compares a written screenshot with its committed golden picture: it fails when more than 300
// pixels differ by more than 12 in any channel. VELMORA_UPDATE_GOLDEN=1 rewrites the golden instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "rt/display/BitmapData.hpp"

namespace velmora::test {

inline int channelDistance(std::uint32_t p, std::uint32_t q) {
    int m = 0;
    for (int sh : {0, 8, 16, 24}) m = std::max(m, std::abs(int((p >> sh) & 0xff) - int((q >> sh) & 0xff)));
    return m;
}

// A stage rectangle left out of the comparison (a part that moves on its own clock, such as a
// looping animation, checked by other means).
struct SkippedArea {
    int x, y, w, h;
    bool holds(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

inline void expectMatchesGolden(const std::filesystem::path& actual, const std::filesystem::path& golden,
                                const std::vector<SkippedArea>& skipped = {}) {
    if (const char* upd = std::getenv("VELMORA_UPDATE_GOLDEN"); upd && std::string(upd) == "1") {
        std::filesystem::create_directories(golden.parent_path());
        std::filesystem::copy_file(actual, golden, std::filesystem::copy_options::overwrite_existing);
        return;
    }
    auto expected = rt::BitmapData::fromFile(golden);
    auto got = rt::BitmapData::fromFile(actual);
    ASSERT_TRUE(expected && expected->width() == 640 && expected->height() == 960) << "missing golden " << golden;
    ASSERT_TRUE(got && got->width() == 640 && got->height() == 960) << "unreadable shot " << actual;
    long differing = 0;
    int worst = 0;
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 640; ++x) {
            if (std::any_of(skipped.begin(), skipped.end(), [&](const SkippedArea& a) { return a.holds(x, y); }))
                continue;
            const int d = channelDistance(got->getPixel32(x, y), expected->getPixel32(x, y));
            worst = std::max(worst, d);
            if (d > 12) ++differing;
        }
    EXPECT_LE(differing, 300) << differing << " pixels differ (worst " << worst << "); actual picture " << actual;
}

}  // namespace velmora::test
