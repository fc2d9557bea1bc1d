#pragma once
#include <array>
#include <deque>
#include <memory>
#include <vector>

#include "game/data/vo/PetVO.hpp"
#include "org/core/Singleton.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace velmora {

class BitmapReuse;

// The show stage: a strip 640 x 440 on which the large pictures of pets move without end. The
// parade (show) lets the team walk in from the sides and take the centre in turn (one pet walks in
// and stays; two pass each other in pairs; three to five take the centre for 0.5 s every 1.5 s).
// The merge view (showCompound) stands the merged pet in the centre and flies the materials into
// it one after another, left and right in turn. Everything is taken down when the strip leaves
// the stage, so the next showing starts on an empty strip. The strip takes no taps.
class PetShowStageController : public Singleton<PetShowStageController> {
public:
    static constexpr double WIDTH = 640, HEIGHT = 440, FLOOR = 280;

    explicit PetShowStageController(Token);
    ~PetShowStageController();

    // Empty team slots are skipped.
    void show(const std::shared_ptr<rt::DisplayObjectContainer>& container,
              const std::vector<std::shared_ptr<PetVO>>& pets, double x = 0, double y = 0);
    void show(const std::shared_ptr<rt::DisplayObjectContainer>& container,
              const std::array<std::shared_ptr<PetVO>, 5>& team, double x = 0, double y = 0);
    void showCompound(const std::shared_ptr<rt::DisplayObjectContainer>& container, const std::shared_ptr<PetVO>& merged,
                      const std::vector<std::shared_ptr<PetVO>>& materials, double x = 0, double y = 0);

    const std::shared_ptr<rt::MovieClip>& view() const { return m_view; }
    const std::shared_ptr<rt::DisplayObjectContainer>& stage() const { return m_stage; }
    const std::deque<std::shared_ptr<BitmapReuse>>& leftQueue() const { return m_left; }
    const std::deque<std::shared_ptr<BitmapReuse>>& rightQueue() const { return m_right; }
    const std::shared_ptr<BitmapReuse>& chosen() const { return m_chosen; }
    // The picture of a pet kind: "m_" and the id in three digits.
    static std::string pictureName(const PetVO& pet);

private:
    using Pic = std::shared_ptr<BitmapReuse>;
    void place(const std::shared_ptr<rt::DisplayObjectContainer>& container, double x, double y);
    Pic makePicture(const PetVO& pet);
    void single();
    void pairStep();
    void paradeStep(bool left, const Pic& previous);
    void absorbLeft();
    void absorbRight();
    void fly(const Pic& pic, double fromX, void (PetShowStageController::*next)());
    void cleanup();

    std::shared_ptr<rt::MovieClip> m_view;
    std::shared_ptr<rt::DisplayObjectContainer> m_stage;
    std::deque<Pic> m_left, m_right;
    Pic m_chosen;
    double m_chosenHeight = 0;
    // Bumped at every cleanup: a motion of an earlier showing that still ends does not go on.
    unsigned m_run = 0;
    rt::ListenerId m_removedId = 0;
};

}  // namespace velmora
