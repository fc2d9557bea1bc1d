/*
 * Leads a new player through the tutorial steps and the arena lesson. Game events arrive over the
 * bus, and tables of listeners, one per step, turn them into a new pointer frame or into a spoken
 * line whose closing moves the lesson on. Starting a tutorial step normally swaps the previous
 * step's table for its own, since several steps answer the same event differently. Three kinds of
 * guide clip are made on first use and kept as shared state: the step pointer, the arena pointer,
 * and the battle guide with its arrow overlay. A frame watcher fills in their texts for as long as
 * one of them still has frames ahead.
 */
#include "game/controller/help/HelpController.hpp"

#include <algorithm>

#include "game/controller/ChatBubble_CP.hpp"
#include "game/controller/MapController.hpp"
#include "game/data/PlayerData.hpp"
#include "org/data/enum/Message.hpp"
#include "org/events/ComController_org.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/others/pop/GreenHand_POP.hpp"
#include "org/utils/InstanceUtil.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/Event.hpp"
#include "rt/events/MouseEvent.hpp"

namespace velmora {

namespace {

// May be null, so callers test it before adding a clip.
rt::Sprite* helpLayer() { return GlobalManager::instance().helpLayer.get(); }

// Only detaches the clip: the caller's pointer keeps it alive, so it can be put back later. An
// empty pointer or a clip without a parent is accepted.
void takeOff(const std::shared_ptr<rt::MovieClip>& clip) {
    if (clip && clip->parent()) clip->parent()->removeChild(clip.get());
}

// The arrow overlay's animated child of its current frame ("arrow" and the frame number).
rt::MovieClip* frameArrow(rt::MovieClip* overlay) {
    if (!overlay) return nullptr;
    // On frame 3 this looks for "arrow3". The result is null when the frame has no such child or
    // the child is no movie clip, so callers test it.
    return dynamic_cast<rt::MovieClip*>(overlay->getChildByName("arrow" + std::to_string(overlay->currentFrame())).get());
}

}  // namespace

// Only prepares the listeners; none goes on the bus until a step registers its table.
HelpController::HelpController(Token) { buildTables(); }

HelpController::~HelpController() {
    // A controller made afresh (a world reset) starts with none of these listeners on the bus.
    for (const auto& table : m_steps) unregisterTable(table);
    // This listener belongs to no table, so the loop above does not reach it.
    if (m_summonOver) AbcDispatcher::removeEventListener(m_summonOverEvent, m_summonOver);
    stopTextWatcher();
    // The tap listener sits on the battle guide and the arena one on the stage, so each is removed
    // through its own function.
    clearGuideTap();
    clearPvpTap();
    for (auto* guide : {&m_greenHand, &m_pvpGreenHand, &m_battleGuide, &m_battleArrow}) takeOff(*guide);
}

// ---------------------------------------------------------------- listeners

BusListener HelpController::on(void (HelpController::*method)()) {
    // The bus outlives nothing of ours: a listener reaches the controller through its slot.
    return AbcDispatcher::listener([method](const IVOPtr&) {
        if (HelpController::exists()) (HelpController::instance().*method)();
    });
}

// Makes a listener that moves the step pointer to one fixed frame, for events that need no spoken
// line. The label is copied into the closure, which therefore does not depend on the caller's
// pointer.
BusListener HelpController::pointer(const char* label) {
    return AbcDispatcher::listener([label = std::string(label)](const IVOPtr&) {
        if (HelpController::exists()) HelpController::instance().gotoStopAndPlay(label);
    });
}

// The index is the step number, so slot 0 stays empty and slots 1 to 9 are filled. The listeners
// are stored because removal passes the same ones that were added.
void HelpController::buildTables() {
    const auto& c = ComController_org::instance();
    m_steps.assign(10, {});
    m_steps[1] = {{c.Help_EnterBattle1_COM, on(&HelpController::battleOne)}};
    m_steps[2] = {{c.Help_EnterBattle1_COM, on(&HelpController::enterBattle_2)},
                  {c.Help_EnterSmallMap_COM, pointer("Map_2")},
                  {c.Help_EnterSceneMap_COM, pointer("Stage")},
                  {c.Help_EnterMer_COM, on(&HelpController::enterMer)},
                  {c.Help_ShowPetInfo_COM, pointer("MercenaryConfirm")}};
    m_steps[3] = {{c.Help_StepThree_COM, pointer("Pet")},
                  {c.Help_Pet_COM, pointer("TeamSet")},
                  {c.Help_Team_COM, on(&HelpController::enterTeam)},
                  {c.Help_AddPet_COM, pointer("MateSelect_1")},
                  {c.Help_ClickPet_COM, pointer("MateSelect_2")},
                  {c.Help_TeamChange_COM, pointer("MateSelect_3")},
                  {c.Help_Return_COM, on(&HelpController::clickReturn)}};
    m_steps[4] = {{c.Help_EnterSceneMap_COM, pointer("Stage")},
                  {c.Help_EnterBattle1_COM, on(&HelpController::enterBattle_3)},
                  {c.Help_EnterExplore_COM, pointer("Stage")},
                  {c.Help_EnterSmallMap2_COM, pointer("Map_3")},
                  {c.Help_EnterMer_COM, pointer("Mercenary")},
                  {c.Help_ShowPetInfo_COM, pointer("MercenaryConfirm")}};
    m_steps[5] = {{c.Help_EnterPet2_COM, on(&HelpController::enterPet2)},
                  {c.Help_StartStepFive_COM, pointer("Pet")},
                  {c.Help_EnterCom_COM, pointer("PetCompound_1")},
                  {c.Help_ShowPetInfo2_COM, pointer("PetCompound_2")},
                  {c.Help_ConfirmPetInfo_COM, pointer("PetCompound_3")},
                  {c.Help_AddMat_COM, pointer("PetCompound_4")},
                  {c.Help_SelectMat_COM, pointer("PetCompound_5")},
                  {c.Help_ConfirmSelection_COM, pointer("PetCompound_6")},
                  {c.Help_StartCom_COM, on(&HelpController::startCom)}};
    m_steps[6] = {{c.Help_EnterSceneMap_COM, pointer("Stage")},
                  {c.Help_EnterBattle1_COM, on(&HelpController::enterBattle_4)},
                  {c.Help_StartStepSix_COM, pointer("Advantage")},
                  {c.Help_EnterSmallMap3_COM, pointer("Map_4")},
                  {c.Help_ShowPetInfo2_COM, pointer("MercenaryConfirm")},
                  {c.Help_EnterSmallMap4_COM, pointer("Mercenary")}};
    m_steps[7] = {{c.Help_EnterSmallMap5_COM, pointer("Map_5")},
                  {c.Help_EnterSmallMap6_COM, pointer("Mercenary")},
                  {c.Help_ShowPetInfo3_COM, pointer("MercenaryConfirm")},
                  {c.Help_EnterBattle1_COM, on(&HelpController::enterBattle_5)}};
    m_steps[8] = {{c.Help_Summon_COM, on(&HelpController::summon)},
                  {c.Help_Summon_Start_COM, on(&HelpController::empty)}};
    m_steps[9] = {{c.Help_PVPMain_COM, on(&HelpController::pvpMain)},
                  {c.Help_PVPChoose_COM, on(&HelpController::pvpStepThree)},
                  {c.Help_PVPEnter_COM, on(&HelpController::pvpStepFour)}};
    // Kept apart from table 8 so that dropping that table leaves it registered.
    m_summonOver = on(&HelpController::summonOver);
    m_summonOverEvent = c.Help_Summon_Over_COM;
}

void HelpController::registerTable(const Table& table) {
    for (const auto& e : table) AbcDispatcher::addEventListener(e.event, e.fn);
}

void HelpController::unregisterTable(const Table& table) {
    for (const auto& e : table) AbcDispatcher::removeEventListener(e.event, e.fn);
}

// Sends a tutorial event only while the tutorial is on. The arena lesson's own flag does not count
// here.
void HelpController::send(const std::string& event) {
    if (PlayerData::instance().helpON) AbcDispatcher::dispatchEvent(event);
}

void HelpController::say(const std::string& line, std::function<void()> then) {
    // A line closed by the return to the title (the bubble closes on the repeated login) must not
    // carry the lesson on over the title: its continuation runs only while a player is logged in
    // and the tutorial or the arena lesson still runs.
    std::function<void()> guarded;
    // Without a continuation the guarded function stays empty and the bubble gets nothing to run.
    if (then)
        guarded = [then = std::move(then)] {
            // The login checks come before the player data is used, because the next line needs an
            // existing instance.
            if (PlayerData::UID.empty() || PlayerData::UID == "-1" || !PlayerData::exists()) return;
            if (PlayerData::instance().helpON || PlayerData::instance().PVPhelpON) then();
        };
    ChatBubble_CP::instance().show(1, line, std::move(guarded));
}

// Makes the pointer if there is none yet. A fresh one starts hidden, so a step has to call this
// before its frames can be seen.
void HelpController::showGuide() {
    if (auto& g = greenHandClip()) g->setVisible(true);
}

// ---------------------------------------------------------------- guides

std::shared_ptr<rt::MovieClip> HelpController::makeGuide(const char* name) {
    auto clip = DialogParts::layout(name);
    clip->setName(name);
    return clip;
}

// Unlike takeOff this also empties the caller's member, so the next access builds a new clip on
// its first frame.
void HelpController::drop(std::shared_ptr<rt::MovieClip>& guide) {
    if (!guide) return;
    InstanceUtil::stopObj(guide.get());
    takeOff(guide);
    guide.reset();
}

// Returns the member itself, made on first use, so callers always work on the current clip and
// never need to create it.
std::shared_ptr<rt::MovieClip>& HelpController::greenHandClip() {
    if (!m_greenHand) {
        m_greenHand = makeGuide("GreenHand_CP");
        InstanceUtil::stopObj(m_greenHand.get());
        m_greenHand->gotoAndStop("Empty");  // made pointing at nothing
        m_greenHand->setVisible(false);
        // With no layer yet the clip simply stays without a parent; startHelp adds it later.
        if (auto* layer = helpLayer()) layer->addChildAt(m_greenHand, 0);
        // The watcher stops itself once the guides are at their last frames, so a new clip has to
        // start it again.
        startTextWatcher();
    }
    return m_greenHand;
}

// This clip is not placed on the layer here; startPVPHelp does that. Its blank frame is labelled
// in lower case, unlike the step pointer's "Empty".
std::shared_ptr<rt::MovieClip>& HelpController::pvpGreenHandClip() {
    if (!m_pvpGreenHand) {
        m_pvpGreenHand = makeGuide("PVPGreenHand_CP");
        m_pvpGreenHand->gotoAndStop("empty");  // made pointing at nothing
        startTextWatcher();
    }
    return m_pvpGreenHand;
}

const std::shared_ptr<rt::MovieClip>& HelpController::battleGuide() {
    if (!m_battleGuide) {
        m_battleGuide = makeGuide("BattleGuide_CP");
        InstanceUtil::stopObj(m_battleGuide.get());
        // With its children out of play, a tap anywhere on the guide hits the guide itself, where
        // onGuideTap listens.
        m_battleGuide->setMouseChildren(false);
        startTextWatcher();
    }
    return m_battleGuide;
}

std::shared_ptr<rt::MovieClip>& HelpController::battleArrowClip() {
    if (!m_battleArrow) {
        m_battleArrow = makeGuide("BattleArrow_CP");
        InstanceUtil::stopObj(m_battleArrow.get());
        // The overlay lies above the guide, so it must not take the mouse, or it would catch taps
        // meant for the guide.
        m_battleArrow->setMouseEnabled(false);
        m_battleArrow->setMouseChildren(false);
    }
    return m_battleArrow;
}

// In spite of the name the pointer stays on the labelled frame and does not play on from it.
void HelpController::gotoStopAndPlay(const std::string& label) {
    auto& g = greenHandClip();
    InstanceUtil::stopObj(g.get());
    g->gotoAndStop(label);
}

void HelpController::gotoStopAndPlayPVP(const std::string& label) {
    auto& g = pvpGreenHandClip();
    InstanceUtil::stopObj(g.get());
    g->gotoAndStop(label);
}

void HelpController::empty() { gotoStopAndPlay("Empty"); }

// Moves guide and overlay to a label and leaves both hidden until showBattleGuide, so a caller can
// put a line in between.
void HelpController::gotoFrame(const std::string& label) {
    auto& guide = battleGuide();
    // The same label again changes nothing, so the guide does not restart and is not hidden.
    if (m_battleLabel == label) return;
    auto& arrow = battleArrowClip();
    // The old arrow must be stopped before the overlay moves, because it is looked up by the
    // overlay's current frame.
    if (auto* a = frameArrow(arrow.get())) a->stop();
    InstanceUtil::stopObj(guide.get());
    m_battleLabel = label;
    guide->gotoAndPlay(label);
    guide->setVisible(false);
    arrow->gotoAndStop(label);
    arrow->setVisible(false);
}

// Starts the arrow of the frame gotoFrame has chosen, then shows both clips.
void HelpController::showBattleGuide() {
    auto& guide = battleGuide();
    auto& arrow = battleArrowClip();
    if (auto* a = frameArrow(arrow.get())) a->play();
    guide->setVisible(true);
    arrow->setVisible(true);
}

void HelpController::addBattleGuide() {
    // The step pointer makes way during a battle lesson but is kept; startHelp puts it back on the
    // layer.
    takeOff(m_greenHand);
    auto& guide = battleGuide();
    auto& arrow = battleArrowClip();
    // A guide already on the layer is left as it is, visibility included.
    if (guide->parent()) return;
    guide->setVisible(true);
    arrow->setVisible(true);
    if (auto* layer = helpLayer()) {
        layer->addChildAt(guide, 0);
        // Index 1 puts the arrow directly above the guide at index 0.
        layer->addChildAt(arrow, 1);
    }
}

// Clips and label are kept, so battleGuideTo can bring the guide back later, even on the same
// label.
void HelpController::removeBattleGuide() {
    if (!m_battleGuide || !m_battleGuide->parent()) return;
    takeOff(m_battleGuide);
    takeOff(m_battleArrow);
}

// The order matters: first onto the layer, then to the frame while hidden, then visible.
void HelpController::battleGuideTo(const std::string& label) {
    addBattleGuide();
    gotoFrame(label);
    showBattleGuide();
}

// Never makes the clip, so it can be called freely outside the tutorial, where it does nothing.
void HelpController::setGreenHandVisible(bool visible) {
    if (!PlayerData::exists() || !PlayerData::instance().helpON || !m_greenHand) return;
    if (m_greenHand->visible() != visible) m_greenHand->setVisible(visible);
}

void HelpController::setPVPGvisible(bool visible) {
    if (!PlayerData::exists() || !PlayerData::instance().PVPhelpON || !m_pvpGreenHand) return;
    if (m_pvpGreenHand->visible() != visible) m_pvpGreenHand->setVisible(visible);
}

// Waits for one tap on the battle guide. There is a single slot, so a new call replaces the tap
// still waiting.
void HelpController::onGuideTap(std::function<void()> next) {
    clearGuideTap();
    m_guideTapId = battleGuide()->addEventListener(rt::MouseEvent::CLICK, [next = std::move(next)](rt::Event& e) {
        // Keeps the tap from travelling on to listeners further up, such as those on the stage.
        e.stopPropagation();
        if (!HelpController::exists()) return;
        auto run = next;  // removing the listener drops this closure
        // Must come before the run: the continuation often registers the next tap, and clearing
        // afterwards would remove that one instead.
        HelpController::instance().clearGuideTap();
        run();
    });
}

// The id 0 means that no tap is awaited. Calling this twice does no harm.
void HelpController::clearGuideTap() {
    if (m_guideTapId && m_battleGuide) m_battleGuide->removeEventListener(m_guideTapId);
    m_guideTapId = 0;
}

// ---------------------------------------------------------------- steps

void HelpController::startHelp() {
    // The pointer may have been taken off by a battle lesson, so it is put back before the step
    // goes on.
    auto& g = greenHandClip();
    if (!g->parent())
        if (auto* layer = helpLayer()) layer->addChildAt(g, 0);
    // The step comes from the player's data, so the lesson resumes wherever that stands. Numbers
    // outside 1 to 9, such as the 0 set by PVPhelpOver, start nothing.
    switch (PlayerData::instance().stepNO()) {
        case 1: stepOne(); break;
        case 2: stepTwo(); break;
        case 3: stepThree(); break;
        case 4: stepFour(); break;
        case 5: stepFive(); break;
        case 6: stepSix(); break;
        case 7: stepSeven(); break;
        case 8: stepEight(); break;
        case 9: stepNine(); break;
        default: break;
    }
}

void HelpController::stepOne() {
    const Message& m = Message::instance();
    say(m.NEWBIE_1_1, [] {
        const Message& msg = Message::instance();
        // The first battle's listener goes on with the second line, which leads into it.
        if (HelpController::exists()) HelpController::instance().registerTable(HelpController::instance().m_steps[1]);
        say(msg.NEWBIE_1_2, [] {
            if (HelpController::exists()) HelpController::instance().enterBattle_1();
        });
    });
}

// The lesson goes on in battleOne, which table 1 runs when the battle event arrives.
void HelpController::enterBattle_1() {
    say(Message::instance().NEWBIE_1_3, [] { MapController::instance().requestBattleDataHelp(); });
}

void HelpController::stepTwo() {
    showGuide();
    // Both tables answer Help_EnterBattle1_COM. If table 1 stayed on the bus, entering a battle
    // would run battleOne as well as enterBattle_2.
    unregisterTable(m_steps[1]);
    registerTable(m_steps[2]);
}

void HelpController::stepThree() {
    showGuide();
    unregisterTable(m_steps[2]);
    // The table has to be on the bus before the line below closes, because the closing sends an
    // event that this table answers with the "Pet" frame.
    registerTable(m_steps[3]);
    say(Message::instance().NEWBIE_3_1, [] { send(ComController_org::instance().Help_StepThree_COM); });
}

void HelpController::stepFour() {
    showGuide();
    unregisterTable(m_steps[3]);
    registerTable(m_steps[4]);
}

void HelpController::stepFive() {
    showGuide();
    unregisterTable(m_steps[4]);
    // Clears what the last step pointed at, so nothing is marked while the line is up.
    gotoStopAndPlay("Empty");
    say(Message::instance().NEWBIE_5_1, [] { send(ComController_org::instance().Help_StartStepFive_COM); });
    registerTable(m_steps[5]);
}

void HelpController::stepSix() {
    showGuide();
    unregisterTable(m_steps[5]);
    registerTable(m_steps[6]);
}

void HelpController::stepSeven() {
    showGuide();
    unregisterTable(m_steps[6]);
    gotoStopAndPlay("Empty");
    // No event is needed here: the closing line moves the pointer itself.
    say(Message::instance().NEWBIE_7_1, [] {
        if (HelpController::exists()) HelpController::instance().gotoStopAndPlay("Stage");
    });
    registerTable(m_steps[7]);
}

void HelpController::stepEight() {
    // Runs once per controller unless the flag is reset. A second pass would repeat the line and
    // add the listeners again.
    if (isFirstEight) return;
    showGuide();
    isFirstEight = true;
    unregisterTable(m_steps[7]);
    // A player who skipped gets the pointer at once, without the line.
    if (PlayerData::instance().isSkip) {
        gotoStopAndPlay("Summon");
    } else {
        say(Message::instance().NEWBIE_8_1, [] {
            if (HelpController::exists()) HelpController::instance().gotoStopAndPlay("Summon");
        });
    }
    registerTable(m_steps[8]);
    AbcDispatcher::addEventListener(m_summonOverEvent, m_summonOver);
}

// Nothing is shown yet: the arena pointer appears when pvpMain hears its event.
void HelpController::stepNine() { registerTable(m_steps[9]); }

// ---------------------------------------------------------------- map and battle lessons

void HelpController::battleOne() {
    battleGuideTo("Intro");
    GlobalManager::instance().addClickTip();
    onGuideTap([] {
        auto& h = HelpController::instance();
        h.battleGuideTo("Intro2");
        h.onGuideTap([] {
            auto& self = HelpController::instance();
            self.battleGuideTo("Intro3");
            GlobalManager::instance().removeClickTip();
            say(Message::instance().NEWBIE_1_4, [] {
                if (!HelpController::exists()) return;
                auto& ctl = HelpController::instance();
                ctl.gotoFrame("Map_1_1");
                say(Message::instance().NEWBIE_1_5);
                // The line above has no continuation, so the guide shows right away and does not
                // wait for it to close.
                ctl.showBattleGuide();
            });
        });
    });
}

void HelpController::enterBattle_2() {
    gotoStopAndPlay("Empty");
    battleGuideTo("Map_2_0");
    GlobalManager::instance().addClickTip();
    onGuideTap([] {
        auto& h = HelpController::instance();
        // The guide leaves the screen while the line is up; battleGuideTo below puts it back.
        h.removeBattleGuide();
        say(Message::instance().NEWBIE_2_2, [] {
            if (!HelpController::exists()) return;
            auto& self = HelpController::instance();
            self.battleGuideTo("Map_2_01");
            self.onGuideTap([] {
                auto& ctl = HelpController::instance();
                ctl.battleGuideTo("Map_2_02");
                ctl.onGuideTap([] {
                    // The third and last tap: no further tap is registered, so the click tip goes
                    // too.
                    HelpController::instance().battleGuideTo("Map_2_1");
                    GlobalManager::instance().removeClickTip();
                });
            });
        });
    });
}

// The number in the name is not the step: table 4 leads here, table 6 to enterBattle_4 and table 7
// to enterBattle_5.
void HelpController::enterBattle_3() {
    gotoStopAndPlay("Empty");
    say(Message::instance().NEWBIE_4_1, [] {
        if (HelpController::exists()) HelpController::instance().battleGuideTo("Map_3_1");
    });
}

void HelpController::enterBattle_4() {
    gotoStopAndPlay("Empty");
    say(Message::instance().NEWBIE_6_1, [] {
        if (!HelpController::exists()) return;
        auto& h = HelpController::instance();
        h.battleGuideTo("Map_4_01");
        GlobalManager::instance().addClickTip();
        // Three taps go through "Map_4_01", "Map_4_02" and "Map_4_03" and end on "Map_4_1", where
        // the click tip is removed.
        h.onGuideTap([] {
            auto& self = HelpController::instance();
            self.battleGuideTo("Map_4_02");
            self.onGuideTap([] {
                auto& ctl = HelpController::instance();
                ctl.battleGuideTo("Map_4_03");
                ctl.onGuideTap([] {
                    HelpController::instance().battleGuideTo("Map_4_1");
                    GlobalManager::instance().removeClickTip();
                });
            });
        });
    });
}

void HelpController::enterBattle_5() {
    gotoStopAndPlay("Empty");
    say(Message::instance().NEWBIE_7_2, [] {
        if (HelpController::exists()) HelpController::instance().battleGuideTo("Map_5_1");
    });
}

void HelpController::enterMer() {
    gotoStopAndPlay("Empty");
    say(Message::instance().NEWBIE_2_1, [] {
        if (HelpController::exists()) HelpController::instance().gotoStopAndPlay("Mercenary");
    });
}

// ---------------------------------------------------------------- team, merge and summon lessons

void HelpController::enterTeam() {
    gotoStopAndPlay("Empty");
    // The event sent at the end is answered by table 3 itself, which moves the pointer to
    // "MateSelect_1".
    say(Message::instance().NEWBIE_3_2, [] { send(ComController_org::instance().Help_AddPet_COM); });
}

void HelpController::clickReturn() {
    gotoStopAndPlay("Empty");
    say(Message::instance().NEWBIE_3_3, [] {
        if (!HelpController::exists()) return;
        auto& h = HelpController::instance();
        // Step 4 sets no frame of its own when it starts, so this one stays until one of its
        // events arrives.
        h.gotoStopAndPlay("Advantage");
        h.startHelp();
    });
}

void HelpController::enterPet2() {
    // The pointer moves first and the line has no continuation, so both are on screen together.
    gotoStopAndPlay("Compound");
    say(Message::instance().NEWBIE_5_2);
}

void HelpController::startCom() {
    gotoStopAndPlay("Empty");
    say(Message::instance().NEWBIE_5_3, [] {
        // The last merge line stays up while step 6 already points on.
        say(Message::instance().NEWBIE_5_4);
        if (!HelpController::exists()) return;
        // Must come before the send: only table 6 answers that event, and startHelp is what
        // registers it.
        HelpController::instance().startHelp();
        send(ComController_org::instance().Help_StartStepSix_COM);
    });
}

void HelpController::summon() { gotoStopAndPlay("PetSummon_1"); }

void HelpController::summonOver() { GreenHand_POP::instance().show(); }

// The tutorial ends only when this line is closed.
void HelpController::lastStep() {
    say(Message::instance().NEWBIE_8_2, [] {
        if (HelpController::exists()) HelpController::instance().helpOver();
    });
}

// Clip and table go together; without a clip the call does nothing.
void HelpController::dropStepGuide() {
    if (!m_greenHand) return;
    unregisterTable(m_steps[8]);
    drop(m_greenHand);
}

void HelpController::dropArenaGuide() {
    if (!m_pvpGreenHand) return;
    unregisterTable(m_steps[9]);
    drop(m_pvpGreenHand);
}

void HelpController::dropBattleGuides() {
    m_filled.clear();
    drop(m_battleGuide);
    drop(m_battleArrow);
    // Without this, gotoFrame would take a newly made guide to be on the old label already and
    // would leave it on its first frame.
    m_battleLabel.clear();
}

// The guides go before the screen changes. Step 9 is the arena lesson in startHelp.
void HelpController::helpOver() {
    dropStepGuide();
    dropBattleGuides();
    PopUpManager::goToMap();
    PlayerData::instance().setStepNO(9);
    MapController::instance().nextStage();
}

void HelpController::close() {
    // Avoids reaching for a controller when there is none to clean up.
    if (!exists()) return;
    auto& h = instance();
    // Comes first because the tap listener can only be removed while the battle guide still
    // exists.
    h.clearGuideTap();
    h.dropStepGuide();
    h.dropArenaGuide();
    h.dropBattleGuides();
}

// Takes the battle guide off but keeps it, drops the arrow so that it is made anew at its next
// use, and leaves the step pointer on its blank frame.
void HelpController::removeAllListener() {
    auto& guide = battleGuide();
    takeOff(guide);
    takeOff(m_battleArrow);
    drop(m_battleArrow);
    clearGuideTap();
    gotoStopAndPlay("Empty");
    GlobalManager::instance().removeClickTip();
    for (int step = 1; step <= 6; ++step) unregisterTable(m_steps[step]);
}

// ---------------------------------------------------------------- arena lesson

void HelpController::startPVPHelp() {
    auto& g = pvpGreenHandClip();
    if (!g->parent())
        if (auto* layer = helpLayer()) layer->addChildAt(g, 0);
    gotoStopAndPlayPVP("empty");
}

void HelpController::pvpMain() {
    startPVPHelp();
    say(Message::instance().NEWBIE_9_1, [] {
        if (HelpController::exists()) HelpController::instance().gotoStopAndPlayPVP("pvp_1");
    });
}

void HelpController::pvpStepThree() { gotoStopAndPlayPVP("pvp_3"); }

void HelpController::pvpStepFour() {
    GlobalManager::instance().addClickTip();
    gotoStopAndPlayPVP("pvp_4");
    // Four taps follow. The first three show "pvp_5", "pvp_6" and "pvp_7", and the fourth closes
    // the lesson with a line.
    pvpTap(0);
}

// Registers the stage listener for tap number count + 1; each one hears a single tap and hands
// over to the next, so one tap never moves the lesson on twice.
void HelpController::pvpTap(int count) {
    clearPvpTap();
    rt::Stage* stage = GlobalManager::instance().stage;
    if (!stage) return;
    m_pvpStage = stage;
    // The stage is held as a plain pointer, so this token tells later whether it may still be
    // used.
    m_pvpStageAlive = stage->aliveToken();
    m_pvpTapId = stage->addEventListener(rt::MouseEvent::CLICK, [count](rt::Event&) {
        // Registering the next listener drops this closure: only locals from here on.
        const int taps = count;
        if (!HelpController::exists()) return;
        auto& h = HelpController::instance();
        static const char* const kLabels[] = {"pvp_5", "pvp_6", "pvp_7"};
        // The count says how many taps came before: 0 picks "pvp_5", 2 picks "pvp_7", and 3 falls
        // through to the ending.
        if (taps < 3) {
            h.gotoStopAndPlayPVP(kLabels[taps]);
            h.pvpTap(taps + 1);
            return;
        }
        h.clearPvpTap();
        GlobalManager::instance().removeClickTip();
        h.gotoStopAndPlayPVP("empty");
        say(Message::instance().NEWBIE_9_2, [] {
            if (HelpController::exists()) HelpController::instance().PVPhelpOver();
        });
    });
}

void HelpController::clearPvpTap() {
    // If the stage is gone its listeners went with it, so only the stored values are reset.
    if (m_pvpTapId && m_pvpStage && !m_pvpStageAlive.expired()) m_pvpStage->removeEventListener(m_pvpTapId);
    m_pvpTapId = 0;
    m_pvpStage = nullptr;
}

void HelpController::PVPhelpOver() {
    dropArenaGuide();
    dropBattleGuides();
    // Step 0 matches no case in startHelp, so no lesson starts again.
    PlayerData::instance().setStepNO(0);
}

// ---------------------------------------------------------------- guide texts

void HelpController::startTextWatcher() {
    // One watcher serves all the guides, however many are made.
    if (m_watchId) return;
    rt::Stage* stage = GlobalManager::exists() ? GlobalManager::instance().stage : nullptr;
    // Without a stage nothing is stored, so the next guide made tries again.
    if (!stage) return;
    m_watchStage = stage;
    m_watchStageAlive = stage->aliveToken();
    m_watchId = stage->addEventListener(rt::Event::ENTER_FRAME, [](rt::Event&) {
        if (HelpController::exists()) HelpController::instance().chackTextFiled();
    });
}

void HelpController::stopTextWatcher() {
    if (m_watchId && m_watchStage && !m_watchStageAlive.expired()) m_watchStage->removeEventListener(m_watchId);
    m_watchId = 0;
    m_watchStage = nullptr;
}

// Runs once per frame. A missing guide does not count, so the watcher stops when those that exist
// are all on their last frame, or when there are none. A guide on frame 3 of 10 keeps it running.
void HelpController::chackTextFiled() {
    bool allAtEnd = true;
    auto look = [&](const std::shared_ptr<rt::MovieClip>& guide, int& seen) {
        if (!guide) return;
        // Another frame can bring other text fields, so the texts are looked through only when the
        // frame number has changed.
        if (guide->currentFrame() != seen) {
            seen = guide->currentFrame();
            fillTexts(*guide);
        }
        if (guide->currentFrame() != guide->totalFrames()) allAtEnd = false;
    };
    look(m_battleGuide, m_battleFrame);
    look(m_greenHand, m_greenHandFrame);
    look(m_pvpGreenHand, m_pvpFrame);
    if (allAtEnd) stopTextWatcher();
}

void HelpController::fillTexts(rt::DisplayObjectContainer& container) {
    // The list holds weak pointers, so it keeps no field alive; entries of destroyed fields are
    // cleared out here.
    std::erase_if(m_filled, [](const std::weak_ptr<rt::TextField>& w) { return w.expired(); });
    for (const auto& child : container.children()) {
        if (auto field = std::dynamic_pointer_cast<rt::TextField>(child)) {
            // A field is filled once, even if it is met again on later frames.
            const bool done = std::any_of(m_filled.begin(), m_filled.end(),
                                          [&](const std::weak_ptr<rt::TextField>& w) { return w.lock() == field; });
            if (done) continue;
            // The field's name serves as the id of its text.
            LanguageManager::instance().autoTextFieldById(field.get(), field->name());
            m_filled.push_back(field);
        } else if (auto* inner = child->asContainer()) {
            // Fields can lie inside nested clips, so the search goes down through each inner
            // container.
            fillTexts(*inner);
        }
    }
}

}  // namespace velmora
