/*
 * Runs the built program as a child process and judges it from outside, by its exit code, its
 * output and the files it writes. Each test that needs files gets a fresh folder, writes or picks
 * a script, runs the program and then looks at the results. The exit codes tell the cases apart: 0
 * for success, 1 for a script that fails or cannot be read, 2 for a bad command line.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

const std::filesystem::path kBinary = std::filesystem::path(VELMORA_BINARY_DIR) / "src" / "velmora";

struct Run {
    // Stays -1 when the program could not be started or did not end by itself, a value no normal
    // exit gives.
    int exitCode = -1;
    std::string output;
};

// The arguments go through the shell as they are, so callers put quotes around paths. Error output
// is merged into the same stream, which lets the tests search for error messages too.
Run runVelmora(const std::string& args) {
    const std::string cmd = "'" + kBinary.string() + "' " + args + " 2>&1";
    Run r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    // The pipe has been read to its end before this, so the child cannot hang on a full pipe. The
    // status is not yet the exit code: that has to be taken out of it, and exists only when the
    // process was not ended by a signal.
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Old results are removed, so a screenshot found later must come from this run.
std::filesystem::path freshDir(const std::string& name) {
    auto d = std::filesystem::path(VELMORA_BINARY_DIR) / "test-data" / name;
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
}

// Number of distinct colours in a PNG (0 when it cannot be read).
std::size_t distinctColours(const std::filesystem::path& file) {
    // Cairo returns a surface object even when loading fails, so the status has to be checked, and
    // the surface is destroyed in both cases.
    cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
    std::set<std::uint32_t> colours;
    if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS) {
        const auto* data = cairo_image_surface_get_data(png);
        const int stride = cairo_image_surface_get_stride(png);
        // Every fourth pixel of every fourth row is enough: one in 16 is read, so the count can be
        // too low but never too high.
        for (int y = 0; y < cairo_image_surface_get_height(png); y += 4)
            for (int x = 0; x < cairo_image_surface_get_width(png); x += 4)
                colours.insert(*reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4));
    }
    cairo_surface_destroy(png);
    return colours.size();
}

TEST(DemoScript, ScriptedRunOfTheDemoWritesItsScreenshots) {
    const auto out = freshDir("demo_script_out");
    const auto script = std::filesystem::path(VELMORA_SOURCE_DIR) / "tests/rt/automation/demo_script.json";
    auto r = runVelmora("--demo --headless --script '" + script.string() + "' --out '" + out.string() + "' --data-dir '" +
                        (out / "data").string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (const char* shot : {"demo.png", "demo_after_shake.png"}) {
        SCOPED_TRACE(shot);
        ASSERT_TRUE(std::filesystem::exists(out / shot));
        EXPECT_GT(distinctColours(out / shot), 20u);  // text, shapes and the panel, not a blank page
    }
}

TEST(DemoScript, AStepNamingAMissingNodeFailsWithItsPath) {
    const auto dir = freshDir("demo_script_missing");
    const auto script = dir / "missing.json";
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the program reads it.
    std::ofstream(script) << R"([{"step": "waitFor", "path": "demo.title"},
                                 {"step": "tap", "path": "demo.panel.noSuchButton"},
                                 {"step": "screenshot", "name": "never"}])";
    auto r = runVelmora("--demo --headless --script '" + script.string() + "' --out '" + dir.string() + "' --data-dir '" +
                        (dir / "data").string() + "'");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    // Steps are counted from 1: the waitFor passes and the tap is the second. The screenshot after
    // it must not be taken.
    EXPECT_NE(r.output.find("step 2 (tap)"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("demo.panel.noSuchButton"), std::string::npos) << r.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "never.png"));
}

TEST(DemoScript, CommandLineErrorsAndHelp) {
    auto bad = runVelmora("--bogus");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("unknown option \"--bogus\""), std::string::npos) << bad.output;
    auto help = runVelmora("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);
    const auto dir = freshDir("demo_script_badjson");
    std::ofstream(dir / "bad.json") << "{not json";
    auto r = runVelmora("--demo --headless --script '" + (dir / "bad.json").string() + "' --data-dir '" + (dir / "data").string() + "'");
    // The command line itself is fine here, so the code is that of a failed script, not of a bad
    // option.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("not valid JSON"), std::string::npos) << r.output;
}

}  // namespace
