#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "org/core/Singleton.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/events/EventDispatcher.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

// The tutorial: leads a new player through the first five levels of the tutorial land, the team,
// one merge and one summon. It owns the guide clips on the help layer (the step guide pointing at
// the next control, the battle guide with its arrow overlay, the arena guide), has the assistant
// speak through the speech bubble, and follows the tutorial events of the bus. Every step's
// listeners come from one table per step; the bus keeps a listener once per event, so a setup
// that runs again (each opening of the map) doubles nothing. Lives for the whole run.
class HelpController : public Singleton<HelpController> {
public:
    explicit HelpController(Token);
    ~HelpController();

    // Clears the guides (with the summon lesson's and the arena lesson's listeners) and the list of
    // filled texts; nothing when the controller was never made.
    static void close();
    // Puts the step guide on the help layer and runs the setup of the current step.
    void startHelp();
    // Before a skip: the battle guide and arrow off, the arrow dropped, the step guide to "Empty",
    // the tap hint off, the listeners of steps 1 to 6 gone.
    void removeAllListener();
    // The step guide to "Empty".
    void empty();

    // The battle guide, made at first use (it takes input as one whole).
    const std::shared_ptr<rt::MovieClip>& battleGuide();
    // Moves the battle guide (playing on from there) and the arrow overlay (stopped) to the label,
    // both hidden until showBattleGuide; nothing when the battle guide is on that label already.
    void gotoFrame(const std::string& label);
    // The label the battle guide was last moved to ("" before the first move).
    const std::string& guideFrame() const { return m_battleLabel; }
    void showBattleGuide();
    // Takes the step guide off and puts the battle guide with the arrow above it on the help layer.
    void addBattleGuide();
    void removeBattleGuide();
    // The screen motions hide the guides while screens change and show them once settled; each
    // only while its lesson runs and its guide exists.
    void setGreenHandVisible(bool visible);
    void setPVPGvisible(bool visible);

    // The first battle's way in: its speech, then the battle request of the map.
    void enterBattle_1();
    // The tutorial's end: the last speech, then helpOver.
    void lastStep();
    // Clears the guides, opens the map, sets step 9 and moves the map on to the next land.
    void helpOver();
    // The arena lesson.
    void startPVPHelp();
    void pvpMain();

    // Set once step 8's setup has run in this run of the app.
    bool isFirstEight = false;

    // The guides as they are (none before first use), for the screens' tests.
    rt::MovieClip* greenHand() const { return m_greenHand.get(); }
    rt::MovieClip* pvpGreenHand() const { return m_pvpGreenHand.get(); }
    rt::MovieClip* battleArrow() const { return m_battleArrow.get(); }
    bool textWatcherRunning() const { return m_watchId != 0; }

private:
    struct Entry {
        std::string event;
        BusListener fn;
    };
    using Table = std::vector<Entry>;

    void buildTables();
    BusListener on(void (HelpController::*method)());
    BusListener pointer(const char* label);
    void registerTable(const Table& table);
    void unregisterTable(const Table& table);
    static void send(const std::string& event);
    static void say(const std::string& line, std::function<void()> then = {});
    void showGuide();

    void stepOne();
    void stepTwo();
    void stepThree();
    void stepFour();
    void stepFive();
    void stepSix();
    void stepSeven();
    void stepEight();
    void stepNine();

    // Step guide and arena guide: stop with everything nested, move to the label, stay there.
    void gotoStopAndPlay(const std::string& label);
    void gotoStopAndPlayPVP(const std::string& label);
    // The battle guide label B: addBattleGuide, gotoFrame(B), showBattleGuide.
    void battleGuideTo(const std::string& label);
    // One tap on the battle guide runs next (the tap goes no further).
    void onGuideTap(std::function<void()> next);
    void clearGuideTap();

    // The battle openings and the lessons' listeners.
    void battleOne();
    void enterBattle_2();
    void enterBattle_3();
    void enterBattle_4();
    void enterBattle_5();
    void enterMer();
    void enterTeam();
    void clickReturn();
    void enterPet2();
    void startCom();
    void summon();
    void summonOver();
    void pvpStepThree();
    void pvpStepFour();
    void pvpTap(int count);
    void PVPhelpOver();

    std::shared_ptr<rt::MovieClip>& greenHandClip();
    std::shared_ptr<rt::MovieClip>& pvpGreenHandClip();
    std::shared_ptr<rt::MovieClip>& battleArrowClip();
    static std::shared_ptr<rt::MovieClip> makeGuide(const char* name);
    static void drop(std::shared_ptr<rt::MovieClip>& guide);
    // The step guide (with step 8's listeners) and the arena guide (with step 9's) dropped when
    // made; the battle guide and its arrow dropped with the filled-text list and the last label.
    void dropStepGuide();
    void dropArenaGuide();
    void dropBattleGuides();

    // Guide texts: each frame, the texts of a guide whose frame changed are filled from the
    // language ids that name them.
    void startTextWatcher();
    void stopTextWatcher();
    void chackTextFiled();
    void fillTexts(rt::DisplayObjectContainer& container);

    std::shared_ptr<rt::MovieClip> m_greenHand;
    std::shared_ptr<rt::MovieClip> m_pvpGreenHand;
    std::shared_ptr<rt::MovieClip> m_battleGuide;
    std::shared_ptr<rt::MovieClip> m_battleArrow;
    int m_battleFrame = 0;
    int m_greenHandFrame = 0;
    int m_pvpFrame = 0;
    // The stage the watcher and the arena taps listen on, with its alive token: the stage may go
    // before the controller (the app closed first).
    rt::EventDispatcher* m_watchStage = nullptr;
    std::weak_ptr<bool> m_watchStageAlive;
    rt::ListenerId m_watchId = 0;
    std::vector<std::weak_ptr<rt::TextField>> m_filled;
    std::string m_battleLabel;
    rt::ListenerId m_guideTapId = 0;
    rt::ListenerId m_pvpTapId = 0;
    rt::EventDispatcher* m_pvpStage = nullptr;
    std::weak_ptr<bool> m_pvpStageAlive;
    void clearPvpTap();

    std::vector<Table> m_steps;  // index 1..9
    BusListener m_summonOver;    // stays registered for the whole run once step 8 ran
    std::string m_summonOverEvent;
};

}  // namespace velmora
