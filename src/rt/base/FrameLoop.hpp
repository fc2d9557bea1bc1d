#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace velmora::rt {

// One frame of the program, on the one thread that runs game code. runFrame() calls the hooks
// of each phase in this order: input, due timers and delays, finished network and sound loads,
// clip timelines, the per-frame signal, tweens, render. Within a phase hooks run in the order
// they were added. A hook added during a frame runs from the next frame on; a removed hook
// never runs again, even later in the same frame. A hook that throws is logged and skipped.
class FrameLoop {
public:
    enum class Phase { Input, Timers, Loads, Timelines, EnterFrame, Tweens, Render };
    static constexpr int kPhaseCount = 7;

    static FrameLoop& instance();

    std::uint64_t addHook(Phase phase, std::function<void()> fn);
    void removeHook(std::uint64_t id);
    void runFrame();

    // Frames per second the shell aims at (24 while active, 4 in the background).
    int frameRate() const { return m_frameRate; }
    void setFrameRate(int fps);  // clamped to 1..120
    static constexpr int kActiveFrameRate = 24;
    static constexpr int kBackgroundFrameRate = 4;
    std::uint64_t frameCount() const { return m_frameCount; }
    // True while runFrame() is running (re-entrant calls are refused).
    bool inFrame() const { return m_inFrame; }

private:
    FrameLoop();  // registers with the world registry: a reset drops every hook and the frame count
    void reset();
    struct Hook {
        std::uint64_t id;
        Phase phase;
        std::function<void()> fn;
        bool removed = false;
    };
    std::vector<Hook> m_hooks;
    std::uint64_t m_nextId = 1;
    int m_frameRate = kActiveFrameRate;
    std::uint64_t m_frameCount = 0;
    bool m_inFrame = false;
};

}  // namespace velmora::rt
