/*
 * Checks the Driver, which operates a headless application as a user would, and the ScriptRunner,
 * which turns JSON steps into Driver calls. Display nodes are addressed by paths of instance
 * names, and a step must resolve its path to exactly one node before it acts. Driver calls run
 * frames on the virtual clock, so waits and drags pass clock time without waiting for real time
 * unless the clock is held. Failures come back as results whose messages name the path, the
 * covering node or the text found, and the tests read these messages closely.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <chrono>
#include <thread>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "rt/app/Application.hpp"
#include "rt/automation/Driver.hpp"
#include "rt/automation/ScriptRunner.hpp"
#include "rt/device/Accelerometer.hpp"
#include "rt/device/AccelerometerEvent.hpp"
#include "rt/display/Shape.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/net/TestServer.hpp"
#include "rt/net/URLLoader.hpp"
#include "rt/text/TextField.hpp"
#include "rt/time/Clock.hpp"
#include "rt/time/Scheduler.hpp"

using namespace velmora::rt;
using namespace velmora::rt::automation;
using nlohmann::json;

namespace {

// The name belongs to the sprite, while its picture is an unnamed Shape at child index 0. Each
// block therefore adds two nodes to the tree, the second one addressed as "#0".
std::shared_ptr<Sprite> block(const std::string& name, double x, double y, double w, double h) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    auto g = std::make_shared<Shape>();
    g->graphics().beginFill(0x3366CC);
    g->graphics().drawRect(0, 0, w, h);
    g->graphics().endFill();
    s->addChild(g);
    s->setX(x);
    s->setY(y);
    return s;
}

class DriverTest : public ::testing::Test {
protected:
    // In stage units the panel covers (100, 200) to (300, 300) and the button (120, 230) to (180,
    // 270), with its centre at (150, 250). Many of the numbers in the tests come from this layout.
    void SetUp() override {
        m_dir = std::filesystem::path(VELMORA_BINARY_DIR) / "test-data" / "rt_driver_test";
        std::filesystem::remove_all(m_dir);
        AppOptions o;
        o.headless = true;
        o.dataDir = m_dir / "data";
        m_app = std::make_unique<Application>(o);
        m_driver = std::make_unique<Driver>(*m_app);
        m_root = block("root", 0, 0, 10, 10);
        m_app->stage().addChild(m_root);
        m_panel = block("panel", 100, 200, 200, 100);
        m_root->addChild(m_panel);
        m_button = block("ok", 20, 30, 60, 40);
        m_panel->addChild(m_button);
    }
    void TearDown() override {
        // The driver was built on a reference to the application, so it goes first.
        m_driver.reset();
        m_app.reset();
    }
    std::filesystem::path m_dir;
    std::unique_ptr<Application> m_app;
    std::unique_ptr<Driver> m_driver;
    std::shared_ptr<Sprite> m_root, m_panel, m_button;
};

TEST_F(DriverTest, FindsNodesByInstanceNamePath) {
    EXPECT_EQ(m_driver->find("root"), m_root.get());
    EXPECT_EQ(m_driver->find("root.panel.ok"), m_button.get());
    // A path begins at a child of the stage and names each level, so "ok" alone finds nothing. An
    // empty part, at the start, in the middle or at the end, makes the path fit no node.
    for (const char* bad : {"", "ok", "root.ok", "root.panel.ok.x", "root..panel", ".root", "root.panel."})
        EXPECT_EQ(m_driver->find(bad), nullptr) << bad;
    auto again = block("ok", 0, 0, 5, 5);
    m_root->addChild(again);
    // Unlike find, this searches by bare name at any depth and returns all nodes that have it.
    auto all = m_driver->findAll("ok");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], m_button.get());  // depth first, in child order
    EXPECT_EQ(all[1], again.get());
}

TEST_F(DriverTest, WildcardPathsFitExactlyOneNode) {
    struct Case {
        const char* path;
        DisplayObject* node;
    };
    // "*" stands for exactly one level and "**" for none or more. In "**.panel.**.ok" the first
    // covers root and the second covers nothing. "**.**.ok" can be matched to the button in
    // several ways, yet this still counts as one node.
    const Case fits[] = {
        {"**.ok", m_button.get()},          {"root.*.ok", m_button.get()},  {"*.panel.ok", m_button.get()},
        {"**.panel.**.ok", m_button.get()}, {"root.**.ok", m_button.get()}, {"**.root.panel", m_panel.get()},
        {"**.**.ok", m_button.get()},       {"root.panel.ok.*", m_button->getChildAt(0).get()},
    };
    for (const auto& c : fits) {
        const auto r = m_driver->resolve(c.path);
        ASSERT_TRUE(r.ok()) << c.path << ": " << r.message();
        EXPECT_EQ(*r, c.node) << c.path;
    }
    // These are well formed but fit nothing: "*.ok" wants the button on the second level, where it
    // is on the third, and the last one goes a level deeper than the button's shape.
    for (const char* none : {"*.ok", "root.*.*.*.x", "**.missing", "root.panel.*.*.*"}) {
        const auto r = m_driver->resolve(none);
        ASSERT_FALSE(r.ok()) << none;
        EXPECT_EQ(r.error().code, Error::Code::NotFound) << none;
    }
    // A path that is malformed gives another code than one that finds nothing. "**" may not come
    // last, and an empty part is refused here too.
    for (const char* bad : {"", "**", "root.**", "root..ok", "*."}) {
        const auto r = m_driver->resolve(bad);
        ASSERT_FALSE(r.ok()) << bad;
        EXPECT_EQ(r.error().code, Error::Code::Invalid) << bad;
    }
    EXPECT_EQ(Driver::pathOf(*m_button->getChildAt(0)), "root.panel.ok.#0");

    // A second "ok" makes the short path fit two nodes: it fails naming both, and so do the steps.
    auto other = block("ok", 400, 600, 50, 50);
    m_root->addChild(other);
    const auto two = m_driver->resolve("**.ok");
    ASSERT_FALSE(two.ok());
    EXPECT_EQ(two.error().code, Error::Code::Ambiguous);
    EXPECT_NE(two.message().find("\"root.panel.ok\" and \"root.ok\""), std::string::npos) << two.message();
    EXPECT_EQ(m_driver->find("**.ok"), nullptr);
    // The exact path and the one with a single "*" still fit one node, because the new "ok" is one
    // level higher than the button.
    EXPECT_EQ(m_driver->find("root.panel.ok"), m_button.get());
    EXPECT_EQ(m_driver->find("root.*.ok"), m_button.get());
    int clicks = 0;
    m_button->addEventListener(MouseEvent::CLICK, [&](Event&) { ++clicks; });
    other->addEventListener(MouseEvent::CLICK, [&](Event&) { ++clicks; });
    const auto tapped = m_driver->tap("**.ok");
    EXPECT_FALSE(tapped.ok());
    EXPECT_NE(tapped.message().find("\"root.ok\""), std::string::npos) << tapped.message();
    // The ambiguity is found before any pointer event is sent, so neither of the two is clicked.
    EXPECT_EQ(clicks, 0);
    const auto t0 = Clock::instance().nowMs();
    const auto waited = m_driver->waitFor("**.ok", 5000);
    // Waiting is for nodes that may still appear; a path that already fits two is not going to be
    // helped by time, so the 5000 ms are not used up.
    EXPECT_FALSE(waited.ok());
    EXPECT_EQ(waited.error().code, Error::Code::Ambiguous);
    EXPECT_LT(Clock::instance().nowMs() - t0, 100) << "an ambiguous path fails at once";
}

TEST_F(DriverTest, StepsFramesOnTheVirtualClock) {
    const auto t0 = Clock::instance().nowMs();
    m_driver->stepFrames(24);
    EXPECT_EQ(Clock::instance().nowMs() - t0, 1000);  // 24 frames of 41.67 ms, fractions carried
    int fired = 0;
    Scheduler::instance().setTimeout(300, [&] { ++fired; });
    // runUntil runs frames until the condition holds and returns true, or returns false once the
    // time is used up. The timeout of 300 ms fires well inside the limit of 1000.
    EXPECT_TRUE(m_driver->runUntil([&] { return fired == 1; }, 1000));
    EXPECT_FALSE(m_driver->runUntil([] { return false; }, 200));
    const auto t1 = Clock::instance().nowMs();
    // Time moves in whole frames, so an advance may go past the amount asked for, but by less than
    // one frame of about 42 ms.
    m_driver->advance(500);
    EXPECT_GE(Clock::instance().nowMs() - t1, 500);
    EXPECT_LT(Clock::instance().nowMs() - t1, 542);
}

TEST_F(DriverTest, WhileTheClockHoldsRealTimeFramesDoNotRunAhead) {
    using SteadyClock = std::chrono::steady_clock;
    auto start = SteadyClock::now();
    m_driver->stepFrames(48);  // two virtual seconds, not held: far faster than real time
    EXPECT_LT(SteadyClock::now() - start, std::chrono::milliseconds(1500));

    Clock::instance().holdRealtime();
    start = SteadyClock::now();
    const auto t0 = Clock::instance().nowMs();
    m_driver->stepFrames(6);
    const auto virtualMs = Clock::instance().nowMs() - t0;
    // The hold is released before the checks, so that a failed expectation cannot leave the clock
    // tied to real time for later tests.
    Clock::instance().releaseRealtime();
    // 6 frames of 41.67 ms. Five of them wait in real time, about 208 ms, which is why the check
    // below asks for at least 200.
    EXPECT_EQ(virtualMs, 250);
    // The first held frame anchors the pacing; the five after it wait for real time.
    EXPECT_GE(SteadyClock::now() - start, std::chrono::milliseconds(200));
}

// A held frame ends as soon as its reply is in, and the clock stays honest: a reply is never
// delivered at a clock time before its real latency.
TEST_F(DriverTest, HeldFramesWaitForTheReplyNotTheWholeFrame) {
    using SteadyClock = std::chrono::steady_clock;
    // One address answers at once and the other after 150 ms, which is longer than three frames.
    velmora::test::TestServer server([](httplib::Server& s) {
        s.Get("/quick", [](const httplib::Request&, httplib::Response& r) { r.set_content("q", "text/plain"); });
        s.Get("/late", [](const httplib::Request&, httplib::Response& r) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            r.set_content("l", "text/plain");
        });
    });
    URLLoader loader;
    int completes = 0;
    loader.addEventListener(Event::COMPLETE, [&](Event&) { ++completes; });

    const int rounds = 12;
    const auto start = SteadyClock::now();
    const auto t0 = Clock::instance().nowMs();
    // Each request is finished before the next one starts, so the number of completions tells
    // which reply has come in.
    for (int i = 0; i < rounds; ++i) {
        loader.load(velmora::test::get(server.url("/quick")));
        ASSERT_TRUE(m_driver->runUntil([&] { return completes == i + 1; }, 1000));
    }
    // Each reply came in the frame after its request: one frame of clock time per round trip...
    EXPECT_EQ(Clock::instance().nowMs() - t0, 500);
    // ...for far less than a frame of real time each (a local reply takes about a millisecond).
    EXPECT_LT(SteadyClock::now() - start, std::chrono::milliseconds(rounds * 42 / 2));

    const auto lateStart = SteadyClock::now();
    const auto t1 = Clock::instance().nowMs();
    loader.load(velmora::test::get(server.url("/late")));
    ASSERT_TRUE(m_driver->runUntil([&] { return completes == rounds + 1; }, 5000));
    // The real time and the clock time are both checked: the reply may not arrive early on either.
    // The upper limit allows three frames of 42 ms on top of the 150 ms, 276 ms in all.
    EXPECT_GE(SteadyClock::now() - lateStart, std::chrono::milliseconds(150));
    EXPECT_GE(Clock::instance().nowMs() - t1, 150) << "delivered no earlier on the clock than in real time";
    EXPECT_LE(Clock::instance().nowMs() - t1, 150 + 3 * 42);
}

TEST_F(DriverTest, TapHitsTheCentreOfTheNode) {
    std::vector<std::pair<double, double>> clicks;
    m_button->addEventListener(MouseEvent::CLICK, [&](Event& e) {
        auto& m = static_cast<MouseEvent&>(e);
        clicks.emplace_back(m.stageX(), m.stageY());
    });
    ASSERT_TRUE(m_driver->tap("root.panel.ok").ok());
    ASSERT_EQ(clicks.size(), 1u);
    // The positions of panel and button within their parents are added up, then half the button's
    // size: 150 across and 250 down.
    EXPECT_DOUBLE_EQ(clicks[0].first, 100 + 20 + 30);
    EXPECT_DOUBLE_EQ(clicks[0].second, 200 + 30 + 20);

    auto missing = m_driver->tap("root.panel.cancel");
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.message().find("\"root.panel.cancel\""), std::string::npos) << missing.message();
    // A cover above the button takes the tap: the step says so instead of tapping.
    auto cover = block("cover", 0, 0, 640, 960);
    // Added last to the stage, so it lies above root and takes every hit.
    m_app->stage().addChild(cover);
    auto covered = m_driver->tap("root.panel.ok");
    EXPECT_FALSE(covered.ok());
    EXPECT_NE(covered.message().find("covered at (150, 250) by \"cover\""), std::string::npos) << covered.message();
    m_app->stage().removeChild(cover);
    // Taps on a part of a one-target button go to the button.
    m_button->setMouseChildren(false);
    m_button->getChildAt(0)->setName("art");
    // With mouseChildren off the hit goes to the button instead of the shape named in the path.
    // The driver accepts this as a good tap, and the button gets its second click.
    EXPECT_TRUE(m_driver->tap("root.panel.ok.art").ok());
    EXPECT_EQ(clicks.size(), 2u);

    // The button itself is still visible; a hidden parent is enough for the tap to be refused.
    m_panel->setVisible(false);
    auto hidden = m_driver->tap("root.panel.ok");
    EXPECT_FALSE(hidden.ok());
    EXPECT_NE(hidden.message().find("not shown"), std::string::npos) << hidden.message();
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(DriverTest, DragMovesAlongThePointsOverTheDuration) {
    std::vector<std::pair<double, double>> moves;
    bool down = false;
    m_app->stage().addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) { down = true; });
    m_app->stage().addEventListener(MouseEvent::MOUSE_MOVE, [&](Event& e) {
        auto& m = static_cast<MouseEvent&>(e);
        // Moves without a pressed pointer are left out, so that only the drag itself is counted.
        if (down) moves.emplace_back(m.stageX(), m.stageY());
    });
    int ups = 0;
    m_app->stage().addEventListener(MouseEvent::MOUSE_UP, [&](Event&) { ++ups; });
    const auto t0 = Clock::instance().nowMs();
    // The path is 200 long and is divided by length into 12 equal steps. After step 3 the pointer
    // has gone 50 and after step 6 it has gone 100, which is the corner.
    ASSERT_TRUE(m_driver->drag({Point(0, 0), Point(100, 0), Point(100, 100)}, 500).ok());
    EXPECT_EQ(ups, 1);
    ASSERT_EQ(moves.size(), 12u);  // 500 ms at 24 fps
    EXPECT_NEAR(moves[5].first, 100, 1e-9);  // half way along the path: the corner
    EXPECT_NEAR(moves[5].second, 0, 1e-9);
    EXPECT_NEAR(moves[2].first, 50, 1e-9);
    EXPECT_DOUBLE_EQ(moves.back().first, 100);
    EXPECT_DOUBLE_EQ(moves.back().second, 100);
    EXPECT_GE(Clock::instance().nowMs() - t0, 500);
    // Without points there is nowhere to press, so the drag fails instead of doing nothing.
    EXPECT_FALSE(m_driver->drag({}, 100).ok());

    // A sprite dragged by the platform follows.
    m_button->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) { m_button->startDrag(); });
    m_app->stage().addEventListener(MouseEvent::MOUSE_UP, [&](Event&) { m_button->stopDrag(); });
    // The press is 10 right of and 10 below the button's corner, and that offset is kept. The
    // pointer moves by (200, 300), so the button goes from (20, 30) to (220, 330) in the panel's
    // units.
    ASSERT_TRUE(m_driver->drag({Point(130, 240), Point(330, 540)}, 300).ok());
    EXPECT_DOUBLE_EQ(m_button->x(), 220);
    EXPECT_DOUBLE_EQ(m_button->y(), 330);
}

TEST_F(DriverTest, TypesReadsTextsShakesAndPressesBack) {
    auto field = std::make_shared<TextField>();
    field->setName("name");
    field->setType(TextFieldType::INPUT);
    m_panel->addChild(field);
    auto shown = std::make_shared<TextField>();
    shown->setName("label");
    shown->setText("Hello");
    m_panel->addChild(shown);
    int changes = 0;
    field->addEventListener(Event::CHANGE, [&](Event&) { ++changes; });

    // Without a path the text goes to the field in focus. The call with a path gives the field the
    // focus, and the call after it relies on that.
    EXPECT_FALSE(m_driver->typeText("x").ok());  // nothing focused
    ASSERT_TRUE(m_driver->typeText("abc", "root.panel.name").ok());
    ASSERT_TRUE(m_driver->typeText("d").ok());  // the field kept the focus
    EXPECT_EQ(m_driver->text("root.panel.name"), "abcd");
    // Each call counts as one change, however many characters it types: "abc" gives one and "d"
    // the second.
    EXPECT_EQ(changes, 2);
    auto notInput = m_driver->typeText("x", "root.panel.label");
    EXPECT_FALSE(notInput.ok());
    EXPECT_NE(notInput.message().find("not an input"), std::string::npos);
    EXPECT_EQ(m_driver->text("root.panel.label"), "Hello");
    // A node that is no text field gives no text at all, which is different from an empty text.
    EXPECT_EQ(m_driver->text("root.panel"), std::nullopt);

    Scheduler::instance().setTimeout(200, [&] { shown->setText("Bye"); });
    // The condition decides when the wait is over, while the string beside it describes what was
    // expected. When time runs out, the message also gives the text that was found.
    EXPECT_TRUE(m_driver->waitText("root.panel.label", [](const std::string& t) { return t == "Bye"; }, "\"Bye\"", 500).ok());
    auto late = m_driver->waitText("root.panel.label", [](const std::string& t) { return t == "Never"; }, "\"Never\"", 100);
    EXPECT_FALSE(late.ok());
    EXPECT_NE(late.message().find("\"Bye\""), std::string::npos) << late.message();

    Accelerometer sensor;
    int readings = 0;
    sensor.addEventListener(AccelerometerEvent::UPDATE, [&](Event&) { ++readings; });
    m_driver->shake();
    EXPECT_GT(readings, 0);

    bool prevent = true;
    m_app->stage().addEventListener("keyDown", [&](Event& e) {
        if (prevent) e.preventDefault();
    });
    // As with Application, false means that a listener took the key and true that nobody did.
    EXPECT_FALSE(m_driver->pressBack());
    prevent = false;
    EXPECT_TRUE(m_driver->pressBack());
}

TEST_F(DriverTest, ScreenshotIsTheRenderedStage) {
    // The folder does not exist yet, as SetUp removed the whole directory, so the screenshot has
    // to create it.
    const auto file = m_dir / "shots" / "s.png";
    ASSERT_TRUE(m_driver->screenshot(file).ok());
    cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), 640);
    EXPECT_EQ(cairo_image_surface_get_height(png), 960);
    const auto* data = cairo_image_surface_get_data(png);
    const int stride = cairo_image_surface_get_stride(png);
    // Offsets are in bytes: stride per row and 4 per pixel. The callers mask off the top byte,
    // which is alpha or unused.
    auto pixel = [&](int x, int y) { return *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4); };
    EXPECT_EQ(pixel(150, 260) & 0xFFFFFF, 0x3366CCu);  // inside the button
    EXPECT_NE(pixel(600, 900) & 0xFFFFFF, 0x3366CCu);
    cairo_surface_destroy(png);
}

TEST_F(DriverTest, ThePathOfEveryNodeResolvesBackToIt) {
    // Beside the shape (#0) and "ok" (#1): names a part cannot carry as they stand — none, one
    // a sibling shares, a dot, the wildcards, an index — and a plain one.
    std::vector<std::shared_ptr<Sprite>> added;
    for (const char* name : {"", "ok", "a.b", "*", "**", "#1", "plain"}) {
        added.push_back(block(name, 0, 0, 5, 5));
        m_panel->addChild(added.back());
    }
    std::vector<DisplayObject*> all;
    // The lambda calls itself, which needs a named std::function captured by reference; with auto
    // it could not refer to itself.
    const std::function<void(DisplayObject*)> walk = [&](DisplayObject* node) {
        all.push_back(node);
        if (auto* c = node->asContainer())
            for (const auto& child : c->children()) walk(child.get());
    };
    for (const auto& child : m_app->stage().children()) walk(child.get());
    // Six nodes come from SetUp and 7 * 2 from the blocks added here, 20 together. The check keeps
    // the loop below from passing on a tree that was walked only in part.
    ASSERT_GE(all.size(), 20u);
    for (DisplayObject* node : all) {
        // A name is used as a path part only when it leads back to this one node; otherwise the
        // child index takes its place.
        const std::string path = Driver::pathOf(*node);
        const auto r = m_driver->resolve(path);
        ASSERT_TRUE(r.ok()) << path << ": " << r.message();
        EXPECT_EQ(*r, node) << path;
    }

    struct Case {
        DisplayObject* node;
        const char* path;
    };
    // The panel's children are numbered from 0 with the shape first and "ok" second, so the added
    // sprites start at #2. The sprite whose name is "#1" has index 7 and is written as "#7".
    const Case paths[] = {
        {m_button.get(), "root.panel.#1"},  // "ok" twice among the panel's children
        {added[0].get(), "root.panel.#2"},    {added[1].get(), "root.panel.#3"},
        {added[2].get(), "root.panel.#4"},    {added[3].get(), "root.panel.#5"},
        {added[4].get(), "root.panel.#6"},    {added[5].get(), "root.panel.#7"},
        {added[6].get(), "root.panel.plain"}, {added[6]->getChildAt(0).get(), "root.panel.plain.#0"},
    };
    for (const auto& c : paths) EXPECT_EQ(Driver::pathOf(*c.node), c.path);

    // "#n" is the index whatever the names, beside wildcards too; a node named "#1" is not it.
    EXPECT_EQ(m_driver->find("root.panel.#1"), m_button.get());
    EXPECT_EQ(m_driver->find("root.*.#7"), added[5].get());
    EXPECT_EQ(m_driver->find("**.plain.#0"), added[6]->getChildAt(0).get());
    // The panel's last index is 8, so #9 does not exist, and "#" and "#x" carry no number. They
    // count as not found, not as malformed. In the last one "root.#1" is the panel, which has no
    // child 99.
    for (const char* none : {"root.panel.#9", "root.panel.#", "root.panel.#x", "root.#1.#99"}) {
        const auto r = m_driver->resolve(none);
        ASSERT_FALSE(r.ok()) << none;
        EXPECT_EQ(r.error().code, Error::Code::NotFound) << none;
    }
    // Two siblings of one name: the ambiguity names each by a path that finds it.
    const auto two = m_driver->resolve("root.panel.ok");
    ASSERT_FALSE(two.ok());
    EXPECT_NE(two.message().find("\"root.panel.#1\" and \"root.panel.#3\""), std::string::npos) << two.message();
}

TEST_F(DriverTest, TreeStepAndFailedWaitForWriteTheDisplayTree) {
    ScriptRunner runner(*m_driver, m_dir / "out");
    const auto readTree = [](const std::filesystem::path& file) {
        std::ifstream in(file);
        // Parsing without exceptions turns a broken file into a discarded value, so the check for
        // an object fails the test instead of an exception ending it.
        return json::parse(in, nullptr, false);
    };
    const auto nodeAt = [](const json& tree, const std::string& path) {
        for (const auto& n : tree["nodes"])
            if (n["path"] == path) return n;
        // A null value stands for a path that is not in the tree.
        return json();
    };
    auto cover = block("cover", 300, 500, 100, 100);  // over nothing of the panel
    m_app->stage().addChild(cover);
    ASSERT_TRUE(runner.runStep(json::parse(R"({"step": "tree", "name": "t"})")).ok());
    json tree = readTree(m_dir / "out" / "t.json");
    ASSERT_TRUE(tree.is_object());
    EXPECT_EQ(tree["stage"], json({{"width", 640}, {"height", 960}}));
    std::vector<std::string> paths;
    for (const auto& n : tree["nodes"]) paths.push_back(n["path"]);
    // A parent comes before its children, and siblings keep their order on the stage.
    EXPECT_EQ(paths, (std::vector<std::string>{"root", "root.#0", "root.panel", "root.panel.#0", "root.panel.ok",
                                               "root.panel.ok.#0", "cover", "cover.#0"}));
    const json ok = nodeAt(tree, "root.panel.ok");
    EXPECT_NE(ok["class"].get<std::string>().find("Sprite"), std::string::npos) << ok;
    // Left, top, width and height in stage units, not in those of the panel.
    EXPECT_EQ(ok["bounds"], json({120, 230, 60, 40}));
    EXPECT_EQ(ok["visible"], true);
    EXPECT_EQ(ok["takesTaps"], true);
    EXPECT_NE(nodeAt(tree, "root.panel.ok.#0")["class"].get<std::string>().find("Shape"), std::string::npos);

    // Covered and hidden nodes say so.
    cover->setX(100);
    cover->setY(200);
    m_root->getChildAt(0)->setVisible(false);
    ASSERT_TRUE(m_driver->writeTree(m_dir / "out" / "t2.json").ok());
    tree = readTree(m_dir / "out" / "t2.json");
    EXPECT_EQ(nodeAt(tree, "root.panel.ok")["takesTaps"], false);
    EXPECT_EQ(nodeAt(tree, "cover")["takesTaps"], true);
    EXPECT_EQ(nodeAt(tree, "root.#0")["visible"], false);
    EXPECT_EQ(nodeAt(tree, "root.panel")["visible"], true);
    // The name becomes a file name in the output folder, so one that leads out of the folder is
    // refused.
    EXPECT_FALSE(runner.runStep(json::parse(R"({"step": "tree", "name": "../t"})")).ok());

    // A waitFor that fails leaves the tree it saw.
    const auto failed = runner.runStep(json::parse(R"({"step": "waitFor", "path": "**.later", "timeout": 100})"));
    ASSERT_FALSE(failed.ok());
    EXPECT_NE(failed.message().find("waitFor-failed.json"), std::string::npos) << failed.message();
    tree = readTree(m_dir / "out" / "waitFor-failed.json");
    EXPECT_FALSE(nodeAt(tree, "cover").is_null());
}

TEST_F(DriverTest, ScriptRunnerStopsAtTheFirstFailingStep) {
    ScriptRunner runner(*m_driver, m_dir / "out");
    int clicks = 0;
    m_button->addEventListener(MouseEvent::CLICK, [&](Event&) { ++clicks; });
    // Steps may stand under "steps", as here, or form the whole script as a plain list. A timeout
    // of 0 passes because the node is already there.
    const json script = json::parse(R"({"steps": [
        {"step": "waitFor", "path": "root.panel.ok", "timeout": 0},
        {"step": "tap", "path": "root.panel.ok"},
        {"step": "tapAt", "x": 150, "y": 250},
        {"step": "advance", "ms": 100},
        {"step": "screenshot", "name": "one"},
        {"step": "tap", "path": "root.panel.missing"},
        {"step": "tap", "path": "root.panel.ok"}
    ]})");
    auto failure = runner.run(script);
    ASSERT_TRUE(failure);
    // The index counts from 1, so the sixth step is the one with the missing node.
    EXPECT_EQ(failure->index, 6u);
    EXPECT_EQ(failure->step, "tap");
    EXPECT_NE(failure->describe().find("root.panel.missing"), std::string::npos) << failure->describe();
    // One click is from the tap by path and one from tapAt at the button's centre, (150, 250). A
    // third would mean that the last step had run.
    EXPECT_EQ(clicks, 2);  // the step after the failure never ran
    EXPECT_TRUE(std::filesystem::exists(m_dir / "out" / "one.png"));

    struct Bad {
        const char* step;
        const char* inMessage;
    };
    // Each message has to name the field, name or value that is wrong, so that a script can be
    // corrected from the message alone. The steps run one by one, without stopping at the first
    // failure.
    const Bad bad[] = {
        {R"({"step": "fly"})", "unknown step \"fly\""},
        {R"({"path": "a"})", "\"step\""},
        {R"({"step": "tap"})", "\"path\""},
        {R"({"step": "waitText", "path": "root"})", "\"equals\""},
        {R"({"step": "waitText", "path": "root", "equals": "x", "timeout": 0})", "not a text field"},
        {R"({"step": "waitFor", "path": "nope", "timeout": 50})", "\"nope\""},
        {R"({"step": "drag", "points": [[1]]})", "[x, y]"},
        {R"({"step": "advance", "ms": -1})", "\"ms\""},
        {R"({"step": "screenshot", "name": "../escape"})", "screenshot name"},
        {R"({"step": "screenshot", "name": "a/b"})", "screenshot name"},
        {R"([1, 2])", "object"},
    };
    for (const auto& b : bad) {
        auto r = runner.runStep(json::parse(b.step));
        EXPECT_FALSE(r.ok()) << b.step;
        EXPECT_NE(r.message().find(b.inMessage), std::string::npos) << b.step << " -> " << r.message();
    }
    // This is where "../escape" would have ended up, seen from the output folder.
    EXPECT_FALSE(std::filesystem::exists(m_dir / "escape.png"));

    auto notList = runner.run(json::parse(R"({"steps": 3})"));
    ASSERT_TRUE(notList);
    // Index 0 means that the script as a whole was refused before any step ran; step numbers start
    // at 1.
    EXPECT_EQ(notList->index, 0u);
    auto unreadable = runner.runFile(m_dir / "none.json");
    ASSERT_TRUE(unreadable);
    EXPECT_NE(unreadable->message.find("cannot read"), std::string::npos);
}

}  // namespace
