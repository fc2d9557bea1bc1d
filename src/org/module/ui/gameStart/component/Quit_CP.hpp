#pragma once
#include <functional>
#include <memory>
#include <string>

#include "org/core/Singleton.hpp"
#include "rt/display/MovieClip.hpp"

namespace velmora {

// The box that asks whether to leave the app, on the top layer over a transparent input cover.
// show() opens it, or closes it when it is already up, so a second back press takes it away.
// Its buttons take taps only once its 0.2 s growth is over.
class Quit_CP : public Singleton<Quit_CP> {
public:
    explicit Quit_CP(Token);
    ~Quit_CP();

    // The message is accepted and not shown: the box shows its layout and its two labels.
    void show(const std::string& message, std::function<void()> okCallBack = {},
              std::function<void()> cancelCallBack = {});
    // The buttons' actions: close the box, then run the quit or resume action of this showing.
    void quit();
    void resume();

    bool shown() const { return m_view && m_view->parent() != nullptr; }
    const std::shared_ptr<rt::MovieClip>& view() const { return m_view; }
    std::shared_ptr<rt::MovieClip> resume_DB, quit_DB;

private:
    void close();

    std::shared_ptr<rt::MovieClip> m_view;
    std::function<void()> m_okFun, m_cancelFun;
    double m_fullWidth = 0, m_fullHeight = 0;
};

}  // namespace velmora
