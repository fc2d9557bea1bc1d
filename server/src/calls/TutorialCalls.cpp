// Tutorial progress: step reports, the skip, and the team reload at the end. The lessons need a
// reserve pet (team and merge lessons), coins for the merge and gems for the summon lesson; the
// step reports top these up when the player lacks them, once per step reached.
#include "CallContext.hpp"
#include "Rows.hpp"
#include "calls/GameCalls.hpp"
#include "calls/GameSupport.hpp"

#include <algorithm>

namespace velmora::server::game {
namespace {

constexpr int kTeamLessonStep = 3;
constexpr int kMergeLessonStep = 5;
constexpr int kSummonLessonStep = 8;
constexpr int kFinishedStep = 9;

bool hasReservePet(CallContext& ctx, const std::string& uid) {
    for (const PetRow& pet : ctx.players.pets(uid))
        if (pet.position < 0) return true;
    return false;
}

// What a lesson starting at `step` needs, granted when missing.
void prepareLesson(CallContext& ctx, PlayerRow& p, int step) {
    if ((step == kTeamLessonStep || step == kMergeLessonStep) && !hasReservePet(ctx, p.uid)) {
        const int kind = ctx.content.start.firstPets.empty() ? 1 : ctx.content.start.firstPets.front();
        ctx.players.addPet(p.uid, kind, 1, -1);
    }
    if (step == kMergeLessonStep) {
        auto leader = ctx.players.leader(p.uid);
        const int cost = (leader ? leader->level : 1) * 100;
        p.gold = std::max(p.gold, cost);
    }
    if (step == kSummonLessonStep && p.magicSummonNum != p.magicActivityNum)
        p.diamond = std::max(p.diamond, ctx.content.gemSummon.cost);
}

WireValue finishTutorial(CallContext& ctx) {
    auto p = ctx.player();
    if (!p) return loginFirst();
    auto step = wholeArg(ctx, 1, -1000, 1000);
    if (!step) return badArguments();
    // Steps outside 0..9 are not stored; 0 after 9 is the arena lesson's end.
    if (*step < 0 || *step > kFinishedStep) return WireValue::array();
    const int next = static_cast<int>(*step);
    if (next > p->tutorialStep && p->tutorialStep != 0) prepareLesson(ctx, *p, next);
    p->tutorialStep = next;
    ctx.players.savePlayer(*p);
    return WireValue::array();
}

WireValue skipTutorial(CallContext& ctx) {
    auto p = settledPlayer(ctx);
    if (!p) return loginFirst();
    // Only a running tutorial below the summon lesson is skipped, and granted, once.
    if (p->tutorialStep >= 1 && p->tutorialStep < kSummonLessonStep) {
        p->gold = addCapped(p->gold, ctx.content.tutorialSkipGold);
        p->diamond = addCapped(p->diamond, ctx.content.tutorialSkipDiamond);
        prepareLesson(ctx, *p, kSummonLessonStep);
        p->tutorialStep = kSummonLessonStep;
    }
    ctx.players.savePlayer(*p);
    return WireValue::array({p->stamina, p->staminaMax, p->level, p->gold, p->diamond});
}

WireValue tutorialPetBattlePostion(CallContext& ctx) {
    auto p = ctx.player();
    if (!p) return loginFirst();
    return petInfo(p->bagSizeMax, ctx.players.pets(p->uid));
}

}  // namespace

void registerTutorialCalls(CallTable& t) {
    addDataCall(t, "finishTutorial", finishTutorial);
    addDataCall(t, "skipTutorial", skipTutorial);
    addDataCall(t, "tutorialPetBattlePostion", tutorialPetBattlePostion, true);
}

}  // namespace velmora::server::game
