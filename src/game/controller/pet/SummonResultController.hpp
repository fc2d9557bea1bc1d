#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/data/vo/PetVO.hpp"
#include "org/core/Singleton.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace velmora::rt {
class Accelerometer;
class Tween;
class Video;
class VideoStream;
}  // namespace velmora::rt

namespace velmora {

class Blitting;
class BitmapReuse;
class SummonResult_POP;

// Runs the reveal of a new or evolved pet: the book video plays; for a summon it halts on the
// closed book at 3.7 s until a tap or a shake (x or y beyond 1); the book opens, four copies of
// the pet's picture grow out of it from 8 s, the data page fades in when the video ends, the
// rarity effect plays 1.2 s later, and once the page is in, a tap runs the caller's return
// action. Nothing else ends a reveal. Lives as long as the app.
class SummonResultController : public Singleton<SummonResultController> {
public:
    explicit SummonResultController(Token);
    ~SummonResultController();

    // Starts the sequence for the screen's payload.
    void init(const std::shared_ptr<SummonResult_POP>& screen);

    // Where the reveal stands (tests and scripts).
    enum class Stage { Idle, Playing, WaitingOnBook, Opening, FadingIn, Shown };
    Stage stage() const { return m_stage; }
    const std::vector<std::shared_ptr<BitmapReuse>>& copies() const { return m_copies; }
    const std::vector<std::shared_ptr<BitmapReuse>>& stars() const { return m_stars; }
    const std::shared_ptr<Blitting>& rarityEffect() const { return m_effect; }
    const std::shared_ptr<rt::Video>& videoSurface() const { return m_video; }
    // The rarity effect's name and its corner's vertical place, empty for a rarity without one.
    static std::pair<std::string, double> effectFor(int rare);

    static constexpr double BOOK_CLOSED_AT = 3.7, GROWTH_AT = 8.0, FADE_IN = 1.5;
    static constexpr std::int64_t EFFECT_DELAY_MS = 1200;

private:
    void showBookCloseEffect();
    void onBookClosed();
    void showBookOpenEffect();
    void showDetail();
    void onVideoEnd();
    void onFadedIn();
    void showEffcet();
    // The video surface off the stage and let go (its stream stays).
    void removeVideo();
    // The rarity effect off its layer and let go.
    void removeEffect();
    void doReturn();
    // Ends the reveal where it stands: motions, listeners, pictures, video and effect go.
    void dispose();
    double position() const;
    void stopCheck();
    void stopWaiting();

    std::weak_ptr<SummonResult_POP> m_screen;
    std::shared_ptr<PetVO> m_pet;
    std::function<void()> m_callBack;
    std::string m_type;
    Stage m_stage = Stage::Idle;

    std::shared_ptr<rt::VideoStream> m_stream;
    std::shared_ptr<rt::Video> m_video;
    double m_duration = -1;
    bool m_videoMissing = false;
    bool m_grown = false;
    std::uint64_t m_check = 0;
    std::unique_ptr<rt::Accelerometer> m_accelerometer;
    rt::ListenerId m_stageTap = 0, m_shake = 0, m_screenTap = 0, m_meta = 0, m_missing = 0;
    rt::EventDispatcher* m_tapSource = nullptr;
    std::uint64_t m_effectDelay = 0;

    std::vector<std::shared_ptr<BitmapReuse>> m_copies;
    std::vector<std::shared_ptr<BitmapReuse>> m_stars;
    std::shared_ptr<BitmapReuse> m_element;
    std::shared_ptr<Blitting> m_effect;
};

}  // namespace velmora
