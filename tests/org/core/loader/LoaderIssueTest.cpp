/*
 * Checks when a loader reports failure: inside startLoad if the request cannot be issued, or
 * during later polling if the transfer fails. The responder's two callbacks only count here. The
 * second test also looks up loaded bytes by address in a queue.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "org/core/loader/AbcLoaderBinary.hpp"
#include "org/core/loader/AbcLoaderQueue.hpp"
#include "org/core/loader/AbcLoaderText.hpp"
#include "rt/net/Network.hpp"

using namespace velmora;

// A request that cannot even be issued fails before startLoad returns, naming the address.
TEST(LoaderIssue, UnissuableAddressesFailAtOnce) {
    for (const std::string url : {"", "ftp://files.example/a.xml", "../outside/config.xml", "/etc/hosts"}) {
        // 0 takes the text loader and 1 the binary one; both must fail alike.
        for (int binary = 0; binary < 2; ++binary) {
            int faults = 0, results = 0;
            auto responder = std::make_shared<AbcResponder>([&](ILoader&) { ++results; }, [&](ILoader&) { ++faults; });
            std::shared_ptr<AbcLoaderBase> loader;
            if (binary) loader = std::make_shared<AbcLoaderBinary>(url, responder);
            else loader = std::make_shared<AbcLoaderText>(url, responder);
            loader->startLoad();
            // Nothing is polled in between, so the callback ran within startLoad.
            EXPECT_EQ(faults, 1) << url;
            EXPECT_EQ(results, 0) << url;
            EXPECT_EQ(loader->errorText(), url + "路径不存在!") << url;
            // Still true after the fault, so this flag does not tell whether a request is pending.
            EXPECT_TRUE(loader->isloading());
        }
    }
}

TEST(LoaderIssue, IssuedRequestsAnswerLaterAndDataByAddress) {
    int faults = 0, results = 0;
    auto responder = std::make_shared<AbcResponder>([&](ILoader&) { ++results; }, [&](ILoader&) { ++faults; });
    auto missing = std::make_shared<AbcLoaderText>("xml/no_such_file.xml", responder);
    auto present = std::make_shared<AbcLoaderText>("config.xml", responder);
    missing->startLoad();
    present->startLoad();
    EXPECT_EQ(faults, 0);  // a missing file is an ordinary transfer error, reported later
    EXPECT_TRUE(missing->errorText().empty());
    // Waits at most 400 rounds of 5 ms, about two seconds, and stops once both have answered.
    for (int i = 0; i < 400 && faults + results < 2; ++i) {
        rt::net::pollNetwork();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(faults, 1);
    EXPECT_EQ(results, 1);

    AbcLoaderQueue queue;
    EXPECT_EQ(queue.getDataByURL("config.xml"), nullptr);
    queue.addLoadedGroup(present);
    const auto* data = queue.getDataByURL("config.xml");
    ASSERT_NE(data, nullptr);
    // The queue hands out the loader's own buffer, not a copy.
    EXPECT_EQ(data, &present->bytes());
    EXPECT_NE(std::string(data->begin(), data->end()).find("<"), std::string::npos);
}
