#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/display/Point.hpp"

namespace velmora::rt {
class Application;
class DisplayObject;
class Stage;
}  // namespace velmora::rt

namespace velmora::rt::automation {

// Outcome of a driver step: ok, or what went wrong.
struct StepResult {
    bool ok = true;
    std::string error;
    static StepResult success() { return {}; }
    static StepResult failure(std::string why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

// Drives a headless application the way a player would: steps frames on the virtual clock,
// finds nodes by instance-name paths from the stage ("popLayer.Common_POP.okmc_DB"), taps,
// drags, presses back, shakes, types and takes screenshots.
//
// One frame = the clock moves by one frame interval (due delays and timers run at their exact
// times on the way), then FrameLoop::runFrame(). While the clock holds real time (a network
// request in flight) a frame never runs ahead of real time.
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

    // The node at the dotted path of instance names, each looked up among the children of the
    // previous one, starting at the stage's children. Null when any part is missing.
    DisplayObject* find(std::string_view path) const;
    // Every node with this instance name anywhere on the stage, in depth-first order.
    std::vector<DisplayObject*> findAll(std::string_view name) const;
    // Text of the text field at the path.
    std::optional<std::string> text(std::string_view path) const;
    // True when the node and every ancestor up to the stage are visible.
    static bool shown(const DisplayObject& node);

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

private:
    Application& m_app;
    double m_carryMs = 0;  // fraction of a millisecond left over by the frame intervals
    bool m_wasHeld = false;
    std::chrono::steady_clock::time_point m_realAnchor{};
    std::int64_t m_clockAnchor = 0;
};

}  // namespace velmora::rt::automation
