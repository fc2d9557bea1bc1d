#pragma once
#include <memory>
#include <string>

#include "org/module/ui/petDetail/pop/PetDetailPage.hpp"
#include "org/module/ui/petEvolution/vo/SummonResult_POP_VO.hpp"

namespace velmora {

class BitmapReuse;

// The reveal's page: the pet detail page's layout (name, values, skills, description, pictures)
// shown at the end of the reveal. Its children never take taps: the whole screen is one tap
// target, and only once SummonResultController allows it. Made once and kept; each opening hands
// its payload to the controller, which runs the reveal.
class SummonResult_POP : public PetDetailPage {
public:
    SummonResult_POP();
    ~SummonResult_POP() override;

    // The current payload.
    std::shared_ptr<SummonResult_POP_VO> data;

    // The large picture by name, bottom-centred at (320, 380); one that arrives late from the
    // image server is placed by the same rule, and one that cannot be had shows the stand-by picture.
    void setPetImage(const std::string& name);
    // The head icon inside head_DB.
    void setHeadImg(const std::string& name);
    const std::shared_ptr<BitmapReuse>& petPicture() const { return m_pet; }
    const std::shared_ptr<BitmapReuse>& headPicture() const { return m_head; }

    using AbcView::updata;
    void updata(const std::shared_ptr<IVO>& payload) override;

    static constexpr double PET_X = 320, PET_BOTTOM = 380;

protected:
    void init() override;

private:
    void placePet();
    std::shared_ptr<BitmapReuse> m_pet, m_head;
};

}  // namespace velmora
