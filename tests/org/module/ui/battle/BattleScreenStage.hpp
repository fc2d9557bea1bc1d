#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "../common/HubTestStage.hpp"
#include "game/battle/BattleRandom.hpp"
#include "game/battle/BattleState.hpp"
#include "game/battle/EffectLayer.hpp"
#include "game/battle/MonsterCell.hpp"
#include "game/controller/BattleController.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/vo/BattleVO.hpp"
#include "org/module/ui/battle/pop/Battle_POP.hpp"
#include "rt/net/Network.hpp"
#include "rt/render/Renderer.hpp"
#include "rt/time/Scheduler.hpp"

namespace velmora::testing {

// The battle screen made from the shipped layout, on the stage layers of the hub stage, bound to
// the battle controller; frames of 1/24 s on the virtual clock.
class BattleScreenStage : public HubStage {
public:
    explicit BattleScreenStage(const char* language = "EN") : HubStage(language) {
        screen = std::make_shared<Battle_POP>();
        auto layout = DialogParts::layout("Battle_POP_view");
        screen->bindView(layout);
    }
    ~BattleScreenStage() {
        BattleController::instance().destory();
        BattleController::destroy();
        if (screen && screen->parent()) screen->parent()->removeChild(screen.get());
        screen.reset();
        if (EffectLayer::instance()->parent()) EffectLayer::instance()->parent()->removeChild(EffectLayer::instance().get());
        EffectLayer::instance()->clearDropGoods();
        BattleState::setCurrState(0);
    }

    // Puts the screen on popLayer1 (its init binds the controller).
    void arrive() { GlobalManager::instance().popLayer1->addChild(screen); }
    void leave() {
        if (screen->parent()) screen->parent()->removeChild(screen.get());
    }

    // Frames with the network and the timers polled (a server answers between them), until the
    // predicate holds.
    bool pump(const std::function<bool()>& done, int frames = 3000) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            rt::net::pollNetwork();
            rt::Scheduler::instance().runDue();
            this->frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Strikes down each bout's monsters as the board waits, until the battle awaits the tap after
    // its clear banner.
    bool winEveryBout() {
        return pump(
            [] {
                auto& c = BattleController::instance();
                if (c.endTapArmed()) return true;
                if (BattleState::currState() == BattleState::WAITING_FOR_INPUT && !c.monsterCellArr.empty()) {
                    for (auto& m : c.monsterCellArr) {
                        m->hurt(10000000, 0);
                        m->effects.push_back(0);
                    }
                    BattleState::setCurrState(BattleState::ATTACK_MONSTERS);
                }
                return false;
            },
            6000);
    }

    // A team of five pets of the five elements and a battle of `bouts` bouts of two monsters.
    static std::shared_ptr<BattleVO> battle(int bouts = 3) {
        auto& pd = PlayerData::instance();
        for (int i = 0; i < 5; ++i) {
            auto p = std::make_shared<PetVO>();
            p->setID_prefix(1 + 3 * i);
            p->element = i;
            p->atkCurrent = 120 + 10 * i;
            p->hpCurrent = 400;
            p->healCurrent = 60;
            p->skillId = -1;
            pd.petsForBattle[i] = p;
        }
        auto b = std::make_shared<BattleVO>();
        b->boutNum = bouts;
        b->colorType = "111111";
        b->levelID = 101;
        b->bgImage = "battle_bg_1";
        for (int n = 0; n < bouts; ++n) {
            auto bout = std::make_shared<BoutVO>();
            bout->id = n + 1;
            for (int k = 0; k < 2; ++k) {
                auto m = std::make_shared<MonsterVO>();
                m->setId(std::to_string(n * 2 + k + 1));
                m->element = (n + k) % 5;
                m->hp = 900;
                m->atk = 40;
                m->def = 5;
                m->cd = 2;
                m->resName = k == 0 ? "m_004" : "m_007";
                bout->monsters.push_back(m);
            }
            b->bouts.push_back(bout);
        }
        return b;
    }

    // Writes what the stage shows now to test-out/battle/<name>.png and returns its path.
    std::filesystem::path shot(const std::string& name) {
        rt::Renderer renderer;
        renderer.render(*stage);
        const auto dir = std::filesystem::path(VELMORA_BINARY_DIR) / "test-out" / "battle";
        std::filesystem::create_directories(dir);
        const auto path = dir / (name + ".png");
        renderer.writePng(path);
        return path;
    }

    std::shared_ptr<Battle_POP> screen;
};

}  // namespace velmora::testing
