/*
 * Checks two parts of starting the program that need no window: reading the command line into
 * AppOptions, and fitting the 640 x 960 stage into a window of another size. Both are plain
 * calculations, so the tests are tables of input and expected result. A refused command line comes
 * back as a failed Result whose message names the option or value at fault.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rt/app/AppOptions.hpp"
#include "rt/app/Viewport.hpp"

using namespace velmora::rt;

namespace {

// Puts a program name in front, since the first entry of an argument list is not an option. The
// vector is a copy, so the pointers handed to the parser stay valid for the whole call.
Result<AppOptions> parse(std::vector<const char*> args) {
    args.insert(args.begin(), "velmora");
    return AppOptions::parse(static_cast<int>(args.size()), args.data());
}

TEST(AppOptions, ReadsEveryOption) {
    // A repeated --assets adds a folder instead of replacing the one before, and the order given
    // is kept.
    auto r = parse({"--headless", "--script", "s.json", "--out", "shots", "--data-dir", "/tmp/d", "--assets", "a1",
                    "--assets", "a2", "--window-scale", "0.5", "--device-type", "android", "--device-model", "Pixel"});
    ASSERT_TRUE(r.ok()) << r.message();
    const AppOptions& o = *r;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, std::filesystem::path("s.json"));
    EXPECT_EQ(o.outDir, std::filesystem::path("shots"));
    EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/d"));
    EXPECT_EQ(o.assets, (std::vector<std::filesystem::path>{"a1", "a2"}));
    EXPECT_DOUBLE_EQ(o.windowScale, 0.5);
    EXPECT_EQ(o.deviceType, "android");
    EXPECT_EQ(o.deviceModel, "Pixel");
    EXPECT_FALSE(o.help);

    // An empty command line is valid: the script and data folder stay unset and the device type
    // falls back to "linux".
    auto d = parse({});
    ASSERT_TRUE(d.ok());
    EXPECT_FALSE(d->headless);
    EXPECT_FALSE(d->script);
    EXPECT_FALSE(d->dataDir);
    EXPECT_EQ(d->deviceType, "linux");
    EXPECT_TRUE(parse({"--help"})->help);
    EXPECT_NE(AppOptions::usage("velmora").find("--window-scale"), std::string::npos);
}

TEST(AppOptions, RefusesBadCommandLines) {
    struct Case {
        std::vector<const char*> args;
        const char* inError;
    };
    // A value has to be there and be a number to its last character, so "1.5x" fails as a whole
    // instead of being read as 1.5. A scale of 0 is refused although it is a number.
    const std::vector<Case> cases{
        {{"--script"}, "--script needs a value"},
        {{"--headless", "--out"}, "--out needs a value"},
        {{"--frobnicate"}, "--frobnicate"},
        {{"--window-scale", "big"}, "big"},
        {{"--window-scale", "0"}, "--window-scale"},
        {{"--window-scale", "1.5x"}, "1.5x"},
        {{"--script", "s.json"}, "--script needs --headless"},
    };
    for (const auto& c : cases) {
        auto r = parse(c.args);
        EXPECT_FALSE(r.ok()) << c.inError;
        EXPECT_NE(r.message().find(c.inError), std::string::npos) << r.message();
    }
}

TEST(Viewport, ShowAllWithBordersAlignedToTheBottom) {
    struct Case {
        double w, h;
        double x, y, width, height, scale;
    };
    // The scale is the smaller of w / 640 and h / 960. For 320 x 1000 that is 0.5, so the stage is
    // 320 x 480; x is half the spare width, 0, and y is all the spare height, 1000 - 480 = 520.
    const Case cases[] = {
        {640, 960, 0, 0, 640, 960, 1},          // exact
        {480, 720, 0, 0, 480, 720, 0.75},       // same shape, smaller
        {1000, 960, 180, 0, 640, 960, 1},       // wider: borders left and right
        {640, 1200, 0, 240, 640, 960, 1},       // taller: the extra height shows above
        {320, 1000, 0, 520, 320, 480, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const Viewport v = Viewport::fit(c.w, c.h, 640, 960);
        EXPECT_DOUBLE_EQ(v.x, c.x);
        EXPECT_DOUBLE_EQ(v.y, c.y);
        EXPECT_DOUBLE_EQ(v.width, c.width);
        EXPECT_DOUBLE_EQ(v.height, c.height);
        EXPECT_DOUBLE_EQ(v.scale, c.scale);
        // The corners of the shown stage map back to the stage corners.
        const Point tl = v.toStage(v.x, v.y);
        const Point br = v.toStage(v.x + v.width, v.y + v.height);
        EXPECT_NEAR(tl.x, 0, 1e-9);
        EXPECT_NEAR(tl.y, 0, 1e-9);
        EXPECT_NEAR(br.x, 640, 1e-9);
        EXPECT_NEAR(br.y, 960, 1e-9);
    }
    const Point above = Viewport::fit(640, 1200, 640, 960).toStage(10, 100);
    EXPECT_LT(above.y, 0);  // the band above the stage is negative y
    // A window without area gives an empty viewport.
    const Viewport empty = Viewport::fit(0, 0, 640, 960);
    EXPECT_EQ(empty.width, 0);
}

}  // namespace
