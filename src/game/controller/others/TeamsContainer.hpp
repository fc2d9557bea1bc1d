#pragma once
#include <cstdint>
#include <memory>

#include "org/core/Singleton.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace velmora::rt {
class Stage;
class Tween;
}  // namespace velmora::rt

namespace velmora {

class Teams_POP;

// The credits roll: a window the size of the stage whose top edge y moves down the screen's
// content, from minus the stage height (nothing shown yet) to the point where the content's end
// stands at mid-screen, in 60 s. A finger on the stage stops it and drags it; a tap shorter than
// 100 ms returns to the More menu; letting go resumes the roll for the share of the 60 s left.
class TeamsContainer : public Singleton<TeamsContainer> {
public:
    static constexpr int allTime = 60;

    explicit TeamsContainer(Token);
    ~TeamsContainer();

    // Starts the roll from the beginning (at every opening of the screen).
    void init(const std::shared_ptr<Teams_POP>& screen);
    // The stage's touch handlers.
    void onDown(double stageY);
    void onMove(double stageY);
    void onUp();
    // Back to the More menu.
    void doReturn();

    // The window's top edge, and its last value.
    double y() const { return *m_y; }
    double popHeight() const { return m_popHeight; }
    bool rolling() const;

private:
    void autoPlay(double seconds);
    // Clamps y and makes the window the screen's visible area.
    void onUpdate();
    void stopMotion();
    void removeMoveListeners();
    void removeAllListeners();

    std::weak_ptr<Teams_POP> m_pop;
    rt::Stage* m_stage = nullptr;
    double m_width = 640, m_height = 960;
    std::shared_ptr<double> m_y = std::make_shared<double>(0);
    double m_popHeight = 0;
    bool m_measured = false;
    double m_downY = 0;
    std::int64_t m_downTime = 0;
    std::shared_ptr<rt::Tween> m_motion;
    rt::ListenerId m_downId = 0, m_moveId = 0, m_upId = 0, m_leaveId = 0;
};

}  // namespace velmora
