#pragma once
#include <functional>
#include <memory>

#include "rt/display/Bitmap.hpp"
#include "rt/display/Sprite.hpp"

namespace velmora::rt {
class Tween;
}

namespace velmora {

// The move's time bar: full colour for the first phase, turning yellow in the second and red in
// the third, then the time is up and overCallBack runs.
class OperateTimer : public rt::Sprite {
public:
    OperateTimer();
    ~OperateTimer() override;

    void start();
    void over();
    // The sum of the three phases in seconds; writing changes the first phase only.
    int time() const { return _time1 + _time2 + _time3; }
    void setTime(int seconds) { _time1 = seconds - _time2 - _time3; }
    void resetTime() { _time1 = 1, _time2 = 2, _time3 = 2; }

    std::function<void()> overCallBack;
    int barWidth = 0;
    std::shared_ptr<rt::Bitmap> timerBar;

private:
    void phase(int n);
    int _time1 = 1;
    int _time2 = 2;
    int _time3 = 2;
    std::shared_ptr<rt::Bitmap> m_bg;
    std::shared_ptr<rt::Tween> tween;
    rt::BitmapDataPtr m_bgPicture, m_barPicture;
};

}  // namespace velmora
