#pragma once
#include <map>
#include <memory>
#include <string>

#include "rt/display/MovieClip.hpp"

namespace velmora {

// A five-state button round an editor clip: each state shows the clip's frame labelled "up",
// "over", "down", "disabled" or "selected" (a clip without the label keeps its frame). Pointer
// over/out/press/release on the clip move between over, up, down and over; disabled and selected
// take no input. The clip becomes the wrapper's child, at (0, 0), when the wrapper arrives on the
// stage.
class ButtonMovieClip : public rt::MovieClip {
public:
    static constexpr int State_Up = 1;
    static constexpr int State_Over = 2;
    static constexpr int State_Down = 3;
    static constexpr int State_Disable = 4;
    static constexpr int State_Selected = 5;

    explicit ButtonMovieClip(std::shared_ptr<rt::MovieClip> clip = nullptr);
    ~ButtonMovieClip() override;

    const std::shared_ptr<rt::MovieClip>& button() const { return m_button; }
    void setButton(std::shared_ptr<rt::MovieClip> clip);
    bool enabled() const { return m_state != State_Disable; }
    void setEnabled(bool on);
    bool selected() const { return m_state == State_Selected; }
    void setSelected(bool on);
    int state() const { return m_state; }
    void dispose();
    void copyProperty(const ButtonMovieClip& other);

private:
    void changeState(int state);
    void subscribe();
    void unsubscribe();
    void setInput(bool on);

    std::shared_ptr<rt::MovieClip> m_button;
    int m_state = State_Up;
    std::map<std::string, int> m_labels;
    std::vector<rt::ListenerId> m_handlers;
    rt::ListenerId m_addedId = 0;
    rt::ListenerId m_removedId = 0;
};

}  // namespace velmora
