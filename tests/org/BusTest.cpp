/*
 * Checks the event bus, which links names to listeners and commands, and the application commands
 * that hang on it. A name can hold one command, created anew for each dispatch and run before the
 * listeners, and a list of listener functions. The later tests dispatch the application's own
 * names and look for the effect in singletons such as the ticker, the message box and the notice
 * box. The bus and these singletons are shared state, not members of the fixture, so a test has to
 * undo what it registers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/controller/FreshThingController.hpp"
#include "game/data/PlayerData.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/events/command/err/Err_Server_COM.hpp"
#include "org/events/command/err/Err_Server_VO.hpp"
#include "org/events/command/notice/NoticeData_Update_COM.hpp"
#include "org/events/command/notice/NoticeData_Update_VO.hpp"
#include "org/manager/GlobalManagerState.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/common/component/NoticeBox_CP.hpp"

using namespace velmora;

namespace {
// Adds no set-up of its own; it only gathers the tests into one suite.
class Bus : public ::testing::Test {
protected:
};

// The bus creates and drops the instances itself, so a test never holds one; count and log are
// static for that reason. The log is borrowed from the running test and may be null.
struct CountingCommand : ICommand {
    static inline int created = 0;
    static inline std::vector<std::string>* log = nullptr;
    CountingCommand() { ++created; }
    void execute(const IVOPtr&) override {
        if (log) log->push_back("command");
    }
};
}  // namespace

TEST_F(Bus, SameListenerTwiceIsCalledOnce) {
    int calls = 0;
    // The returned handle is what the bus compares, so the same handle is passed to both add
    // calls.
    auto fn = AbcDispatcher::listener([&](const IVOPtr&) { ++calls; });
    AbcDispatcher::addEventListener("n", fn);
    AbcDispatcher::addEventListener("n", fn);
    AbcDispatcher::dispatchEvent("n");
    EXPECT_EQ(calls, 1);
    AbcDispatcher::dispatchEvent("nobody");  // unknown name: nothing happens
}

TEST_F(Bus, CommandRunsFirstAndIsCreatedPerDispatch) {
    std::vector<std::string> order;
    CountingCommand::log = &order;
    CountingCommand::created = 0;
    // The registry needs to know the class under this name before a dispatch can create it.
    ASSERT_TRUE(AbcDispatcher::commands().registerType<CountingCommand>("test.Counting_COM").ok());
    // Without a function the call binds the name to the command registered under that same name.
    AbcDispatcher::addEventListener("test.Counting_COM");
    AbcDispatcher::addEventListener("test.Counting_COM");  // a second command registration is ignored
    AbcDispatcher::addEventListener("test.Counting_COM",
                                    AbcDispatcher::listener([&](const IVOPtr&) { order.push_back("fn"); }));
    AbcDispatcher::dispatchEvent("test.Counting_COM");
    AbcDispatcher::dispatchEvent("test.Counting_COM");
    EXPECT_EQ(order, (std::vector<std::string>{"command", "fn", "command", "fn"}));
    // One instance for each of the two dispatches, in spite of the repeated registration.
    EXPECT_EQ(CountingCommand::created, 2);
    // Removing the command forgets it.
    AbcDispatcher::removeEventListener("test.Counting_COM");
    order.clear();
    AbcDispatcher::dispatchEvent("test.Counting_COM");
    // Removing without a function takes off the command alone; the function under the same name
    // stays.
    EXPECT_EQ(order, (std::vector<std::string>{"fn"}));
    // The vector is local to this test, so the static pointer must not outlive it.
    CountingCommand::log = nullptr;
    // Leaves the registry as it was; another test expects exactly seven entries in it.
    EXPECT_TRUE(AbcDispatcher::commands().unregisterClass("test.Counting_COM"));
}

TEST_F(Bus, DispatchWorksOnACopyAndDropsEmptyNames) {
    std::vector<std::string> order;
    // Declared before it is filled, because the lambda of the first listener refers to it; it gets
    // its value before any dispatch runs that lambda.
    BusListener second;
    BusListener late = AbcDispatcher::listener([&](const IVOPtr&) { order.push_back("late"); });
    BusListener first = AbcDispatcher::listener([&](const IVOPtr&) {
        order.push_back("first");
        AbcDispatcher::removeEventListener("n", second);  // still called in this dispatch
        AbcDispatcher::addEventListener("n", late);       // not called in this dispatch
    });
    second = AbcDispatcher::listener([&](const IVOPtr&) { order.push_back("second"); });
    AbcDispatcher::addEventListener("n", first);
    AbcDispatcher::addEventListener("n", second);
    AbcDispatcher::dispatchEvent("n");
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    order.clear();
    AbcDispatcher::dispatchEvent("n");
    // The changes made in the first round count now. The first listener repeats them, but removing
    // an absent one and adding a present one change nothing.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "late"}));

    AbcDispatcher::removeEventListener("n", first);
    AbcDispatcher::removeEventListener("n", late);
    EXPECT_TRUE(AbcDispatcher::hasEventListener("n"));  // the empty list stays until a dispatch
    // Empty names are cleared away during a dispatch, so until then hasEventListener can be true
    // with nobody left to call.
    AbcDispatcher::dispatchEvent("n");
    EXPECT_FALSE(AbcDispatcher::hasEventListener("n"));
}

TEST_F(Bus, TheSevenCommandsAreRegisteredAndCreatable) {
    // Nothing is registered here: the seven names must already be bound on the bus, and the
    // registry must be able to build each command.
    auto& names = ComController_org::instance();
    for (const std::string* n : {&names.TeamFormation_Click_COM, &names.TeamFormation_Change_COM,
                                 &names.PetCompound_PetSelected_COM, &names.Err_Server_COM,
                                 &names.Confirm_OnClickConfirm_COM, &names.FreshThing_UpdateData_COM,
                                 &names.NoticeData_Update_COM}) {
        EXPECT_TRUE(AbcDispatcher::hasEventListener(*n)) << *n;
        EXPECT_NE(AbcDispatcher::commands().create(*n), nullptr) << *n;
    }
    // An exact count, so a command left over from another test fails here as well as a missing
    // one.
    EXPECT_EQ(AbcDispatcher::commands().size(), 7u);
    EXPECT_EQ(names.Help_Pet_COM, "org.events.command.help.Help_Pet_COM");
    EXPECT_EQ(names.Repeat_Login_COM, "org.events.command.Repeat_Login_COM");
    // A dispatch of the ticker name restarts the ticker.
    AbcDispatcher::dispatchEvent(names.FreshThing_UpdateData_COM);
    // An exact count again: the ticker must not have been restarted earlier in the same state.
    EXPECT_EQ(FreshThingController::instance().resetCount(), 1);
}

TEST_F(Bus, ServerErrorText) {
    auto doc = rt::XmlDocument::parse(
        R"(<content><text id="UI_0928_22"><![CDATA[No connection]]></text><text id="MESSAGE_31"><![CDATA[Timed out]]></text></content>)");
    // The document is taken out of its result below, which needs a successful parse.
    ASSERT_TRUE(doc.ok());
    LanguageManager::instance().addLanguage("EN", *doc);
    // A message holds both languages around &&: the first half is for EN, the second for JP, and
    // without && the whole text is shown. Id 509 replaces the message by a language text. "request
    // time out" has its own text and goes before the id, so with 509 it still gives "Timed out".
    struct Case {
        const char* lang;
        int id;
        const char* msg;
        const char* shown;
    } cases[] = {
        {"EN", 7, "Not enough gems&&ジェムが足りません", "Not enough gems"},
        {"JP", 7, "Not enough gems&&ジェムが足りません", "ジェムが足りません"},
        {"JP", 7, "plain", "plain"},
        {"EN", 509, "whatever", "No connection"},
        {"EN", 509, "request time out", "Timed out"},
        {"EN", 0, "request time out", "Timed out"},
        {"EN", 3, "", ""},
    };
    for (auto& c : cases) {
        // The language is a global that textFor reads, so it must be set before each call.
        GlobalManagerState::language = c.lang;
        EXPECT_EQ(Err_Server_COM::textFor(c.id, c.msg), c.shown) << c.lang << " " << c.id << " " << c.msg;
    }
    // The loop leaves EN behind; JP has to be set for "A&&B" to show its second half, B.
    GlobalManagerState::language = "JP";
    AbcDispatcher::dispatchEvent(ComController_org::instance().Err_Server_COM,
                                 std::make_shared<Err_Server_VO>(7, "A&&B"));
    EXPECT_EQ(MessageBox_CP::instance().hook().lastText, "B");
}

// The box appears once data and calendar have both reported and neither the screen nor the
// tutorial is in the way. This is tested only when a notice is dispatched, so lifting an obstacle
// shows nothing by itself.
TEST_F(Bus, NoticeBoxNeedsBothHalvesAndAFreeScreen) {
    auto& names = ComController_org::instance();
    auto send = [&](const char* type, bool ready) {
        AbcDispatcher::dispatchEvent(names.NoticeData_Update_COM, std::make_shared<NoticeData_Update_VO>(type, ready));
    };
    // A box that does not exist yet counts as zero; exists() is asked first so that counting does
    // not call instance() for it.
    auto shown = [] { return NoticeBox_CP::exists() ? NoticeBox_CP::instance().hook().shownCount : 0; };

    send(NoticeData_Update_VO::DATA_TYPE, true);  // data alone never shows it
    EXPECT_EQ(shown(), 0);
    // The screen is set before the second half arrives, so both halves are present and only the
    // screen blocks the box.
    PopUpManager::instance().currPop = PopUpType::Battle_POP;
    send(NoticeData_Update_VO::CALENDAR_TYPE, true);  // blocked by the battle screen; flags stay
    EXPECT_EQ(shown(), 0);
    EXPECT_TRUE(NoticeData_Update_COM::calendarDone());
    EXPECT_TRUE(NoticeData_Update_COM::dataReady());

    PopUpManager::instance().currPop = PopUpType::Home_Page_POP;
    PlayerData::instance().helpON = true;  // the tutorial holds it back too
    send(NoticeData_Update_VO::DATA_TYPE, true);
    EXPECT_EQ(shown(), 0);
    PlayerData::instance().helpON = false;
    // Both flags were already set; this dispatch only makes the conditions be tested again, now
    // with the tutorial off.
    send(NoticeData_Update_VO::DATA_TYPE, true);
    EXPECT_EQ(shown(), 1);
    // Showing the box uses up both flags, so the next showing needs both reports again.
    EXPECT_FALSE(NoticeData_Update_COM::calendarDone());
    EXPECT_FALSE(NoticeData_Update_COM::dataReady());
    // A payload of another type is ignored.
    AbcDispatcher::dispatchEvent(names.NoticeData_Update_COM, std::make_shared<Err_Server_VO>());
    EXPECT_EQ(shown(), 1);
}
