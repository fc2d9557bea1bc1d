#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "rt/display/MovieClip.hpp"

namespace velmora {

// The mercenary choice before a stage battle: the photo switch, then the friends who may be asked
// now, then the other players the server offers, in the pet grid; and the refresh button. Each
// opening hands the screen to its controller.
class MercenaryMain_POP : public PopUpBase {
public:
    MercenaryMain_POP();

    std::shared_ptr<rt::MovieClip> refreshBtn_DB;
    const ViewFieldTable& fieldTable() const override;

    void updata(const std::shared_ptr<IVO>& payload) override;
};

}  // namespace velmora
