#pragma once
#include <fstream>
#include <iterator>
#include <string>

#include "BattleHarness.hpp"
#include "game/battle/LeaderSkillCheck.hpp"
#include "game/controller/SkillController.hpp"
#include "game/data/vo/FriendVO.hpp"
#include "org/data/enum/LeaderSkillType.hpp"
#include "org/manager/BlittingManager.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/module/ui/common/component/Confirm_CP.hpp"
#include "rt/data/Xml.hpp"

namespace velmora::test {

// The battle harness with the stage's layers, the English texts and the effects of the shipped
// resource library, and helpers to give pets active and leader skills.
class SkillHarness : public BattleHarness {
protected:
    void SetUp() override {
        BattleHarness::SetUp();
        const std::filesystem::path assets = std::filesystem::path(VELMORA_SOURCE_DIR) / "assets";
        LanguageManager::instance().addLanguage("EN", *rt::XmlDocument::parse(std::string_view(read(assets / "xml/en.xml"))));
        BlittingManager::instance().initEffects(
            *rt::XmlDocument::parse(std::string_view(read(assets / "xml/effects_EN.xml"))));
        GlobalManager::instance().initialize(*stage);
        // The battle screen stands on the screens' layer, under the dialogs and the tip layer.
        GlobalManager::instance().popLayer1->addChild(screen);
    }

    static std::string read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // An active skill of the routine in the dictionary under the id; cd turns at level 1.
    static void activeSkill(int id, const std::string& routine, int cd = 3) {
        SkillVO s;
        s.id = id;
        s.name = "Skill " + routine;
        s.description = "Does " + routine;
        s.cd = cd;
        s.skillFun = routine;
        PlayerData::instance().skillDic[id] = s;
    }
    // A leader skill of the routine and kind in the dictionary under the id.
    static void leaderSkill(int id, const std::string& routine, int type, int element = -1) {
        LSkillVO s;
        s.id = id;
        s.skillFun = routine;
        s.type = type;
        s.element = element;
        PlayerData::instance().lskillDic[id] = s;
    }
    static std::shared_ptr<PetVO> skilledPet(int element, int atk, int skillId, int lskillId = -1, int hp = 500,
                                             int heal = 100) {
        auto p = pet(element, atk, hp, heal);
        p->skillId = skillId;
        p->skillLV = 1;
        p->lskillId = lskillId;
        return p;
    }
    // The mercenary of the battle, a friend or not.
    static void mercenary(const std::shared_ptr<PetVO>& p, bool isFriend) {
        auto f = std::make_shared<FriendVO>();
        f->pet = p;
        f->isFriend = isFriend;
        PlayerData::instance().mercenary = f;
    }

    // Two bouts: a first monster that strikes at once, then a second bout of one monster of 900 HP.
    static std::shared_ptr<BattleVO> twoBouts(int firstHp, int firstAtk) {
        auto battle = makeBattle({monster(2, firstHp, 0, 1, firstAtk)});
        battle->boutNum = 2;
        auto second = std::make_shared<BoutVO>();
        second->id = 2;
        second->monsters = {monster(1, 900, 0, 3)};
        battle->bouts.push_back(second);
        return battle;
    }

    void until(int wanted, int limit = 2000) { ASSERT_GT(framesUntil(wanted, limit), 0) << "state " << state(); }
    MonsterCell& cell(std::size_t i) { return *ctrl().monsterCellArr.at(i); }
    PlayerPetCell& head(std::size_t i) { return *ctrl().petHeadArr.at(i); }
    static SkillController& skills() { return SkillController::instance(); }

    // A press on the head (at its centre on the stage) and the finger lifted there.
    void pressHead(PlayerPetCell& h) {
        const rt::Point c = h.getCenterToGlobal();
        stage->dispatchPointer(rt::MouseEvent::MOUSE_DOWN, c.x, c.y);
    }
    void liftFinger() { stage->dispatchPointer(rt::MouseEvent::MOUSE_UP, stage->mouseX(), stage->mouseY()); }
    // Charges the head, presses it, confirms, and waits for input again.
    void useSkill(PlayerPetCell& h) {
        h.setBoutNum(h.currCD());
        ASSERT_TRUE(h.skillCharged());
        pressHead(h);
        liftFinger();
        ASSERT_TRUE(Confirm_CP::onStage());
        Confirm_CP::instance().clickOk();
    }
};

}  // namespace velmora::test
