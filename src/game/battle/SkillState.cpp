/*
 * Keeps a picture and a number centred on it, measuring both again whenever the picture or the
 * count changes. Both come from ObjectPools, and a count of 0 or below sends the mark itself
 * there.
 */
#include "game/battle/SkillState.hpp"

#include "org/manager/ObjectPools.hpp"
#include "org/module/ui/common/component/ColorNumber_CP.hpp"

namespace velmora {

SkillState::SkillState() {
    setMouseEnabled(false);
    setMouseChildren(false);
    m_bg = std::make_shared<rt::Bitmap>();
    addChild(m_bg);
    m_cNumber = ObjectPools::fetchCNmber();
}

SkillState::~SkillState() {
    if (m_picture && ObjectPools::exists()) ObjectPools::disposeBitmapData(m_picture);
}

void SkillState::setBgImageClassName(const std::string& name) {
    // The same name with a picture already held fetches nothing, which keeps one fetch to one
    // return.
    if (name == m_bgName && m_picture) return;
    m_bgName = name;
    if (m_picture) ObjectPools::disposeBitmapData(m_picture);
    m_picture = ObjectPools::fetchBitmapData(name);
    m_bg->setBitmapData(m_picture);
    centreNumber();
}

void SkillState::setBout(int count) {
    m_bout = count < 0 ? 0 : count;
    if (m_bout == 0) {
        if (m_cNumber) {
            m_cNumber->destoryNumber();
            if (auto* p = m_cNumber->parent()) p->removeChild(m_cNumber.get());
        }
        // Nothing of the mark is touched after this call, as the pool may lend it out again.
        ObjectPools::storeState(std::static_pointer_cast<SkillState>(self()));
        return;
    }
    if (!m_cNumber) m_cNumber = ObjectPools::fetchCNmber();
    m_cNumber->setNumber(m_bout, kDigitColour);
    if (m_cNumber->parent() != this) addChild(m_cNumber);
    centreNumber();
}

void SkillState::centreNumber() {
    // Before the first count above 0 the number has no parent, so a new picture alone places
    // nothing.
    if (!m_cNumber || m_cNumber->parent() != this) return;
    const double w = m_picture ? m_picture->width() : 0, h = m_picture ? m_picture->height() : 0;
    // A picture 60 px wide with digits 20 px wide puts them at x 20.
    m_cNumber->setX((w - m_cNumber->width()) / 2);
    m_cNumber->setY((h - m_cNumber->height()) / 2);
}

}  // namespace velmora
