/*
 * Checks the store of named tables and the processor that turns request parameters into batched
 * calls. The processor tests run a recording subclass through a ZRPCClient on a scripted network,
 * so loadData can be judged both by the hooks it calls and by the batches that were posted.
 * Replies are scripted the same way and travel back through the call's handlers to dataHandle. The
 * store is one object for the whole process, so the tests drop it or reset the world around their
 * work to keep tables from leaking between them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DataTestUtil.hpp"
#include "lib/data/ZDataBase.hpp"
#include "lib/data/ZDataProcessor.hpp"
#include "lib/event/ZDataEvent.hpp"
#include "lib/net/rpc/RpcBatchCodec.hpp"
#include "lib/net/rpc/ScriptedTransport.hpp"
#include "lib/net/rpc/ZRPCClient.hpp"
#include "rt/base/Log.hpp"
#include "rt/base/WorldRegistry.hpp"
#include "rt/time/Clock.hpp"

using namespace velmora;
using datatest::errorOf;

namespace {

TEST(ZDataBaseTest, TablesByName) {
    // Drops whatever store is there, so connect starts with an empty one.
    ZDataBase::destroy();
    ZDataBase& db = ZDataBase::connect();
    EXPECT_EQ(&db, &ZDataBase::connect());
    auto t = db.createTable("pets");
    EXPECT_EQ(t->TableName(), "pets");
    EXPECT_EQ(t->Header()->length(), 0);
    // The failed call throws and leaves the store as it was, as the next check shows.
    EXPECT_EQ(errorOf([&] { db.createTable("pets"); }), "table exist");
    EXPECT_EQ(db.tables().at("pets"), t) << "the existing table stays";
    db.deleteTable("pets");
    EXPECT_TRUE(db.tables().empty());
    EXPECT_EQ(t->TableName(), "pets") << "the table object itself is untouched";
    // Deleting frees the name. t keeps the old table alive, so the new one cannot share its
    // address and comparing the pointers is meaningful.
    auto again = db.createTable("pets");
    EXPECT_NE(again, t);
    // Deleting an unknown name is accepted and does nothing.
    db.deleteTable("never");
    ZDataBase::destroy();
}

TEST(ZDataBaseTest, WorldResetDropsTheStore) {
    ZDataBase::connect().createTable("a");
    ASSERT_TRUE(ZDataBase::exists());
    rt::WorldRegistry::resetAll();
    // exists only looks, while connect creates a store when there is none, so this check has to
    // come before the connect below.
    EXPECT_FALSE(ZDataBase::exists());
    EXPECT_TRUE(ZDataBase::connect().tables().empty());
    ZDataBase::destroy();
    EXPECT_FALSE(ZDataBase::exists());
}

// A processor whose request object names one call and whose handlers are recorded.
class RecordingProcessor : public ZDataProcessor {
public:
    using ZDataProcessor::ZDataProcessor;
    std::vector<std::string> log;

protected:
    // Logs the reply in its wire text, for example "data [1,2]", or "data \"r\"" for a text.
    void dataHandle(const WireValue& reply) override { log.push_back("data " + reply.toString()); }
    void errorHandle(const ZRPCError& e) override { log.push_back("error " + std::to_string(e.id())); }
    // Runs during loadData to build the call from the current parameters. Without parameters it
    // returns before setting a request object, and the batch then goes out empty.
    void updateRequestObject() override {
        log.push_back("update");
        if (RequestParameter().empty()) return;
        auto call = std::make_shared<ZRPCRequestObject>();
        call->funcName = "getTable";
        call->vars = RequestParameter();
        // Hands the processor's own handlers to the call; this is how a reply finds its way to
        // dataHandle.
        call->callBacks = CallBacks();
        call->errorHandles = ErrorHandles();
        setRequestObject(call);
    }
};

class ZDataProcessorTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::WorldRegistry::resetAll();
        rt::Clock::instance().setVirtual(true);
        // Silences logging. The call returns the sink in place before, which TearDown must put
        // back for later tests.
        m_prevSink = rt::setLogSink([](rt::LogLevel, std::string_view, std::string_view) {});
        client->setRequestURI("http://127.0.0.1:1/vmr/gamedata.py");
    }
    void TearDown() override {
        rt::Clock::instance().advance(10 * 60000);
        rt::setLogSink(m_prevSink);
        rt::WorldRegistry::resetAll();
    }
    // The call names of every posted batch.
    std::vector<std::vector<std::string>> posted() const {
        // One inner list for each post. An empty batch gives an empty inner list, so {{}} means
        // one post without calls and {} means no post at all.
        std::vector<std::vector<std::string>> out;
        for (const auto& ch : net.channels)
            for (const auto& p : ch->posts) {
                std::vector<std::string> names;
                const auto request = RpcBatchCodec::decodeRequest(p.body, 0);
                EXPECT_TRUE(request.ok) << request.failure;
                for (const auto& c : request.calls) names.push_back(c.name);
                out.push_back(names);
            }
        return out;
    }

    // The order of these members matters: the client is built from net's factory and the processor
    // from the client, and destruction runs the other way round.
    rpctest::ScriptedNet net;
    std::shared_ptr<ZRPCClient> client = std::make_shared<ZRPCClient>(net.factory());
    RecordingProcessor proc{&ZDataBase::connect(), client};
    rt::LogSink m_prevSink;
};

// The course is a set of bits: 1 opens a batch, 2 adds the call, 4 sends. loadData returns an
// error text when a step fails and nothing otherwise, so ASSERT_FALSE means success.
TEST_F(ZDataProcessorTest, CourseBitsRunTheirStepsInOrder) {
    proc.setRequestParameter({"pets"});
    // 3: open and fill, nothing sent.
    ASSERT_FALSE(proc.loadData(ZDataProcessor::COURSE_READY_REQUEST_AND_ADD_REQUEST));
    EXPECT_TRUE(posted().empty());
    ASSERT_TRUE(client->requester());
    // 4 alone sends the batch opened and filled before.
    ASSERT_FALSE(proc.loadData(ZDataProcessor::COURSE_DO_REQUEST));
    EXPECT_EQ(posted(), (std::vector<std::vector<std::string>>{{"getTable"}}));
    // Sending takes the open batch away from the client, so the next course has to open a new one.
    EXPECT_FALSE(client->requester());
    // 7: all three.
    ASSERT_FALSE(proc.loadData());
    EXPECT_EQ(posted().back(), (std::vector<std::string>{"getTable"}));
    // 5 (unnamed): open and send, so the batch goes out empty.
    ASSERT_FALSE(proc.loadData(5));
    EXPECT_EQ(posted().back(), (std::vector<std::string>{}));
    // 6: add and send into a batch opened by hand.
    client->readyRequest();
    ASSERT_FALSE(proc.loadData(ZDataProcessor::COURSE_ADD_REQUEST_AND_DO_REQUEST));
    // Four posts by now, from the courses 4, 7, 5 and 6; course 3 sent none.
    EXPECT_EQ(posted().size(), 4u);
    EXPECT_EQ(posted().back(), (std::vector<std::string>{"getTable"}));
}

TEST_F(ZDataProcessorTest, StepsWithoutBatchFailInTheClient) {
    proc.setRequestParameter({"pets"});
    // The client refuses to add or send while no batch is open, and its message comes back as the
    // return value instead of an exception.
    const auto r = proc.loadData(ZDataProcessor::COURSE_ONLY_ADD_REQUEST);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, "requester is null");
    const auto s = proc.loadData(ZDataProcessor::COURSE_DO_REQUEST);
    ASSERT_TRUE(s);
    EXPECT_EQ(*s, "requester is null");
    EXPECT_TRUE(posted().empty());
}

TEST_F(ZDataProcessorTest, MissingClientOrRequestObjectSkipsSteps) {
    RecordingProcessor bare(&ZDataBase::connect());
    // With no client this counts as success, not as an error.
    EXPECT_FALSE(bare.loadData());
    EXPECT_EQ(bare.log, (std::vector<std::string>{"update"})) << "the request object is still rebuilt";

    // No request object (no parameters): open and send an empty batch.
    ASSERT_FALSE(proc.loadData());
    EXPECT_EQ(posted(), (std::vector<std::vector<std::string>>{{}}));

    // Client and parameters may arrive after construction; the next loadData picks both up.
    bare.setRPCClient(client);
    bare.setRequestParameter({"x"});
    ASSERT_FALSE(bare.loadData());
    EXPECT_EQ(posted().back(), (std::vector<std::string>{"getTable"}));
}

TEST_F(ZDataProcessorTest, HandlerListsBeginWithTheProcessorsOwn) {
    ASSERT_EQ(proc.CallBacks().size(), 1u);
    proc.CallBacks()[0](WireValue(5));
    EXPECT_EQ(proc.log.back(), "data 5");
    std::vector<std::string> seen;
    std::vector<ZRPCResultHandler> mine = {[&](const WireValue&) { seen.push_back("a"); },
                                           [&](const WireValue&) { seen.push_back("b"); }};
    // The list is taken by reference and gets the processor's own handler put in front, so mine
    // grows from two to three.
    proc.setCallBacks(mine);
    EXPECT_EQ(mine.size(), 3u) << "the caller's list changes";
    ASSERT_EQ(proc.CallBacks().size(), 3u);
    for (const auto& h : proc.CallBacks()) h(WireValue("r"));
    EXPECT_EQ(proc.log.back(), "data \"r\"");
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));

    ASSERT_EQ(proc.ErrorHandles().size(), 1u);
    proc.ErrorHandles()[0](ZRPCError(509, "x"));
    EXPECT_EQ(proc.log.back(), "error 509");
    // Error handlers follow the same rule: one of the caller's and the processor's own make two.
    std::vector<ZRPCErrorHandler> errs = {[](const ZRPCError&) {}};
    proc.setErrorHandles(errs);
    EXPECT_EQ(proc.ErrorHandles().size(), 2u);
}

TEST_F(ZDataProcessorTest, HandlersOutlivingTheProcessorDoNothing) {
    ZRPCResultHandler h;
    {
        RecordingProcessor p(&ZDataBase::connect());
        // Copies the handler out of the block, so it is still callable after p is destroyed.
        h = p.CallBacks()[0];
    }
    h(WireValue(1));  // must not reach the destroyed processor
    SUCCEED();
}

TEST_F(ZDataProcessorTest, ReplyReachesDataHandleAndUpdateEventIsSentAtOnce) {
    proc.setRequestParameter({"pets"});
    ASSERT_FALSE(proc.loadData());
    ASSERT_EQ(net.channels.size(), 1u);
    // Answers the single getTable call with one result, the array [1,2].
    net.last().reply(*RpcBatchCodec::encodeReply({WireValue::array({1, 2})}, {}));
    EXPECT_EQ(proc.log.back(), "data [1,2]");

    std::vector<std::string> events;
    proc.addEventListener(ZDataEvent::DATASOURCE_DATA_UPDATE, [&](rt::Event& e) {
        auto* de = dynamic_cast<ZDataEvent*>(&e);
        // A wrong event class or an attached value would end in " ?" and fail the comparison
        // below.
        events.push_back(e.type() + (de && de->value().isNone() ? " without data" : " ?"));
    });
    // The listener has run by the time this returns; no clock step is needed.
    proc.dataUpdated();
    EXPECT_EQ(events, (std::vector<std::string>{"datasourceDataUpdate without data"}));
}

}  // namespace
