/*
 * Closes two cloth halves over the battle, shows the bout's title on them and opens them again.
 * setCurrBout fills the title, reading totalBout, so both come before play. play drops the halves
 * and, if asked to reopen, continues into moveBack, which waits, raises them and ends in
 * removeCloth. The "popLayer3" cover goes on when a motion starts and comes off in removeCloth,
 * which also sets the battle state.
 */
#include "game/battle/BoutNumSP.hpp"

#include <algorithm>

#include "game/battle/BattleState.hpp"
#include "org/core/BitmapReuse.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/ObjectPools.hpp"
#include "org/manager/SoundManager.hpp"
#include "org/manager/SoundType.hpp"
#include "org/module/ui/common/component/ColorNumber_CP.hpp"
#include "rt/library/Library.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora {

namespace {
constexpr int kBoutDigits = 5;  // digit set of the bout numbers
// Size of the word pictures ("Round", "Boss", "Battle") and the scale of the bout line.
constexpr double kWordW = 320, kWordH = 96, kLineScale = 1.5;

// Falls back to an empty clip when there is no library or the symbol is missing or of another
// type, so the panel can still be built.
std::shared_ptr<rt::MovieClip> half(const char* symbol) {
    std::shared_ptr<rt::MovieClip> clip;
    if (rt::Library* lib = rt::Library::current())
        clip = std::dynamic_pointer_cast<rt::MovieClip>(lib->createSymbol(symbol));
    return clip ? clip : std::make_shared<rt::MovieClip>();
}

// The holder by name, its editor-made placeholder taken out.
std::shared_ptr<rt::DisplayObjectContainer> holderOf(rt::MovieClip& half, const char* name) {
    auto holder = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(half.getChildByName(name));
    if (!holder) {
        auto made = std::make_shared<rt::Sprite>();
        made->setName(name);
        half.addChild(made);
        return made;
    }
    // Emptied so that index 0, where the titles are put and removed, holds nothing but the panel's
    // own content.
    holder->removeChildren();
    return holder;
}

void coverOn() {
    if (GlobalManager::exists()) GlobalManager::instance().addCover("popLayer3", BoutNumSP::kCoverPriority);
}
void coverOff() {
    if (GlobalManager::exists()) GlobalManager::instance().removeCover("popLayer3");
}
}  // namespace

BoutNumSP::BoutNumSP() {
    setMouseEnabled(false);
    setMouseChildren(false);
    m_right = half("Cloth_R_PN_view");
    m_left = half("Cloth_L_PN_view");
    m_right->setX(kRightX);
    m_left->setX(kLeftX);
    m_right->setY(kMadeY);
    m_left->setY(kMadeY);
    addChild(m_right);
    addChild(m_left);
    // Both holders sit in the left half, so the whole title travels with that half's tween.
    m_text = holderOf(*m_left, "Text_SP");
    m_text2 = holderOf(*m_left, "Text_SP2");
    m_lineBox = std::make_shared<rt::Sprite>();
    m_staff = std::make_shared<BitmapReuse>("Staff", true);
    m_boutNum = ObjectPools::fetchCNmber();
    m_totalNum = ObjectPools::fetchCNmber();
    m_lineBox->addChild(m_boutNum);
    m_lineBox->addChild(m_staff);
    m_lineBox->addChild(m_totalNum);
}

// The tweens target the halves, not the panel, so they are ended here by the halves' addresses.
BoutNumSP::~BoutNumSP() {
    rt::Tween::killTweensOf(m_left.get());
    rt::Tween::killTweensOf(m_right.get());
    if (m_pause) rt::Tween::killTweensOf(m_pause.get());
}

void BoutNumSP::clearTexts() {
    if (m_text->numChildren() > 0) m_text->removeChildAt(0);
    if (m_text2->numChildren() > 0) m_text2->removeChildAt(0);
    m_boutNum->destoryNumber();
    m_totalNum->destoryNumber();
}

