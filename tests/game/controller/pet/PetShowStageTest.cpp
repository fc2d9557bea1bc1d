// The show stage on the virtual clock: who stands at the centre of the parade and when, the pair
// of two, the single entry, the merge view's flights from left and right, and the clean strip
// after the screen holding it leaves the stage.
#include <gtest/gtest.h>

#include <cmath>

#include "../../../org/module/ui/common/HubTestStage.hpp"
#include "game/controller/pet/PetShowStageController.hpp"
#include "org/core/BitmapReuse.hpp"

namespace velmora {
namespace {

class ShowStage : public ::testing::Test {
protected:
    testing::HubStage hub;
    std::shared_ptr<rt::Sprite> screen = std::make_shared<rt::Sprite>();
    double now = 0;  // seconds since the showing began

    void SetUp() override { hub.stage->addChild(screen); }
    void TearDown() override { PetShowStageController::destroy(); }

    static std::shared_ptr<PetVO> kind(int id) {
        auto p = std::make_shared<PetVO>();
        p->setID_prefix(id);
        return p;
    }
    void runTo(double seconds) {
        for (; now < seconds - 1e-9; now += 0.01) {
            rt::Clock::instance().advance(10);
            rt::Tween::updateAll();
        }
    }
    static PetShowStageController& show() { return PetShowStageController::instance(); }
    // The kind id of the picture standing at the centre, 0 when none does.
    static int atCentre() {
        int found = 0;
        for (const auto& child : show().stage()->children()) {
            auto* pic = dynamic_cast<BitmapReuse*>(child.get());
            if (pic && std::abs(pic->x() - (320 - pic->width() / 2)) < 0.5)
                found = std::stoi(pic->bitmapDataClassName().substr(2));
        }
        return found;
    }
};

TEST_F(ShowStage, TheParadeTakesTheCentreInItsOrder) {
    struct Case {
        int pets;
        std::vector<int> centre;
    };
    for (const Case& c : {Case{3, {1, 2, 3, 1, 2, 3, 1}}, Case{4, {1, 2, 3, 4, 2, 1, 4, 3, 1}},
                          Case{5, {1, 2, 3, 4, 5, 1, 2}}}) {
        std::vector<std::shared_ptr<PetVO>> team;
        for (int i = 1; i <= c.pets; ++i) team.push_back(kind(i));
        now = 0;
        show().show(screen, team, 0, 570);
        EXPECT_DOUBLE_EQ(show().view()->y(), 570);
        // Each pet walks in for 0.5 s + 1 s and stands alone at the centre for the next 0.5 s.
        for (std::size_t k = 0; k < c.centre.size(); ++k) {
            runTo(1.75 + 1.5 * static_cast<double>(k));
            EXPECT_EQ(atCentre(), c.centre[k]) << c.pets << " pets, turn " << k;
        }
        screen->removeChild(show().view().get());
        EXPECT_EQ(show().stage()->numChildren(), 0);
    }
}

TEST_F(ShowStage, TwoPetsOfATeamWithGapsWalkAsAPair) {
    std::array<std::shared_ptr<PetVO>, 5> team{kind(7), nullptr, nullptr, kind(9), nullptr};
    show().show(screen, team);
    ASSERT_EQ(show().stage()->numChildren(), 2);
    auto first = show().rightQueue().front(), second = show().leftQueue().front();  // swapped at the start
    ASSERT_EQ(first->bitmapDataClassName(), "m_007");
    runTo(1.0);  // side by side, centred together
    EXPECT_NEAR(first->x(), (640 - first->width() - second->width()) / 2, 0.5);
    EXPECT_NEAR(second->x(), first->x() + first->width(), 0.5);
    EXPECT_EQ(atCentre(), 0) << "a pair never stands one pet at the centre";
    runTo(2.0);  // passed each other and out
    EXPECT_NEAR(first->x(), 640, 0.5);
    EXPECT_NEAR(second->x(), -second->width(), 0.5);
    runTo(3.0);  // back, in swapped order
    EXPECT_NEAR(second->x(), (640 - first->width() - second->width()) / 2, 0.5);
}

TEST_F(ShowStage, ALeaderAloneWalksToTheCentreAndStays) {
    show().show(screen, std::vector<std::shared_ptr<PetVO>>{kind(3)});
    const auto pic = show().leftQueue().front();
    EXPECT_NEAR(pic->x(), -pic->width(), 0.5);
    EXPECT_NEAR(pic->y() + pic->height(), 280, 0.5) << "feet on the floor";
    runTo(1.0);
    EXPECT_EQ(atCentre(), 3);
    runTo(5.0);
    EXPECT_EQ(atCentre(), 3);
}

TEST_F(ShowStage, MaterialsFlyIntoTheMergedPetFromLeftAndRightInTurn) {
    for (int count : {1, 2, 3}) {
        std::vector<std::shared_ptr<PetVO>> materials;
        for (int i = 0; i < count; ++i) materials.push_back(kind(20 + i));
        now = 0;
        show().showCompound(screen, kind(5), materials, 0, 470);
        const auto merged = show().chosen();
        ASSERT_TRUE(merged);
        EXPECT_NEAR(merged->x(), 320 - merged->width() / 2, 0.5);
        const double target = 280 - merged->height() / 2;
        // Halfway through each one-second flight: which picture flies, and from which side.
        std::vector<std::string> sides, names;
        for (int k = 0; k < 4; ++k) {
            runTo(k + 0.5);
            for (const auto& child : show().stage()->children()) {
                auto* pic = dynamic_cast<BitmapReuse*>(child.get());
                if (!pic || pic == merged.get() || pic->alpha() <= 0 || pic->alpha() >= 1) continue;
                sides.push_back(pic->x() < 320 ? "L" : "R");
                names.push_back(pic->bitmapDataClassName());
                EXPECT_LT(pic->y(), target);
            }
        }
        const std::vector<std::string> want = count == 1 ? std::vector<std::string>{"L", "L", "L", "L"}
                                                         : std::vector<std::string>{"L", "R", "L", "R"};
        EXPECT_EQ(sides, want) << count << " materials";
        if (count == 3) {
            EXPECT_EQ(names, (std::vector<std::string>{"m_020", "m_021", "m_022", "m_021"}))
                << "the left queue turns through the first and third, the right through the second";
        }
        runTo(4.0);  // the fifth flight has just begun; the others have landed
        for (const auto& child : show().stage()->children())
            if (child.get() != merged.get() && child->alpha() == 1) {
                EXPECT_NEAR(child->scaleX(), 0, 1e-6) << "arrived at size 0";
                EXPECT_NEAR(child->y(), target, 0.5);
            }
        screen->removeChild(show().view().get());
    }
}

TEST_F(ShowStage, LeavingMidMotionLeavesAnEmptyStillStripForTheNextShowing) {
    auto host = std::make_shared<rt::Sprite>();
    hub.stage->addChild(host);
    show().show(host, std::vector<std::shared_ptr<PetVO>>{kind(1), kind(2), kind(3)}, 0, 570);
    runTo(1.2);
    hub.stage->removeChild(host.get());  // the screen holding the strip leaves
    EXPECT_EQ(show().stage()->numChildren(), 0);
    EXPECT_TRUE(show().leftQueue().empty() && show().rightQueue().empty());
    EXPECT_EQ(show().view()->parent(), nullptr);
    EXPECT_EQ(rt::Tween::activeCount(), 0u);
    runTo(4.0);
    show().show(screen, std::vector<std::shared_ptr<PetVO>>{kind(8)});
    EXPECT_EQ(show().stage()->numChildren(), 1) << "only the new showing's picture";
    show().showCompound(screen, kind(4), {kind(5)});
    EXPECT_EQ(show().stage()->numChildren(), 2) << "a showing over a running one replaces it";
    EXPECT_EQ(show().view()->parent(), screen.get());
    EXPECT_FALSE(show().view()->mouseEnabled() || show().view()->mouseChildren());
}

}  // namespace
}  // namespace velmora
