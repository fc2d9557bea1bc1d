/*
 * Checks how relative asset paths are turned into files and how a loader reads them. Paths are
 * searched through an ordered list of root directories, and those that would leave a root are
 * refused. A load only records the request; its events are dispatched by a later network poll, so
 * the tests alternate between loading and polling. The fixture writes a small directory tree and
 * points the process-wide roots at it before each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "rt/base/Log.hpp"
#include "rt/net/AssetRoots.hpp"
#include "rt/net/TestServer.hpp"
#include "rt/net/URLLoader.hpp"

using namespace velmora;
namespace fs = std::filesystem;
using rt::AssetRoots;
using test::get;

namespace {

void writeFile(const fs::path& p, const std::string& content) {
    fs::create_directories(p.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete when the function returns.
    std::ofstream(p, std::ios::binary) << content;
}

class AssetRootsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's files.
        // Clearing the directory first removes anything left by an earlier run with the same id.
        m_base = fs::path(VELMORA_BINARY_DIR) / "tmp" / ("assetroots_" + std::to_string(::getpid()));
        fs::remove_all(m_base);
        m_first = m_base / "first";
        m_second = m_base / "second";
        writeFile(m_first / "config.xml", "<first/>");
        // Present in both roots with different content, so a result shows which root was used.
        writeFile(m_second / "config.xml", "<second/>");
        writeFile(m_second / "xml" / "en.xml", "<en/>");
        // Lies beside the roots, not in them: a real file that a path with ".." could reach.
        writeFile(m_base / "secret.txt", "secret");
        AssetRoots::setRoots({m_first, m_second});
    }
    void TearDown() override { fs::remove_all(m_base); }
    fs::path m_base, m_first, m_second;
};

TEST_F(AssetRootsTest, FirstRootHoldingTheFileWins) {
    EXPECT_EQ(AssetRoots::resolve("config.xml"), m_first / "config.xml");
    EXPECT_EQ(AssetRoots::resolve("xml/en.xml"), m_second / "xml" / "en.xml");
    // The query is cut off before the file is looked up.
    EXPECT_EQ(AssetRoots::resolve("config.xml?t=123"), m_first / "config.xml");
    EXPECT_FALSE(AssetRoots::resolve("absent.xml"));
    EXPECT_FALSE(AssetRoots::resolve("xml"));  // a directory is not a file
    // Puts the second root ahead of the first, which reverses the answer for a name both contain.
    AssetRoots::prepend(m_second);
    EXPECT_EQ(AssetRoots::resolve("config.xml"), m_second / "config.xml");
}

TEST_F(AssetRootsTest, PathsLeavingTheRootAreRefused) {
    for (const char* bad : {"../secret.txt", "xml/../../secret.txt", "..", "/etc/passwd", "", "a\\..\\b",
                            "http://x/config.xml", "C:config.xml"}) {
        EXPECT_FALSE(AssetRoots::isSafeRelative(bad)) << bad;
        EXPECT_FALSE(AssetRoots::resolve(bad)) << bad;
    }
    EXPECT_TRUE(AssetRoots::isSafeRelative("xml/en.xml"));
    // Dots inside a name are fine; only a whole ".." segment climbs.
    EXPECT_TRUE(AssetRoots::isSafeRelative("a..b/c.xml"));
    // A symbolic link inside a root that points outside it is not followed.
    fs::create_symlink(m_base / "secret.txt", m_first / "link.txt");
    // The name itself is harmless, so the refusal has to come from where the link leads.
    EXPECT_FALSE(AssetRoots::resolve("link.txt"));
}

TEST_F(AssetRootsTest, DefaultRootIsTheShippedAssets) {
    // Discards the two roots set by the fixture.
    AssetRoots::reset();
    ASSERT_EQ(AssetRoots::roots().size(), 1u);
    EXPECT_EQ(AssetRoots::roots().front(), fs::path(VELMORA_SOURCE_DIR) / "assets");
}

TEST_F(AssetRootsTest, RelativeLoadsReadFilesOnALaterPoll) {
    rt::URLLoader loader;
    std::vector<std::string> events;
    for (const char* t : {rt::Event::COMPLETE, rt::IOErrorEvent::IO_ERROR, rt::HTTPStatusEvent::HTTP_STATUS})
        loader.addEventListener(t, [&](rt::Event& e) { events.push_back(e.type()); });
    loader.load(get("config.xml"));
    // Nothing is dispatched from inside load, even for a local file.
    EXPECT_TRUE(events.empty());
    rt::net::pollNetwork();
    EXPECT_EQ(events, (std::vector<std::string>{"httpStatus", "complete"}));
    EXPECT_EQ(loader.text(), "<first/>");

    // A refused path and a missing file end the same way for the caller: an error on the next poll
    // and no data, with the text of the earlier successful load gone.
    for (const char* bad : {"../secret.txt", "absent.xml"}) {
        events.clear();
        loader.load(get(bad));
        EXPECT_TRUE(events.empty());
        rt::net::pollNetwork();
        // Stops the test here when no event came, because back() on an empty vector is undefined.
        ASSERT_FALSE(events.empty()) << bad;
        EXPECT_EQ(events.back(), "ioError") << bad;
        EXPECT_TRUE(loader.data().empty());
    }
}

TEST_F(AssetRootsTest, CloseFromAnEarlyListenerStopsTheRemainingEvents) {
    // A file arrives whole in one poll: progress, status and complete are dispatched together.
    // Closing in any of them must stop the ones after it.
    for (const char* closeIn : {rt::ProgressEvent::PROGRESS, rt::HTTPStatusEvent::HTTP_STATUS}) {
        rt::URLLoader loader;
        std::vector<std::string> events;
        for (const char* t : {rt::ProgressEvent::PROGRESS, rt::HTTPStatusEvent::HTTP_STATUS, rt::Event::COMPLETE})
            loader.addEventListener(t, [&](rt::Event& e) {
                events.push_back(e.type());
                if (e.type() == closeIn) loader.close();
            });
        loader.load(get("config.xml"));
        rt::net::pollNetwork();
        // A second poll would bring out any event that close had only delayed.
        rt::net::pollNetwork();
        EXPECT_EQ(events.back(), closeIn);
        EXPECT_EQ(std::count(events.begin(), events.end(), "complete"), 0) << closeIn;
    }
}

TEST_F(AssetRootsTest, FailureMessagesLeaveOutTheQuery) {
    std::string logged;
    // The sink is global and writes to a local string, so the previous one has to be put back
    // before that string goes out of scope.
    auto previous = rt::setLogSink([&](rt::LogLevel, std::string_view, std::string_view m) { logged += m; });
    rt::URLLoader loader;
    std::string errorText;
    loader.addEventListener(rt::IOErrorEvent::IO_ERROR,
                            [&](rt::Event& e) { errorText = static_cast<rt::IOErrorEvent&>(e).text(); });
    loader.load(get("absent.xml?session=S3CR3T"));
    rt::net::pollNetwork();
    rt::setLogSink(previous);
    // The log must still name the file, which also proves that a message was written at all.
    EXPECT_NE(logged.find("absent.xml"), std::string::npos);
    EXPECT_EQ(logged.find("S3CR3T"), std::string::npos);
    EXPECT_EQ(errorText.find("S3CR3T"), std::string::npos);
    // Without this, the check on the query would pass even if no error event had arrived.
    EXPECT_FALSE(errorText.empty());
}

TEST_F(AssetRootsTest, ALoadStartedFromAListenerWaitsForTheNextPoll) {
    rt::URLLoader a;
    rt::URLLoader b;
    int bDone = 0;
    b.addEventListener(rt::Event::COMPLETE, [&](rt::Event&) { ++bDone; });
    // Starts b's load while the poll is still dispatching a's events. That same poll must not pick
    // it up, so b completes only on the second one.
    a.addEventListener(rt::Event::COMPLETE, [&](rt::Event&) { b.load(get("xml/en.xml")); });
    a.load(get("config.xml"));
    rt::net::pollNetwork();
    EXPECT_EQ(bDone, 0);
    rt::net::pollNetwork();
    EXPECT_EQ(bDone, 1);
    EXPECT_EQ(b.text(), "<en/>");
}

}  // namespace
