/*
 * Runs real loads of small files from a temporary folder and checks how the queue admits, starts
 * and finishes them. Loaders are registered first, then the queue is started, and each result
 * handler has to ask for the next loader itself. Nothing arrives unless the network is polled, so
 * the tests wait through a polling helper with a time limit. A last test starts loaders directly,
 * without a queue, to check how picture data is decoded.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "org/core/loader/AbcLoaderBinary.hpp"
#include "org/core/loader/AbcLoaderText.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/manager/LoaderManager.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "rt/bytes/Zlib.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/net/AssetRoots.hpp"
#include "rt/net/Network.hpp"

using namespace velmora;
namespace fs = std::filesystem;

namespace {
class LoaderQueue : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("velmora_loader_" + std::to_string(::getpid()));
        fs::create_directories(dir / "xml");
        write("a.txt", "alpha");
        write("b.txt", "beta");
        write("xml/c.xml", "<c/>");
        // With this root set, the tests can name files by relative path, such as "xml/c.xml".
        rt::AssetRoots::setRoots({dir});
    }
    void TearDown() override { fs::remove_all(dir); }
    // Binary mode keeps the bytes unchanged, which compressed data needs. The temporary stream
    // closes at the end of the statement, so the file is complete before a load can read it.
    void write(const std::string& rel, const std::string& content) {
        std::ofstream(dir / rel, std::ios::binary) << content;
    }
    // Polls the network until the condition holds or a second passes.
    template <class F>
    bool pump(F done) {
        for (int i = 0; i < 1000 && !done(); ++i) {
            rt::net::pollNetwork();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asks once more, so that a result delivered by the very last poll still counts.
        return done();
    }
};
}  // namespace

TEST_F(LoaderQueue, OneAtATimeInRegistrationOrder) {
    auto& lm = LoaderManager::instance();
    std::vector<std::string> got;
    // Declared before it is assigned so that the lambda can capture it by reference and register
    // itself again. The captured locals must outlive the loads, which is why the test waits for
    // all three results.
    std::function<void(ILoader&)> handler;
    handler = [&](ILoader& l) {
        got.push_back(l.name() + "=" + l.text());
        if (l.url() == "a.txt") {
            // Registered from inside a handler: joins the end of the waiting list.
            lm.registerLoadQueueHandler(LoaderKind::Text, "xml/c.xml", handler, {}, "late");
        }
        // This call moves the queue on. Without it the next loader stays in the waiting list.
        lm.loadNextInQueue(l);
    };
    auto a = lm.registerLoadQueueHandler(LoaderKind::Text, "a.txt", handler, {}, "language");
    auto b = lm.registerLoadQueueHandler(LoaderKind::Text, "b.txt", handler, {}, "SOUND");
    AbcLoaderQueue* q = lm.getLoaderQueue();
    ASSERT_NE(q, nullptr);
    // Admitted but not started.
    ASSERT_EQ(q->onLoadGroup.size(), 1u);
    // The queue admits one loader at registration; the second waits until the first is done.
    EXPECT_EQ(q->onLoadGroup[0], a);
    EXPECT_FALSE(a->isloading());
    EXPECT_EQ(q->waitingGroup.size(), 1u);
    ASSERT_TRUE(lm.startLoadQueue());
    EXPECT_TRUE(a->isloading());
    EXPECT_FALSE(b->isloading());
    ASSERT_TRUE(pump([&] { return got.size() == 3; }));
    // The late file comes third because it joined behind b.txt. Names get a capital first letter,
    // so "late" reads "Late", while "SOUND" is unchanged.
    EXPECT_EQ(got, (std::vector<std::string>{"Language=alpha", "SOUND=beta", "Late=<c/>"}));
    EXPECT_TRUE(q->isLoadComplete());
    EXPECT_EQ(q->getProgress(), 1.0);
    // A finished loader can still be found by its path. It was registered without a queue number,
    // which puts it in queue 1.
    EXPECT_EQ(lm.getLoader("b.txt"), b);
    EXPECT_EQ(lm.getLoaderQueueType(*b), 1);
}

TEST_F(LoaderQueue, AHandlerThatDoesNotMoveOnStallsTheQueue) {
    auto& lm = LoaderManager::instance();
    int results = 0;
    lm.registerLoadQueueHandler(LoaderKind::Text, "a.txt", [&](ILoader&) { ++results; });
    auto b = lm.registerLoadQueueHandler(LoaderKind::Text, "b.txt", [&](ILoader&) { ++results; });
    lm.startLoadQueue();
    ASSERT_TRUE(pump([&] { return results == 1; }));
    // Starting again while the first loader is known to have started does not restart it.
    lm.startLoadQueue();
    // Gives a wrongly repeated or advanced load the chance to show up before the counts are
    // checked.
    for (int i = 0; i < 50; ++i) rt::net::pollNetwork();
    EXPECT_EQ(results, 1);
    EXPECT_FALSE(b->isloading());
    EXPECT_FALSE(lm.getLoaderQueue()->isLoadComplete());
}

TEST_F(LoaderQueue, UnknownQueueAndMissingFile) {
    auto& lm = LoaderManager::instance();
    EXPECT_FALSE(lm.startLoadQueue(7));
    EXPECT_EQ(lm.getLoaderQueue(7), nullptr);
    // A queue without loaders has no meaningful share done and reports NaN. NaN is unequal even to
    // itself, hence isnan instead of a comparison.
    EXPECT_TRUE(std::isnan(AbcLoaderQueue().getProgress()));

    // A missing file takes the default fault: the connect-fail message; the loader stays running.
    bool result = false;
    auto l = lm.registerLoadQueueHandler(LoaderKind::Text, "missing.txt", [&](ILoader&) { result = true; });
    lm.startLoadQueue();
    // exists() is asked first, so that instance() is not touched until the message box is there.
    ASSERT_TRUE(pump([&] { return MessageBox_CP::exists() && MessageBox_CP::instance().hook().shownCount == 1; }));
    EXPECT_FALSE(result);
    // The failed loader keeps its place in the active group, and its result handler is not called.
    EXPECT_EQ(lm.getLoaderQueue()->onLoadGroup.size(), 1u);
}

TEST_F(LoaderQueue, CompressedLoaderDecodesRawOrInflatedPictures) {
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='4'><rect width='8' height='4' fill='red'/></svg>";
    write("raw.svg", svg);
    // The same picture packed with zlib, so the raw and the packed case must decode to the same
    // width of 8.
    auto packed = rt::zlib::compress(std::vector<std::uint8_t>(svg.begin(), svg.end()));
    write("packed.bin", std::string(packed.begin(), packed.end()));
    write("junk.bin", "this is not a picture");
    struct Case {
        const char* file;
        bool ok;
    } cases[] = {{"raw.svg", true}, {"packed.bin", true}, {"junk.bin", false}};
    for (auto& c : cases) {
        int results = 0, faults = 0;
        auto responder = std::make_shared<AbcResponder>([&](ILoader&) { ++results; }, [&](ILoader&) { ++faults; });
        auto loader = std::make_shared<AbcLoaderBinary>(c.file, responder, "pic");
        loader->startLoad();
        // Waits for the first answer of either kind. The junk file must end in the fault callback,
        // since it is neither a picture nor packed data.
        ASSERT_TRUE(pump([&] { return results + faults == 1; })) << c.file;
        EXPECT_EQ(results, c.ok ? 1 : 0) << c.file;
        if (c.ok) {
            ASSERT_NE(loader->picture(), nullptr);
            EXPECT_EQ(loader->picture()->bitmapData()->width(), 8);
            EXPECT_TRUE(loader->picture()->smoothing());
        }
    }
}
