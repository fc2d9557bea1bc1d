#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "org/core/Singleton.hpp"
#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/display/Point.hpp"
#include "rt/display/Rect.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/events/EventDispatcher.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

// The news ticker of the hub bar's text strip: one line at a time slides in from the right in 1 s,
// holds for 2 s and slides out to the left at one strip width per 10 s; then the next line, in an
// endless loop while the strip is on the stage. The strip's text field is clipped to a window whose
// x is the ticker's scroll position.
class FreshThingController : public Singleton<FreshThingController> {
public:
    explicit FreshThingController(Token);
    ~FreshThingController();

    // Takes the strip's "_txt" field the first time a strip is given; later calls are ignored.
    void init(const std::shared_ptr<rt::DisplayObjectContainer>& strip);
    // The server's lines have arrived: they replace the list and the next line is their first.
    void resetData();
    int resetCount() const { return m_resetCount; }

    bool playing() const { return m_playing; }
    bool holding() const { return m_holdId != 0; }
    double windowX() const { return m_window.x; }
    const rt::Rect& window() const { return m_window; }

private:
    void onAdded();
    void pause();
    void play();
    std::string nextLine();
    void slideIn();
    void slideOut();
    void applyWindow();
    void showPicture(rt::DisplayObjectContainer& strip, rt::TextField& txt);
    void stopMotion();

    std::weak_ptr<rt::TextField> m_txt;
    std::shared_ptr<rt::Sprite> m_picture;  // the line as shown
    rt::Point m_pictureOrigin;
    std::weak_ptr<rt::DisplayObjectContainer> m_strip;
    rt::Rect m_window;
    bool m_playing = false;
    std::optional<std::vector<std::string>> m_lines;
    std::size_t m_index = 0;
    std::uint64_t m_holdId = 0;
    bool m_setUp = false;
    std::shared_ptr<double> m_motionX = std::make_shared<double>(0);
    rt::ListenerId m_addedId = 0, m_removedId = 0;
    int m_resetCount = 0;
};

}  // namespace velmora
