#pragma once
#include <memory>
#include <string>

#include "org/core/Singleton.hpp"
#include "rt/display/Sprite.hpp"

namespace velmora {

// placeholder: the tutorial controller with its steps, guides and battle guide overlay
// The tutorial controller. Its behaviour arrives with its screen family; until then callers reach
// it through these operations, which change nothing beyond what they state.
class HelpController : public Singleton<HelpController> {
public:
    explicit HelpController(Token) {}
    // Removes the guide clips, texts, battle guide and arrow when the tutorial controller exists.
    static void close() {}
    void startHelp() {}
    void removeAllListener() {}
    void setGreenHandVisible(bool visible) { (void)visible; }
    void setPVPGvisible(bool visible) { (void)visible; }

    // The battle guide overlay, made on first access; it takes mouse events itself, not its children.
    const std::shared_ptr<rt::Sprite>& battleGuide() {
        if (!m_battleGuide) {
            m_battleGuide = std::make_shared<rt::Sprite>();
            m_battleGuide->setMouseChildren(false);
        }
        return m_battleGuide;
    }
    // Moves the overlay to the frame label (hidden until showBattleGuide).
    void gotoFrame(const std::string& label) {
        m_frame = label;
        battleGuide()->setVisible(false);
    }
    const std::string& guideFrame() const { return m_frame; }
    void showBattleGuide() { battleGuide()->setVisible(true); }
    void removeBattleGuide() {
        if (m_battleGuide && m_battleGuide->parent()) m_battleGuide->parent()->removeChild(m_battleGuide.get());
    }
    void empty() {}
    // The tutorial's last step (its closing speech, then the end of the tutorial on the map).
    void lastStep() {}

private:
    std::shared_ptr<rt::Sprite> m_battleGuide;
    std::string m_frame;
};

}  // namespace velmora
