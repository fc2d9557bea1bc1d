/*
 * Shows the reveal's pet on the detail page's layout, with a large picture and a head icon of its
 * own, and leaves the course of the reveal to SummonResultController.
 */
#include "org/module/ui/petEvolution/pop/SummonResult_POP.hpp"

#include "game/controller/pet/SummonResultController.hpp"
#include "org/core/BitmapReuse.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"

namespace velmora {

SummonResult_POP::SummonResult_POP() : PetDetailPage(PopUpType::SummonResult_POP) {
    // Always the detail page's layout, whatever this class's own name would select.
    bindView(DialogParts::layout("PetDetail_POP_view"));
    setName("SummonResult_POP");
    setMouseChildren(false);
    setMouseEnabled(false);
    // The callback uses this page directly, so the picture must not call it once the page is gone.
    m_pet = std::make_shared<BitmapReuse>("", true, true, [this](BitmapReuse&) { placePet(); });
    m_pet->setName("petImage");
    m_head = std::make_shared<BitmapReuse>();
    m_head->setName("headImg");
}

SummonResult_POP::~SummonResult_POP() {
    m_pet->destroy();
    m_head->destroy();
}

// The parent checks keep a repeated call from adding the pictures again.
void SummonResult_POP::init() {
    if (!m_pet->parent()) addChild(m_pet);
    if (head_DB && !m_head->parent()) head_DB->addChild(m_head);
}

void SummonResult_POP::updata(const std::shared_ptr<IVO>& payload) {
    data = std::dynamic_pointer_cast<SummonResult_POP_VO>(payload);
    SummonResultController::instance().init(std::static_pointer_cast<SummonResult_POP>(shared_from_this()));
}

void SummonResult_POP::setPetImage(const std::string& name) {
    m_pet->setBitmapDataClassName(name);
    // Places what is there now; the callback given in the constructor places it again.
    placePet();
}

void SummonResult_POP::setHeadImg(const std::string& name) { m_head->setBitmapDataClassName(name); }

// A 200 by 300 picture goes to x 220 and y 80, so its bottom edge stays at 380 whatever its
// height.
void SummonResult_POP::placePet() {
    m_pet->setX(PET_X - m_pet->width() / 2);
    m_pet->setY(PET_BOTTOM - m_pet->height());
}

}  // namespace velmora
