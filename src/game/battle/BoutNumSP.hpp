#pragma once
#include <functional>
#include <memory>

#include "rt/display/MovieClip.hpp"
#include "rt/display/Sprite.hpp"

namespace velmora {

class BitmapReuse;
class ColorNumber_CP;

// The bout curtain: two cloth halves that drop over the monster area to announce a bout ("Round"
// n/N, or "Boss" "Battle" for the last) and rise again, with the input cover on popLayer3
// (priority 10) while they move. Made closed (halves at y 20); after removeCloth they stay raised.
class BoutNumSP : public rt::Sprite {
public:
    using Callback = std::function<void()>;

    BoutNumSP();
    ~BoutNumSP() override;

    // The number of bouts of the battle; set before currBout.
    int totalBout = 0;
    int currBout() const { return m_currBout; }
    // Prepares the texts of bout n (from 1) and plays its sound: the last bout reads "Boss"
    // "Battle" ("se_boss"), any other "Round" and n "Staff" totalBout ("se_round").
    void setCurrBout(int n);

    // Closes the curtain at the bottom of the holder; onClosed runs when the left half is down,
    // and with reopen the curtain opens again when the right half is down.
    void play(const std::shared_ptr<rt::DisplayObjectContainer>& holder, Callback onClosed = {}, bool reopen = true);
    // Opens the curtain (put at the bottom of the holder first when one is given): a 0.4 s pause,
    // then both halves rise in 0.6 s and removeCloth(onOpened) runs.
    void moveBack(const std::shared_ptr<rt::DisplayObjectContainer>& holder = nullptr, Callback onOpened = {});
    // Ends the curtain at once: cover off, input allowed unless blocks are falling, halves raised,
    // texts cleared, curtain off its parent, then onOpened.
    void removeCloth(Callback onOpened = {});

    const std::shared_ptr<rt::MovieClip>& leftHalf() const { return m_left; }
    const std::shared_ptr<rt::MovieClip>& rightHalf() const { return m_right; }
    // The holders of the word and of the bout line on the left half.
    const std::shared_ptr<rt::DisplayObjectContainer>& textHolder() const { return m_text; }
    const std::shared_ptr<rt::DisplayObjectContainer>& lineHolder() const { return m_text2; }

    static constexpr double kLeftX = -28, kRightX = 320, kMadeY = 20, kRaisedY = -450;
    static constexpr double kDropTime = 0.6, kPause = 0.4;
    static constexpr int kCoverPriority = 10;

private:
    void clearTexts();
    std::shared_ptr<rt::MovieClip> m_left, m_right;
    std::shared_ptr<rt::DisplayObjectContainer> m_text, m_text2;
    std::shared_ptr<BitmapReuse> m_word, m_line, m_staff;
    std::shared_ptr<rt::Sprite> m_lineBox;
    std::shared_ptr<ColorNumber_CP> m_boutNum, m_totalNum;
    int m_currBout = 0;
    std::shared_ptr<double> m_pause;
};

}  // namespace velmora
