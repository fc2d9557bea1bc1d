#pragma once
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/data/vo/BattleStoryVO.hpp"
#include "org/core/Singleton.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/events/EventDispatcher.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

// Plays one story of the story file as a scene on the story layer: figures and heads from the
// library, five backdrop strips, a narration box, and dialogue in the assistant's speech bubble
// on the help layer, with a Skip button there that ends the story at once. The actions run in
// order; the items of one action run together and the action ends when each has completed.
//
// Where the data cannot be played (an unknown action type, an action without items, a target id
// that names nothing) the item or action completes at once, so a story never waits for Skip
// because of its data. Several dialog items of one action speak one after another.
class BattleStoryManager : public Singleton<BattleStoryManager> {
public:
    explicit BattleStoryManager(Token);
    ~BattleStoryManager();

    // Plays the story of that id, then runs onComplete (at once when there is no such story). A
    // story still running is dropped without its callback.
    void playStory(const std::string& id, std::function<void()> onComplete = {});
    bool playing() const { return _currentStory != nullptr; }

    // The scene's pieces, for the battle and tests.
    std::shared_ptr<rt::DisplayObject> getTarget(const std::string& id) const;
    const std::shared_ptr<rt::MovieClip>& comment() const { return _comment; }
    const std::shared_ptr<rt::TextField>& narration() const { return _txt; }
    const std::shared_ptr<rt::MovieClip>& skipButton() const { return _skipBtn; }
    const std::array<std::shared_ptr<rt::Bitmap>, 5>& strips() const { return _commicBgArr; }
    // The point a figure is placed by: (x + scaleX * width / 2, y + height).
    static rt::Point anchorOf(const rt::DisplayObject& figure);

private:
    using Item = BattleStoryActionVO::Item;
    using ActionFun = void (BattleStoryManager::*)(const Item&, const std::function<void()>&);

    void clearStory();
    void complete();
    void skipStory();
    void nextAction();
    void executeAction();
    void executeComplete(unsigned serial);
    // A once-only completion of one item of the running action.
    std::function<void()> itemDone();

    void action_add(const Item& item, const std::function<void()>& done);
    void action_move(const Item& item, const std::function<void()>& done);
    void action_turn(const Item& item, const std::function<void()>& done);
    void action_visible(const Item& item, const std::function<void()>& done);
    void action_addHead(const Item& item, const std::function<void()>& done);
    void action_dialog(const Item& item, const std::function<void()>& done);
    void action_intro(const Item& item, const std::function<void()>& done);
    void action_jump(const Item& item, const std::function<void()>& done);
    void action_attack(const Item& item, const std::function<void()>& done);
    void action_hurt(const Item& item, const std::function<void()>& done);

    void speakNext();
    void introTap();
    std::shared_ptr<rt::DisplayObject> getObject(const std::string& resource);
    void release(const std::shared_ptr<rt::DisplayObject>& object);
    // The item's target; none (and the item completed) when its id names nothing.
    std::shared_ptr<rt::DisplayObject> targetOrDone(const Item& item, const std::function<void()>& done) const;
    void fadeIn(const std::shared_ptr<rt::DisplayObject>& object, double seconds, std::function<void()> done);
    // Stores a new figure or head under its id and fades it in, or completes at once for visible "false".
    void keep(std::map<std::string, std::shared_ptr<rt::DisplayObject>>& table, const std::string& id,
              const std::shared_ptr<rt::DisplayObject>& object, const Item& item, const std::function<void()>& done);

    std::weak_ptr<rt::Sprite> _container;
    std::shared_ptr<BattleStoryVO> _currentStory;
    std::deque<std::shared_ptr<const BattleStoryActionVO>> _currentActions;
    std::shared_ptr<const BattleStoryActionVO> _action;
    int _executeNum = 0;
    int m_itemCount = 0;
    // Raised for every action started and every story cleared, so late completions do not count.
    unsigned m_serial = 0;
    std::map<std::string, std::shared_ptr<rt::DisplayObject>> _target;
    std::map<std::string, std::shared_ptr<rt::DisplayObject>> _targetHead;
    std::function<void()> _completeCallBack;
    std::array<std::shared_ptr<rt::Bitmap>, 5> _commicBgArr;
    std::shared_ptr<rt::MovieClip> _comment;
    std::shared_ptr<rt::TextField> _txt;
    std::shared_ptr<rt::MovieClip> _skipBtn;
    std::map<std::string, ActionFun> actionTypeFuns;

    // Dialog items of the running action waiting for the bubble, each with its completion.
    std::deque<std::pair<Item, std::function<void()>>> m_speeches;
    bool m_speaking = false;
    // The narration's wait for a tap on the stage.
    rt::EventDispatcher* m_tapOn = nullptr;
    std::weak_ptr<bool> m_tapAlive;
    rt::ListenerId m_tapId = 0;
    std::function<void()> m_introDone;
};

}  // namespace velmora
