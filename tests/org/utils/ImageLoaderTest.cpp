/*
 * Loads pictures through ImageLoader, ObjectPools and BitmapReuse, with a temporary directory
 * acting as the server and an in-memory device store as the local cache. Green pixels mean that a
 * picture was downloaded and red ones that it came from the store, so a colour check reveals the
 * path taken. Loading is asynchronous: nothing arrives unless the network is polled and the
 * scheduler is run, which the fixture's until() does. Store, library, asset roots and pools are
 * process-wide, so they are set up and cleared around each test.
 */
#include <fstream>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "../core/PictureTestLibrary.hpp"
#include "org/core/BitmapReuse.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/ObjectPools.hpp"
#include "org/utils/ImageLoader.hpp"
#include "rt/bytes/Zlib.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/net/AssetRoots.hpp"
#include "rt/net/Network.hpp"
#include "rt/store/MemoryDeviceStore.hpp"
#include "rt/time/Scheduler.hpp"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

// Makes a 6 by 4 picture in one solid colour and returns it as PNG file content. The detour
// through a temporary file is needed because writePng writes to a path; the process id keeps
// parallel runs apart.
std::vector<std::uint8_t> pngBytes(std::uint32_t argb) {
    rt::BitmapData pic(6, 4, true, argb);
    fs::path tmp = fs::temp_directory_path() / ("velmora_png_" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(pic.writePng(tmp));
    std::ifstream in(tmp, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(tmp);
    return bytes;
}

class ImageCache : public ::testing::Test {
protected:
    fs::path root = fs::temp_directory_path() / ("velmora_imgcache_" + std::to_string(::getpid()));
    std::shared_ptr<rt::MemoryDeviceStore> store = std::make_shared<rt::MemoryDeviceStore>();
    std::shared_ptr<test::PictureTestLibrary> lib = std::make_shared<test::PictureTestLibrary>();
    std::vector<std::uint8_t> served = pngBytes(0xFF00FF00);  // the file "on the server": green
    std::vector<std::uint8_t> cached = pngBytes(0xFFFF0000);  // a file kept in the store: red

    void SetUp() override {
        fs::create_directories(root / "pics");
        std::ofstream(root / "pics" / "banner.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(served.data()), std::streamsize(served.size()));
        // Makes the relative address "pics/banner.png" resolve to the file just written under the
        // temporary root.
        rt::AssetRoots::prepend(root);
        rt::DeviceStore::setCurrent(store);
        rt::Library::setCurrent(lib);
        // Empties the pools so that a picture fetched earlier cannot satisfy a test that expects a
        // download.
        ObjectPools::destroy();
    }
    void TearDown() override {
        ObjectPools::destroy();
        // Drops the imgUrlServer value that some tests set, so the next test starts without it.
        GlobalManager::destroy();
        rt::AssetRoots::reset();
        rt::DeviceStore::setCurrent(nullptr);
        rt::Library::setCurrent(nullptr);
        rt::Scheduler::instance().clear();
        fs::remove_all(root);
    }
    // Runs network polls and due calls until the condition holds (or about two seconds pass).
    template <class F>
    bool until(F done) {
        // 400 rounds of 5 ms give the limit of about two seconds. The condition is evaluated once
        // more on return, so success in the last round still counts.
        for (int i = 0; i < 400 && !done(); ++i) {
            rt::net::pollNetwork();
            rt::Scheduler::instance().runDue();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    // A cached file takes two keys: the address holds the version, and address=version holds the
    // packed bytes. Version "3" of pics/banner.png gives "pics/banner.png" and
    // "pics/banner.png=3". Without data just the first key is written, which imitates a damaged
    // entry.
    void storeEntry(const std::string& url, const std::string& version, bool withData) {
        (void)store->setString(url, version);
        if (withData) (void)store->set(url + "=" + version, rt::zlib::compress(cached));
    }
    // Reads the topmost child, where the picture sits once loaded. The result 0 means that no
    // picture is shown and cannot be confused with the test colours, which are opaque.
    static std::uint32_t shownColour(ImageLoader& loader) {
        auto* bmp = dynamic_cast<rt::Bitmap*>(loader.getChildAt(loader.numChildren() - 1).get());
        return bmp && bmp->bitmapData() ? bmp->bitmapData()->getPixel32(1, 1) : 0;
    }
};

}  // namespace

TEST_F(ImageCache, SameVersionShowsTheStoredFileWithoutDownload) {
    const std::string url = "pics/banner.png";
    storeEntry(url, "3", true);
    int done = 0;
    auto loader = std::make_shared<ImageLoader>(60, 40, false, [&](const rt::BitmapDataPtr&) { ++done; });
    ASSERT_EQ(loader->numChildren(), 1);  // the loading clip
    loader->load(url, "3");
    // Checked right after load(), before any polling, so a download started in spite of the
    // matching version would be seen here.
    EXPECT_EQ(rt::net::activeLoads(), 0u);
    ASSERT_TRUE(until([&] { return done == 1; }));
    EXPECT_EQ(shownColour(*loader), 0xFFFF0000u);  // the stored picture, not the server's
    EXPECT_EQ(loader->numChildren(), 1);            // the loading clip is gone
    // The stored picture is 6 by 4, so these sizes show that it was stretched to the 60 by 40
    // given to the loader.
    EXPECT_DOUBLE_EQ(loader->getChildAt(0)->width(), 60);
    EXPECT_DOUBLE_EQ(loader->getChildAt(0)->height(), 40);
    EXPECT_TRUE(store->get(url + "=3").has_value());
}

TEST_F(ImageCache, VersionMismatchOrMissingDataClearsAndDownloads) {
    struct Case {
        const char* name;
        std::string storedVersion;
        bool withData;
        bool save;
    } cases[] = {
        {"other version, no save", "2", true, false},
        {"version key without data", "3", false, false},
        {"other version, saved anew", "2", true, true},
    };
    for (const auto& c : cases) {
        const std::string url = "pics/banner.png";
        (void)store->wipe();
        // In the second case the stored version "3" equals the requested one, but its data is
        // missing; that must count as a miss and lead to a download.
        storeEntry(url, c.storedVersion, c.withData);
        int done = 0;
        auto loader = std::make_shared<ImageLoader>(6, 4, true, [&](const rt::BitmapDataPtr&) { ++done; });
        loader->load(url, "3", c.save);
        // The old entry is gone at once, even when this load will not save.
        EXPECT_FALSE(store->get(url).has_value()) << c.name;
        EXPECT_FALSE(store->get(url + "=" + c.storedVersion).has_value()) << c.name;
        ASSERT_TRUE(until([&] { return done == 1; })) << c.name;
        EXPECT_EQ(shownColour(*loader), 0xFF00FF00u) << c.name;  // downloaded
        if (c.save) {
            EXPECT_EQ(store->getString(url), "3");
            auto data = store->get(url + "=3");
            ASSERT_TRUE(data.has_value());
            EXPECT_EQ(rt::zlib::uncompress(*data).bytes, served);  // the file as downloaded, zlib-packed
            // bytes() returns the packed form that went into the store, not the plain PNG data.
            EXPECT_EQ(loader->bytes(), *data);
        } else {
            EXPECT_FALSE(store->get(url).has_value()) << c.name;
            EXPECT_FALSE(store->get(url + "=3").has_value()) << c.name;
        }
    }
}

TEST_F(ImageCache, FailedDownloadShowsErrorClipAndLoadsOnlyOnce) {
    int errors = 0, done = 0;
    auto loader = std::make_shared<ImageLoader>(
        10, 10, false, [&](const rt::BitmapDataPtr&) { ++done; }, true, [&] { ++errors; });
    loader->load("pics/missing.png");
    ASSERT_TRUE(until([&] { return errors == 1; }));
    EXPECT_EQ(done, 0);
    // One child means that the error clip replaced the loading clip instead of being laid over it.
    ASSERT_EQ(loader->numChildren(), 1);
    EXPECT_EQ(loader->getChildAt(0)->name(), "Image_Error");

    loader->load("pics/banner.png");  // a second load does nothing
    EXPECT_EQ(rt::net::activeLoads(), 0u);
    EXPECT_EQ(loader->url(), "pics/missing.png");
}

TEST_F(ImageCache, ImageServerPicturesAreCachedAsCopies) {
    GlobalManager::instance().imgUrlServer = "pics/";
    rt::BitmapDataPtr received;
    int errors = 0;
    auto first = ObjectPools::fetchFromCDN(
        "banner", [&](const rt::BitmapDataPtr& p) { received = p; }, [&] { ++errors; });
    // On a miss the call returns null and the picture comes later through the callback. On a hit,
    // as below, the copy is returned directly and neither callback runs, so callers have to handle
    // both ways.
    EXPECT_EQ(first, nullptr);
    ASSERT_TRUE(until([&] { return received != nullptr; }));
    EXPECT_EQ(received->getPixel32(0, 0), 0xFF00FF00u);

    bool called = false;
    auto copy = ObjectPools::fetchFromCDN(
        "banner", [&](const rt::BitmapDataPtr&) { called = true; }, [&] { called = true; });
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, received);
    EXPECT_EQ(rt::net::activeLoads(), 0u);
    // Painting the copy blue must not show up in later fetches: the next one is still green.
    copy->fillRect(copy->rect(), 0xFF0000FF);  // the reader's copy; the cache keeps its own
    auto again = ObjectPools::fetchFromCDN("banner", nullptr, nullptr);
    EXPECT_EQ(again->getPixel32(0, 0), 0xFF00FF00u);
    EXPECT_FALSE(called);

    (void)ObjectPools::fetchFromCDN("absent", nullptr, [&] { ++errors; });
    // The count going from 0 to 1 also confirms that the successful fetch above reported no error.
    ASSERT_TRUE(until([&] { return errors == 1; }));
}

TEST_F(ImageCache, PictureObjectFallsBackToTheImageServerThenTheStandBy) {
    GlobalManager::instance().imgUrlServer = "pics/";
    int arrived = 0;
    // No picture named "banner" is supplied locally by the test, so it is fetched from the image
    // server, and the callback fires once it has arrived.
    BitmapReuse remote("banner", false, true, [&](BitmapReuse&) { ++arrived; });
    ASSERT_TRUE(until([&] { return arrived == 1; }));
    EXPECT_EQ(remote.rt::Bitmap::bitmapData()->getPixel32(0, 0), 0xFF00FF00u);

    BitmapReuse missing("nowhere");
    ASSERT_TRUE(until([&] { return missing.rt::Bitmap::bitmapData() != nullptr; }));
    // Compares pointers, not pixels: the stand-by shown is the shared picture itself, so drawing
    // into it would alter it for its other users.
    EXPECT_EQ(missing.rt::Bitmap::bitmapData(), ObjectPools::sharedPicture("unknown_bg")->source);
    BitmapReuse quiet("nowhere_else", false, false);
    // With the stand-by turned off, no event marks the failure. The test therefore waits until no
    // load is active and no scheduled call is pending, then checks that the picture is still null.
    until([&] { return rt::net::activeLoads() == 0 && rt::Scheduler::instance().pendingCount() == 0; });
    EXPECT_EQ(quiet.rt::Bitmap::bitmapData(), nullptr);
}
