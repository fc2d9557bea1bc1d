/*
 * Checks which addresses may be handed to the system's opener and how they are handed over.
 * Accepted addresses are either recorded in a list or passed to xdg-open, depending on a recording
 * mode that is shared by the whole process. Because of that shared state, the tests set the mode
 * and clear the list themselves, and switch recording back on when they are done.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "rt/app/Application.hpp"
#include "rt/net/UrlOpener.hpp"

using velmora::rt::UrlOpener;
namespace fs = std::filesystem;

namespace {

TEST(UrlOpener, AcceptsOnlyWebAndMailAddresses) {
    struct Case {
        const char* url;
        bool ok;
    };
    // The scheme is matched without regard to case, and it must be followed by a host or a mail
    // address. Spaces and line breaks are refused anywhere, and so is text that starts like a
    // command-line option.
    const Case cases[] = {
        {"http://example.com/page", true},
        {"HTTPS://example.com/a?b=c&d=e", true},
        {"mailto:support@example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/", false},
        {"-e http://x", false},
        {"http://exa mple.com", false},
        {"http://example.com/\nrm", false},
        {"http:///etc/passwd", false},
        {"mailto:", false},
        {"http://", false},
        {"", false},
        {"example.com", false},
    };
    for (const auto& c : cases) EXPECT_EQ(UrlOpener::acceptable(c.url), c.ok) << c.url;
    // At 9,009 characters this address is well formed but too long.
    EXPECT_FALSE(UrlOpener::acceptable("http://x/" + std::string(9000, 'a')));
}

TEST(UrlOpener, RecordingModeRecordsAcceptedAddressesOnly) {
    UrlOpener::setRecording(true);
    UrlOpener::clearRecorded();
    EXPECT_TRUE(UrlOpener::open("https://example.com/news"));
    EXPECT_TRUE(UrlOpener::open("mailto:help@example.com"));
    EXPECT_FALSE(UrlOpener::open("file:///etc/passwd"));
    EXPECT_EQ(UrlOpener::recorded(),
              (std::vector<std::string>{"https://example.com/news", "mailto:help@example.com"}));
    UrlOpener::clearRecorded();
    EXPECT_TRUE(UrlOpener::recorded().empty());
}

TEST(UrlOpener, AHeadlessApplicationRecordsByDefault) {
    // Drops any explicit setting from earlier tests, so that the headless option decides.
    UrlOpener::resetRecording();
    UrlOpener::clearRecorded();
    {
        velmora::rt::AppOptions o;
        o.headless = true;
        // The process id keeps test processes that run side by side out of each other's directory.
        o.dataDir = fs::path(VELMORA_BINARY_DIR) / "tmp" / ("opener_app_" + std::to_string(::getpid()));
        velmora::rt::Application app(o);
        EXPECT_TRUE(UrlOpener::recording());
        EXPECT_TRUE(UrlOpener::open("https://example.com/help"));
        EXPECT_EQ(UrlOpener::recorded(), std::vector<std::string>{"https://example.com/help"});
        fs::remove_all(*o.dataDir);
    }
    UrlOpener::setRecording(false);
    EXPECT_FALSE(UrlOpener::recording());  // an explicit setting wins
    // Leaves recording on, so that a later open() starts no real handler.
    UrlOpener::setRecording(true);
    UrlOpener::clearRecorded();
}

TEST(UrlOpener, StartsTheHandlerWithoutAShell) {
    // A stand-in xdg-open first on PATH writes its arguments to a file.
    const fs::path dir = fs::path(VELMORA_BINARY_DIR) / "tmp" / ("opener_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path out = dir / "args.txt";
    {
        std::ofstream script(dir / "xdg-open");
        // The script writes the argument count and then each argument, every one followed by a
        // bar. It writes to a temporary name and renames it, so the waiting loop below cannot see
        // a half-written file.
        script << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << out.string() << ".tmp'\nmv '" << out.string()
               << ".tmp' '" << out.string() << "'\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

    UrlOpener::setRecording(false);
    // Holds a command substitution, a quote and a semicolon but no space, so it passes the address
    // check. A shell that evaluated it could create the file "pwned", whose absence is checked
    // below.
    const std::string url = "http://example.com/$(touch${IFS}" + (dir / "pwned").string() + ")';ls";
    ASSERT_TRUE(UrlOpener::acceptable(url));
    EXPECT_TRUE(UrlOpener::open(url));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!fs::exists(out) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ::setenv("PATH", oldPath.c_str(), 1);
    UrlOpener::setRecording(true);

    std::ifstream in(out);
    const std::string args((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The count of 1 shows that the address arrived whole, as a single argument.
    EXPECT_EQ(args, "1|" + url + "|");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_TRUE(UrlOpener::recorded().empty() || UrlOpener::recorded().back() != url);
    fs::remove_all(dir);
}

}  // namespace