void BoutNumSP::setCurrBout(int n) {
    m_currBout = n;
    clearTexts();
    auto& sound = SoundManager::instance();
    // The last bout shows two word pictures and returns early; its numbers stay cleared.
    if (n == totalBout) {
        sound.playSFX(SoundType::se_boss);
        m_word = std::make_shared<BitmapReuse>("Boss", true);
        m_line = std::make_shared<BitmapReuse>("Battle", true);
        m_text->addChildAt(m_word, 0);
        m_text2->addChildAt(m_line, 0);
        return;
    }
    if (!sound.isPlaying(SoundType::se_round)) sound.playSFX(SoundType::se_round);
    m_word = std::make_shared<BitmapReuse>("Round", true);
    m_text->addChildAt(m_word, 0);
    // Each number is set before its width is read, because the next piece is placed 10 past it.
    // Widths of 30, 20 and 30 put the separator at 40 and the total at 70.
    m_boutNum->setNumber(n, kBoutDigits);
    m_boutNum->setX(0);
    m_staff->setX(m_boutNum->x() + m_boutNum->width() + 10);
    m_totalNum->setNumber(totalBout, kBoutDigits);
    m_totalNum->setX(m_staff->x() + m_staff->width() + 10);
    // The separator and the numbers share a middle line; the line is drawn half as large again
    // and centred where the word "Battle" stands.
    const double h = std::max(m_boutNum->height(), m_totalNum->height());
    m_staff->setY((h - m_staff->height()) / 2);
    m_lineBox->setScaleX(kLineScale);
    m_lineBox->setScaleY(kLineScale);
    const double w = m_totalNum->x() + m_totalNum->width();
    // With w = 100 the line is drawn 150 wide, so x = (320 - 150) / 2 = 85.
    m_lineBox->setX((kWordW - w * kLineScale) / 2);
    m_lineBox->setY((kWordH - h * kLineScale) / 2);
    m_text2->addChildAt(m_lineBox, 0);
}

void BoutNumSP::play(const std::shared_ptr<rt::DisplayObjectContainer>& holder, Callback onClosed, bool reopen) {
    coverOn();
    setY(0);
    m_left->setY(kRaisedY);
    m_right->setY(kRaisedY);
    if (holder) holder->addChildAt(self(), 0);
    std::weak_ptr<bool> alive = aliveToken();
    rt::TweenVars l;
    l.set("y", 0);
    // Needs no lifetime check, as it touches nothing of the panel; the right half's callback below
    // does, because it calls moveBack.
    l.onComplete = [onClosed = std::move(onClosed)] {
        if (onClosed) onClosed();
    };
    rt::Tween::to(rt::TweenTarget::of(m_left), kDropTime, std::move(l));
    rt::TweenVars r;
    r.set("y", 0);
    r.onComplete = [this, alive, reopen] {
        if (!alive.expired() && reopen) moveBack();
    };
    rt::Tween::to(rt::TweenTarget::of(m_right), kDropTime, std::move(r));
}

void BoutNumSP::moveBack(const std::shared_ptr<rt::DisplayObjectContainer>& holder, Callback onOpened) {
    coverOn();
    // Without a holder the panel stays where play put it; with one, the opening can be shown on
    // its own.
    if (holder) {
        setY(0);
        holder->addChildAt(self(), 0);
    }
    std::weak_ptr<bool> alive = aliveToken();
    // Already raised halves show no motion; the cover still holds for the pause and the rise.
    rt::TweenVars r;
    r.delay = kPause;
    r.set("y", kRaisedY);
    rt::Tween::to(rt::TweenTarget::of(m_right), kDropTime, std::move(r));
    rt::TweenVars l;
    l.delay = kPause;
    l.set("y", kRaisedY);
    // Only the left half reports the end, so removeCloth runs once for both; the two tweens share
    // delay and duration.
    l.onComplete = [this, alive, onOpened = std::move(onOpened)]() mutable {
        if (!alive.expired()) removeCloth(std::move(onOpened));
    };
    rt::Tween::to(rt::TweenTarget::of(m_left), kDropTime, std::move(l));
}

void BoutNumSP::removeCloth(Callback onOpened) {
    coverOff();
    // Blocks still falling keep their state, so input isn't opened under them; any other state
    // becomes waiting for input.
    if (BattleState::currState() != BattleState::FALL_BLOCKS_WAIT)
        BattleState::setCurrState(BattleState::WAITING_FOR_INPUT);
    // The right half's tween may not have finished when the left one reports, so both are stopped
    // and set to the raised position.
    rt::Tween::killTweensOf(m_left.get());
    rt::Tween::killTweensOf(m_right.get());
    m_left->setY(kRaisedY);
    m_right->setY(kRaisedY);
    clearTexts();
    if (parent()) parent()->removeChild(this);
    // Called last, when the panel is already cleared and detached, so the callback may start
    // another showing.
    if (onOpened) onOpened();
}

}  // namespace velmora
