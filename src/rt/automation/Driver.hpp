#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "rt/base/Result.hpp"
#include "rt/display/Point.hpp"

namespace velmora::rt {
class Application;
class DisplayObject;
class Stage;
}  // namespace velmora::rt

namespace velmora::rt::automation {

// Outcome of a driver step: ok, or what went wrong.
using StepResult = Result<void>;

// Drives a headless application the way a player would: steps frames on the virtual clock,
// finds nodes by instance-name paths from the stage ("popLayer.Common_POP.okmc_DB"), taps,
// drags, presses back, shakes, types, takes screenshots and writes the display tree.
//
// A path is a dotted list of instance names, each looked up among the children of the node
// before it (the first among the stage's children). "*" stands for any one node, "**" for any
// number of levels, none included: "**.Game_Start_POP.**.confirm_start_DB" names the button
// wherever the layout puts it; "#n" stands for the child at index n of its parent, whatever its
// name. A path that fits no node or more than one fails (naming both).
//
// One frame = the clock moves by one frame interval (due delays and timers run at their exact
// times on the way), then FrameLoop::runFrame(). While the clock holds real time (a network
// request in flight) a frame never runs ahead of real time, but one whose load is ready early
// runs at once (the load is delivered in it).
class Driver {
public:
    explicit Driver(Application& app);

    Application& app() { return m_app; }
    Stage& stage();

    void stepFrame();
    void stepFrames(int n);
    // Frames until at least ms of clock time have passed (none for ms <= 0).
    void advance(std::int64_t ms);
    // Checks cond before every frame; false when it is still false after timeoutMs of clock time.
    [[nodiscard]] bool runUntil(const std::function<bool()>& cond, std::int64_t timeoutMs);

    // The one node at the path: NotFound when none fits, Ambiguous (naming two) when several
    // do, Invalid for an empty path or part, or a path ending in "**".
    Result<DisplayObject*> resolve(std::string_view path) const;
    // The same, null unless exactly one node fits.
    DisplayObject* find(std::string_view path) const;
    // The dotted path from the stage to the node: its instance names, "#3" (the index in the
    // parent) where a name is empty, shared with a sibling or not writable as a part. For a node
    // on the stage, resolve() of it gives the node back.
    static std::string pathOf(const DisplayObject& node);
    // Every node with this instance name anywhere on the stage, in depth-first order.
    std::vector<DisplayObject*> findAll(std::string_view name) const;
    // Text of the text field at the path.
    std::optional<std::string> text(std::string_view path) const;
    // True when the node and every ancestor up to the stage are visible.
    static bool shown(const DisplayObject& node);

    // Waits until the path names exactly one node. A failure also writes the display tree as
    // waitFor-failed.json into the output folder (when one is set).
    StepResult waitFor(std::string_view path, std::int64_t timeoutMs);
    // Waits until the text field at the path has a text the test accepts.
    StepResult waitText(std::string_view path, const std::function<bool(const std::string&)>& test,
                        std::string_view expectation, std::int64_t timeoutMs);

    // A press and release at the centre of the node's bounds on the stage. Fails when the node
    // is not shown or something else would take the tap there.
    StepResult tap(std::string_view path);
    // A press and release at a stage point, one frame apart.
    StepResult tapAt(double stageX, double stageY);
    // Press at the first point, move along the points over durationMs (one move per frame),
    // release at the last point.
    StepResult drag(const std::vector<Point>& points, std::int64_t durationMs);
    // The back key; false when a listener prevented the default.
    bool pressBack();
    void shake();
    // Types into the input field at the path (focusing it), or into the focused input field
    // when the path is empty.
    StepResult typeText(std::string_view text, std::string_view path = {});
    // Renders the stage and writes it as PNG (parent directories are created).
    StepResult screenshot(const std::filesystem::path& file);

    // The display tree below the stage, depth first: {"stage": {"width", "height"}, "nodes":
    // [{"path", "class", "bounds": [x, y, width, height] on the stage, "visible" (the node and
    // every ancestor), "takesTaps" (a tap at its centre would reach it, as tap() checks)}]}.
    nlohmann::json displayTree() const;
    // Writes displayTree() as JSON (parent directories are created).
    StepResult writeTree(const std::filesystem::path& file) const;
    // Where failed steps leave their evidence (the display tree); none by default.
    void setOutDir(std::filesystem::path dir) { m_outDir = std::move(dir); }
    const std::filesystem::path& outDir() const { return m_outDir; }

private:
    // Whether a tap at the stage point reaches the node (itself, something inside it, or a
    // container that takes taps for it); *by is what the tap would reach instead.
    bool tapReaches(const DisplayObject& node, const Point& p, const DisplayObject** by) const;
    Point tapPoint(const DisplayObject& node) const;

    Application& m_app;
    std::filesystem::path m_outDir;
    double m_carryMs = 0;  // fraction of a millisecond left over by the frame intervals
    bool m_wasHeld = false;
    std::chrono::steady_clock::time_point m_realAnchor{};
    std::int64_t m_clockAnchor = 0;
};

}  // namespace velmora::rt::automation
