#pragma once
#include <memory>

#include "org/core/PopUpBase.hpp"
#include "rt/display/MovieClip.hpp"

namespace velmora {

// The summon screen: the gem, friend-point and daily summon buttons (a second daily button
// stands in for the first for a record with two draws a day) and the summon news button. The
// buttons' faces are pictures by language, put in at the first showing and kept until removeImg.
// Made once and kept; every arrival on the stage hands it to SummonController.
class Summon_POP : public PopUpBase {
public:
    Summon_POP();

    std::shared_ptr<rt::MovieClip> magic_DB, friend_DB, daily_DB, double_daily_DB, news_DB, sevenStar_DB;

    // Takes the face pictures out of the four picture buttons (the controller takes out what it put
    // into them when it goes), so that the next showing puts the pictures of the language current
    // then. The layout's own parts of the buttons stay.
    void removeImg();
    bool imagesAdded() const { return m_imgAdded; }

    const ViewFieldTable& fieldTable() const override;
    using AbcView::updata;
    // The screen takes no payload.
    void updata(const std::shared_ptr<IVO>& payload) override;

protected:
    void init() override;
    void addStageEvent(rt::Event* event) override;

private:
    bool m_imgAdded = false;
};

}  // namespace velmora
