#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "org/events/AbcDispatcher.hpp"
#include "org/module/ui/common/component/DialogSlot.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/events/EventDispatcher.hpp"
#include "rt/text/TextField.hpp"
#include "rt/tween/Tween.hpp"

namespace velmora {

// The assistant's speech bubble: one message at a time on the help layer (over the screens and
// the story), under the shared input cover, optionally with the assistant figure at the bottom
// left. The message appears, waits for a tap anywhere, folds away and then runs its callback.
// Used by the tutorial, the story dialogue, the hub bar's tips and the calendar's greeting.
class ChatBubble_CP : public rt::Sprite {
    struct Key {};

public:
    explicit ChatBubble_CP(Key);
    ~ChatBubble_CP() override;
    static std::shared_ptr<ChatBubble_CP> make() { return std::make_shared<ChatBubble_CP>(Key{}); }
    static ChatBubble_CP& instance() { return DialogSlot<ChatBubble_CP>::get(); }
    static bool exists() { return DialogSlot<ChatBubble_CP>::made(); }
    static void destroy() { DialogSlot<ChatBubble_CP>::destroy(); }

    // Characters a bubble line holds at most; longer lines are cut (no word wrapping).
    static constexpr std::size_t kLineLength = 32;

    // type 1: the text; 2: a random tip (after 1 s); other: an empty bubble. The callback runs once
    // the bubble has folded away after a tap or removeBubble; a message replaced by another show
    // never runs its callback. ass: the assistant shows. (x, y): where the bubble stands, y its
    // bottom; turn: the bubble pointing left with x its left edge, else pointing right with x its
    // right edge. The bubble is kept between 10 and 630 px.
    void show(int type, const std::string& text = "", std::function<void()> callback = {}, bool ass = true,
              int x = 160, int y = 670, bool turn = true);
    // Closes the bubble (a tap, or a call): nothing while a dialog is up on the tip layer or a close
    // runs, or when no bubble is shown.
    void removeBubble(rt::Event* e = nullptr);
    // The lines of a text as the bubble breaks them: at every line break, then every 32 characters.
    static std::vector<std::string> formatText(const std::string& text);
    // The lines again, each one that would draw wider than maxWidth in the field's format cut
    // where it still fits (a long Japanese line, say), so no line runs off the stage.
    static std::vector<std::string> fitLines(const std::vector<std::string>& lines, rt::TextField& field,
                                             double maxWidth);
    // A new field for spoken and narrated lines: Arial 24 bold black, sized to its text, no taps.
    static std::shared_ptr<rt::TextField> speechText();

    // The pieces, for the story player and tests.
    std::shared_ptr<rt::MovieClip> _assistant;
    std::shared_ptr<rt::MovieClip> _bubble;
    std::shared_ptr<rt::MovieClip> _bubbleR;
    std::shared_ptr<rt::TextField> _txt;
    std::shared_ptr<rt::MovieClip> skip_DB;
    // The bubble of the message shown (null while idle).
    std::shared_ptr<rt::MovieClip> targetBubble() const { return _targetBubble; }
    bool removing() const { return _removing; }
    // True once the message listens for the tap that closes it.
    bool listening() const { return m_stageTapId != 0; }
    // The width and height a bubble gets for its lines: 12 px a character (24 in Japanese) + 60 by
    // 12 px a line + 120; show() widens it where the drawn text needs more room.
    static std::pair<int, int> bubbleSize(const std::vector<std::string>& lines);

private:
    bool skipMode() const;
    void listen();
    void unlisten();
    void clickSkip();
    void bubbleGone();

    std::function<void()> _fun;
    std::shared_ptr<rt::MovieClip> _targetBubble;
    std::shared_ptr<rt::Tween> _tween1;
    std::shared_ptr<rt::Tween> _tween2;
    bool _removing = false;
    std::string m_text;
    BusListener m_repeatLogin;
    rt::EventDispatcher* m_stageOn = nullptr;
    std::weak_ptr<bool> m_stageAlive;
    rt::ListenerId m_stageTapId = 0;
    rt::ListenerId m_bubbleTapId = 0;
    rt::DisplayObject* m_bubbleTapOn = nullptr;
};

}  // namespace velmora
