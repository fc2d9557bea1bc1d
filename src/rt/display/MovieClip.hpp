#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/display/Sprite.hpp"

namespace velmora::rt {

// Transform values of a timeline child at one frame; unset fields are not keyed there.
struct FrameKey {
    int frame = 1;
    std::optional<double> x, y, scaleX, scaleY, rotation, alpha;
};

struct FrameLabel {
    std::string name;
    int frame = 1;
};

// A sprite with a timeline: frames numbered from 1, labels, stop marks, frame scripts and
// children that exist only on a frame range. A playing clip moves one frame per display frame
// (MovieClip::advanceAll, called once per frame by the frame loop) and wraps to frame 1 after
// the last frame unless looping is off. Nested clips run their own timelines.
//
// Entering a frame (by advancing or by a goto to another frame) is synchronous: the timeline
// children of the new frame are added (and the others removed) and their keyed transforms set
// before the call returns, then a stop mark on the frame stops the clip, then the frame's script
// runs. A goto to the frame the clip is already on only changes whether it plays.
class MovieClip : public Sprite {
public:
    MovieClip();
    ~MovieClip() override;

    // --- playback ---
    void play();
    void stop();
    bool isPlaying() const { return m_playing; }
    // frame is clamped to 1..totalFrames. Labels that do not exist are logged and ignored
    // (returns false).
    void gotoAndStop(int frame);
    bool gotoAndStop(std::string_view label);
    void gotoAndPlay(int frame);
    bool gotoAndPlay(std::string_view label);
    int currentFrame() const { return m_current; }
    int totalFrames() const { return m_total; }
    // The label of the current frame or the nearest labelled frame before it ("" when none).
    std::string currentLabel() const;
    // The label of exactly the current frame ("" when none).
    std::string currentFrameLabel() const;
    // Labels in frame order.
    const std::vector<FrameLabel>& currentLabels() const { return m_labels; }
    std::optional<int> frameOfLabel(std::string_view label) const;
    bool looping() const { return m_loop; }
    // When off, a playing clip stops on its last frame instead of wrapping.
    void setLooping(bool on) { m_loop = on; }

    // Advances one frame (what the frame loop does for every playing clip).
    void advanceFrame();

    // --- building (what a symbol loader uses) ---
    void setTotalFrames(int frames);  // at least 1; the current frame is clamped
    // A later label on the same frame is ignored; a label already used moves to the new frame.
    void addLabel(std::string name, int frame);
    void addStopMark(int frame);
    bool hasStopMark(int frame) const;
    // The script runs each time the frame is entered (one script per frame; a new one replaces
    // it; an empty function removes it). A script added for the frame the clip is on runs the
    // next time that frame is entered.
    void addFrameScript(int frame, std::function<void()> script);

    using ChildFactory = std::function<DisplayObjectPtr()>;
    // A child that exists on frames from..to (to = 0: through the last frame) at a stacking
    // position given by the order of these calls, below children added by code. keys give
    // per-frame transforms, linear between keys, held before the first and after the last.
    // The same instance comes back whenever its range is entered again.
    void addTimelineChild(DisplayObjectPtr child, int from = 1, int to = 0, std::vector<FrameKey> keys = {});
    // As above, but a fresh instance is made each time the range is entered and dropped when it
    // is left (so a nested clip starts from its first frame again).
    void addTimelineChild(ChildFactory factory, int from = 1, int to = 0, std::vector<FrameKey> keys = {});
    std::size_t timelineChildCount() const { return m_timeline.size(); }

    // --- all clips ---
    // Advances every live playing clip one frame, in creation order. Clips created during the
    // pass start moving from the next pass.
    static void advanceAll();
    static std::size_t liveClipCount();

private:
    struct TimelineChild {
        DisplayObjectPtr instance;
        ChildFactory factory;
        int from = 1;
        int to = 0;
        std::vector<FrameKey> keys;
        bool present = false;
    };
    void enterFrame(int frame);
    void syncChildren();
    void place(std::size_t index);
    void applyKeys(TimelineChild& tc);
    int clampFrame(int frame) const;
    bool inRange(const TimelineChild& tc, int frame) const;

    int m_current = 1;
    int m_total = 1;
    bool m_playing = true;
    bool m_loop = true;
    bool m_moved = false;  // left the first frame once (stop marks on the start frame apply at once until then)
    std::vector<FrameLabel> m_labels;
    std::vector<int> m_stops;
    std::vector<std::pair<int, std::function<void()>>> m_scripts;
    std::vector<TimelineChild> m_timeline;
};

}  // namespace velmora::rt
